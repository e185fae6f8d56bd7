/*
 * Integrates a column of accelerations into velocity and displacement, and writes all three as a
 * new data file. RunAvdTransform checks the settings and the input, copies the head, and hands the
 * numbers to Integrate, which feeds them one record at a time through an Integrator. That holds
 * two FilterOscillators in series, whose state carries over from record to record, so the records
 * must come in order and each run needs a new one. Extremes are gathered on the way and reported
 * after the output is closed.
 */
#include "viewer/transform/avd_transform.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "shared/text/characters.h"
#include "shared/text/keyword_search.h"
#include "shared/text/number_scan.h"
#include "shared/text/number_text.h"
#include "shared/text/text_edit.h"
#include "viewer/data/text_data_file.h"
#include "viewer/transform/transform_output.h"

namespace kovra::viewer {

namespace {

constexpr std::string_view kCannotOpenInput = "Cannot open input file!";
// Newmark's beta: 1/6 assumes that the acceleration runs linearly within a step, 1/4 that it is
// constant at the average of both ends.
constexpr double kLinearBeta = 1.0 / 6;
constexpr double kAverageBeta = 0.25;
/// Beyond this a finer integration gains nothing, and a slip of the finger would run for hours.
constexpr double kMostSubSteps = 100'000;

/// Of a unit mass with the damping ratio 1/sqrt(2), stepped by Newmark's method with gamma = 1/2. Its acceleration
/// is the load through a second-order high-pass filter; with the frequency 0 it is a plain integrator.
class FilterOscillator {
public:
    /// `displacementBeta` weighs the two accelerations in the new displacement.
    FilterOscillator(double frequency, double step, double beta, double displacementBeta)
        : step_(step), beta_(beta), displacementBeta_(displacementBeta) {
        const double omega = 2 * std::numbers::pi * frequency;
        stiffness_ = omega * omega;
        // For a unit mass the damping is twice the ratio times omega, and 2/sqrt(2) is sqrt(2).
        damping_ = std::numbers::sqrt2 * omega;
    }

    void Advance(double load) {
        const double h = step_;
        const double predictedVelocity = velocity + h / 2 * acceleration;
        const double predictedDisplacement = displacement_ + h * velocity + h * h * (0.5 - beta_) * acceleration;
        // The motion is first predicted from the old acceleration alone. The new one then follows
        // from the equilibrium at the end of the step, solved directly. At frequency 0 damping and
        // stiffness vanish, and it is the load itself.
        const double next = (load - damping_ * predictedVelocity - stiffness_ * predictedDisplacement) /
                            (1 + h / 2 * damping_ + beta_ * h * h * stiffness_);
        // This must come before the next two assignments, as it needs the old velocity and
        // acceleration.
        displacement_ += h * velocity + h * h * ((0.5 - displacementBeta_) * acceleration + displacementBeta_ * next);
        velocity = predictedVelocity + h / 2 * next;
        acceleration = next;
    }

    double acceleration = 0;
    double velocity = 0;

private:
    double step_;
    double beta_;
    double displacementBeta_;
    double stiffness_;
    double damping_;
    double displacement_ = 0;
};

/// The record drives one oscillator, and that one's velocity a second.
class Integrator {
public:
    Integrator(double frequency, double interval, int subSteps, double beta)
        : subSteps_(subSteps),
          first_(frequency, interval / subSteps, beta, kLinearBeta),
          second_(frequency, interval / subSteps, beta, beta) {}

    /// Acceleration, velocity and displacement at the next record; the input is linear in between.
    std::array<double, 3> Advance(double input) {
        for (int j = 1; j <= subSteps_; ++j) {
            // Between inputs 1 and 3, four sub-steps apply 1.5, 2, 2.5 and 3; the last one meets
            // the record's own value.
            first_.Advance(std::lerp(previous_, input, static_cast<double>(j) / subSteps_));
            second_.Advance(first_.velocity);
        }
        previous_ = input;
        // The second oscillator has the first one's velocity as its load, so its velocity is the
        // integral of that, the displacement.
        return {first_.acceleration, first_.velocity, second_.velocity};
    }

private:
    int subSteps_;
    FilterOscillator first_;
    FilterOscillator second_;
    // Motion starts from rest with an input of 0, one interval before the first record.
    double previous_ = 0;
};

/// A text that is no positive number counts as 0.
double IntervalOf(const NumberText& text) {
    const double value = ReadNumber<double>(Trim(text.View())).value_or(0);
    return std::isfinite(value) && value > 0 ? value : 0;
}

/// The input's head lines, with the channel count made 3. Whether one of them states the channel count.
bool CopyHead(const TextDataFile& input, File& output, MessageList& messages) {
    bool channelsStated = false;
    for (std::string_view original : input.headLines) {
        std::string line(original);
        if (const auto behind = FindText(original, kChannelPhrase)) {
            const std::size_t digits = line.find_first_of(kDigits, line.size() - behind->size());
            if (digits != std::string::npos) {
                // The output has three channels whatever the input had, so "Data channel = 12"
                // becomes "Data channel = 3"; what follows the digits is kept.
                line = line.substr(0, digits) + '3' + std::string(SkipAnyOf(original.substr(digits), kDigits));
                channelsStated = true;
            }
        }
        output.WriteText(line);
        messages.AddListText(line);
    }
    return channelsStated;
}

void WriteOwnHead(bool channelsStated, double interval, File& output) {
    if (!channelsStated) output.WriteText("Data channels = 3\n");
    output.WriteText("Chn.1: Acceleration\nChn.2: Velocity\nChn.3: Displacement\n");
    // No line break is written here, because each row of Integrate begins with one.
    output.WriteText(FormatNumber("Time interval = ", static_cast<float>(interval)));
}

struct Totals {
    std::uint64_t records = 0;
    // Both start at 0, the state of rest, so a maximum is at least 0 and a minimum at most 0.
    std::array<float, 3> max{};
    std::array<float, 3> min{};
    bool superfluous = false;
};

Totals Integrate(const AvdTransformState& state, double interval, int subSteps, NumberStream numbers, File& output,
                 MessageList& messages) {
    const double beta = state.methodFlags.Has(AvdMethod::LinearAcceleration) ? kLinearBeta : kAverageBeta;
    Integrator integrator(state.filterFrequency, interval, subSteps, beta);
    Totals totals;
    std::vector<double> record(state.channels);
    std::size_t count = 0;
    // The state of the output is tested first, so a failed write stops the run before more numbers
    // are read. The record must not be empty, or this loop would not end.
    while (output.Good() && (count = numbers.ReadRecord(record)) == record.size()) {
        // Channel 0 counts as 1. The upper bound is not tested here; RunAvdTransform has limited
        // the channel to the number of channels.
        const std::array<double, 3> values = integrator.Advance(record[std::max(state.accelerationChannel, 1U) - 1]);
        ++totals.records;
        std::string progress = std::to_string(totals.records) + FormatNumber(":", totals.records * interval);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto value = static_cast<float>(values[i]);
            output.WriteText(fmt::format("{}{:.{}f}", i == 0 ? '\n' : ' ', values[i], state.decimals));
            totals.max[i] = std::max(totals.max[i], value);
            totals.min[i] = std::min(totals.min[i], value);
            progress += FormatNumber(" ", value);
        }
        messages.AddLine(progress);
    }
    totals.superfluous = count != 0;
    return totals;
}

void Report(const AvdTransformState& state, int subSteps, const Totals& totals, MessageList& messages) {
    messages.AddLine(totals.superfluous ? "Superfluous data in the input file!" : "Data transformation normal end");
    if (state.channels > 1) {
        constexpr std::array kOrdinals{"st", "nd", "rd", "th"};
        const std::uint32_t channel = std::max(state.accelerationChannel, 1U);
        // From 4 upwards the index stays at the last entry, "th".
        messages.AddLine(
            fmt::format("Input accelration data of {}{}-chn", channel, kOrdinals[std::min(channel, 4U) - 1]));
    }
    messages.AddLine(FormatNumber("Fileter frequency = \f Hz", state.filterFrequency));
    messages.AddLine(fmt::format("Input/output data steps = {}", totals.records));
    messages.AddLine(fmt::format("Integration steps = {}", totals.records * subSteps));
    messages.AddLine("Output data max.min value:");
    for (std::size_t i = 0; i < totals.max.size(); ++i) {
        messages.AddLine(fmt::format("Chn.{0}: {1}.max={2}, {1}.min={3}", i + 1, "AVD"[i], FormatNumber(totals.max[i]),
                                     FormatNumber(totals.min[i])));
    }
    messages.AddLine(" ");
}

}  // namespace

void ScanInputFile(AvdTransformState& state, MessageList& messages) {
    if (state.inputFile.Empty()) return;
    if (!ScanInputHead(state.inputFile, state.channels, state.intervalText, messages)) {
        messages.AddLine(kCannotOpenInput);
    }
}

void RunAvdTransform(AvdTransformState& state, MessageList& messages) {
    state.accelerationChannel = std::min(state.accelerationChannel, state.channels);
    state.methodFlags.Set(AvdMethod::Filter, state.filterFrequency != 0);
    // Linear acceleration is the default, and Integrate prefers it when both methods are set.
    if (!state.methodFlags.Has(AvdMethod::AverageAcceleration)) state.methodFlags.Set(AvdMethod::LinearAcceleration);

    const double interval = IntervalOf(state.intervalText);
    // A step that is blank or no positive number falls back to the interval, which means one
    // sub-step for each record.
    const double step = IntervalOf(state.stepText) != 0 ? IntervalOf(state.stepText) : interval;
    // The order of the tests keeps the division from a zero step: with an interval above 0 the
    // step is above 0 too. The bound also keeps the number of sub-steps within an int.
    const bool soundTimes = interval != 0 && step <= interval && interval / step <= kMostSubSteps;
    const auto text = ReadWholeFile(state.inputFile.View());
    if (!soundTimes) messages.AddLine("Incorrete time interval!");
    if (!text) messages.AddLine(kCannotOpenInput);
    // The messages before this do not return at once, so one run can name bad times, a missing
    // input and a missing output together.
    if (state.outputFile.Empty()) return messages.AddLine(kCannotOpenOutput);
    if (!soundTimes || !text) return;
    const TextDataFile input(*text);
    if (const auto bad = FindBadDataLine(input))
        return messages.AddLine(DescribeBadDataLine(state.inputFile.View(), *bad));
    File output = OpenOutput(state.outputFile.View(), {state.inputFile.View()});
    if (!output.IsOpen()) return messages.AddLine(kCannotOpenOutput);

    messages.Clear();
    NumberStream numbers(input.data);
    const bool channelsStated = CopyHead(input, output, messages);
    constexpr std::string_view kInvalidInput = "Invalid input data file!";
    // Without a channel a record is empty, and reading one would never move on.
    if (input.data.empty() || state.channels == 0) return messages.AddLine(kInvalidInput);
    WriteOwnHead(channelsStated, interval, output);
    // These leading numbers belong to no record and are not copied to the output; too few of them
    // end the run.
    if (!numbers.Skip(state.headDataCount)) return messages.AddLine(kInvalidInput);
    // An interval of 0.02 with a step of 0.003 gives 6.67, rounded to 7, and the Integrator then
    // steps by 0.02 / 7 so that the sub-steps fill the interval. As the step is at most the
    // interval, there is at least one.
    const auto subSteps = static_cast<int>(std::lround(interval / step));
    const Totals totals = Integrate(state, interval, subSteps, numbers, output, messages);
    // Closed before the report, so a normal end is announced only after the output has been closed
    // without an error.
    if (!output.Close()) return messages.AddLine(kWritingError);
    Report(state, subSteps, totals, messages);
}

}  // namespace kovra::viewer
