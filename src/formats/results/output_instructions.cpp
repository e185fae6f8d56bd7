/*
 * Takes the lines of output instructions apart. A line goes through `InstructionText` first, then
 * `ClassifyInstruction` tells which parser suits it; for an output line `SplitOutputInstruction`
 * leaves the item list in `rest`, which `ParseItemNumbers` can read. The helpers work on a view
 * passed by reference and shorten it from the front, so each goes on where the one before stopped.
 * No text is copied: the views returned are valid only as long as the caller's line.
 */
#include "formats/results/output_instructions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace kovra {
namespace {

constexpr std::string_view kBlankCharacters = " \t";
constexpr std::string_view kDigitCharacters = "0123456789";

// When no other character follows, the search gives `npos` and the minimum turns it into the whole
// length, so the text ends up empty. `SkipTo` relies on the same.
void Skip(std::string_view& text, std::string_view characters) {
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

void SkipTo(std::string_view& text, std::string_view characters) {
    text.remove_prefix(std::min(text.find_first_of(characters), text.size()));
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// The digits at the front; a number too large gives the largest.
std::optional<std::int32_t> TakeNumber(std::string_view& text) {
    if (text.find_first_of(kDigitCharacters) != 0) return std::nullopt;
    std::int32_t number = std::numeric_limits<std::int32_t>::max();
    // On overflow `from_chars` leaves `number` as it was, so the largest value set above stands.
    // It is also why all the digits are skipped separately.
    std::from_chars(text.data(), text.data() + text.size(), number);
    Skip(text, kDigitCharacters);
    return number;
}

/// The number behind a mark that stands at the front, with any blanks around the mark.
std::optional<std::int32_t> TakeMarkedNumber(std::string_view& text, char mark) {
    // Blanks and the mark stay consumed even if no number follows.
    Skip(text, kBlankCharacters);
    if (!text.starts_with(mark)) return std::nullopt;
    text.remove_prefix(1);
    Skip(text, kBlankCharacters);
    return TakeNumber(text);
}

bool IsFolder(std::string_view line) {
    if (line.size() < 2 || line[1] != ':') return line.starts_with('/');
    return (line[0] >= 'A' && line[0] <= 'Z') || (line[0] >= 'a' && line[0] <= 'z');
}

}  // namespace

std::string_view InstructionText(std::string_view fileLine) {
    Skip(fileLine, " \t\r\n");
    // Without a comment or a line break both searches give `npos`, and the rest of the line is
    // kept.
    const std::string_view text = fileLine.substr(0, std::min(fileLine.find("/*"), fileLine.find_first_of("\r\n")));
    // For a text of blanks alone `npos` + 1 wraps to 0, which gives an empty view.
    return text.substr(0, text.find_last_not_of(kBlankCharacters) + 1);
}

InstructionType ClassifyInstruction(std::string_view line) {
    // The settings are tested before the folder, so a path that contains the words of a setting
    // counts as that setting.
    if (Contains(line, kStepInstruction)) return InstructionType::Step;
    if (Contains(line, kComponentInstruction)) return InstructionType::Component;
    if (Contains(line, kSpecificDirectionInstruction)) return InstructionType::SpecificDirection;
    if (Contains(line, kAddExtremesInstruction)) return InstructionType::AddExtremes;
    if (Contains(line, kExtremesOnlyInstruction)) return InstructionType::ExtremesOnly;
    return IsFolder(line) ? InstructionType::Folder : InstructionType::Output;
}

StepInstruction ParseStepInstruction(std::string_view line) {
    StepInstruction steps;
    SkipTo(line, kDigitCharacters);
    steps.start = TakeNumber(line);
    SkipTo(line, "~");
    steps.end = TakeMarkedNumber(line, '~');
    SkipTo(line, "@");
    // The check matters for "100~@10": the end is missing there, but the "@10" could still be read
    // as an interval.
    if (steps.end) steps.interval = TakeMarkedNumber(line, '@');
    return steps;
}

DofSet ParseComponentInstruction(std::string_view line) {
    constexpr DofArray<std::string_view, 8> kNames{{"TX", "TY", "TZ", "RX", "RY", "RZ", "SX", "SY"}};
    DofSet components;
    for (Dof dof : kEightDofs) components.Set(dof, Contains(line, kNames[dof]));
    return components;
}

// "R_Beam.KV3/Bfd 1~9@2, 12" gives the file name "R_Beam.KV3", the kind `Beam`, the letters "fd "
// and the rest "1~9@2, 12". Without a slash the whole line is the file name and there is no kind.
OutputInstruction SplitOutputInstruction(std::string_view line) {
    OutputInstruction instruction{};
    instruction.fileName = line.substr(0, line.find('/'));
    line.remove_prefix(instruction.fileName.size());
    Skip(line, "/ \t");
    if (!line.empty()) instruction.kind = OutputKindOfLetter(line.front());
    if (!instruction.kind) return instruction;

    line.remove_prefix(1);
    const auto end = std::ranges::find_if_not(
        line, [&](char c) { return c == ' ' || c == '\t' || InfoOf(*instruction.kind).OptionOfLetter(c); });
    instruction.letters = {line.begin(), end};
    instruction.rest = {end, line.end()};
    return instruction;
}

std::optional<std::vector<std::int32_t>> ParseItemNumbers(std::string_view text, std::int32_t count) {
    SkipTo(text, kDigitCharacters);
    if (text.empty()) return std::nullopt;

    // Marking the items first drops duplicates and sorts them, in whatever order the list names
    // them. `count` must not be negative.
    std::vector<bool> named(count);
    while (const auto number = TakeNumber(text)) {
        const auto other = TakeMarkedNumber(text, '~');
        // A stride of 0 would never end the loop below, so it is raised to 1.
        const std::int32_t stride = other ? std::max(TakeMarkedNumber(text, '@').value_or(1), 1) : 1;
        // The numbers run from the smaller one in its steps; a 0 among them names nothing.
        const std::int32_t first = std::min(*number, other.value_or(*number));
        // Capping at `count` keeps the index in range: of "1~9@2, 12" among 10 items the 12 is
        // dropped, and the result is 0, 2, 4, 6, 8.
        const std::int32_t last = std::min(std::max(*number, other.value_or(*number)), count);
        // The counter has 64 bits because a stride near the 32-bit limit would overflow a narrower
        // one.
        for (std::int64_t item = first; item <= last; item += stride) {
            if (item > 0) named[item - 1] = true;
        }
        // Any other character stays at the front, where `TakeNumber` finds no digit and the list
        // ends.
        Skip(text, " \t,");
    }
    std::vector<std::int32_t> items;
    for (std::int32_t item = 0; item < count; ++item) {
        if (named[item]) items.push_back(item);
    }
    return items;
}

}  // namespace kovra
