// An edit in the text output dialog changes the lines of the instructions that it edits, and nothing else of the
// user's instruction file.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/results/output_instructions.h"
#include "main/output/output_choices.h"
#include "main/source_writer/line_ends.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

/// The letters that make a line of columns, walls or isolators the output of one element's springs, which is an
/// instruction of its own: in the order in which KV3 prefers them.
std::string_view SpringLetters(OutputKind kind) {
    if (kind == OutputKind::Column) return "abs";
    if (kind == OutputKind::Wall) return "bt";
    return kind == OutputKind::Isolator ? "s" : "";
}

/// The instruction that a line belongs to; empty for a line that the dialog does not write (a comment, an empty
/// line, an output of a kind the dialog does not know), which no edit changes.
std::string InstructionOf(std::string_view fileLine) {
    const std::string_view line = InstructionText(fileLine);
    if (line.empty()) return {};
    switch (ClassifyInstruction(line)) {
        case InstructionType::Step: return "steps";
        case InstructionType::Component: return "components";
        case InstructionType::ExtremesOnly: return "extremes only";
        case InstructionType::AddExtremes: return "adds extremes";
        case InstructionType::Folder: return "folder";
        case InstructionType::SpecificDirection: return {};
        case InstructionType::Output: break;
    }
    const OutputInstruction output = SplitOutputInstruction(line);
    if (!output.kind) return {};
    // Kept no longer than two letters, which tells an output from a setting.
    std::string key(1, InfoOf(*output.kind).letter);
    for (const char letter : SpringLetters(*output.kind)) {
        if (output.letters.find(letter) != std::string_view::npos) return key + letter;
    }
    return key;
}

/// Whether the instruction is an output line, not a setting.
bool IsOutput(std::string_view key) {
    return !key.empty() && key.size() <= 2;
}

/// The instruction of a line of the file; empty also for an output line that the dialog reads as nothing (a form or
/// a letter that it has no box for, a kind that the model lacks), which no edit in the dialog changes.
std::string ShownInstructionOf(const Model& model, std::string_view line) {
    std::string key = InstructionOf(line);
    if (IsOutput(key) && ReadInstructionFile(model, line) == ReadInstructionFile(model, "")) return {};
    return key;
}

/// The lines of an edited instruction that the file gives in one line: where they are one line too, its results go
/// on into the file that the user named for them.
std::vector<std::string> InFileNamedBy(std::string_view fileLine, std::vector<std::string> written) {
    if (written.size() != 1) return written;
    const std::string_view named = SplitOutputInstruction(InstructionText(fileLine)).fileName;
    const std::string_view dialogs = SplitOutputInstruction(written.front()).fileName;
    if (!named.empty()) written.front().replace(0, dialogs.size(), named);
    return written;
}

/// The lines that a composition writes for each instruction, and the instructions in the order written.
struct Composition {
    std::map<std::string, std::vector<std::string>> lines;
    std::vector<std::string> order;
};

Composition CompositionOf(std::string_view text) {
    Composition composition;
    for (const std::string_view line : LinesOf(text)) {
        const std::string key = InstructionOf(line);
        if (key.empty()) continue;
        if (!composition.lines.contains(key)) composition.order.push_back(key);
        composition.lines[key].emplace_back(line);
    }
    return composition;
}

/// Whether the output line gives the results of a kind of members that the element boxes serve.
bool IsOfElementBoxes(std::string_view key) {
    if (key.size() != 1) return false;
    const std::optional<OutputKind> kind = OutputKindOfLetter(key[0]);
    return kind && InfoOf(*kind).member && *kind != OutputKind::Toggle && *kind != OutputKind::Damper;
}

struct EditedLines {
    std::vector<std::string> before, after;
};

/// The lines of one instruction before and after the edit. The element boxes serve every kind of member, and the
/// dialog shows a box ticked when any kind's line has its letter: the line of a kind takes the boxes that the edit
/// ticked or cleared, and keeps its own letters for the others.
EditedLines LinesOfInstruction(const Model& model, const std::vector<std::string>& file, const std::string& key,
                               const OutputChoices& read, const OutputChoices& now, const Composition& readLines,
                               const Composition& nowLines) {
    const auto linesOf = [&](const Composition& composition) {
        const auto found = composition.lines.find(key);
        return found == composition.lines.end() ? std::vector<std::string>() : found->second;
    };
    if (!IsOfElementBoxes(key)) return {linesOf(readLines), linesOf(nowLines)};
    std::string ownLines;
    for (const std::string& line : file) {
        if (ShownInstructionOf(model, line) == key) ownLines += line + '\n';
    }
    if (ownLines.empty()) return {linesOf(readLines), linesOf(nowLines)};
    const OutputOptions own = ReadInstructionFile(model, ownLines).elements;
    const OutputOptions ticked = now.elements.Without(read.elements);
    const OutputOptions cleared = read.elements.Without(now.elements);
    OutputChoices readOfKind = read;
    OutputChoices nowOfKind = now;
    readOfKind.elements = own;
    nowOfKind.elements = own.Without(cleared) | ticked;
    return {CompositionOf(WriteInstructionFile(model, readOfKind).text).lines[key],
            CompositionOf(WriteInstructionFile(model, nowOfKind).text).lines[key]};
}

}  // namespace

std::string KeptInstructionText(const Model& model, std::string_view file, const OutputChoices& read,
                                const OutputChoices& now) {
    const std::string nowText = WriteInstructionFile(model, now).text;
    const SplitSource split = SplitLineEnds(file);
    const std::vector<std::string_view> views = LinesOf(split.text);
    const std::vector<std::string> lines(views.begin(), views.end());
    if (lines.empty()) return WithLineEnds(nowText, split.text, split.ends);

    const Composition readLines = CompositionOf(WriteInstructionFile(model, read).text);
    const Composition after = CompositionOf(nowText);
    std::map<std::string, EditedLines> instructions;
    const auto instruction = [&](const std::string& key) -> const EditedLines& {
        auto found = instructions.find(key);
        if (found == instructions.end())
            found = instructions.emplace(key, LinesOfInstruction(model, lines, key, read, now, readLines, after)).first;
        return found->second;
    };
    const auto linesOf = [&](const std::string& key) { return instruction(key).after; };
    const auto edited = [&](const std::string& key) {
        return !key.empty() && instruction(key).before != instruction(key).after;
    };

    // Where each instruction stands in the file: an edited one is written in the place of its first line.
    std::vector<std::string> keys;
    std::map<std::string, std::size_t> first;
    std::map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        keys.push_back(ShownInstructionOf(model, lines[i]));
        if (keys.back().empty()) continue;
        first.try_emplace(keys.back(), i);
        last[keys.back()] = i;
    }
    // A setting new to the file goes in front of its first output line, which KV3 reads it for. An output new to
    // the file follows the outputs that are written in front of it, or else goes in front of those written behind
    // it, wherever the file has them.
    std::size_t firstOutput = lines.size();
    for (std::size_t i = 0; i < lines.size() && firstOutput == lines.size(); ++i) {
        // Also an output that the dialog does not show, which the settings are read for as well.
        if (IsOutput(InstructionOf(lines[i]))) firstOutput = i;
    }
    std::vector<std::vector<std::string>> inFront(lines.size() + 1);
    std::vector<std::vector<std::string>> behind(lines.size());
    for (std::size_t k = 0; k < after.order.size(); ++k) {
        const std::string& key = after.order[k];
        if (first.contains(key) || !edited(key)) continue;
        std::optional<std::size_t> behindLine;
        std::size_t inFrontOfLine = firstOutput;
        if (IsOutput(key) && firstOutput < lines.size()) {
            for (std::size_t other = 0; other < after.order.size(); ++other) {
                const std::string& neighbour = after.order[other];
                if (!IsOutput(neighbour) || !first.contains(neighbour)) continue;
                if (other < k) {
                    const std::size_t at = edited(neighbour) ? first[neighbour] : last[neighbour];
                    behindLine = std::max(behindLine.value_or(0), at);
                } else if (other > k) {
                    inFrontOfLine = std::min(inFrontOfLine, first[neighbour]);
                }
            }
        }
        const std::vector<std::string> added = linesOf(key);
        auto& place = behindLine ? behind[*behindLine] : inFront[inFrontOfLine];
        place.insert(place.end(), added.begin(), added.end());
    }

    std::vector<std::string> kept;
    const auto add = [&](const std::vector<std::string>& texts) {
        kept.insert(kept.end(), texts.begin(), texts.end());
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        add(inFront[i]);
        if (!edited(keys[i])) {
            kept.push_back(lines[i]);
        } else if (first[keys[i]] == i) {
            const bool oneOutput = IsOutput(keys[i]) && first[keys[i]] == last[keys[i]];
            add(oneOutput ? InFileNamedBy(lines[i], linesOf(keys[i])) : linesOf(keys[i]));
        }
        add(behind[i]);
    }
    add(inFront[lines.size()]);

    // The lines end as the file's do; the last one as the file's last one did.
    std::string text;
    for (std::size_t i = 0; i < kept.size(); ++i) text.append(i == 0 ? "" : "\n").append(kept[i]);
    if (!kept.empty() && split.text.ends_with('\n')) text += '\n';
    return WithLineEnds(text, split.text, split.ends);
}

}  // namespace kovra::app
