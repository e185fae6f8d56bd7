#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A text data file is any number of head lines, then a stream of numbers that is cut into records of a fixed number
// of channels. Whatever does not belong to a number separates numbers; lines mean nothing in the stream.
namespace kovra::viewer {

inline constexpr std::string_view kChannelPhrase = "data channel";

/// Takes the first line off the text, with its line feed if it has one.
std::string_view TakeLine(std::string_view& text);

/// A text cut before its first line that begins with a number. The head of a result file goes on to the line of
/// its labels, and its data end before the rows of its extremes, "Max,..." and "Min,...".
struct TextDataFile {
    explicit TextDataFile(std::string_view text);

    std::vector<std::string_view> headLines;  ///< each with its line break
    std::string_view data;
};

/// What head lines say of the data; the last line that says it holds.
struct DataDescription {
    std::optional<std::uint32_t> channels;
    std::optional<double> timeStep;
    std::string timeStepText;
    /// A text result file of the results output counts the channels of its items, "Total 2-channel in output",
    /// and says apart, "(+ Chn.1 = step number)", that each of its rows begins with the step number.
    std::optional<std::uint32_t> outputChannels;
    bool stepNumberFirst = false;
    /// The cells of the line of labels "Step,f1,d1,f2,d2," with which the head of a result file ends. The head of the
    /// energies counts the step number among its channels, and that of the sub-springs counts none.
    std::optional<std::uint32_t> labelledChannels;

    void Read(std::string_view line);
    /// The numbers of a record: as stated, or the channels of a result file with its step number, or its labels.
    std::optional<std::uint32_t> ChannelCount() const;
    /// Whether each record begins with the step number.
    bool BeginsWithStepNumber() const { return stepNumberFirst || labelledChannels; }
};

/// From all lines of a text.
DataDescription DescriptionOf(std::string_view text);

/// The text of a head line as an axis title; empty unless it begins with a letter and describes no data.
std::string TitleOf(std::string_view headLine);

class NumberStream {
public:
    explicit NumberStream(std::string_view text) : rest_(text) {}

    /// Nothing at the end. A number beyond the range of a double is infinite.
    std::optional<double> Next();
    /// Passes over a number without reading its value; false at the end.
    bool SkipOne();
    /// Whether there were that many numbers to pass over.
    bool Skip(std::uint32_t count);
    /// Fills the record as far as there are numbers, and the rest with 0. Returns how many there were.
    std::size_t ReadRecord(std::span<double> record);
    /// The same, but converts only the channels that are marked, and leaves the others as they were.
    std::size_t ReadRecord(std::span<double> record, const std::vector<bool>& converted);

private:
    /// The number that begins next, as the parse of a double reads it; empty at the end.
    std::string_view Take();

    std::string_view rest_;
};

enum class DataFault {
    None,
    CannotOpen,
    TooFewRecords,
    Superfluous,
    NotFinite,  ///< a number beyond the range of a float
    BadLine,    ///< a line of the data that holds more than numbers and what separates them
};

/// A line of the data that is not what the format says: a number no float holds, or a character that belongs to no
/// number and separates none (a letter other than an exponent's mark, say).
struct DataLineFault {
    DataFault fault;
    std::size_t lineNumber;  ///< in the whole file, counted from 1
};
std::optional<DataLineFault> FindBadDataLine(const TextDataFile& file);
/// What is wrong with the line, under the file's name.
std::string DescribeBadDataLine(std::string_view path, const DataLineFault& bad);

/// Some channels of a file.
struct ChannelData {
    DataFault fault = DataFault::None;
    std::size_t faultLine = 0;  ///< the line that a `NotFinite` or `BadLine` fault is in
    std::size_t recordCount = 0;
    std::vector<std::vector<float>> columns;  ///< one for each wanted channel; zeros for one that the file lacks
    std::vector<std::string> titles;          ///< of the head lines that can serve as such
};

/// Reads a file whose records have `channelCount` numbers. It must have two or more, no incomplete one and no bad line.
ChannelData ReadDataChannels(std::string_view path, std::uint32_t channelCount, std::span<const std::uint32_t> wanted);

}  // namespace kovra::viewer
