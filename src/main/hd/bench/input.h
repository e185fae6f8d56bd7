#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The test bench's input from a text file of numbers, such as a ground-motion record. Heading lines come first: a
// line is a heading line until one begins, after blanks and tabs, with an optional "-", an optional "." and a digit.
// Then head values are skipped, and the numbers are taken a row of `channelCount` at a time, whatever the line
// breaks. The data end at the end of the file or at the first text that is no number: a footer line or a comma
// ends them as the end of the file does.

namespace kovra::app {

inline constexpr std::string_view kTestInputCaption = "KOVRA - Open file for test input";
inline constexpr std::string_view kTestInputFileRequired = "Filename is required!";
inline constexpr std::string_view kTestInputCannotOpen = "File cannot open!";
inline constexpr std::string_view kTestInputAccessError = "File access error!";
inline constexpr std::string_view kTestInputLongRun =
    "It may take %u-sec to complete the action\nDo you want to reduce inpt steps or time interval?";

/// The most rows that a scan reads, as many as the point buffer has room for steps.
inline constexpr std::uint32_t kTestInputMostRows = 130944;
/// A run longer than this many milliseconds is asked about.
inline constexpr std::uint64_t kTestInputLongRunMs = 100000;
inline constexpr std::uint32_t kTestInputMostStepTime = 200;

/// The bench's settings of a file input; they last as long as the bench.
struct HdTestInput {
    std::string fileName;
    std::int64_t dataOffset = 0;  ///< bytes from the file start to the first row
    std::uint32_t headCount = 0;
    std::uint32_t channelCount = 1;
    std::uint32_t inputChannel = 1;  ///< from 1
    std::uint32_t inputStepCount = 10000;
    std::uint32_t stepTime = 0;  ///< milliseconds between rows
    bool autoScale = true;
    float inputScale = 1;
};

/// The deformations at the right and the left end of the test graph, to which auto-scale fits a channel.
struct DeformationRange {
    float max = 0;
    float min = 0;
};

/// Whether a line opens the data: blanks and tabs, an optional "-", an optional "." and a digit.
bool IsTestDataLine(std::string_view line);

/// Reads numbers one by one from a position of a file, as the C format "%f" does: blanks, tabs and line ends
/// separate them; a number is read as far as it goes and the position stops right behind it.
class NumberStream {
public:
    enum class Read { Number, End, NotNumber };

    NumberStream(std::istream& file, std::int64_t offset);
    /// A text that is no number is left where it stands.
    Read Next(double& value);
    /// Bytes from the file start to the first character not yet read.
    std::int64_t Position() const { return lineStart_ + static_cast<std::int64_t>(cursor_); }

private:
    bool NextLine();

    std::istream& file_;
    std::string line_;
    std::int64_t lineStart_ = 0;
    std::int64_t nextLineStart_ = 0;
    std::size_t cursor_ = 0;
    bool ended_ = false;
};

/// The byte offset of the first data line, or of the end of the file when there is none.
std::int64_t FindTestDataStart(std::istream& file);

/// The largest and smallest value of the channel over the rows, as many as the data hold up to `kTestInputMostRows`.
struct ChannelRange {
    double largest = 0;
    double smallest = 0;
    std::uint32_t rows = 0;  ///< rows whose channel value was read
};
ChannelRange ScanChannel(std::istream& file, std::int64_t dataOffset, std::uint32_t channelCount,
                         std::uint32_t inputChannel);

/// What the input dialog holds when OK is pressed; the numbers have passed their ranges.
struct HdTestInputEntry {
    std::string fileName;
    std::string stepTimeText;
    std::string scaleText;
    std::uint32_t headCount = 0;
    std::uint32_t channelCount = 1;
    std::uint32_t inputChannel = 1;
    std::uint32_t inputStepCount = 10000;
};

/// Whether the input can run; else the dialog stays open with the message, which is empty when the user chose to
/// reduce a long run.
struct TestInputVerdict {
    bool accepted = false;
    std::string message;
};
/// The OK of the input dialog: stores the entry in the settings, asks about a long run (`reduce` answers whether
/// the user wants to go back and reduce it), finds the data and, with auto-scale, fits the channel's range to the
/// shown range. What was stored before a refusal stays stored.
TestInputVerdict CheckTestInput(const HdTestInputEntry& entry, const DeformationRange& shown,
                                const std::function<bool(const std::string&)>& reduce, HdTestInput& settings);

/// One run of a file through the bench, row by row from the data offset.
class TestInputFeed {
public:
    explicit TestInputFeed(const HdTestInput& settings);
    bool IsOpen() const { return file_.is_open(); }

    struct Row {
        std::optional<double> increment;  ///< of the channel value times the scale; none when it was not read
        bool complete = false;            ///< false: the data ended in this row
    };
    Row Next();

private:
    const HdTestInput settings_;
    std::ifstream file_;
    std::optional<NumberStream> numbers_;
    double previous_ = 0;
};

}  // namespace kovra::app
