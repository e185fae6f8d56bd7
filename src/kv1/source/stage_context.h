#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"
#include "kv1/report/message_log.h"
#include "kv1/report/report_writer.h"
#include "kv1/source/section_directory.h"
#include "kv1/source/source_reader.h"
#include "shared/geometry/structure_index.h"

namespace kovra::kv1 {

/// What one stage of a run leaves for a later one, and the model does not keep.
struct RunFlags {
    bool needsAutomaticHd = false;   ///< some hysteresis data must be built from sections
    bool panelSetAside = false;      ///< a panel could not be set up, so the run ends incomplete
    bool intervalsDiffer = false;    ///< the input files differ in their time interval, so no step can be run
    bool refusedRecord = false;      ///< an input record that the analysis needs cannot be read, so no step is run
    bool collectWeightOnly = false;  ///< the weights collected from the dead load replace the node weights given
    /// Source lines that hold a word, or a number with something joined to it, where their format puts a number.
    /// The run fails on them once all is read, so that each is named.
    std::vector<std::string_view> malformedLines;
    // The option "arrange" of the member sections.
    bool arrangeBeams = false;
    bool arrangeColumns = false;
    bool arrangeWalls = false;
    bool arrangeShearElements = false;
};

/// What a stage of the preparation works on. It owns nothing; stages take it as `const StageContext&`, and hand
/// their helpers only the members that those need.
struct StageContext {
    Model& model;
    const SourceReader& source;
    const SectionDirectory& sections;
    StructureIndex& index;
    RunFlags& flags;
    MessageLog& log;
    ReportWriter& report;
    const std::string& projectPath;  ///< without extension

    /// A section that is absent has no lines.
    SectionReader BeginSection(SourceSection section) const { return BeginSection(sections.Offset(section)); }
    SectionReader BeginSection(SectionOffset offset) const { return source.BeginSection(offset, model.header.Units()); }
};

}  // namespace kovra::kv1
