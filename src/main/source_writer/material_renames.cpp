#include "main/source_writer/material_renames.h"

#include <algorithm>

#include "shared/names/material_names.h"
#include "shared/text/characters.h"

namespace kovra::app {
namespace {

bool IsIdCharacter(char c) {
    return IsLetterOrDigit(c) || c == '-';
}

std::string_view NewNameOf(std::string_view name, const std::vector<NameChange>& changes) {
    const auto found = std::ranges::find(changes, name, &NameChange::from);
    return found != changes.end() ? std::string_view(found->to) : name;
}

/// The line with every whole name of `changes` before `end` renamed.
std::string RenamedWords(std::string_view line, std::size_t end, const std::vector<NameChange>& changes) {
    std::string renamed;
    std::size_t at = 0;
    while (at < line.size()) {
        if (at >= end || !IsIdCharacter(line[at])) {
            renamed += line[at++];
            continue;
        }
        std::size_t stop = at;
        while (stop < line.size() && IsIdCharacter(line[stop])) ++stop;
        renamed += NewNameOf(line.substr(at, stop - at), changes);
        at = stop;
    }
    return renamed;
}

/// Whether a bar's ID that the reader would find at `at` may begin there: behind no letter, as behind a count or a
/// bracket, or behind a hoop's letters alone behind its bracket.
bool MayBeginBar(std::string_view line, std::size_t at) {
    std::size_t letters = at;
    while (letters > 0 && IsOneOf(line[letters - 1], "do")) --letters;
    const char before = letters > 0 ? line[letters - 1] : ' ';
    if (letters < at) return before == '(';
    return !IsLetter(before) && before != '-' && before != '_';
}

/// The line with every bar of `changes` that a bar text names before `end` renamed: the whole ID that the reader
/// takes, wherever it begins.
std::string RenamedBars(std::string_view line, std::size_t end, const std::vector<NameChange>& changes) {
    std::string renamed;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::string_view id = at < end && MayBeginBar(line, at) ? LeadingRebarId(line.substr(at)) : "";
        if (id.empty()) {
            renamed += line[at++];
            continue;
        }
        renamed += NewNameOf(id, changes);
        at += id.size();
    }
    return renamed;
}

std::vector<NameChange> Joined(const std::vector<NameChange>& a, const std::vector<NameChange>& b) {
    std::vector<NameChange> joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

enum class Part { Other, Materials, MemberSections };

Part PartOfTitle(std::string_view line) {
    std::string lower(line);
    std::ranges::transform(lower, lower.begin(), ToLower);
    if (lower.starts_with("//material property")) return Part::Materials;
    if (lower.starts_with("//member section")) return Part::MemberSections;
    return Part::Other;
}

/// The records renamed in their places, the table keeping its length: a name that is gone and one that is new.
/// A name that another record took or left is no rename.
std::vector<NameChange> NameChangesOf(const auto& was, const auto& is) {
    std::vector<NameChange> changes;
    if (was.size() != is.size()) return changes;
    const auto holds = [](const auto& records, std::string_view name) {
        return std::ranges::any_of(records, [&](const auto& record) { return record.name.View() == name; });
    };
    for (std::size_t k = 0; k < was.size(); ++k) {
        const std::string_view from = was[k].name.View();
        const std::string_view to = is[k].name.View();
        if (from == to || from.empty() || to.empty()) continue;
        if (!holds(is, from) && !holds(was, to)) changes.push_back({std::string(from), std::string(to)});
    }
    return changes;
}

}  // namespace

std::vector<NameChange> MaterialNameChangesOf(const MT_table& read, const MT_table& now) {
    return NameChangesOf(read.Materials(), now.Materials());
}

std::vector<NameChange> BarNameChangesOf(const MT_table& read, const MT_table& now) {
    return NameChangesOf(read.Rebars(), now.Rebars());
}

std::string WithMaterialsRenamed(std::string_view text, const std::vector<NameChange>& changes,
                                 const std::vector<NameChange>& barChanges, GivenLists lines) {
    std::string renamed;
    Part part = Part::Other;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        std::string_view data = line;
        while (!data.empty() && IsBlank(data.front())) data.remove_prefix(1);
        if (data.starts_with("//")) {
            part = PartOfTitle(data);
            renamed += line;
        } else if (part == Part::Other || data.starts_with("/*")) {
            renamed += line;
        } else {
            const std::size_t lead = line.size() - data.size();
            // Behind a comment mark the line is no data; a material line names a material by its first word alone.
            std::size_t dataEnd = std::min(line.find("/*"), line.size());
            if (part == Part::Materials) {
                dataEnd = lead;
                while (dataEnd < line.size() && IsIdCharacter(line[dataEnd])) ++dataEnd;
            }
            std::string words = part == Part::Materials
                                    ? RenamedWords(line, dataEnd,
                                                   Joined(lines.materials ? changes : std::vector<NameChange>{},
                                                          lines.bars ? barChanges : std::vector<NameChange>{}))
                                    : RenamedWords(line, dataEnd, changes);
            if (part == Part::MemberSections && !barChanges.empty()) {
                const std::size_t barsEnd = std::min(words.find("/*"), words.size());
                words = RenamedBars(words, barsEnd, barChanges);
            }
            renamed += words;
        }
        if (last) break;
        renamed += '\n';
        start = end + 1;
    }
    return renamed;
}

GivenLists ListsGivenBy(std::string_view text) {
    GivenLists given{false, false};
    Part part = Part::Other;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view data = text.substr(start, end - start);
        while (!data.empty() && IsBlank(data.front())) data.remove_prefix(1);
        if (data.starts_with("//")) {
            part = PartOfTitle(data);
        } else if (part == Part::Materials && !data.starts_with("/*")) {
            given.materials = given.materials || StartsWithMaterialId(data);
            given.bars = given.bars || !LeadingRebarId(data).empty();
        }
        start = end + 1;
    }
    return given;
}

}  // namespace kovra::app
