#include "main/source_writer/material_renames.h"

#include <algorithm>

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

enum class Part { Other, Materials, MemberSections };

Part PartOfTitle(std::string_view line) {
    std::string lower(line);
    std::ranges::transform(lower, lower.begin(), ToLower);
    if (lower.starts_with("//material property")) return Part::Materials;
    if (lower.starts_with("//member section")) return Part::MemberSections;
    return Part::Other;
}

}  // namespace

std::vector<NameChange> MaterialNameChangesOf(const MT_table& read, const MT_table& now) {
    const auto was = read.Materials();
    const auto is = now.Materials();
    std::vector<NameChange> changes;
    if (was.size() != is.size()) return changes;
    const auto holds = [](const auto& materials, std::string_view name) {
        return std::ranges::any_of(materials, [&](const MaterialRecord& m) { return m.name.View() == name; });
    };
    for (std::size_t k = 0; k < was.size(); ++k) {
        const std::string_view from = was[k].name.View();
        const std::string_view to = is[k].name.View();
        if (from == to || from.empty() || to.empty()) continue;
        if (!holds(is, from) && !holds(was, to)) changes.push_back({std::string(from), std::string(to)});
    }
    return changes;
}

std::string WithMaterialsRenamed(std::string_view text, const std::vector<NameChange>& changes) {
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
            renamed += RenamedWords(line, dataEnd, changes);
        }
        if (last) break;
        renamed += '\n';
        start = end + 1;
    }
    return renamed;
}

}  // namespace kovra::app
