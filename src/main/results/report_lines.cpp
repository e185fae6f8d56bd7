/*
 * Tells the lines of the text report apart by their form alone and cuts rows into cells. EndsTable
 * joins the other tests, so a table stops at a blank line, a title or a section head. TitleOf and
 * IsSectionHead look at the very first character, so an indented line is neither.
 */
#include "main/results/report_lines.h"

#include <cctype>

namespace kovra::app {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        // Without a further comma the count is npos, which takes the rest of the line. "a,,b,"
        // gives four cells: "a", "", "b" and "".
        cells.emplace_back(Trimmed(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return cells;
        start = comma + 1;
    }
}

std::optional<std::string_view> LabelOf(std::string_view cell) {
    const std::size_t equals = cell.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    const char first = cell.front();
    // The cast matters: std::isalpha is undefined for a negative char.
    if (!std::isalpha(static_cast<unsigned char>(first))) return std::nullopt;
    return cell.substr(0, equals);
}

std::optional<std::string_view> TitleOf(std::string_view line) {
    if (line.size() < 4 || line.front() != '(') return std::nullopt;
    const std::size_t close = line.find(") ");
    // A close below 2 means "() ", with no number between the parentheses.
    if (close == std::string_view::npos || close < 2) return std::nullopt;
    for (std::size_t i = 1; i < close; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return std::nullopt;
    }
    return Trimmed(line.substr(close + 2));
}

bool IsSectionHead(std::string_view line) {
    if (line.starts_with("Load combination ")) return true;
    std::size_t i = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    // The blank after the period keeps a value such as "12.5" from passing as a head.
    return i > 0 && line.substr(i).starts_with(". ");
}

bool EndsTable(std::string_view line) {
    return Trimmed(line).empty() || TitleOf(line) || IsSectionHead(line);
}

}  // namespace kovra::app
