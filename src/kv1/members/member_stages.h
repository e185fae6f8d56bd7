#pragma once

#include "kv1/members/hd_name_list.h"
#include "kv1/source/stage_context.h"

// The stages that read, list and mark the members. Problems with single members go into the message file and never
// end the run.
namespace kovra::kv1 {

/// Reads the member sections of all kinds into the model, telling the caller of its progress. The nodes with their
/// DOFs, the coordinate systems and the member sections must have been read, and the index must know all nodes.
///
/// HD references are those of `hdNames`, and rigid zones are lengths. Panels give their nodes SX and SY.
void ReadMemberData(const StageContext& context, HdNameList& hdNames);

/// Completes the members that were read: default damping, the order asked for by "arrange", automatic names, and the
/// header's counts and findings. `NoElements` when there are none but dampers, toggles and panels.
Kv1Message LoadMemberRecords(const StageContext& context);

/// Writes the chapter ELEMENT DATA, with its title. Comes before the HD references are linked.
void EchoElementData(const Model& model, const HdNameList& hdNames, ReportWriter& report);

/// Marks the members that span a story with axial force, and sets the header's `pDeltaMemberCount` and
/// `firstPDeltaEquation`. Comes after the stories are built, the equations numbered and the members initialised.
void MarkPDeltaMembers(Model& model);

/// Warns of dampers that act on DOFs without mass. Comes after the mass is prepared.
void CheckDamperMassDofs(const Model& model, MessageLog& log);

}  // namespace kovra::kv1
