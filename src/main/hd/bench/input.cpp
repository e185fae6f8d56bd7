/*
 * Reads a test's input from a file of numbers. CheckTestInput finds the first data line, skips the
 * head values through a NumberStream and stores the resulting byte position in the settings.
 * ScanChannel reads from that position to learn the channel's extremes, and TestInputFeed later
 * opens the file again and hands out its rows from there. The offsets count raw bytes, so both
 * places that open the file do it in binary mode.
 */
#include "main/hd/bench/input.h"

#include <algorithm>
#include <cctype>

#include <fmt/printf.h>

#include "platform/paths.h"
#include "shared/text/number_scan.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Judges by the first characters alone: "-.5 g" and "1994 record" open the data, while "+5", "- 5"
// and "." are heading lines.
bool IsTestDataLine(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at < line.size() && line[at] == '-') ++at;
    if (at < line.size() && line[at] == '.') ++at;
    return at < line.size() && IsDigit(line[at]);
}

NumberStream::NumberStream(std::istream& file, std::int64_t offset) : file_(file) {
    // A scan that ran to the end leaves the stream in a failed state, in which seekg does nothing,
    // so the flags are cleared first.
    file_.clear();
    file_.seekg(offset);
    if (!file_) ended_ = true;
    // Position() is thus right before any line is read; with no head values it gives back the
    // offset unchanged.
    lineStart_ = nextLineStart_ = offset;
}

bool NumberStream::NextLine() {
    if (ended_) return false;
    if (!std::getline(file_, line_)) {
        ended_ = true;
        lineStart_ = nextLineStart_;
        line_.clear();
        cursor_ = 0;
        return false;
    }
    lineStart_ = nextLineStart_;
    // The line ends with the '\n' that getline took, except at the end of the file.
    nextLineStart_ = lineStart_ + static_cast<std::int64_t>(line_.size()) + (file_.eof() ? 0 : 1);
    cursor_ = 0;
    return true;
}

// Blanks are skipped across line ends, so a row may span lines. After NotNumber the cursor has not
// moved, and a further call meets the same text.
NumberStream::Read NumberStream::Next(double& value) {
    for (;;) {
        while (cursor_ < line_.size() && IsBlank(line_[cursor_])) ++cursor_;
        if (cursor_ < line_.size()) break;
        if (!NextLine()) return Read::End;
    }
    const std::string_view rest = std::string_view(line_).substr(cursor_);
    const auto number = ScanDouble(rest);
    if (!number) return Read::NotNumber;
    value = number->value;
    // Moves by the characters consumed: for "12.5 3" the rest shrinks from 6 to 2 characters, so
    // the cursor goes on by 4.
    cursor_ += rest.size() - number->rest.size();
    return Read::Number;
}

std::int64_t FindTestDataStart(std::istream& file) {
    file.clear();
    file.seekg(0);
    std::int64_t offset = 0;
    std::string line;
    while (std::getline(file, line)) {
        if (IsTestDataLine(line)) break;
        // getline drops the '\n' but keeps a '\r': "Title\r\n" counts 6 + 1 = 7 bytes.
        offset += static_cast<std::int64_t>(line.size()) + (file.eof() ? 0 : 1);
    }
    return offset;
}

ChannelRange ScanChannel(std::istream& file, std::int64_t dataOffset, std::uint32_t channelCount,
                         std::uint32_t inputChannel) {
    NumberStream numbers(file, dataOffset);
    ChannelRange range;
    for (std::uint32_t row = 0; row < kTestInputMostRows; ++row) {
        bool complete = true;
        for (std::uint32_t channel = 1; channel <= channelCount; ++channel) {
            double value = 0;
            if (numbers.Next(value) != NumberStream::Read::Number) {
                complete = false;
                break;
            }
            if (channel != inputChannel) continue;
            // The first value seeds both bounds, so an all-negative channel is not measured
            // against 0.
            range.largest = range.rows == 0 ? value : std::max(range.largest, value);
            range.smallest = range.rows == 0 ? value : std::min(range.smallest, value);
            // Counts a value even if its row then breaks off: 7 numbers in 3 columns give 3 rows
            // for channel 1, but 2 for channel 2.
            ++range.rows;
        }
        if (!complete) break;
    }
    return range;
}

TestInputVerdict CheckTestInput(const HdTestInputEntry& entry, const DeformationRange& shown,
                                const std::function<bool(const std::string&)>& reduce, HdTestInput& settings) {
    settings.fileName = std::string(Trim(entry.fileName.substr(0, 255)));
    if (settings.fileName.empty()) return {false, std::string(kTestInputFileRequired)};

    const std::optional<std::uint32_t> stepTime = ReadNumber<std::uint32_t>(Trim(entry.stepTimeText.substr(0, 3)));
    settings.stepTime = std::min(stepTime.value_or(0), kTestInputMostStepTime);

    settings.headCount = entry.headCount;
    settings.channelCount = std::max(entry.channelCount, 1u);
    settings.inputChannel = entry.inputChannel > settings.channelCount ? 1 : entry.inputChannel;
    settings.inputStepCount = entry.inputStepCount == 0 ? 10000 : entry.inputStepCount;

    // Widened before multiplying, to keep the product from wrapping at 32 bits. 10 ms times 10000
    // steps is exactly the limit and is not asked about; 200 ms gives 2000 seconds and is.
    const std::uint64_t runTime = std::uint64_t(settings.stepTime) * settings.inputStepCount;
    if (runTime > kTestInputLongRunMs &&
        reduce(fmt::sprintf(std::string(kTestInputLongRun), static_cast<unsigned long long>(runTime / 1000)))) {
        return {false, {}};
    }

    if (const std::optional<float> scale = ReadNumber<float>(Trim(entry.scaleText.substr(0, 12)))) {
        settings.inputScale = *scale == 0 ? 1.0f : *scale;
    }

    std::ifstream file(ResolvePath(settings.fileName), std::ios::binary);
    if (!file) return {false, std::string(kTestInputCannotOpen)};
    settings.dataOffset = FindTestDataStart(file);

    NumberStream numbers(file, settings.dataOffset);
    for (std::uint32_t head = 0; head < settings.headCount; ++head) {
        double value = 0;
        const NumberStream::Read read = numbers.Next(value);
        if (read == NumberStream::Read::NotNumber) return {false, std::string(kTestInputAccessError)};
        if (read == NumberStream::Read::End) break;
    }
    settings.dataOffset = numbers.Position();

    const ChannelRange range = ScanChannel(file, settings.dataOffset, settings.channelCount, settings.inputChannel);
    // A channel without spread is refused even when auto-scale is off; with it on, the division
    // below would be by zero.
    if (range.rows == 0 || range.largest == range.smallest) return {false, std::string(kTestInputAccessError)};
    if (settings.autoScale) {
        // A shown range of -50 to 50 and a channel from -3 to 2 give 100 / 5 = 20.
        settings.inputScale = static_cast<float>((double(shown.max) - shown.min) / (range.largest - range.smallest));
    }
    return {true, {}};
}

TestInputFeed::TestInputFeed(const HdTestInput& settings)
    : settings_(settings), file_(ResolvePath(settings.fileName), std::ios::binary) {
    if (file_) numbers_.emplace(file_, settings.dataOffset);
}

TestInputFeed::Row TestInputFeed::Next() {
    Row row;
    if (!numbers_) return row;
    for (std::uint32_t channel = 1; channel <= settings_.channelCount; ++channel) {
        double value = 0;
        if (numbers_->Next(value) != NumberStream::Read::Number) return row;
        if (channel == settings_.inputChannel) {
            // Differences from 0 on: values 2, 5, 4 at scale 10 give 20, 30, -10, which add up to
            // 4 * 10. A row that breaks off after this channel still carries its increment, with
            // `complete` false.
            row.increment = (value - previous_) * settings_.inputScale;
            previous_ = value;
        }
    }
    row.complete = true;
    return row;
}

}  // namespace kovra::app
