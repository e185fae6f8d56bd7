#include "main/source_writer/source_keeping_internal.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kovra::app::keeping {
namespace {

using Words = std::vector<std::string_view>;

Words WordTexts(std::string_view line) {
    Words words;
    for (const Word word : WordsOf(line)) words.push_back(line.substr(word.begin, word.end - word.begin));
    return words;
}

/// The line with its numbers in one form, so that a line typed "K0= 1000" is the one composed "K0= 1000.0".
std::string Normal(std::string_view line) {
    std::string text;
    for (const std::string_view word : WordTexts(line)) text.append(text.empty() ? "" : " ").append(SameForm(word));
    return text;
}

/// The line that sets the default DOFs, which KV1 takes before any other line whatever its place.
bool IsDefaultLine(std::string_view line) {
    return line.find("ode DOF") != std::string_view::npos;
}

std::vector<std::string> DefaultLines(const Lines& lines) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (!IsComment(line) && IsDefaultLine(line)) found.push_back(Normal(line));
    }
    return found;
}

/// The data lines of a body in their normal form, the default line left out.
std::multiset<std::string> DataLines(const Lines& lines) {
    std::multiset<std::string> data;
    for (const std::string& line : lines) {
        if (IsComment(line) || IsDefaultLine(line)) continue;
        if (std::string text = Normal(line); !text.empty()) data.insert(std::move(text));
    }
    return data;
}

/// The names of the nodes that an edited line is of: those of their own names that follow "node" (or begin the line),
/// or one node of the frame grid, "node X2 Y1 3F ...". Nothing for a line that may name others: one with a range,
/// with names in parentheses, or with a floor or frame beside the own names.
std::optional<std::vector<Words>> NodesOf(std::string_view line, const Grid* grid) {
    const Words words = WordTexts(line);
    if (line.starts_with("multi-coupled ")) {
        // The node of the equation stands in the first parentheses; the terms' nodes keep their DOFs.
        const std::size_t open = line.find('(');
        const std::size_t close = line.find(')', open);
        if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
        const std::string_view name = line.substr(open + 1, close - open - 1);
        if (!name.starts_with('N') || name.find_first_of(" \t~&|:") != std::string_view::npos) return std::nullopt;
        return std::vector<Words>{{name}};
    }
    if (words.empty() || line.find_first_of("~(") != std::string_view::npos) return std::nullopt;
    const std::size_t first = Lower(words[0]) == "node" ? 1 : 0;
    std::vector<Words> nodes;
    std::size_t k = first;
    for (; k < words.size() && words[k].starts_with('N') && words[k].find_first_of("&|:") == std::string_view::npos;
         ++k) {
        nodes.push_back({words[k]});
    }
    if (!nodes.empty()) {
        const bool namesGrid = grid != nullptr && std::any_of(words.begin() + k, words.end(), [&](std::string_view w) {
                                   const std::optional<LocationWord> place = ParseLocationWord(w);
                                   return place && grid->Select(*place);
                               });
        return namesGrid ? std::nullopt : std::optional(nodes);
    }
    if (first == 0) {
        // A supernode's line begins with its name.
        const std::optional<LocationWord> place = ParseLocationWord(words[0]);
        const bool onGrid = place && (grid == nullptr || grid->Select(*place));
        if (words.size() < 2 || onGrid || std::isdigit(static_cast<unsigned char>(words[0][0]))) return std::nullopt;
        return std::vector<Words>{{words[0]}};
    }
    if (words.size() < 5 || grid == nullptr) return std::nullopt;
    if (grid->Find(Axis::X, words[1]) < 0 || grid->Find(Axis::Y, words[2]) < 0 || grid->Find(Axis::Floor, words[3]) < 0)
        return std::nullopt;
    return std::vector<Words>{{words[1], words[2], words[3]}};
}

/// Whether the line may name the node: a node of its own name where the line holds that name, or a range of names
/// that may hold it; a node of the frame grid where each of its floor and frames is among those that the line names.
bool MayName(std::string_view line, const Words& node, const Grid* grid) {
    const Words words = WordTexts(line);
    if (node.size() == 1) {
        if (line.find('~') != std::string_view::npos) return true;
        constexpr std::string_view kSeparators = "(),:;=";
        for (std::size_t at = line.find(node[0]); at != std::string_view::npos; at = line.find(node[0], at + 1)) {
            const std::size_t end = at + node[0].size();
            const bool startsRun = at == 0 || kSeparators.find(line[at - 1]) != std::string_view::npos ||
                                   line[at - 1] == ' ' || line[at - 1] == '\t';
            const bool endsRun = end == line.size() || kSeparators.find(line[end]) != std::string_view::npos ||
                                 line[end] == ' ' || line[end] == '\t';
            if (startsRun && endsRun) return true;
        }
        return false;
    }
    return std::ranges::all_of(node, [&](std::string_view named) {
        return std::ranges::any_of(words, [&](std::string_view word) { return WordNames(word, named, grid); });
    });
}

}  // namespace

bool KeepsNodeDofs(const Lines& file, const Lines& base, const Lines& merged, const Grid* grid) {
    const std::multiset<std::string> typed = DataLines(file);
    const std::multiset<std::string> composed = DataLines(base);
    const std::multiset<std::string> now = DataLines(merged);
    std::vector<std::string> kept;
    std::vector<std::string> edited;
    std::ranges::set_intersection(now, typed, std::back_inserter(kept));
    std::ranges::set_symmetric_difference(now, typed, std::back_inserter(edited));
    // A kept line that the composition does not hold says of its nodes what the composed lines, made against the
    // default DOFs alone, do not know of; and KV1 reads it and them in order.
    std::vector<std::string> foreign;
    std::ranges::copy_if(kept, std::back_inserter(foreign),
                         [&](const std::string& line) { return !composed.contains(line); });
    if (foreign.empty() || edited.empty()) return true;
    // Every composed line is made against the default: a new one changes what the kept lines add to.
    if (DefaultLines(file) != DefaultLines(merged)) return false;
    return std::ranges::all_of(edited, [&](const std::string& line) {
        const std::optional<std::vector<Words>> nodes = NodesOf(line, grid);
        return nodes && std::ranges::none_of(*nodes, [&](const Words& node) {
                   return std::ranges::any_of(foreign,
                                              [&](const std::string& other) { return MayName(other, node, grid); });
               });
    });
}

}  // namespace kovra::app::keeping
