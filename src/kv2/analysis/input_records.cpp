/*
 * Turns the text histories into increments for the computation steps. `Open` loads and checks the
 * texts, `Start` reads the first ground block, and `ReadInputIncrements` then moves on by one
 * record interval. Channel files give one record per interval, scaled point by point, while ground
 * motions are read in blocks and followed by one index that they share. `NextValue` moves a file's
 * position in the header, so the texts can be loaded again and reading goes on from there. `Open`
 * must have succeeded before the other two, since both read from `texts_`.
 */
#include "kv2/analysis/input_records.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "formats/run_state.h"
#include "platform/file.h"
#include "shared/control/record_file.h"
#include "shared/text/number_scan.h"

namespace kovra::kv2 {
namespace {

// External loading reads LD alone, and a pseudo-dynamic run takes a single ground file, TX before
// TY. Buffer layout, loading and advancing all ask this function, so they agree on which files are
// ignored.
bool IsReadBy(const ModelHeader& header, InputFile file) {
    if (!header.HasInput(file)) return false;
    if (header.IsExternalLoading()) return file == InputFile::LD;
    if (header.IsPseudoDynamic()) return file == (header.HasInput(InputFile::TX) ? InputFile::TX : InputFile::TY);
    return header.IsDynamic();
}

// A scale left at 0 counts as 1, so it cannot wipe out the values.
double UnlessZero(float factor) {
    return factor == 0 ? 1.0 : factor;
}

}  // namespace

InputRecords::InputRecords(Model& model, std::span<float> buffer) : model_(model), buffer_(buffer) {
    for (InputFile file : kInputFiles) {
        if (!IsReadBy(model.header, file)) continue;
        const std::size_t length =
            IsGroundFile(file) ? kGroundBlockValues : 2 * static_cast<std::size_t>(model.header.Channels(file));
        // The parts follow one another in the order of `kInputFiles`. A continued run therefore
        // finds its kept values only if the header selects the same files and channels as before.
        // Six channels take 12 floats.
        parts_[file] = buffer.first(length);
        buffer = buffer.subspan(length);
    }
}

Kv2Message InputRecords::Open(const RunLog& log) {
    for (InputFile file : kInputFiles) {
        if (!IsReadBy(model_.header, file)) continue;
        const std::string& path = model_.inputFileNames[file];
        auto text = ReadWholeFile(path);
        // A position equal to the text's length is accepted: that history has been read to its
        // end.
        if (!text || model_.header.inputPositions[file] > std::ssize(*text)) {
            const Kv2Message problem = text ? Kv2Message::IncorrectInputFile : Kv2Message::CannotOpenInputFile;
            log.Print(MessageText(problem, InputKey(file)) + path);
            return Kv2Message::AlreadyReported;
        }
        // A value that cannot be read would end the history there and run on with zeros: nothing starts instead.
        if (const auto fault = FindRecordFault(*text, static_cast<std::size_t>(model_.header.inputPositions[file]))) {
            log.Print(fmt::format("{}{}, line {}\n{}", MessageText(Kv2Message::IncorrectInputFile), path, fault->line,
                                  fault->text));
            return Kv2Message::AlreadyReported;
        }
        texts_[file] = std::move(*text);
    }
    return Kv2Message::NormalEnd;
}

// Not for a continued run: the sample index would return to 0, and the block kept in the buffer
// would be replaced by the one after it.
void InputRecords::Start() {
    ModelHeader& header = model_.header;
    header.inputSampleIndex = 0;
    for (InputFile file : kGroundFiles) {
        if (!parts_[file].empty()) ReadGroundBlock(file);
        header.groundValues[GroundDof(file)] = parts_[file].empty() ? 0 : parts_[file].front();
        header.groundIncrements[GroundDof(file)] = 0;
    }
}

void InputRecords::ReadInputIncrements() {
    AdvanceChannelFiles(std::array{InputFile::LD}, StatusFlag::LdFileEnded, StatusFlag::LdInputFinished);
    if (model_.header.IsExternalLoading()) return;
    AdvanceChannelFiles(kSupportFiles, StatusFlag::SupportFileEnded, StatusFlag::SupportInputFinished);
    AdvanceGroundMotions();
}

std::span<const float> InputRecords::Increments(InputFile file) const {
    // The smaller count wins. With 4 channels, 3 points get 3 increments; 5 points get 4, and the
    // fifth has none.
    return parts_[file].first(std::min(parts_[file].size() / 2, PointsOf(file).size()));
}

std::span<float> InputRecords::PreviousIncrements() const {
    // LD is the only part under external loading, so the space behind it is free for the caller.
    return buffer_.subspan(parts_[InputFile::LD].size(), Increments(InputFile::LD).size());
}

const std::vector<LoadingPointRecord>& InputRecords::PointsOf(InputFile file) const {
    return file == InputFile::LD ? model_.ldPoints : model_.multiPoints;
}

std::optional<float> InputRecords::NextValue(InputFile file) {
    const std::string_view text = texts_[file];
    std::int32_t& position = model_.header.inputPositions[file];
    const std::size_t start = text.find_first_not_of(" \t\r\n\v\f", position);
    const auto number = start == std::string_view::npos ? std::nullopt : ScanDouble(text.substr(start));
    // The position moves only past a number that was read. In "1.5 2.0" it goes from 0 to 3, then
    // to 7, and further calls give nothing and leave it at 7.
    if (!number || !std::in_range<std::int32_t>(text.size() - number->rest.size())) return std::nullopt;
    position = static_cast<std::int32_t>(text.size() - number->rest.size());
    return static_cast<float>(number->value);
}

/// Forces take the file's force unit, translations its length unit, moments both and rotations neither.
double InputRecords::ScaleOf(InputFile file, const LoadingPointRecord& point) const {
    const ModelHeader& header = model_.header;
    const bool isForce = file == InputFile::LD && (header.IsDynamic() || !point.kind.Has(PointFlag::Displacement));
    // A force on a translation gives true != true, so no length; a moment gives true != false, so
    // a length. For motions it is the other way round.
    const bool hasLength = isForce != IsTranslation(point.kind.Component());
    return (isForce ? UnlessZero(header.ldForceScale) : 1.0) *
           (hasLength ? UnlessZero(header.inputLengthScales[file]) : 1.0) * header.InputFactor(file);
}

/// False at the end of the file, where the values return to 0.
bool InputRecords::ReadChannels(InputFile file) {
    const std::size_t channels = parts_[file].size() / 2;
    const std::size_t used = Increments(file).size();
    const std::span<float> increments = parts_[file].first(used);
    const std::span<float> values = parts_[file].subspan(channels, used);
    // The old values wait in the increments' place until the differences are formed below.
    std::ranges::copy(values, increments.begin());

    bool complete = channels != 0;
    for (std::size_t channel = 0; channel < channels && complete; ++channel) {
        const auto value = NextValue(file);
        complete = value.has_value();
        // Channels without a point are still read, or the next record would begin in the middle of
        // this one.
        if (complete && channel < used) {
            values[channel] = static_cast<float>(*value * ScaleOf(file, PointsOf(file)[channel]));
        }
    }
    if (!complete) std::ranges::fill(values, 0.0F);
    // Going from 6 to 12 in 4 steps gives 1.5 per step. At the end of the file the same 6 goes
    // back to 0 by -1.5 per step.
    for (std::size_t i = 0; i < used; ++i) increments[i] = (values[i] - increments[i]) / StepsPerInterval();
    return complete;
}

void InputRecords::AdvanceChannelFiles(std::span<const InputFile> files, StatusFlag ended, StatusFlag finished) {
    ModelHeader& header = model_.header;
    // Taken before the loop, so that a file ending now does not cut off the others of its group in
    // the same interval. From the next interval on, the whole group is zero.
    const bool hadEnded = header.Has(ended);
    for (InputFile file : files) {
        if (!IsReadBy(header, file)) continue;
        if (hadEnded) {
            std::ranges::fill(parts_[file], 0.0F);
            header.statusWord.Set(finished);
        } else if (!ReadChannels(file)) {
            header.statusWord.Set(ended);
        }
    }
}

void InputRecords::ReadGroundBlock(InputFile file) {
    // Past the end of the text the rest of the block becomes zeros, and the motion simply stops.
    for (float& value : parts_[file]) value = NextValue(file).value_or(0) * model_.header.GroundScale(GroundDof(file));
}

void InputRecords::AdvanceGroundMotions() {
    ModelHeader& header = model_.header;
    const int current = header.inputSampleIndex % kGroundBlockValues;
    const int next = header.inputSampleIndex = (current + 1) % kGroundBlockValues;
    for (InputFile file : kGroundFiles) {
        if (parts_[file].empty()) continue;
        // Must be taken before the refill. At the last index of a block, `next` is 0 and the new
        // block overwrites this sample, while the increment needs the new block's first value.
        const float value = parts_[file][current];
        if (next == 0) ReadGroundBlock(file);
        if (header.IsPseudoDynamic()) header.loadControl.secondValue = value;
        header.groundValues[GroundDof(file)] = value;
        header.groundIncrements[GroundDof(file)] = (parts_[file][next] - value) / StepsPerInterval();
    }
}

float InputRecords::StepsPerInterval() const {
    // A step count of 0 counts as 1, which keeps the divisions finite.
    return static_cast<float>(std::max(model_.header.stepCount, 1));
}

}  // namespace kovra::kv2
