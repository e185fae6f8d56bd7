#pragma once

#include <optional>
#include <string_view>

#include "main/app/kovra_app.h"

// A project is open in one program at a time: the program that opens it marks it beside its source data file.

namespace kovra::app {

inline constexpr std::string_view kProgramName = "KOVRA";

/// What the program would do with the project, which the user is told is refused while another program holds it: in
/// a message box, or by a line of the message window where no one may be there to answer, as in a batch.
enum class Use { Open, Batch, SaveAs };

/// Marks the project of `basePath` as this program's, in place of the project that it held. False when another
/// program has it open, or one of another machine: the user is told which, and what was held stays held. The mark of
/// a process that has ended on this machine is taken over, with a line that says so. A folder that takes no mark
/// leaves the project unmarked, with a line that says so.
bool HoldProject(CKovraApp& app, std::string_view basePath, Use use = Use::Open);

/// Marks the project of `basePath` as this program's, telling the user as `HoldProject` does, but leaves the project
/// that the program holds until the caller has the new one open: nothing when another program has it open, an empty
/// mark where the folder takes none. For a project other than the one held.
std::optional<ProjectMark> TakeProjectMark(CKovraApp& app, std::string_view basePath, Use use = Use::Open);

/// The text that tells the user who holds the project at `basePath` in the mark at `markPath`.
std::string HeldProjectText(std::string_view basePath, const MarkHolder& holder, std::string_view markPath, Use use);

}  // namespace kovra::app
