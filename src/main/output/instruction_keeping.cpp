// An edit in the text output dialog changes the lines of the instructions that it edits, and nothing else of the
// user's instruction file.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/results/output_instructions.h"
#include "main/output/output_choices.h"

namespace kovra::app {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct FileLine {
    std::string text;
    std::string end;  ///< "\n", "\r\n", or nothing for a last line without its break
};

std::vector<FileLine> LinesOf(std::string_view text) {
    std::vector<FileLine> lines;
    while (!text.empty()) {
        const std::size_t next = text.find('\n');
        const std::string_view whole = text.substr(0, next == std::string_view::npos ? text.size() : next + 1);
        const std::size_t endLength = whole.ends_with("\r\n") ? 2 : whole.ends_with('\n') ? 1 : 0;
        lines.push_back({std::string(whole.substr(0, whole.size() - endLength)),
                         std::string(whole.substr(whole.size() - endLength))});
        text.remove_prefix(whole.size());
    }
    return lines;
}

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
    if (fileLine.starts_with(kByteOrderMark)) fileLine.remove_prefix(kByteOrderMark.size());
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

/// The lines that a composition writes for each instruction, and the instructions in the order written.
struct Composition {
    std::map<std::string, std::vector<std::string>> lines;
    std::vector<std::string> order;
};

Composition CompositionOf(std::string_view text) {
    Composition composition;
    for (const FileLine& line : LinesOf(text)) {
        const std::string key = InstructionOf(line.text);
        if (key.empty()) continue;
        if (!composition.lines.contains(key)) composition.order.push_back(key);
        composition.lines[key].push_back(line.text);
    }
    return composition;
}

}  // namespace

std::string KeptInstructionText(const Model& model, std::string_view file, const OutputChoices& read,
                                const OutputChoices& now) {
    const std::string nowText = WriteInstructionFile(model, now).text;
    const bool marked = file.starts_with(kByteOrderMark);
    if (marked) file.remove_prefix(kByteOrderMark.size());
    const std::vector<FileLine> lines = LinesOf(file);
    if (lines.empty()) return (marked ? std::string(kByteOrderMark) : std::string()) + nowText;

    const Composition before = CompositionOf(WriteInstructionFile(model, read).text);
    const Composition after = CompositionOf(nowText);
    const auto linesOf = [](const Composition& composition, const std::string& key) {
        const auto found = composition.lines.find(key);
        return found == composition.lines.end() ? std::vector<std::string>() : found->second;
    };
    const auto edited = [&](const std::string& key) {
        return !key.empty() && linesOf(before, key) != linesOf(after, key);
    };

    // Where each instruction stands in the file: an edited one is written in the place of its first line.
    std::vector<std::string> keys;
    std::map<std::string, std::size_t> first;
    std::map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        keys.push_back(InstructionOf(lines[i].text));
        if (keys.back().empty()) continue;
        first.try_emplace(keys.back(), i);
        last[keys.back()] = i;
    }
    // A setting new to the file goes in front of its first output line, which KV3 reads it for. An output new to
    // the file follows the outputs that are written in front of it, or else goes in front of those written behind
    // it, wherever the file has them.
    std::size_t firstOutput = lines.size();
    for (std::size_t i = 0; i < lines.size() && firstOutput == lines.size(); ++i) {
        if (IsOutput(keys[i])) firstOutput = i;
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
        const std::vector<std::string> added = linesOf(after, key);
        auto& place = behindLine ? behind[*behindLine] : inFront[inFrontOfLine];
        place.insert(place.end(), added.begin(), added.end());
    }

    std::string lineEnd = "\n";
    for (const FileLine& line : lines) {
        if (line.end.empty()) continue;
        lineEnd = line.end;
        break;
    }
    std::vector<FileLine> kept;
    const auto add = [&](const std::vector<std::string>& texts) {
        for (const std::string& text : texts) kept.push_back({text, lineEnd});
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        add(inFront[i]);
        if (!edited(keys[i])) {
            kept.push_back(lines[i]);
        } else if (first[keys[i]] == i) {
            add(linesOf(after, keys[i]));
        }
        add(behind[i]);
    }
    add(inFront[lines.size()]);

    // Each line keeps its own end; a line that something follows now has one, and the last one ends as the file did.
    std::string text = marked ? std::string(kByteOrderMark) : std::string();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool isLast = i + 1 == kept.size();
        const std::string& end = kept[i].end.empty() ? lineEnd : kept[i].end;
        text += kept[i].text;
        if (!isLast) text += end;
    }
    if (!kept.empty() && !lines.back().end.empty()) text += kept.back().end.empty() ? lineEnd : kept.back().end;
    return text;
}

}  // namespace kovra::app
