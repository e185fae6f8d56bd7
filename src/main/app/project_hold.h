#pragma once

#include <string_view>

#include "main/app/kovra_app.h"

// A project is open in one program at a time: the program that opens it marks it beside its source data file.

namespace kovra::app {

inline constexpr std::string_view kProgramName = "KOVRA";

/// How the user learns that another program holds a project: in a message box, or by a line of the message window
/// where no one may be there to answer, as in a batch.
enum class Telling { Box, Line };

/// Marks the project of `basePath` as this program's, in place of the project that it held. False when another
/// program has it open, or one of another machine: the user is told which, and what was held stays held. The mark of
/// a process that has ended on this machine is taken over, with a line that says so. A folder that takes no mark
/// leaves the project unmarked, with a line that says so.
bool HoldProject(CKovraApp& app, std::string_view basePath, Telling telling = Telling::Box);

/// The text that tells the user who holds the project at `basePath` in the mark at `markPath`.
std::string HeldProjectText(std::string_view basePath, const MarkHolder& holder, std::string_view markPath);

}  // namespace kovra::app
