#include "main/source_writer/keeping/internal.h"
#include "shared/names/material_names.h"

namespace kovra::app::keeping {
namespace {

enum class ListOf { Materials, Bars, Neither };

ListOf ListOfLine(std::string_view line) {
    if (IsComment(line)) return ListOf::Neither;
    const std::string_view data = Trimmed(line);
    if (StartsWithMaterialId(data)) return ListOf::Materials;
    return LeadingRebarId(data).empty() ? ListOf::Neither : ListOf::Bars;
}

Lines LinesOf(const Lines& lines, ListOf list) {
    Lines of;
    std::ranges::copy_if(lines, std::back_inserter(of),
                         [list](const std::string& line) { return ListOfLine(line) == list; });
    return of;
}

bool HasLineOf(const Lines& lines, ListOf list) {
    return std::ranges::any_of(lines, [list](const std::string& line) { return ListOfLine(line) == list; });
}

/// The merged lines with every line of the list in place of those the merge gave it: the materials in front of the
/// first bar, the bars behind the last material.
void WriteWholeList(Lines& merged, const Lines& whole, ListOf list) {
    std::erase_if(merged, [list](const std::string& line) { return ListOfLine(line) == list; });
    auto at = merged.end();
    if (list == ListOf::Materials) {
        at = std::ranges::find_if(merged, [](const std::string& line) { return ListOfLine(line) == ListOf::Bars; });
    } else {
        const auto last = std::ranges::find_if(merged.rbegin(), merged.rend(), [](const std::string& line) {
            return ListOfLine(line) == ListOf::Materials;
        });
        if (last != merged.rend()) at = last.base();
    }
    merged.insert(at, whole.begin(), whole.end());
}

}  // namespace

Lines MergedMaterials(const Lines& file, const Lines& base, const Lines& kinded, const Lines& now) {
    Lines merged = MergeBody(file, base, kinded, now, Form::Records, "");
    for (const ListOf list : {ListOf::Materials, ListOf::Bars}) {
        // A list that the file does not give is the table's, which the reader keeps whole; once a line gives one
        // record of it, the reader takes that line's list in place of the table's, so every record of it is written.
        if (HasLineOf(file, list)) continue;
        const Lines whole = LinesOf(now, list);
        if (whole == LinesOf(base, list)) continue;
        WriteWholeList(merged, whole, list);
    }
    return merged;
}

}  // namespace kovra::app::keeping
