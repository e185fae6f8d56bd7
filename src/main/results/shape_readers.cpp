/*
 * Reads displacement frames, accumulated damage words and mode shapes back from binary extraction
 * files. ReadHead first checks a file's head against what the model leads the caller to expect;
 * record positions are then computed from a fixed record size, and the step number at the computed
 * place is read before the values. A mismatch or a failed read gives an empty result.
 * DamageHistory alone carries merged records from one call to the next.
 */
#include "main/results/shape_readers.h"

#include <algorithm>

#include "platform/file.h"

namespace kovra::app {
namespace {

// Being 64 bits wide, it widens the offset products that start from an `int` record number.
constexpr std::int64_t kWordBytes = 4;

/// Where the records of an extraction file begin, and how many it claims to have.
struct Records {
    std::int64_t firstOffset;
    int count;
};

// Must be called on a freshly opened file, as it reads from the current position.
// `valuesPerRecord` has to match the head exactly: displacement and damage callers count the step
// word in it, the mode reader passes the values of a single mode.
std::optional<Records> ReadHead(File& file, OutputKind kind, std::int64_t valuesPerRecord) {
    ExtractionHead head;
    if (!file.ReadRecord(head) || head.valuesPerRecord != valuesPerRecord) return std::nullopt;
    const auto first = FirstRecordOffset(head);
    if (!first || OutputKindWord::FromWord(head.kindWord)->kind != kind) return std::nullopt;
    return Records{*first, head.recordCount};
}

// On success the file stands just behind the step word, and callers rely on that to read the
// record's values without another seek.
std::optional<std::int32_t> StepAt(File& file, std::int64_t offset) {
    std::int32_t step = 0;
    if (!file.Seek(offset) || !file.ReadRecord(step)) return std::nullopt;
    return step;
}

// One NaN or infinity rejects the whole record.
bool ReadFinite(File& file, std::vector<float>& values) {
    return file.ReadRecords(values) && std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

/// A step record holds the displacement of every node only when the run was asked for all of them. Of nodes that it
/// leaves out the extraction writes zeros, which would draw the frame at rest.
bool HoldsNodeDisplacements(const ModelHeader& header) {
    return header.outputWord.Has({OutputFlag::Displacement, OutputFlag::AllNodes});
}

}  // namespace

std::optional<DeformationFile> DeformationFile::Open(std::string path, const Model& model) {
    if (!HoldsNodeDisplacements(model.header)) return std::nullopt;
    DeformationFile result;
    for (const NodeRecord& node : model.StructuralNodes()) {
        // Only the translations a node has take up space in a record. A node with three and a node
        // with one give `valueCount_` 4, so a record is 5 words with its step.
        result.components_.push_back(node.dofWord.Present() & kTranslationSet);
        result.valueCount_ += CountDofs(result.components_.back());
    }
    File file(path, File::Mode::Read);
    const auto records = ReadHead(file, OutputKind::Node, 1 + result.valueCount_);
    // Refusing an empty file here is what lets Find return a last record.
    if (!records || records->count == 0) return std::nullopt;
    result.path_ = std::move(path);
    result.firstOffset_ = records->firstOffset;
    result.recordCount_ = records->count;
    return result;
}

// With 4 values a record takes 20 bytes, so record 3 starts 60 bytes behind the first.
std::int64_t DeformationFile::Offset(int record) const {
    return firstOffset_ + record * kWordBytes * (1 + valueCount_);
}

std::optional<DeformedShape> DeformationFile::Read(int record) const {
    File file(path_, File::Mode::Read);
    std::vector<float> values(valueCount_);
    const auto step = StepAt(file, Offset(record));
    if (!step || !ReadFinite(file, values)) return std::nullopt;

    DeformedShape shape{*step, std::vector<Vec3>(components_.size())};
    auto value = values.begin();
    for (std::size_t node = 0; node < components_.size(); ++node) {
        // The values carry no labels: walking nodes and translations in the same order as Open
        // counted them is what assigns each to its axis, and `value` moves on only for a
        // translation that is present.
        for (Dof dof : kTranslations) {
            if (components_[node].Has(dof)) shape.displacements[node][DofAxis(dof)] = *value++;
        }
    }
    return shape;
}

std::optional<int> DeformationFile::Find(int start, std::int64_t step) const {
    File file(path_, File::Mode::Read);
    // The steps rise from record to record: a step before that of `start` lies further back.
    const auto startStep = StepAt(file, Offset(start));
    if (!startStep) return std::nullopt;
    if (*startStep > step) start = 0;
    for (int record = start;; ++record) {
        const auto found = StepAt(file, Offset(record));
        if (!found) return std::nullopt;
        // With steps 0, 10 and 20, a search for 15 gives record 2, and so does one for 25, because
        // the last record ends the loop.
        if (*found >= step || record + 1 >= recordCount_) return record;
    }
}

DamageHistory::DamageHistory(std::string path, const ModelHeader& header)
    : path_(std::move(path)),
      worst_(DamageWordCount(header.memberCounts)),
      words_(DamageWordCount(header.memberCounts)) {}

std::optional<std::vector<DamageWord>> DamageHistory::UpTo(int record, std::int32_t step) {
    // Merged flags cannot be taken out again, so an earlier record means starting over from record
    // 0. After record 5, asking for 8 reads 6 to 8, while asking for 3 reads 0 to 3.
    if (record < merged_) {
        std::ranges::fill(worst_, DamageWord());
        merged_ = -1;
    }
    if (!Merge(record, step)) {
        // Merge may have stopped halfway, so the partial result is dropped and the next call
        // begins at record 0.
        std::ranges::fill(worst_, DamageWord());
        merged_ = -1;
        return std::nullopt;
    }
    return worst_;
}

bool DamageHistory::Merge(int record, std::int32_t step) {
    File file(path_, File::Mode::Read);
    const std::int64_t recordWords = 1 + std::ssize(words_);
    const auto records = ReadHead(file, OutputKind::Damage, recordWords);
    if (!records || record < 0 || record >= records->count) return false;
    // Empty `lastWords_` means that the end has not been read yet. The range check before it
    // ensures a count of at least 1, which ReadEnd needs.
    if (lastWords_.empty() && !ReadEnd(file, records->firstOffset, records->count, recordWords)) return false;
    for (int next = merged_ + 1; next <= record; ++next) {
        const auto found = StepAt(file, records->firstOffset + next * kWordBytes * recordWords);
        if (!found || (next == record && *found != step) || !file.ReadRecords(words_)) return false;
        // The OR keeps a flag that a later record no longer has.
        for (std::size_t i = 0; i < worst_.size(); ++i) worst_[i] |= words_[i];
        merged_ = next;
    }
    return true;
}

bool DamageHistory::ReadEnd(File& file, std::int64_t firstOffset, int count, std::int64_t recordWords) {
    const auto offset = [&](int record) { return firstOffset + record * kWordBytes * recordWords; };
    std::vector<DamageWord> last(words_.size());
    if (!StepAt(file, offset(count - 1)) || !file.ReadRecords(last)) return false;
    // Back from the end, until each word that holds damage there has been found to differ.
    std::vector<int> settledFrom(last.size(), 0);
    std::size_t open = 0;
    for (std::size_t i = 0; i < last.size(); ++i) {
        if (last[i].ToWord() == 0) {
            settledFrom[i] = count;
        } else {
            settledFrom[i] = -1;
            ++open;
        }
    }
    std::vector<DamageWord> earlier(last.size());
    for (int record = count - 2; record >= 0 && open > 0; --record) {
        if (!StepAt(file, offset(record)) || !file.ReadRecords(earlier)) return false;
        for (std::size_t i = 0; i < last.size(); ++i) {
            if (settledFrom[i] < 0 && earlier[i].ToWord() != last[i].ToWord()) {
                // If a word reads A, B, C, C in records 0 to 3, the first difference going back is
                // at record 1, so it is settled from 2.
                settledFrom[i] = record + 1;
                --open;
            }
        }
    }
    // Words still open never differed, so they have been settled since record 0.
    std::ranges::replace(settledFrom, -1, 0);
    lastWords_ = std::move(last);
    settledFrom_ = std::move(settledFrom);
    return true;
}

bool HasModes(const ModelHeader& header, ModeSource source) {
    // The marks must stand in the order of ModeSource, which indexes them.
    constexpr EnumArray<ModeSource, StatusFlag, 3> kMarks{
        {StatusFlag::ModesOfStage0, StatusFlag::ModesOfStage1, StatusFlag::ModesOfStage2}};
    return header.Has(kMarks[source]);
}

std::optional<ModeShape> ReadModeShape(std::string_view path, const ModelHeader& header, ModeSource source,
                                       std::uint32_t order) {
    File file(path, File::Mode::Read);
    std::vector<float> values(kTranslations.size() * header.structuralNodeCount);
    const auto records = ReadHead(file, OutputKind::Mode, std::ssize(values));
    if (!records || !HasModes(header, source) || order < 1 || order > header.modeCount) return std::nullopt;

    // A record holds all modes. Those that were taken during the steps lie before the one after the analysis.
    const std::int64_t modeBytes = std::int64_t{sizeof(ModeHead)} + kWordBytes * std::ssize(values);
    const std::int64_t recordBytes = kWordBytes + header.modeCount * modeBytes;
    const bool last = source == ModeSource::AfterAnalysis;
    // The state after the initial load is record 1 only if the unloaded modes were taken too;
    // otherwise it is record 0.
    const bool second = source == ModeSource::AfterInitialLoad && HasModes(header, ModeSource::Unloaded);
    const std::int64_t offset = records->firstOffset + recordBytes * (last ? records->count - 1 : second ? 1 : 0);
    // A failed read is caught here as well, since an empty optional is unequal to any number.
    if (StepAt(file, offset) != (last ? header.currentStep : 0)) return std::nullopt;

    ModeShape shape;
    // Skips the step word and the modes before this one; `order` 1 lands right behind the step.
    if (!file.Seek(offset + kWordBytes + (order - 1) * modeBytes)) return std::nullopt;
    if (!file.ReadRecord(shape.head) || !ReadFinite(file, values)) return std::nullopt;
    for (std::size_t i = 0; i < values.size(); i += 3)
        shape.motions.emplace_back(values[i], values[i + 1], values[i + 2]);
    return shape;
}

}  // namespace kovra::app
