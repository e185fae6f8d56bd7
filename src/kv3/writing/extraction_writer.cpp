/*
 * Writes an output as a binary file: a head, words that identify the items, descriptors where the
 * output has them, a block reserved for extremes if they are added, and then the records. The
 * constructor writes all that comes before the records, so building a writer already changes the
 * file. WriteRecord then appends the record at hand from the shared StepValueBuffer or, for added
 * extremes, goes back and fills the reserved block. Finish comes last, because only then is the
 * record count known and the head can be rewritten.
 */
#include "formats/byte_stream.h"
#include "formats/results/extraction_file.h"
#include "kv3/channels/mode_values.h"
#include "kv3/writing/output_writer.h"

namespace kovra::kv3 {
namespace {

using enum OutputOption;

// Counts 4-byte values, so a record of 12 bytes counts as 3. It suits records that consist of such
// fields alone.
template <typename Record>
constexpr std::size_t kFloatsOf = sizeof(Record) / sizeof(float);

/// Writes the layout of formats/results/extraction_file.h.
class ExtractionWriter final : public OutputWriter {
public:
    ExtractionWriter(const OutputContext& context, File& file, bool completesHead)
        : context_(context),
          output_(context.output),
          model_(context.results.model),
          record_(context.results.values),
          file_(file),
          items_(ListItems(context)),
          completesHead_(completesHead) {
        WriteBinaryHeader();
    }

    void WriteRecord() override {
        const ResultRecordKind kind = record_.head.kind;
        const bool lacksDamping =
            output_.kind == OutputKind::Mode && output_.Has(ModeDamping) && record_.modeDampingFactors.empty();
        // Without this test, AppendMode would throw at the empty list of damping factors. A record
        // that is left out here is not counted either.
        if (lacksDamping || !HasValues(context_, kind)) return;
        // Added extremes go into the reserved block instead of becoming a record, so recordCount
        // stays as it is.
        if (HoldsExtremes(kind) && output_.AddsExtremes()) return FillExtremeBlock();
        // Extremes belong to no single step, so they are written without a step number.
        if (!HoldsExtremes(kind)) file_.WriteRecord(record_.head.step);
        file_.WriteBytes(Values());
        ++head_.recordCount;
    }

    bool Finish() override {
        head_.kindWord = output_.ToWord();
        // The head was first written by the constructor, before any record was counted. This seek
        // leaves the file position just behind the head, so no record may be written after Finish.
        if (completesHead_) WriteAt(0, BytesOf(head_));
        return file_.Flush() && !seekFailed_;
    }

private:
    void WriteBinaryHeader() {
        head_.valuesPerRecord = static_cast<std::int32_t>(ValuesPerRecord());
        // Damage output covers the whole model, not chosen items. The beam count stands here, and
        // WriteDamageCounts adds those of other kinds.
        head_.itemCount =
            static_cast<std::int32_t>(output_.kind == OutputKind::Damage ? model_.beams.size() : output_.items.size());
        file_.WriteRecord(head_);
        WriteItemWords();
        for (const Item& item : items_) {
            if (HasDescriptors(output_)) file_.WriteRecord(item.descriptor);
        }
        // Remembered before the zeros are written, since FillExtremeBlock returns to this place.
        // The block has room for two sets of one float per channel, and a set that no record fills
        // stays 0.
        extremeRecordOffset_ = file_.Tell();
        if (output_.AddsExtremes()) file_.WriteRecords(std::vector<float>(2 * CountChannels(items_)));
    }

    std::size_t ValuesPerRecord() const {
        switch (output_.kind) {
            case OutputKind::Mode:
                if (output_.Has(ModeFactors)) return kFloatsOf<ModeHead> * model_.header.modeCount;
                if (output_.Has(ModeDamping)) return kFloatsOf<ModeDampingValues> * model_.header.modeCount;
                return ShapeValues();
            case OutputKind::Eccentricity: return 1 + output_.items.size() * EccentricityValuesPerStory();
            case OutputKind::Damage: return 1 + DamageWordCount(model_.header.memberCounts);
            // The 1 is the step number: 12 channels make 13 values, or 12 when only extremes are
            // output.
            default: return (output_.extremesOnly ? 0 : 1) + CountChannels(items_);
        }
    }

    /// Translations alone are given for the structural nodes only.
    std::size_t ShapeValues() const {
        const std::size_t rows = output_.Has(ShapeOfFloors)       ? model_.floors.size()
                                 : output_.Has(ShapeTranslations) ? model_.StructuralNodes().size()
                                                                  : model_.nodes.size();
        return rows * ShapeComponents(output_);
    }

    std::size_t EccentricityValuesPerStory() const {
        // This has to agree with what AppendEccentricity appends for a story, including the two
        // optional parts. A value added there must be counted here too.
        return kFloatsOf<StoryCentres> + kFloatsOf<StoryEccentricityValues> +
               (output_.Has(FrameStatus) ? kFrameStatusValues : 0) + (output_.Has(LoadCases) ? kLoadCaseValues : 0);
    }

    /// Writes `words(index)` for each item.
    void ForEachItem(auto words) {
        for (std::int32_t index : output_.items) file_.WriteRecord(words(index));
    }

    void WriteItemWords() {
        switch (output_.kind) {
            case OutputKind::Supernode: return ForEachItem([&](int i) { return FixedText<8>(model_.nodes[i].Name()); });
            case OutputKind::Floor: return ForEachItem([&](int i) { return model_.floors[i].name; });
            case OutputKind::Story:
            case OutputKind::StoryComponents:
            case OutputKind::Eccentricity: return WriteStoryWords();
            case OutputKind::Mode: return WriteModeWords();
            case OutputKind::Damage: return WriteDamageCounts();
            default:
                // Numbers are written only for a selection. When all items are output, their
                // position is enough to identify them.
                if (!output_.allItems) file_.WriteRecords(output_.items);
        }
    }

    void WriteStoryWords() {
        const auto& stories = model_.stories;
        ForEachItem([&](int i) {
            return StoryNames{model_.floors.at(stories[i].upperFloor).name,
                              model_.floors.at(stories[i].lowerFloor).name};
        });
        // The centres follow as a second list, behind the names of all the stories. Eccentricity
        // output has them in each of its records instead.
        if (output_.kind != OutputKind::Story) return;
        ForEachItem([&](int i) { return StoryCentres{stories[i].centre, stories[i].gravityCentre}; });
    }

    void WriteModeWords() {
        // Mode numbers in the file start at 1, whereas the indices start at 0: index 0 is written
        // as 1.
        if (!output_.allItems) ForEachItem([](std::int32_t mode) { return mode + 1; });
        if (!output_.Has(ShapeOfFloors)) return;
        for (const FloorRecord& floor : model_.floors) file_.WriteRecord(floor.name);
    }

    void WriteDamageCounts() {
        // The first damage kind is skipped, because itemCount in the head already gives the beams.
        for (MemberKind kind : std::span(kDamageKinds).subspan(1)) {
            VisitMemberArray(model_, kind, [&](const auto& members) {
                file_.WriteRecord(static_cast<std::int32_t>(members.size()));
            });
        }
    }

    Bytes Values() const {
        Bytes bytes;
        for (const Item& item : items_) {
            for (const Channel& channel : item.channels) AppendRecord(bytes, item.Value(channel, record_.head.kind));
        }
        if (output_.kind == OutputKind::Damage) AppendRecords(bytes, record_.damage);
        for (std::int32_t index : output_.items) {
            if (output_.kind == OutputKind::Mode) AppendMode(bytes, index);
            if (output_.kind == OutputKind::Eccentricity) AppendEccentricity(bytes, index);
        }
        return bytes;
    }

    void AppendMode(Bytes& bytes, std::int32_t mode) const {
        const auto [head, shape] = ValuesOfMode(context_, mode);
        // With damping chosen, a mode consists of these three values alone, and its shape is not
        // written.
        if (output_.Has(ModeDamping)) {
            AppendRecord(bytes,
                         ModeDampingValues{head.period, head.circularFrequency, record_.modeDampingFactors.at(mode)});
            return;
        }
        AppendRecord(bytes, head);
        // Cuts the shape to the rows that the option asks for. `first` requires that the shape has
        // at least that many values.
        AppendRecords(bytes, std::span(shape).first(ShapeValues()));
    }

    void AppendEccentricity(Bytes& bytes, std::int32_t index) const {
        const StoryRecord& story = model_.stories[index];
        const StoryEccentricityValues& v = record_.eccentricities.at(index);
        if (output_.Has(FrameStatus)) AppendRecords(bytes, FrameStatusValues(context_.results, index));
        AppendRecords(bytes, std::array{story.centre, v.shearCentre, v.rigidityCentre, story.gravityCentre,
                                        v.eccentricity, v.elasticRadius, v.eccentricityRatio});
        AppendRecords(bytes, v.stiffness);
        if (output_.Has(LoadCases)) AppendRecords(bytes, LoadCaseValues(context_.results, index));
    }

    /// The steps of a run that was continued may follow.
    void FillExtremeBlock() {
        const Bytes values = Values();
        // A MaxMin record takes the second half of the block and the other extremes take the
        // first. With 12 channels of one float each, the block has 96 bytes and the second half
        // starts at byte 48.
        WriteAt(extremeRecordOffset_ + (record_.head.kind == ResultRecordKind::MaxMin ? std::ssize(values) : 0),
                values);
        // Later records are written at the current position, so without this return to the end
        // they would overwrite those already there.
        seekFailed_ |= !file_.SeekToEnd();
    }

    void WriteAt(std::int64_t offset, std::span<const std::byte> bytes) {
        // A failed seek is remembered for good: nothing is written at a wrong offset here, later
        // calls of WriteAt write nothing, and Finish returns false.
        seekFailed_ |= !file_.Seek(offset);
        if (!seekFailed_) file_.WriteBytes(bytes);
    }

    const OutputContext context_;
    const OutputDescriptor& output_;
    const Model& model_;
    const StepValueBuffer& record_;
    File& file_;
    const std::vector<Item> items_;
    const bool completesHead_;
    ExtractionHead head_;
    std::int64_t extremeRecordOffset_ = 0;
    bool seekFailed_ = false;
};

}  // namespace

std::unique_ptr<OutputWriter> MakeExtractionWriter(const OutputContext& context, File& file, bool completesHead) {
    return std::make_unique<ExtractionWriter>(context, file, completesHead);
}

}  // namespace kovra::kv3
