#include "main/source_writer/name_changes.h"

#include <algorithm>
#include <functional>
#include <map>

namespace kovra::app {
namespace {

using Names = std::vector<std::string>;

/// The changes between two lists of the names of one kind, item by item; an empty name is no name.
void AddChanges(const Names& read, const Names& now, std::vector<NameChange>& changes) {
    if (read.size() != now.size()) return;
    const auto holds = [](const Names& names, const std::string& name) { return std::ranges::count(names, name) > 0; };
    for (std::size_t k = 0; k < read.size(); ++k) {
        if (read[k] == now[k] || read[k].empty() || now[k].empty()) continue;
        if (!holds(now, read[k]) && !holds(read, now[k])) changes.push_back({read[k], now[k]});
    }
}

template <typename Records, typename NameOf>
Names NamesOf(const Records& records, NameOf nameOf) {
    Names names;
    for (const auto& record : records) names.push_back(nameOf(record));
    return names;
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view TrimmedFront(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

/// The sections of materials, member sections and HD name none of the structure.
bool NamesNoStructureItem(std::string_view title) {
    std::string lower(TrimmedFront(title.substr(2)));
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.starts_with("material") || lower.starts_with("member section") || lower.starts_with("hd");
}

/// Whether a range end and a name may be names of one kind: frames and nodes share their first letter, floors their
/// last one.
bool Alike(std::string_view end, std::string_view name) {
    return !end.empty() && (end.front() == name.front() || (end.back() == 'F' && name.back() == 'F'));
}

/// Where the data of a line end: at a word that begins a comment.
std::size_t DataEnd(std::string_view line) {
    for (std::size_t at = 1; at + 1 < line.size(); ++at) {
        const bool wordStart = line[at - 1] == ' ' || line[at - 1] == '\t';
        if (wordStart && line[at] == '/' && (line[at + 1] == '*' || line[at + 1] == '/')) return at;
    }
    return line.size();
}

using Renames = std::map<std::string, std::string, std::less<>>;

std::optional<std::string> RenamedLine(std::string_view line, const Renames& renames) {
    const std::size_t dataEnd = DataEnd(line);
    std::string renamed;
    std::string_view previous;  ///< the name run before the current place
    for (std::size_t at = 0; at < dataEnd;) {
        if (!IsNameCharacter(line[at])) {
            // "N1~N5" names what lies between its ends by name: a change there would alter what it names.
            if (line[at] == '~') {
                std::size_t end = at + 1;
                while (end < dataEnd && IsNameCharacter(line[end])) ++end;
                const std::string_view next = line.substr(at + 1, end - at - 1);
                for (const auto& [from, to] : renames) {
                    if (Alike(previous, from) || Alike(next, from)) return std::nullopt;
                }
            }
            if (line[at] != ' ' && line[at] != '\t') previous = {};
            renamed += line[at++];
            continue;
        }
        std::size_t end = at;
        while (end < dataEnd && IsNameCharacter(line[end])) ++end;
        const std::string_view run = line.substr(at, end - at);
        const auto found = renames.find(run);
        renamed += found != renames.end() ? std::string_view(found->second) : run;
        previous = run;
        at = end;
    }
    renamed += line.substr(dataEnd);
    return renamed;
}

}  // namespace

std::vector<NameChange> NameChangesOf(const Model& read, const Model& now) {
    std::vector<NameChange> changes;
    const auto frameName = [](const FrameRecord& frame) { return std::string(frame.name.View()); };
    // A range of frames by position turns into one by name across coordinate systems.
    const auto inLocalSystem = [](const FrameRecord& frame) { return frame.coordSystem != 0; };
    if (std::ranges::none_of(read.frames, inLocalSystem) && std::ranges::none_of(now.frames, inLocalSystem)) {
        AddChanges(NamesOf(read.frames, frameName), NamesOf(now.frames, frameName), changes);
    }
    const auto floorName = [](const FloorRecord& floor) { return std::string(floor.name.View()); };
    AddChanges(NamesOf(read.floors, floorName), NamesOf(now.floors, floorName), changes);
    const auto nodeName = [](const NodeRecord& node) { return node.Name(); };
    AddChanges(NamesOf(read.Supernodes(), nodeName), NamesOf(now.Supernodes(), nodeName), changes);
    const auto ownName = [](const NodeRecord& node) { return node.HasOwnName() ? node.Name() : std::string(); };
    AddChanges(NamesOf(read.StructuralNodes(), ownName), NamesOf(now.StructuralNodes(), ownName), changes);
    return changes;
}

std::optional<std::string> Renamed(std::string_view text, const std::vector<NameChange>& changes) {
    Renames renames;
    for (const NameChange& change : changes) renames.emplace(change.from, change.to);
    std::string renamed;
    renamed.reserve(text.size());
    bool namesNone = true;  ///< in the head, between sections or in a section that names no structure item
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        const std::string_view trimmed = TrimmedFront(line);
        if (trimmed.starts_with("//")) {
            namesNone = trimmed.find_first_not_of("/ \t\r") == std::string_view::npos || NamesNoStructureItem(trimmed);
            renamed += line;
        } else if (namesNone || trimmed.starts_with("/*") || renames.empty()) {
            renamed += line;
        } else {
            const std::optional<std::string> changed = RenamedLine(line, renames);
            if (!changed) return std::nullopt;
            renamed += *changed;
        }
        if (end < text.size()) renamed += '\n';
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return renamed;
}

}  // namespace kovra::app
