#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "main/source_writer/source_writer.h"

// The parts of a source data file, in file order. Every line of a section has its line break in front. A part that
// the model has no data for is empty.
namespace kovra::app {

/// What stands before the first section of the previous file, less its titles and units.
std::string WriteOldComments(std::string_view previousText);
/// The titles, the unit system and the control data.
std::string WriteControlSection(const Model& model);
/// The kind line of a mode-based pushover with the header's rule and factors, whatever kind the header is of.
std::string ModePushoverLine(const ModelHeader& header);
/// One section for each event. Nothing, after a message, when an event's file cannot be read.
std::optional<std::string> WriteEventSections(const SourceContent& content);

/// Coordinate systems, floors, frames, supernodes, and the DOFs, locations and weights of the nodes.
std::string WriteStructureSections(const Model& model);
/// The node DOF section; with `defaults`, against that default set rather than the one most nodes share.
std::string WriteNodeDofSection(const Model& model, std::optional<DofSet> defaults = std::nullopt);
/// The default set of the node DOF section as composed from the model: the nodes' most shared set, of the DOFs that
/// the analysis deforms.
DofSet DefaultNodeDofsOf(const Model& model);
/// Beams, columns, walls and shear elements.
std::string WriteFrameMemberSections(const Model& model);
/// Links, cables, springs, toggles, dampers, isolators and panels.
std::string WriteDeviceSections(const Model& model);

std::string WriteMaterialSection(const Model& model, const MT_table& table);
std::string WriteSectionSection(const Model& model, const MT_table& table);
std::string WriteHdSection(const Model& model);
std::string WriteLoadSections(const Model& model);

}  // namespace kovra::app
