/*
 * Reads up to two text data files into memory and joins their listed channels, side by side, into
 * the rows of one output file. DataTransform checks the times, opens the files, writes the heads
 * and then goes one of two ways: Copy pairs the records as they come, while Resample asks each
 * Input for its values at the times of the output. Both end in WriteRow, which also gathers the
 * extremes that Report shows. ParseOutputChannels must have stored the channel lists before
 * RunDataTransform, as each Input takes its columns from them.
 */
#include "viewer/transform/data_transform.h"

#include <fmt/format.h>

#include <cmath>
#include <deque>

#include "shared/text/characters.h"
#include "shared/text/keyword_search.h"
#include "shared/text/number_scan.h"
#include "shared/text/number_text.h"
#include "shared/text/text_edit.h"
#include "viewer/data/channel_list.h"
#include "viewer/data/text_data_file.h"
#include "viewer/transform/transform_output.h"

namespace kovra::viewer {

namespace {

// A text that yields no number counts as 0, and 0 stands for a time that is not given in all that
// follows.
double TimeOf(const NumberText& text) {
    return ReadNumber<double>(Trim(text.View())).value_or(0);
}

// Needs at least one named file, since front() and minmax must not meet an empty `inputs`;
// ParseOutputChannels returns false when none is named.
struct Times {
    explicit Times(const DataTransformState& state)
        : from(TimeOf(state.fromTimeText)), to(TimeOf(state.toTimeText)), output(TimeOf(state.outputIntervalText)) {
        for (std::size_t i : {0, 1}) {
            if (!state.inputFile[i].Empty()) inputs.push_back(TimeOf(state.intervalText[i]));
        }
        // Without an output interval the first named file lends its own. With 0.01 and 0.02 for
        // the files the output gets 0.01, and file 2 is interpolated.
        if (output == 0) output = inputs.front() != 0 ? inputs.front() : TimeOf(state.intervalText[1]);
    }

    bool HasWindow() const { return from != 0 || to != 0; }
    // Inputs without an interval are copied; an output interval then shows only in the head and
    // the messages.
    bool Resamples() const {
        return HasWindow() || std::ranges::any_of(inputs, [&](double input) { return input != 0 && input != output; });
    }
    bool AreSound() const {
        const auto [least, most] = std::ranges::minmax(inputs);
        const auto usable = [](double time) { return std::isfinite(time) && time >= 0; };
        if (!std::ranges::all_of(std::array{from, to, output, least, most}, usable)) return false;
        // Two files need an interval each or none at all, for otherwise their records cannot be
        // put on one time axis.
        if (least == 0 && most != 0) return false;
        // An end time of 0 leaves the window open. Any other must leave room for one step of the
        // coarsest interval: from 1, with 0.01 for the output and 0.02 for an input, the end must
        // be 1.02 or later.
        return !HasWindow() || (output != 0 && least != 0 && (to == 0 || to >= from + std::max(output, most)));
    }

    double from;
    double to;
    double output;
    std::vector<double> inputs;  ///< the intervals of the files that are named
};

/// A line about a channel gets that channel's place in the output; nothing when the channel is left out.
std::optional<std::string> RenumberedHeadLine(std::string_view line, std::span<const std::uint32_t> channels) {
    constexpr std::string_view kPhrase = "chn";
    // Such a line is dropped, as WriteHeads writes a channel line for the output itself.
    if (FindText(line, kChannelPhrase)) return std::nullopt;
    const auto behind = FindText(line, kPhrase);
    const std::string_view number = behind ? SkipAnyOf(*behind, ". \t") : "";
    if (!IsDigit(CharAt(number, 0))) return std::string(line);
    const auto found = std::ranges::find(channels, ReadNumber<std::uint32_t>(number).value_or(0));
    if (found == channels.end()) return std::nullopt;
    // `behind` is the text after the phrase, so the sizes tell where the phrase begins. With
    // channels 3 and 5 listed, "chn. 5 max=2" becomes "Chn.2 max=2". A channel listed twice gets
    // its first place.
    return fmt::format("{}Chn.{}{}", line.substr(0, line.size() - behind->size() - kPhrase.size()),
                       found - channels.begin() + 1, SkipAnyOf(number, kDigits));
}

/// Fixed notation without the zeros at the end of the fraction.
std::string StripZeros(std::string number) {
    // Without a point the zeros belong to the whole number: "100" must stay, while "2.500" becomes
    // "2.5" and "3.000" becomes "3".
    if (number.find('.') == std::string::npos) return number;
    number.erase(number.find_last_not_of('0') + 1);
    if (number.ends_with('.')) number.pop_back();
    return number;
}

/// One input file. Its record k, from 1, stands at k intervals, and it is 0 at time 0 and after its end.
class Input {
public:
    // Both records start as zeros, one for each channel of the file. They are the value at time 0,
    // from which interpolation leads to the first record.
    Input(const DataTransformState& state, std::size_t index, std::string text)
        : number(index + 1),
          text_(std::move(text)),
          file_(text_),
          numbers_(file_.data),
          channels_(state.outputList[index].Channels()),
          headCount_(state.headCount[index]),
          scale_(state.scale[index] != 0 ? state.scale[index] : 1),
          interval_(TimeOf(state.intervalText[index])),
          current_(state.channels[index]),
          previous_(current_) {}
    // This rules out moving as well, so the inputs live in a deque, which leaves its elements in
    // place when it grows at the end.
    Input(const Input&) = delete;

    /// Copies the head lines that still hold, and goes to the first record.
    bool CopyHead(File& output, MessageList& messages) {
        for (std::string_view line : file_.headLines) {
            if (const auto kept = RenumberedHeadLine(line, channels_)) {
                output.WriteText(*kept);
                messages.AddListText(*kept);
            }
        }
        return !channels_.empty() && !file_.data.empty() && numbers_.Skip(headCount_);
    }

    /// Whether there was a whole record.
    bool ReadRow() {
        previous_.swap(current_);
        const std::size_t count = numbers_.ReadRecord(current_);
        ++records_;
        // A count of 0 is the regular end. A record cut short, say 3 numbers for 4 channels, also
        // ends the reading but is remembered for the warning in Run.
        superfluous |= count != 0 && count != current_.size();
        return count == current_.size();
    }

    /// Reads until a record lies beyond the time; whether the file lasted so long.
    bool ReadBeyond(double time) {
        bool lasted = true;
        while (time > records_ * interval_) lasted = ReadRow() && lasted;
        return lasted;
    }

    /// The listed channels of the last record or, with a time, on the line between the last two.
    void AppendColumns(std::vector<double>& row, std::optional<double> time) const {
        // The share of the way back from the last record to the one before. At interval 0.02 with
        // two records read, time 0.03 gives 2 - 1.5 = 0.5, the middle. The bound of 0 keeps
        // rounding from leading past the last record.
        const double back = time ? std::max(records_ - *time / interval_, 0.0) : 0.0;
        for (std::uint32_t channel : channels_) {
            row.push_back(scale_ * std::lerp(current_.at(channel - 1), previous_.at(channel - 1), back));
        }
    }

    std::size_t ColumnCount() const { return channels_.size(); }
    std::optional<DataLineFault> BadLine() const { return FindBadDataLine(file_); }

    const std::size_t number;
    bool superfluous = false;

private:
    // The order of these members matters: `file_` is built from `text_`, `numbers_` from `file_`,
    // and `previous_` from `current_`.
    std::string text_;
    TextDataFile file_;
    NumberStream numbers_;
    std::vector<std::uint32_t> channels_;
    std::uint32_t headCount_;
    double scale_;
    double interval_;
    std::vector<double> current_;
    std::vector<double> previous_;
    double records_ = 0;
};

// Serves one run only, since nothing resets the inputs, the extremes or the step count.
class DataTransform {
public:
    DataTransform(const DataTransformState& state, MessageList& messages)
        : state_(state), times_(state), messages_(messages) {}

    void Run(std::string_view reportFolder) {
        // Comes before OpenFiles, which empties the output, so that wrong times cost nothing.
        if (!times_.AreSound()) return messages_.Warn("Incorrete time data!");
        if (!OpenFiles() || !WriteHeads()) return;
        times_.Resamples() ? Resample() : Copy();
        // The loops stop without a word when the output fails; Close is where this comes to light.
        if (!output_.Close()) return messages_.Warn(kWritingError);
        if (std::ranges::any_of(inputs_, &Input::superfluous)) {
            messages_.Warn("Superfluous data in the input file");
        } else {
            messages_.AddListText("Data transformation normal end");
        }
        Report(reportFolder);
    }

private:
    bool OpenFiles() {
        bool allOpen = true;
        // Goes on after a failure, so that one run reports the faults of both files.
        for (std::size_t i : {0, 1}) {
            if (state_.inputFile[i].Empty()) continue;
            if (auto text = ReadWholeFile(state_.inputFile[i].View())) {
                const Input& input = inputs_.emplace_back(state_, i, std::move(*text));
                // Refused before the output is emptied, so that a bad input costs nothing.
                if (const auto bad = input.BadLine()) {
                    messages_.Warn(DescribeBadDataLine(state_.inputFile[i].View(), *bad));
                    allOpen = false;
                }
            } else {
                messages_.Warn("Cannot open input file: " + state_.inputFile[i].Text());
                allOpen = false;
            }
        }
        if (!allOpen) return false;
        output_ = OpenOutput(state_.outputFile.View(), {state_.inputFile[0].View(), state_.inputFile[1].View()});
        if (!output_.IsOpen()) messages_.Warn(kCannotOpenOutput);
        return output_.IsOpen();
    }

    bool WriteHeads() {
        messages_.Clear();
        for (Input& input : inputs_) {
            if (inputs_.size() > 1) output_.WriteText(fmt::format("File {} head info:\n", input.number));
            if (!input.CopyHead(output_, messages_)) {
                messages_.Warn(fmt::format("Error of reading the input file {}", input.number));
                return false;
            }
            // The size of `extremes_` becomes the number of output columns, which WriteRow relies
            // on.
            extremes_.resize(extremes_.size() + input.ColumnCount());
        }
        // From here on the line feed stands before a line, not after it: the interval line and
        // each row bring their own.
        output_.WriteText(fmt::format("Data channels = {}", extremes_.size()));
        if (times_.output != 0 && times_.output != times_.inputs.front()) {
            output_.WriteText(FormatNumber("\nData time interval = ", static_cast<float>(times_.output)));
        }
        return true;
    }

    // The file with fewer records ends the output: 100 and 80 records give 80 rows.
    void Copy() {
        while (output_.Good() && std::ranges::all_of(inputs_, &Input::ReadRow)) WriteRow(std::nullopt);
    }

    /// Without an end time it goes on until an input has run out.
    void Resample() {
        const bool bounded = times_.to != 0;
        // Rounded to the nearest count, so that 99.9999 steps make 100. From 1 to 2 at 0.01 the
        // rows stand at 1.00 to 1.99, without the end time itself.
        const double rows = std::floor((times_.to - times_.from) / times_.output + 0.5);
        while (output_.Good() && (!bounded || steps_ < rows)) {
            const double time = times_.from + steps_ * times_.output;
            bool lasted = true;
            // The small addition makes a time that falls on a record count as past it in spite of
            // rounding. One more record is read, and AppendColumns goes back a full step to the
            // right one.
            for (Input& input : inputs_) lasted = input.ReadBeyond(time + 0.00001 * times_.output) && lasted;
            // With an end time the rows go on after an input has ended, and its columns fall to 0.
            if (!bounded && !lasted) return;
            WriteRow(time);
        }
    }

    void WriteRow(std::optional<double> time) {
        row_.clear();
        for (const Input& input : inputs_) input.AppendColumns(row_, time);
        for (std::size_t column = 0; column < row_.size(); ++column) {
            const auto value = static_cast<float>(row_[column]);
            auto& [max, min] = extremes_[column];
            // The first row sets both extremes; starting from 0 would give the values 5 and 7 a
            // minimum of 0.
            max = steps_ == 0 ? value : std::max(max, value);
            min = steps_ == 0 ? value : std::min(min, value);
            output_.WriteText(column == 0 ? "\n" : " ");
            output_.WriteText(StripZeros(fmt::format("{:.{}f}", row_[column], state_.decimals)));
        }
        ++steps_;
        const auto reached = static_cast<float>(times_.from + steps_ * times_.output);
        messages_.AddLine(times_.output != 0 ? FormatNumber(reached) : std::to_string(steps_));
    }

    void Report(std::string_view folder) const {
        std::string text = fmt::format(
            "Output data chns and steps: {}-chn, {}-step\nOutput data max.min value:", extremes_.size(), steps_);
        for (std::size_t column = 0; column < extremes_.size(); ++column) {
            text += fmt::format("\nChn.{}", column + 1) + FormatNumber(" max=", extremes_[column].max) +
                    FormatNumber(", min=", extremes_[column].min);
        }
        messages_.AddListText(text + "\n ");
        // A courtesy copy of what the list shows: its failure is not worth a message.
        std::ignore = ReplaceWholeFile(fmt::format("{}VIRDA_extreme.tmp", folder),
                                       fmt::format("Output file name: {}\n{}", state_.outputFile.View(), text));
    }

    // WriteRow unpacks the two by position, so `max` must stay ahead of `min`.
    struct Extremes {
        float max = 0;
        float min = 0;
    };

    const DataTransformState& state_;
    Times times_;
    MessageList& messages_;
    std::deque<Input> inputs_;
    File output_;
    std::vector<double> row_;
    std::vector<Extremes> extremes_;
    std::uint64_t steps_ = 0;
};

}  // namespace

void ScanInputFile(DataTransformState& state, std::size_t input, MessageList& messages) {
    const StoredPath& file = state.inputFile[input];
    if (file.Empty()) return;
    if (!ScanInputHead(file, state.channels[input], state.intervalText[input], messages)) {
        messages.AddListText("Cannot open input file: " + file.Text());
    }
}

// The lists are stored even when the result is false. Without `messages` only the result tells of
// a fault.
bool ParseOutputChannels(DataTransformState& state, const std::array<std::string, 2>& lists, MessageList* messages) {
    bool tooMany = false;
    bool outOfRange = false;
    bool anyNamed = false;
    bool anyEmpty = false;
    for (std::size_t i : {0, 1}) {
        const bool named = !state.inputFile[i].Empty();
        // For a file of 6 channels a blank list is read as "1~6".
        const std::string text = named && Trim(lists[i]).empty() ? fmt::format("1~{}", state.channels[i]) : lists[i];
        const ParsedChannels list = ParseChannelList(text, state.channels[i], kMaxFileChannels, RangeOrder::AsWritten);
        state.outputList[i].Assign(list.channels);
        // The list of a file that is not named cannot be edited, and so must not stand in the way.
        if (!named) continue;
        anyNamed = true;
        tooMany |= list.tooMany;
        outOfRange |= list.outOfRange;
        anyEmpty |= state.outputList[i].Channels().empty();
    }
    if (messages) {
        if (tooMany) messages->Warn("Too many output data channels!");
        if (outOfRange) messages->Warn("Some output data channel out of range!");
        if (!anyNamed) messages->Warn("At least one-input data file must be given!");
        if (anyEmpty) messages->Warn("Invalid list of output data channels!");
    }
    return anyNamed && !tooMany && !outOfRange && !anyEmpty;
}

void RunDataTransform(const DataTransformState& state, std::string_view reportFolder, MessageList& messages) {
    DataTransform(state, messages).Run(reportFolder);
}

}  // namespace kovra::viewer
