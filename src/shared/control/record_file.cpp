/*
 * Finds and reads the numbers in the text of a record file. `FindFirstDataLine` gives the position
 * of the first line of numbers, `FindRecordStart` passes over the values before the start time,
 * and `ReadGroundRecord` does both before it takes the samples. Skipping and reading share
 * `WalkValues`, so they count values alike. `FindRecordFault` works on text in memory and is
 * stricter: each field must be a number to its end.
 */
#include "shared/control/record_file.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "shared/text/characters.h"
#include "shared/text/keyword_search.h"
#include "shared/text/number_scan.h"

namespace kovra {
namespace {

std::optional<std::int32_t> StoredPosition(std::int64_t position) {
    // Positions are kept in 32 bits; one that does not fit gives none rather than a wrapped value.
    if (position < 0 || !std::in_range<std::int32_t>(position)) return std::nullopt;
    return static_cast<std::int32_t>(position);
}

/// Calls `take(value)` for each of the next `count` values; the position behind the last one taken, or behind the
/// last that can be read.
template <typename Take>
std::optional<std::int32_t> WalkValues(File& file, std::int64_t position, double count, Take take) {
    if (!file.Seek(position)) return std::nullopt;
    std::string line;
    // The count is a double that falls by 1 with each value, so 2.7 takes two values, and a count
    // below 1 reads no line.
    for (std::int64_t lineStart = position; count >= 1 && file.ReadLine(line); lineStart = file.Tell()) {
        for (std::string_view rest = line; count >= 1; --count) {
            rest = SkipAnyOf(rest, " \t\r");
            if (rest.empty()) break;
            const auto value = ScanDouble(rest);
            // Text that is not a number ends the walk without failing it, as the end of the file
            // does: the caller gets the position reached and perhaps fewer values than it asked
            // for.
            if (!value) return StoredPosition(position);
            take(value->value);
            rest = value->rest;
            // In a line that starts at 100 and has 12 characters, 4 of them left, the position is
            // 108.
            position = lineStart + std::ssize(line) - std::ssize(rest);
        }
    }
    return StoredPosition(position);
}

std::optional<std::int32_t> SkipValues(File& file, std::int64_t position, double count) {
    return WalkValues(file, position, count, [](double) {});
}

/// The whole record intervals before the start time.
double ValuesBeforeStart(const ModelHeader& header, float interval) {
    // Decimal times are not exact in single precision: 5 / 0.1 must count as 50, not as 49.9999993.
    constexpr double kRoundOff = 1 + 3e-7;
    const double scale = header.recordTimeScale == 0 ? 1 : header.recordTimeScale;
    // A start time of 1 with an interval of 0.01 and a time scale of 2 gives 50 intervals.
    return std::floor(header.startTime / (interval * scale) * kRoundOff);
}

/// Whether the field, from one separator to the next, is one number that a record can hold.
bool IsRecordValue(std::string_view field) {
    const auto number = ScanDouble(field);
    // "1.5x" fails because text is left over, and 1e39 because it is not finite in single
    // precision.
    return number && number->rest.empty() && std::isfinite(static_cast<float>(number->value));
}

}  // namespace

std::optional<std::int32_t> FindFirstDataLine(File& file) {
    std::string line;
    // The position is taken before each read, so the result is the start of the line, leading
    // blanks included. The search begins wherever the file stands.
    for (std::int64_t position = file.Tell(); file.ReadLine(line); position = file.Tell()) {
        if (StartsWithNumber(SkipAnyOf(line, kBlanks))) return StoredPosition(position);
    }
    return std::nullopt;
}

std::optional<std::int32_t> FindRecordStart(File& file, std::int32_t dataPosition, const ModelHeader& header,
                                            float interval) {
    // An interval of 0 or less cannot divide the start time, so no value is skipped.
    return SkipValues(file, dataPosition, interval > 0 ? ValuesBeforeStart(header, interval) : 0);
}

std::optional<GroundRecord> ReadGroundRecord(std::string_view path, const ModelHeader& header, float interval,
                                             std::int64_t count) {
    File file(path, File::Mode::Read);
    if (!file.IsOpen()) return std::nullopt;
    const auto data = FindFirstDataLine(file);
    const auto start = data ? FindRecordStart(file, *data, header, interval) : std::nullopt;
    if (!start) return std::nullopt;
    GroundRecord record{*start, {}};
    // A negative count counts as 0. The record may hold fewer samples than asked for, so
    // `samples.size()` is what counts.
    WalkValues(file, *start, static_cast<double>(std::max<std::int64_t>(count, 0)),
               [&](double value) { record.samples.push_back(static_cast<float>(value)); });
    return record;
}

std::optional<RecordLine> FindRecordFault(std::string_view text, std::size_t position) {
    constexpr std::string_view kSeparators = " \t\r\f\v";
    constexpr std::size_t kShownLength = 1023;
    position = std::min(position, text.size());
    // A line break at `position` itself ends the line being sought, so the search starts one
    // character before it; at 0 that would wrap round.
    const std::size_t lineBreak = position == 0 ? std::string_view::npos : text.rfind('\n', position - 1);
    std::size_t lineStart = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
    auto lineNumber = static_cast<std::int64_t>(std::count(text.begin(), text.begin() + lineStart, '\n')) + 1;
    for (; lineStart < text.size(); ++lineNumber) {
        const std::size_t end = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, end - lineStart);
        // Only the first line is entered part way: with position 25 and a line that starts at 20,
        // 5 characters are passed over, and none in the lines after it.
        std::string_view rest = line.substr(std::max(position, lineStart) - lineStart);
        while (!(rest = SkipAnyOf(rest, kSeparators)).empty()) {
            const std::size_t length = std::min(rest.find_first_of(kSeparators), rest.size());
            if (!IsRecordValue(rest.substr(0, length))) {
                const std::string_view shown = line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
                // The whole line is shown, up to the length limit, even when the check began
                // inside it.
                return RecordLine{lineNumber, std::string(shown.substr(0, kShownLength))};
            }
            rest.remove_prefix(length);
        }
        lineStart = end + 1;
    }
    return std::nullopt;
}

}  // namespace kovra
