#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/dofs.h"
#include "formats/results/output_kinds.h"

// The lines of an output-instruction file, and of the instructions that the main program hands to KV3 in memory:
//
//     Output step 100~400@10        /* a comment runs to the end of its line
//     Output component TX,TY
//     C:results                     the folder of the files that follow
//     R_Beam.KV3/Bfd 1~9@2, 12      file name, kind letter, option letters (output_kinds.h), item numbers
namespace kovra {

inline constexpr std::string_view kInstructionFileExtension = ".OIF";
/// Serves the projects of its folder that have no file of their own.
inline constexpr std::string_view kCommonInstructionFile = "Common.OIF";

inline constexpr std::string_view kStepInstruction = "Output step";
inline constexpr std::string_view kComponentInstruction = "Output component";
inline constexpr std::string_view kSpecificDirectionInstruction = "Output in specific direction";
inline constexpr std::string_view kAddExtremesInstruction = "Add extreme result";
inline constexpr std::string_view kExtremesOnlyInstruction = "Output extreme result";

/// The mode word of `KV3_entry`.
enum class Kv3Mode : std::uint8_t {
    Text = 'T',
    Binary = 'B',
    AlternateFile = 0x1,  ///< the instructions are the path of a file to use when the project has none
    AddExtremes = 0x20,
    NoProgress = 0x80,
    FormBits = Text | Binary,
};

constexpr bool IsBinaryMode(Flags<Kv3Mode> mode) {
    return (mode & Kv3Mode::FormBits) == Kv3Mode::Binary;
}

/// A line of the file without its comment and the blanks around it; empty when nothing else is left.
std::string_view InstructionText(std::string_view fileLine);

enum class InstructionType { Step, Component, SpecificDirection, AddExtremes, ExtremesOnly, Folder, Output };

/// A line is a setting when it contains that setting's words anywhere.
InstructionType ClassifyInstruction(std::string_view line);

/// The numbers of "start~end@interval". Each one counts only with those before it.
struct StepInstruction {
    std::optional<std::int32_t> start, end, interval;
};
StepInstruction ParseStepInstruction(std::string_view line);

/// The components whose names occur in the line.
DofSet ParseComponentInstruction(std::string_view line);

struct OutputInstruction {
    std::string_view fileName;
    std::optional<OutputKind> kind;
    std::string_view letters;  ///< the run of the kind's option letters and blanks behind the kind letter
    std::string_view rest;     ///< what follows it
};
OutputInstruction SplitOutputInstruction(std::string_view line);

/// The items, from 0 and in ascending order, that a list such as "1~9@2, 12" names among `count`. The list begins at
/// the first digit of the text; nothing when there is none.
std::optional<std::vector<std::int32_t>> ParseItemNumbers(std::string_view text, std::int32_t count);

}  // namespace kovra
