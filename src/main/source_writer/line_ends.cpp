#include "main/source_writer/line_ends.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// For each line of `now`, the line of `was` that it keeps, where it keeps one: the lines alike at both ends first,
/// then, between them, each line of `now` takes the first line of `was` of its text behind the last one taken.
std::vector<std::optional<std::size_t>> KeptLines(const std::vector<std::string_view>& now,
                                                  const std::vector<std::string_view>& was) {
    std::vector<std::optional<std::size_t>> kept(now.size());
    std::size_t head = 0;
    while (head < now.size() && head < was.size() && now[head] == was[head]) {
        kept[head] = head;
        ++head;
    }
    std::size_t tail = 0;
    while (tail < now.size() - head && tail < was.size() - head &&
           now[now.size() - 1 - tail] == was[was.size() - 1 - tail]) {
        kept[now.size() - 1 - tail] = was.size() - 1 - tail;
        ++tail;
    }
    std::unordered_map<std::string_view, std::vector<std::size_t>> places;
    for (std::size_t k = was.size() - tail; k-- > head;) places[was[k]].push_back(k);
    std::size_t next = head;
    for (std::size_t k = head; k < now.size() - tail; ++k) {
        const auto found = places.find(now[k]);
        if (found == places.end()) continue;
        std::vector<std::size_t>& free = found->second;  // latest first, so the earliest is at the back
        while (!free.empty() && free.back() < next) free.pop_back();
        if (free.empty()) continue;
        kept[k] = free.back();
        next = free.back() + 1;
        free.pop_back();
    }
    return kept;
}

}  // namespace

SplitSource SplitLineEnds(std::string_view file) {
    SplitSource split;
    if (file.starts_with(kByteOrderMark)) {
        split.ends.byteOrderMark = true;
        file.remove_prefix(kByteOrderMark.size());
    }
    split.text.reserve(file.size());
    while (!file.empty()) {
        const std::size_t end = file.find('\n');
        if (end == std::string_view::npos) {
            split.text.append(file);
            break;
        }
        const bool crlf = end > 0 && file[end - 1] == '\r';
        split.text.append(file.substr(0, crlf ? end - 1 : end)) += '\n';
        split.ends.crlf.push_back(crlf);
        file.remove_prefix(end + 1);
    }
    return split;
}

std::string WithLineEnds(std::string_view text, std::string_view asRead, const SourceLineEnds& ends) {
    const auto crlfLines = std::ranges::count(ends.crlf, true);
    const bool crlfPrevails = 2 * crlfLines > static_cast<std::ptrdiff_t>(ends.crlf.size());
    std::string ended(ends.byteOrderMark ? kByteOrderMark : "");
    if (crlfLines == 0) return ended.append(text);
    const std::vector<std::string_view> now = LinesOf(text);
    const std::vector<std::string_view> was = LinesOf(asRead);
    const std::vector<std::optional<std::size_t>> kept = KeptLines(now, was);
    std::vector<bool> taken(was.size());
    for (const std::optional<std::size_t>& line : kept) {
        if (line) taken[*line] = true;
    }
    const auto endOf = [&](std::size_t line) { return line < ends.crlf.size() ? ends.crlf[line] : crlfPrevails; };
    ended.reserve(text.size() + now.size() + ended.size());
    // The line of the file behind the last one kept or replaced: a line written in the place of one that is gone
    // replaces it, and keeps its end.
    std::size_t next = 0;
    for (std::size_t k = 0; k < now.size(); ++k) {
        ended.append(now[k]);
        if (k + 1 == now.size() && !text.ends_with('\n')) break;
        bool crlf = crlfPrevails;
        if (kept[k]) {
            crlf = endOf(*kept[k]);
            next = *kept[k] + 1;
        } else if (next < was.size() && !taken[next]) {
            crlf = endOf(next++);
        }
        ended.append(crlf ? "\r\n" : "\n");
    }
    return ended;
}

}  // namespace kovra::app
