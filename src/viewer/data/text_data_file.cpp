/*
 * Splits a text into head lines and data, reads from the head what the data are, and cuts the data
 * into records of numbers. ReadDataChannels runs the whole path: it loads the file, splits it,
 * checks each data line, collects titles and then fills the columns through a NumberStream. The
 * stream itself takes almost any text, so the check of the lines has to come first if stray
 * characters are to be noticed. Head lines, data and streams are views, and the text they were
 * made from must outlive them.
 */
#include "viewer/data/text_data_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "formats/graph_record.h"
#include "platform/file.h"
#include "shared/text/characters.h"
#include "shared/text/keyword_search.h"
#include "shared/text/number_scan.h"
#include "shared/text/number_text.h"
#include "shared/text/text_edit.h"

namespace kovra::viewer {

namespace {

constexpr std::string_view kIntervalPhrase = "time interval";
constexpr std::string_view kFrequencyPhrase = "record frequency";
constexpr std::string_view kSamplePhrase = "data sample";
constexpr std::string_view kStepNumberPhrase = "Chn.1 = step number";
constexpr std::string_view kLabelsStart = "Step,";

std::string_view FromFirstOf(std::string_view text, std::string_view set) {
    // Without a match the position is clamped to the size, which gives an empty view; substr would
    // throw on npos.
    return text.substr(std::min(text.find_first_of(set), text.size()));
}

/// The count in "Total 12-story 72-channel in output", "Total 1-element 8-channels in output" or, of the energies,
/// "Energy output (total 7-channel)": the number that ends right before "-channel".
std::optional<std::uint32_t> ResultChannelsOf(std::string_view line) {
    const auto total = FindText(line, "total ");
    const std::size_t mark = total ? total->find("-channel") : std::string_view::npos;
    if (mark == std::string_view::npos) return std::nullopt;
    const std::string_view before = total->substr(0, mark);
    // For "12-story 72" the last character that is no digit is the blank, so the number starts
    // right behind it and is 72. If all are digits, npos + 1 wraps to 0 and the whole text is the
    // number.
    const std::size_t digits = before.find_last_not_of(kDigits) + 1;
    return digits < before.size() ? ReadNumber<std::uint32_t>(before.substr(digits)) : std::nullopt;
}

/// The labels of a line "Step,f1,d1,f2,d2,", the step's own among them; a comma may end the line.
std::uint32_t LabelCount(std::string_view line) {
    // "Step,f1,d1,f2,d2," loses its last comma, and the four that remain separate five labels.
    const std::string_view labels = line.substr(0, line.find_last_not_of(", \t\r\n") + 1);
    return static_cast<std::uint32_t>(std::ranges::count(labels, ',') + 1);
}

/// Of a number that no double can hold: whether it is too small rather than too large.
bool IsTiny(std::string_view number) {
    // An exponent decides by its sign, so 1e-400 is tiny and 1e400 is not. Without one, a number
    // is tiny if nothing but zeros stands before its point.
    const std::string_view exponent = FromFirstOf(number, "eE");
    return exponent.empty() ? SkipAnyOf(number, "-0").starts_with('.') : CharAt(exponent, 1) == '-';
}

/// Blanks, tabs, commas and semicolons separate the numbers of a data line.
constexpr std::string_view kDataLineCharacters = "0123456789.+- \t,;\r\n";

bool IsWellFormedDataLine(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (IsOneOf(c, kDataLineCharacters)) continue;
        // The mark of an exponent needs a digit or point before it and a digit or sign behind it:
        // 1.e+5 passes, while a lone e5 does not.
        const bool exponent = (c == 'e' || c == 'E') && i > 0 && (IsDigit(line[i - 1]) || line[i - 1] == '.') &&
                              (IsDigit(CharAt(line, i + 1)) || IsSign(CharAt(line, i + 1)));
        if (!exponent) return false;
    }
    return true;
}

bool HoldsNonFiniteNumber(std::string_view line) {
    NumberStream numbers(line);
    while (const auto number = numbers.Next()) {
        // The limit is that of a float because the columns are stored as floats: 1e39 fits a
        // double but is reported. Written as a negation, the test would catch a NaN too.
        if (!(std::abs(*number) <= std::numeric_limits<float>::max())) return true;
    }
    return false;
}

}  // namespace

std::optional<DataLineFault> FindBadDataLine(const TextDataFile& file) {
    std::string_view data = file.data;
    for (std::size_t lineNumber = file.headLines.size() + 1; !data.empty(); ++lineNumber) {
        const std::string_view line = TakeLine(data);
        // The characters are checked before the values, so a line with both faults is reported as
        // a bad line.
        if (!IsWellFormedDataLine(line)) return DataLineFault{DataFault::BadLine, lineNumber};
        if (HoldsNonFiniteNumber(line)) return DataLineFault{DataFault::NotFinite, lineNumber};
    }
    return std::nullopt;
}

std::string DescribeBadDataLine(std::string_view path, const DataLineFault& bad) {
    const char* what = bad.fault == DataFault::NotFinite ? "value not a finite number" : "invalid data";
    return fmt::format("{}: {} in line {}!", path, what, bad.lineNumber);
}

std::string_view TakeLine(std::string_view& text) {
    // Without a line feed the end is clamped to the last character, so the whole text is taken.
    // For an empty text size() - 1 wraps round and adding 1 gives 0: the line is empty and nothing
    // moves on, so loops must test for an empty text themselves.
    const std::string_view line = text.substr(0, std::min(text.find('\n'), text.size() - 1) + 1);
    text.remove_prefix(line.size());
    return line;
}

TextDataFile::TextDataFile(std::string_view text) : data(text) {
    bool stepNumberFirst = false;
    while (!data.empty() && !StartsWithNumber(SkipAnyOf(data, kBlanks))) {
        headLines.push_back(TakeLine(data));
        stepNumberFirst |= FindText(headLines.back(), kStepNumberPhrase).has_value();
    }
    if (!stepNumberFirst) return;
    // The heading of a result file ends in the line of its labels, "Step,...", which may come after one that begins
    // with a number, such as "20-channels per element".
    constexpr int kLinesToLabels = 8;
    // The search runs on a copy, so that data stays untouched when no line of labels turns up.
    std::string_view rest = data;
    for (int i = 0; i < kLinesToLabels && !rest.empty(); ++i) {
        if (!TakeLine(rest).starts_with("Step")) continue;
        while (data.size() > rest.size()) headLines.push_back(TakeLine(data));
        break;
    }
    // The rows of the extremes that follow the steps of a result file have no step number, and are no records.
    const std::size_t extremes = std::min(data.find("\nMax,"), data.find("\nMin,"));
    // The line feed before the extremes is kept, as it ends the last record. With neither row
    // present both searches give npos, and so does their minimum.
    data = data.substr(0, extremes == std::string_view::npos ? data.size() : extremes + 1);
}

void DataDescription::Read(std::string_view line) {
    if (const auto rest = FindText(line, kChannelPhrase)) {
        if (const auto count = ReadNumber<std::uint32_t>(FromFirstOf(*rest, kDigits))) channels = count;
    }
    if (const auto count = ResultChannelsOf(line)) outputChannels = count;
    if (FindText(line, kStepNumberPhrase)) stepNumberFirst = true;
    if (line.starts_with(kLabelsStart)) labelledChannels = LabelCount(line);
    std::optional<double> rate;
    if (const auto interval = FindText(line, kIntervalPhrase)) {
        const std::string_view start = SkipToNumber(*interval);
        if (const auto number = ScanDouble(start)) {
            timeStep = number->value;
            // What the scan consumed is the size before less the size left, so the text keeps the
            // number exactly as it was written.
            timeStepText = start.substr(0, start.size() - number->rest.size());
        }
    } else if (const auto frequency = FindText(line, kFrequencyPhrase)) {
        rate = ReadNumber<double>(SkipToNumber(*frequency));
    } else if (const auto samples = FindText(line, kSamplePhrase)) {
        rate = ReadNumber<double>(FromFirstOf(*samples, "123456789"));
    }
    // A rate that is missing or 0 leaves the time step alone and is not divided by; 200 gives
    // 0.005.
    if (rate.value_or(0) != 0) {
        timeStep = 1 / *rate;
        timeStepText = FormatNumber(static_cast<float>(*timeStep));
    }
}

std::optional<std::uint32_t> DataDescription::ChannelCount() const {
    if (channels) return channels;
    // Here 72 channels in output make 73 numbers when each row begins with its step. A count of
    // labels has the step in it already, so nothing is added to that.
    if (outputChannels) return *outputChannels + (stepNumberFirst ? 1 : 0);
    return labelledChannels;
}

DataDescription DescriptionOf(std::string_view text) {
    DataDescription description;
    while (!text.empty()) description.Read(TakeLine(text));
    return description;
}

std::string TitleOf(std::string_view headLine) {
    std::string_view title = SkipAnyOf(headLine, kBlanks);
    // The sign goes before the point, so "-.Force" becomes "Force".
    if (IsSign(CharAt(title, 0))) title.remove_prefix(1);
    if (title.starts_with('.')) title.remove_prefix(1);
    const std::array phrases{kChannelPhrase, kIntervalPhrase, kFrequencyPhrase, kSamplePhrase};
    const bool describesData =
        std::ranges::any_of(phrases, [&](std::string_view phrase) { return FindText(title, phrase).has_value(); });
    return IsLetter(CharAt(title, 0)) && !describesData ? CopyLineCollapsed(title, sizeof GraphRecord::yLabel) : "";
}

std::string_view NumberStream::Take() {
    const char* const end = rest_.data() + rest_.size();
    // Lambdas, not the function itself, so that the searches are inlined: this is the inner loop of every reading.
    const auto digit = [](char c) { return IsDigit(c); };
    // The search goes to the first digit and then steps back over a point and a minus, so "-.5" is
    // taken whole. A plus is left out, since from_chars accepts none.
    const char* start = std::find_if(rest_.data(), end, digit);
    if (start == end) return {};
    if (start > rest_.data() && start[-1] == '.') --start;
    if (start > rest_.data() && start[-1] == '-') --start;

    // A sign, digits with one point among them, and an exponent when its mark and sign are followed by a digit.
    const auto digitsFrom = [end, digit](const char* at) { return std::find_if_not(at, end, digit); };
    const char* stop = digitsFrom(start + (*start == '-' ? 1 : 0));
    if (stop != end && *stop == '.') stop = digitsFrom(stop + 1);
    if (stop != end && (*stop == 'e' || *stop == 'E')) {
        const char* exponent = stop + 1;
        if (exponent != end && IsSign(*exponent)) ++exponent;
        if (exponent != end && IsDigit(*exponent)) stop = digitsFrom(exponent);
    }
    // Further digits and points are passed over, so 1.2.3 counts as the one number 1.2 and does
    // not shift the channels behind it.
    rest_ = {std::find_if(stop, end, [](char c) { return !IsDigit(c) && c != '.'; }), end};
    return {start, stop};
}

std::optional<double> NumberStream::Next() {
    const std::string_view number = Take();
    if (number.empty()) return std::nullopt;
    double value = 0;
    // On a number out of range from_chars leaves the value at 0, which is right for a tiny one;
    // the others become infinite with their sign.
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc() && !IsTiny(number)) {
        value = number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

bool NumberStream::SkipOne() {
    return !Take().empty();
}

// A number is taken only while some are still due, so a count of 0 consumes nothing and succeeds
// even at the end.
bool NumberStream::Skip(std::uint32_t count) {
    while (count > 0 && SkipOne()) --count;
    return count == 0;
}

std::size_t NumberStream::ReadRecord(std::span<double> record) {
    // For records of three, seven numbers return 3, 3 and 1: a result between 0 and the size means
    // an incomplete record. An empty record returns its full size without moving on, so loops need
    // at least one channel.
    for (std::size_t i = 0; i < record.size(); ++i) {
        const auto number = Next();
        if (!number) {
            std::ranges::fill(record.subspan(i), 0.0);
            return i;
        }
        record[i] = *number;
    }
    return record.size();
}

std::size_t NumberStream::ReadRecord(std::span<double> record, const std::vector<bool>& converted) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        // Channels that are not marked are still stepped over, which keeps the position right. The
        // marks must be at least as many as the record's channels.
        if (!converted[i]) {
            if (!SkipOne()) return i;
        } else if (const auto number = Next()) {
            record[i] = *number;
        } else {
            return i;
        }
    }
    return record.size();
}

ChannelData ReadDataChannels(std::string_view path, std::uint32_t channelCount, std::span<const std::uint32_t> wanted) {
    const auto text = ReadWholeFile(path);
    if (!text) return {DataFault::CannotOpen};
    const TextDataFile file(*text);
    if (const auto bad = FindBadDataLine(file)) return {.fault = bad->fault, .faultLine = bad->lineNumber};
    ChannelData result;
    for (std::string_view line : file.headLines) {
        if (std::string title = TitleOf(line); !title.empty()) result.titles.push_back(std::move(title));
    }

    // Only the wanted channels are converted: a file of many channels is often opened for a few of them.
    const std::uint32_t perRecord = std::max(channelCount, 1U);
    std::vector<bool> isWanted(perRecord);
    for (std::uint32_t channel : wanted) {
        // Channels count from 1. A wanted 0 wraps to the largest value, fails this test like one
        // beyond the record, and gets a column of zeros.
        if (channel - 1 < perRecord) isWanted[channel - 1] = true;
    }
    result.columns.resize(wanted.size());
    NumberStream numbers(file.data);
    std::vector<double> record(perRecord);
    std::size_t count = 0;
    while ((count = numbers.ReadRecord(record, isWanted)) == perRecord) {
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            result.columns[i].push_back(wanted[i] - 1 < perRecord ? static_cast<float>(record[wanted[i] - 1]) : 0);
        }
        ++result.recordCount;
    }
    // The last count tells how the stream ended: 0 is right at the end of a record, anything else
    // partway through one. The columns read so far stay in the result, so callers must look at the
    // fault.
    if (count != 0) {
        result.fault = DataFault::Superfluous;
    } else if (result.recordCount < 2) {
        result.fault = DataFault::TooFewRecords;
    }
    return result;
}

}  // namespace kovra::viewer
