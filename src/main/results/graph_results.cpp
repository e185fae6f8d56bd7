/*
 * Reads the step-by-step histories of nodes, elements, floors, stories and energies from binary
 * extraction files. Each reader opens the head, compares the item words with the current model,
 * checks the length of a record, and then lets StepHistory::Read load the steps and values. The
 * file position carries over between these stages, so the item words have to be read right after
 * the head. A file that does not fit the model or the expected layout gives nullopt, never a
 * partial history.
 */
#include "main/results/graph_results.h"

#include <algorithm>
#include <cmath>

#include "platform/file.h"

namespace kovra::app {
namespace {

using enum OutputOption;

// Steps and values are both four bytes wide, which lets the size of a record follow from its count
// of values.
constexpr std::int64_t kWordBytes = 4;

/// The head of a file of `kind` whose item words follow it; nothing when the head is not that of such a file.
struct Opened {
    ExtractionHead head;
    OutputKindWord what;
    // Where the records begin, counted from the start of the file; StepHistory::Read seeks to it.
    std::int64_t firstOffset = 0;
};

// Leaves the file just behind the head, where ReadWords continues. A record includes its step in
// valuesPerRecord, so a count below 1 is refused before callers subtract 1 from it.
std::optional<Opened> OpenHead(File& file, OutputKind kind, std::int32_t itemCount) {
    Opened opened;
    if (!file.IsOpen() || !file.ReadRecord(opened.head)) return std::nullopt;
    const auto what = OutputKindWord::FromWord(opened.head.kindWord);
    const auto first = FirstRecordOffset(opened.head);
    if (!what || !first || what->kind != kind || what->extremesOnly || opened.head.itemCount != itemCount ||
        opened.head.valuesPerRecord < 1) {
        return std::nullopt;
    }
    opened.what = *what;
    opened.firstOffset = *first;
    return opened;
}

std::optional<std::vector<std::uint32_t>> ReadWords(File& file, std::size_t count) {
    std::vector<std::uint32_t> words(count);
    if (!file.ReadRecords(words)) return std::nullopt;
    return words;
}

/// The deformed directions that floors and stories are given in: those of the instruction "Output component TX,TY".
int DeformedDirections(const ModelHeader& header) {
    return CountDofs(header.DeformationDofs() & kHorizontalSet);
}

// Compares each name as two raw words, so padding has to match as well. With first 0 and stride 2,
// name 3 is expected in words 6 and 7. The caller must supply enough words for the last name.
bool NamesMatch(const std::vector<std::uint32_t>& words, std::size_t first, std::size_t stride,
                const std::vector<FixedText<8>>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t at = first + i * stride;
        if (std::bit_cast<std::array<std::uint32_t, 2>>(names[i]) != std::array{words[at], words[at + 1]}) return false;
    }
    return true;
}

// What the head of a floor or story file must state; quantities has to agree with the number of
// options.
struct LevelFile {
    OutputKind kind;
    OutputOptions options;
    int quantities;
};

std::optional<LevelHistory> ReadLevels(std::string_view path, const Model& model, const LevelFile& expected,
                                       const std::vector<FixedText<8>>& names, std::size_t nameStride,
                                       std::size_t wordsPerItem) {
    File file(path, File::Mode::Read);
    const auto items = static_cast<std::int32_t>(names.size());
    const auto opened = OpenHead(file, expected.kind, items);
    // The options must match exactly, since an extra or absent one would shift the values within
    // each record.
    if (!opened || !opened->what.allItems || opened->what.options != expected.options) return std::nullopt;
    // Reads all words of the items, though only the names among them are compared.
    const auto words = ReadWords(file, wordsPerItem * names.size());
    if (!words || !NamesMatch(*words, 0, nameStride, names)) return std::nullopt;

    LevelHistory levels;
    levels.directions = DeformedDirections(model.header);
    levels.quantities = expected.quantities;
    // The step is not one of the items' values, hence the 1 taken off. With no deformed direction
    // there is nothing to read, and the file is refused.
    if (levels.directions == 0 || opened->head.valuesPerRecord - 1 != items * levels.ItemValues()) return std::nullopt;
    auto records = StepHistory::Read(file, opened->head, opened->firstOffset, model.header.currentStep);
    if (!records) return std::nullopt;
    levels.records = std::move(*records);
    return levels;
}

}  // namespace

std::optional<StepHistory> StepHistory::Read(File& file, const ExtractionHead& head, std::int64_t firstOffset,
                                             std::uint32_t lastStep) {
    const std::int64_t recordBytes = kWordBytes * head.valuesPerRecord;
    // The size has to match exactly, so a file cut short or with extra data is refused before the
    // arrays are sized from the head. With 7 values per record and 100 records, 2800 bytes must
    // follow firstOffset.
    if (head.valuesPerRecord < 1 || file.Size() != firstOffset + head.recordCount * recordBytes ||
        !file.Seek(firstOffset)) {
        return std::nullopt;
    }
    StepHistory history;
    // The first word of a record is its step and is kept apart, so 7 values per record leave 6
    // here.
    history.valueCount_ = head.valuesPerRecord - 1;
    history.steps_.resize(head.recordCount);
    history.values_.resize(static_cast<std::size_t>(head.recordCount) * history.valueCount_);
    for (int record = 0; record < head.recordCount; ++record) {
        std::uint32_t& step = history.steps_[record];
        const auto count = static_cast<std::size_t>(history.valueCount_);
        // All records share one flat array; record r fills the count values starting at r * count.
        const auto values = std::span(history.values_).subspan(record * count, count);
        if (!file.ReadRecord(step) || !file.ReadRecords(values)) return std::nullopt;
        // Steps may repeat but not go back, and none may lie beyond the step that the caller gives
        // as the last.
        if (step > lastStep || (record > 0 && step < history.steps_[record - 1])) return std::nullopt;
    }
    return history;
}

std::optional<int> NodeHistory::Position(NodeQuantity quantity, Dof dof) const {
    const DofSet set = components[quantity];
    if (!set.Has(dof)) return std::nullopt;
    // A dof is a single bit, so subtracting 1 gives a mask of all lower bits. For bit 0x04 the
    // mask is 0x03; a set of 0x05 has one component below it, and the position is the first one
    // plus 1.
    const auto before = static_cast<std::uint8_t>(static_cast<std::uint8_t>(dof) - 1);
    return firstPositions[quantity] + CountDofs(set & DofSet::FromWord(before));
}

std::optional<NodeHistory> ReadNodeHistory(std::string_view path, const Model& model, int node) {
    const int structural = model.header.structuralNodeCount;
    if (node < 0 || node >= std::ssize(model.nodes)) return std::nullopt;
    // Nodes numbered from structuralNodeCount on are supernodes. Their files identify them by
    // name, two words, while other nodes are identified by index, one word; the descriptor follows
    // in both cases.
    const bool super = node >= structural;
    File file(path, File::Mode::Read);
    const auto opened = OpenHead(file, super ? OutputKind::Supernode : OutputKind::Node, 1);
    if (!opened || opened->what.allItems) return std::nullopt;
    const auto words = ReadWords(file, super ? 3 : 2);
    if (!words) return std::nullopt;
    if (super ? !NamesMatch(*words, 0, 2, {FixedText<8>(model.nodes[node].Name())})
              : (*words)[0] != static_cast<std::uint32_t>(node)) {
        return std::nullopt;
    }

    // The descriptor names the components; the kind word, which blocks there are.
    const auto descriptor = ItemDescriptor::FromWord(words->back());
    const NodeRecord& record = model.nodes[node];
    const auto field = [&](DescriptorField f) {
        return DofSet::FromWord(static_cast<std::uint8_t>(descriptor.Field(f)));
    };
    // One set of components serves displacement, velocity and acceleration alike; reactions and
    // unbalanced forces have their own.
    const DofSet motion = field(DescriptorField::NodeComponents);
    const OutputKindWord what = opened->what;
    NodeHistory history;
    history.components[NodeQuantity::Displacement] = what.Has(NodeDisplacement) ? motion : DofSet{};
    history.components[NodeQuantity::Velocity] = what.Has(NodeVelocity) ? motion : DofSet{};
    history.components[NodeQuantity::Acceleration] = what.Has(AbsoluteAcceleration) ? motion : DofSet{};
    history.components[NodeQuantity::RelativeAcceleration] =
        what.Has(RelativeAcceleration) ? motion & kSixDofSet : DofSet{};
    history.components[NodeQuantity::Reaction] = what.Has(Reactions) ? field(DescriptorField::NodeReactions) : DofSet{};
    history.components[NodeQuantity::Unbalance] =
        what.Has(UnbalancedForces) ? field(DescriptorField::NodeUnbalances) : DofSet{};
    // Every component in the file must exist at this node, otherwise the file belongs to a
    // different model state.
    if ((motion & record.dofWord.Present()) != motion) return std::nullopt;

    // Quantities are packed in the order of kNodeQuantities, and absent ones take no room. If the
    // first has 3 components, the second none and the third 2, they start at 0, 3 and 3, and a
    // record must hold 5 values besides its step.
    int position = 0;
    for (NodeQuantity quantity : kNodeQuantities) {
        history.firstPositions[quantity] = position;
        position += CountDofs(history.components[quantity]);
    }
    if (opened->head.valuesPerRecord - 1 != position) return std::nullopt;
    auto records = StepHistory::Read(file, opened->head, opened->firstOffset, model.header.currentStep);
    if (!records) return std::nullopt;
    history.records = std::move(*records);
    return history;
}

std::optional<ElementHistory> ReadElementHistory(std::string_view path, const Model& model, MemberKind kind,
                                                 int index) {
    File file(path, File::Mode::Read);
    const auto opened = OpenHead(file, OutputKindOf(kind), 1);
    if (!opened || opened->what.allItems) return std::nullopt;
    // Some element files have no descriptor, and then the index is the only item word.
    const bool described = HasDescriptors(opened->what);
    const auto words = ReadWords(file, described ? 2 : 1);
    if (!words || (*words)[0] != static_cast<std::uint32_t>(index)) return std::nullopt;
    // Stays 0 unless the visit reaches an array of this kind, in which case the range test below
    // refuses any index.
    int members = 0;
    VisitMemberArray(model, kind, [&](const auto& records) { members = static_cast<int>(records.size()); });
    if (index < 0 || index >= members) return std::nullopt;

    ElementHistory history;
    // Without a descriptor in the file, the history keeps its default one.
    if (described) history.descriptor = ItemDescriptor::FromWord((*words)[1]);
    auto records = StepHistory::Read(file, opened->head, opened->firstOffset, model.header.currentStep);
    if (!records) return std::nullopt;
    history.records = std::move(*records);
    return history;
}

std::optional<LevelHistory> ReadFloorHistory(std::string_view path, const Model& model) {
    std::vector<FixedText<8>> names;
    for (const FloorRecord& floor : model.floors) names.push_back(floor.name);
    // What the instruction "Ffmdav" gives: acceleration and velocity in a dynamic analysis alone.
    const bool dynamic = model.header.IsDynamic();
    const OutputOptions options =
        dynamic ? OutputOptions{FloorLoad, FloorMoment, FloorDisplacement, FloorAcceleration, FloorVelocity}
                : OutputOptions{FloorLoad, FloorMoment, FloorDisplacement};
    // The 5 or 3 quantities are the options counted. A floor has just its name as item words, so
    // the stride and the words per item are both 2.
    return ReadLevels(path, model, {OutputKind::Floor, options, dynamic ? 5 : 3}, names, 2, 2);
}

std::optional<LevelHistory> ReadStoryHistory(std::string_view path, const Model& model) {
    std::vector<FixedText<8>> names;
    for (const StoryRecord& story : model.stories) {
        // One story without a valid upper floor makes the whole read fail, because its name could
        // not be compared.
        if (story.upperFloor < 0 || story.upperFloor >= std::ssize(model.floors)) return std::nullopt;
        names.push_back(model.floors[story.upperFloor].name);
    }
    // "Qqfdsr". The item words are the names of both floors of each story, then the centres of each.
    constexpr std::size_t kNameWords = sizeof(StoryNames) / kWordBytes;
    constexpr std::size_t kItemWords = kNameWords + sizeof(StoryCentres) / kWordBytes;
    const OutputOptions options{StoryShear, ShearOverWeightAbove, StoryDrift, StoryShearAngle, StoryRotation};
    // The stride spans both names of a story, so only the first of each pair is compared, with the
    // upper floor's name. The centres come after all the names and are not checked.
    return ReadLevels(path, model, {OutputKind::Story, options, 5}, names, kNameWords, kItemWords);
}

std::optional<EnergyHistory> ReadEnergyHistory(std::string_view path, const ModelHeader& header) {
    // Counts the floats in Energies; the initialiser below names nine, so the two have to change
    // together.
    constexpr int kEnergyValues = sizeof(Energies) / sizeof(float);
    File file(path, File::Mode::Read);
    // An energy file has no items, so no item words are read and the records follow the head.
    const auto opened = OpenHead(file, OutputKind::Energy, 0);
    if (!opened || opened->head.valuesPerRecord != 1 + kEnergyValues) return std::nullopt;
    auto records = StepHistory::Read(file, opened->head, opened->firstOffset, header.currentStep);
    // A file without records is refused, so a returned history has at least one step.
    if (!records || records->RecordCount() == 0) return std::nullopt;
    EnergyHistory history;
    for (int record = 0; record < records->RecordCount(); ++record) {
        const auto values = records->Values(record);
        // A single infinite or NaN value rejects the whole file, not just its record. The other
        // readers here make no such test.
        if (!std::ranges::all_of(values, [](float value) { return std::isfinite(value); })) return std::nullopt;
        history.steps.push_back(records->Step(record));
        history.energies.push_back(Energies{values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                                            values[7], values[8]});
    }
    return history;
}

}  // namespace kovra::app
