#include "main/source_writer/name_changes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <span>

#include "shared/names/name_order.h"

namespace kovra::app {
namespace {

using Names = std::vector<std::string>;

/// Whether an item of the model as read, by its place, and one of now hold the same data but for their names.
using SameItem = std::function<bool(std::size_t read, std::size_t now)>;

/// The changes between two lists of the names of one kind, item by item; an empty name is no name. Where items came
/// or went, the places no longer pair the items: a name that went is the one that came where `same` pairs their items
/// one to one.
void AddChanges(const Names& read, const Names& now, std::vector<NameChange>& changes, const SameItem& same = {}) {
    const auto holds = [](const Names& names, const std::string& name) { return std::ranges::count(names, name) > 0; };
    if (read.size() == now.size()) {
        for (std::size_t k = 0; k < read.size(); ++k) {
            if (read[k] == now[k] || read[k].empty() || now[k].empty()) continue;
            if (!holds(now, read[k]) && !holds(read, now[k])) changes.push_back({read[k], now[k]});
        }
        return;
    }
    if (!same) return;
    std::vector<std::size_t> gone;
    std::vector<std::size_t> came;
    for (std::size_t k = 0; k < read.size(); ++k) {
        if (!read[k].empty() && !holds(now, read[k])) gone.push_back(k);
    }
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (!now[k].empty() && !holds(read, now[k])) came.push_back(k);
    }
    const auto partners = [&](std::size_t k, const std::vector<std::size_t>& others, bool fromRead) {
        return std::ranges::count_if(others, [&](std::size_t o) { return fromRead ? same(k, o) : same(o, k); });
    };
    for (const std::size_t g : gone) {
        const auto c = std::ranges::find_if(came, [&](std::size_t o) { return same(g, o); });
        if (c == came.end() || partners(g, came, true) != 1 || partners(*c, gone, false) != 1) continue;
        changes.push_back({read[g], now[*c]});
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

/// Whether "first~last" names by name the lines that "first:last" names by position, among the floors or the frames
/// of one axis.
bool SameByPosition(const Model& model, std::string_view first, std::string_view last) {
    const std::optional<NameRange> range = NameRange::Between(first, last, NameRange::FinalF::Keep);
    if (!range) return false;
    const auto frameName = [](const FrameRecord& frame) { return std::string(frame.name.View()); };
    const auto xFrames =
        static_cast<std::ptrdiff_t>(std::min<std::size_t>(model.header.xFrameCount, model.frames.size()));
    const std::array<Names, 3> groups{
        NamesOf(model.floors, [](const FloorRecord& floor) { return std::string(floor.name.View()); }),
        NamesOf(std::span(model.frames).first(xFrames), frameName),
        NamesOf(std::span(model.frames).subspan(xFrames), frameName)};
    for (const Names& names : groups) {
        const auto a = std::ranges::find(names, first) - names.begin();
        const auto b = std::ranges::find(names, last) - names.begin();
        if (a == std::ssize(names) || b == std::ssize(names)) continue;
        std::vector<bool> named(names.size(), false);
        for (int k = 0; k < range->Count(); ++k) {
            const auto at = std::ranges::find(names, range->Name(k)) - names.begin();
            if (at < std::ssize(names)) named[at] = true;
        }
        for (std::ptrdiff_t k = 0; k < std::ssize(names); ++k) {
            if (named[k] != (std::min(a, b) <= k && k <= std::max(a, b))) return false;
        }
        return true;
    }
    return false;
}

std::optional<std::string> RenamedLine(std::string_view line, const Renames& renames, const Model& read) {
    const std::size_t dataEnd = DataEnd(line);
    std::string renamed;
    std::string_view previous;  ///< the name run before the current place
    for (std::size_t at = 0; at < dataEnd;) {
        if (!IsNameCharacter(line[at])) {
            // "N1~N5" and "X1|X3" name what lies between their ends by name, which a change there would alter. Where
            // "~" names the floors or frames that lie between its ends, it is written by position, which a rename
            // leaves alone.
            char separator = line[at];
            if (separator == '~' || separator == '|') {
                std::size_t end = at + 1;
                while (end < dataEnd && IsNameCharacter(line[end])) ++end;
                const std::string_view next = line.substr(at + 1, end - at - 1);
                const bool touched = std::ranges::any_of(renames, [&](const auto& rename) {
                    return Alike(previous, rename.first) || Alike(next, rename.first);
                });
                // "X1|X3" names each line between them by name too, and has no form by position.
                if (touched && (separator == '|' || !SameByPosition(read, previous, next))) return std::nullopt;
                if (touched) separator = ':';
            }
            if (separator != ' ' && separator != '\t') previous = {};
            renamed += separator;
            ++at;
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

std::vector<NameChange> NameChangesOf(const Model& read, const Model& now, bool withFramesInLocalSystems) {
    std::vector<NameChange> changes;
    const auto frameName = [](const FrameRecord& frame) { return std::string(frame.name.View()); };
    // A range of frames by position turns into one by name across coordinate systems.
    const auto inLocalSystem = [](const FrameRecord& frame) { return frame.coordSystem != 0; };
    if (withFramesInLocalSystems ||
        (std::ranges::none_of(read.frames, inLocalSystem) && std::ranges::none_of(now.frames, inLocalSystem))) {
        AddChanges(NamesOf(read.frames, frameName), NamesOf(now.frames, frameName), changes);
    }
    const auto floorName = [](const FloorRecord& floor) { return std::string(floor.name.View()); };
    AddChanges(NamesOf(read.floors, floorName), NamesOf(now.floors, floorName), changes);
    const auto nodeName = [](const NodeRecord& node) { return node.Name(); };
    AddChanges(NamesOf(read.Supernodes(), nodeName), NamesOf(now.Supernodes(), nodeName), changes);
    const auto ownName = [](const NodeRecord& node) { return node.HasOwnName() ? node.Name() : std::string(); };
    // A node of its own name is its place.
    AddChanges(NamesOf(read.StructuralNodes(), ownName), NamesOf(now.StructuralNodes(), ownName), changes,
               [&read, &now](std::size_t r, std::size_t n) { return read.nodes[r].position == now.nodes[n].position; });
    return changes;
}

namespace {

/// Which lines a rename reaches: those of every section that names structure items, or those of the control data and
/// the events alone.
enum class Reach { Everywhere, ControlOnly };

bool IsControlTitle(std::string_view title) {
    std::string lower(TrimmedFront(title.substr(2)));
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.starts_with("analysis control data") || lower.find("event") != std::string::npos;
}

std::optional<std::string> RenamedLines(std::string_view text, const std::vector<NameChange>& changes,
                                        const Model& read, Reach reach) {
    Renames renames;
    for (const NameChange& change : changes) renames.emplace(change.from, change.to);
    std::string renamed;
    renamed.reserve(text.size());
    bool namesNone = true;  ///< in the head, between sections or in a section that the rename does not reach
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        const std::string_view trimmed = TrimmedFront(line);
        if (trimmed.starts_with("//")) {
            namesNone = trimmed.find_first_not_of("/ \t\r") == std::string_view::npos ||
                        (reach == Reach::Everywhere ? NamesNoStructureItem(trimmed) : !IsControlTitle(trimmed));
            renamed += line;
        } else if (namesNone || trimmed.starts_with("/*") || renames.empty()) {
            renamed += line;
        } else {
            const std::optional<std::string> changed = RenamedLine(line, renames, read);
            if (!changed && reach == Reach::Everywhere) return std::nullopt;
            renamed += changed ? std::string_view(*changed) : line;
        }
        if (end < text.size()) renamed += '\n';
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return renamed;
}

}  // namespace

std::optional<std::string> Renamed(std::string_view text, const std::vector<NameChange>& changes, const Model& read) {
    return RenamedLines(text, changes, read, Reach::Everywhere);
}

std::string RenamedInControl(std::string_view text, const std::vector<NameChange>& changes, const Model& read) {
    return *RenamedLines(text, changes, read, Reach::ControlOnly);
}

}  // namespace kovra::app
