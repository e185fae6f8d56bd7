#pragma once

#include "formats/material_table.h"
#include "kv1/members/hd_name_list.h"
#include "kv1/source/stage_context.h"

// The stages that fill the HD table and link it to the model, in the order in which they run. They come after the
// members and their initial forces are read, and before the members' states are set up.

namespace kovra::kv1 {

/// Starts the model's HD table with the records of the HD section, and tells the caller when there is one.
void ReadUserHd(const StageContext& context, const HdNameList& hdNames);

/// Turns the sections' HD names into offsets of the table; a name that is unknown or unsuitable leaves none.
void LinkHdToSections(Model& model, const HdNameList& hdNames, MessageLog& log);

/// Appends a record for every component that has a section and no HD name. `WorkMemoryOverflow` when a section has
/// too many springs.
Kv1Message BuildHdAutomatically(Model& model, const MT_table& materials, MessageLog& log);

/// Turns the members' HD references into offsets of the table, lays out the state memory, and leaves `hdStates` of
/// that length and filled with zeros.
///
/// A component has a state exactly if it has an HD and its member is not faulty; a pinned end has neither. A member
/// that cannot be linked becomes faulty. A damper is switched off instead, and loses all its HDs and blocks.
void LinkHdToElements(Model& model, const HdNameList& hdNames, MessageLog& log);

/// Writes the chapter HD.
void EchoHdData(const Model& model, ReportWriter& report);

/// Warns of unreferred and coincident records, notes in the header whether the model is nonlinear and the average
/// capacities, and writes those into the report.
void ReportHdCapacity(Model& model, MessageLog& log, ReportWriter& report);

}  // namespace kovra::kv1
