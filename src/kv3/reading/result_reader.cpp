/*
 * Walks through the results file record by record and unpacks the wanted ones into the shared
 * Results buffer. ReadResultStep reads a head, computes from it where the next record starts, and
 * skips the payload if the step window or the outputs do not want it. Store then distributes the
 * blocks according to the kind of record, with node and member values unpacked just when an output
 * needs them. The buffer is overwritten by later records, so its values must be used before the
 * next call.
 */
#include "kv3/reading/result_reader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "formats/results/element_rows.h"
#include "kv3/reading/mode_shapes.h"

namespace kovra::kv3 {
namespace {

template <typename Value>
void Assign(std::vector<Value>& values, std::span<Value> block) {
    // The values are copied, because the record they come from ends with ReadResultStep.
    values.assign(block.begin(), block.end());
}

/// Fills up with zeros.
void Assign(std::vector<float>& values, std::span<float> block, std::size_t size) {
    // An empty block leaves zeros throughout, so values of an earlier record do not remain.
    Assign(values, block);
    values.resize(size);
}

}  // namespace

ResultReader::ResultReader(File& file, Results& results, const OutputSettings& settings,
                           std::vector<const OutputDescriptor*> outputs)
    : file_(file), results_(results), settings_(settings), outputs_(std::move(outputs)), fileSize_(file.Size()) {
    for (const OutputDescriptor* output : outputs_) {
        needsNodes_ |= output->kind == OutputKind::Node || output->kind == OutputKind::Supernode;
        needsMembers_ |= InfoOf(output->kind).member.has_value();
    }
}

bool ResultReader::ReadResultStep() {
    ResultRecordHead head;
    while (nextRecord_ + std::int64_t{sizeof(head)} <= fileSize_) {
        // An unknown kind ends the reading like the end of the file, without counting as a
        // failure.
        if (!Read(nextRecord_, std::as_writable_bytes(std::span(&head, 1))) || !IsKnownKind(head.kind)) break;
        const std::int64_t payload = nextRecord_ + std::int64_t{sizeof(head)};
        // The position moves on before the record is judged, so a skipped record cannot be read
        // again. A record that runs past the end of the file is skipped too, and the loop then
        // ends.
        nextRecord_ = payload + ResultRecordLayout(results_.header, head).PayloadBytes();
        if (nextRecord_ > fileSize_ || !IsWanted(head)) continue;

        ResultRecord record(results_.header, head);
        if (!Read(payload, record.Payload())) break;
        Store(record);
        return true;
    }
    return false;
}

bool ResultReader::IsWanted(const ResultRecordHead& head) const {
    return settings_.steps.Admits(head) &&
           std::ranges::any_of(outputs_, [&](const OutputDescriptor* output) { return output->Takes(head.kind); });
}

bool ResultReader::Read(std::int64_t offset, std::span<std::byte> bytes) {
    // Holds the outcome of the latest read. After ReadResultStep has returned false, it tells a
    // failed read from the plain end of the records.
    failed_ = !file_.Seek(offset) || !file_.ReadBytes(bytes);
    return !failed_;
}

void ResultReader::Store(ResultRecord& record) {
    StepValueBuffer& values = results_.values;
    values.head = record.Head();
    // Mode records take a path of their own and leave the step values as they are.
    if (values.head.kind == ResultRecordKind::Modes) return StoreModes(record);

    values.stories.Assign(record.Block(ResultBlock::FloorStory));
    if (values.head.kind == ResultRecordKind::Eccentricity) {
        Assign(values.eccentricities, record.Block<StoryEccentricityValues>(ResultBlock::Eccentricities));
        return Assign(values.storyLoadCases, record.Block(ResultBlock::StoryLoadCases));
    }
    TurnStories(record);
    for (const Energies& energies : record.Block<Energies>(ResultBlock::Energies)) {
        values.energies = energies;
        // The net input is computed from the record's own energies and replaces the input in the
        // buffer.
        values.energies.input = energies.NetInput();
    }
    Assign(values.damage, record.Block<DamageWord>(ResultBlock::Damage));
    if (needsNodes_) StoreNodes(record);
    if (needsMembers_) ReadElementRows(results_.model, values.head.kind, record.Block(ResultBlock::Elements));
}

/// The extremes along a direction do not follow from those in X and Y, so they have a block of their own.
void ResultReader::TurnStories(ResultRecord& record) {
    if (!settings_.TurnsDirections(results_.header)) return;
    if (HoldsExtremes(record.Head().kind)) {
        results_.values.stories.AssignDirections(record.Block(ResultBlock::SpecificDirections));
    } else {
        // Turns the values just taken from the record in place, so Store must assign the stories
        // before this call.
        results_.values.stories.TurnDirections();
    }
}

void ResultReader::StoreNodes(ResultRecord& record) {
    const ModelHeader& header = results_.header;
    StepValueBuffer& values = results_.values;
    const std::vector<std::int32_t> dofs = RecordDofs(results_.model, record.Head().kind);
    const auto scatter = [&](ResultBlock which, std::vector<float>& byDof) {
        const std::span<const float> block = record.Block(which);
        // The block has one value for each entry of `dofs`, in that order. A different count would
        // put values on the wrong nodes, so the exception ends the run.
        if (!block.empty() && block.size() != dofs.size()) throw std::length_error("the output nodes are miscounted");
        // The additional last place is the 0 of the absent DOF. With `dofs` 4 and 7 and a block of
        // 0.1 and 0.2, places 4 and 7 are filled and all others stay 0.
        byDof.assign(header.dofCount + 1, 0);
        for (std::size_t i = 0; i < block.size(); ++i) byDof.at(dofs[i]) = block[i];
    };
    scatter(ResultBlock::Displacements, values.displacement);
    scatter(ResultBlock::Accelerations, values.acceleration);
    scatter(ResultBlock::Velocities, values.velocity);

    // Cleared first, since the block may be shorter than the array or empty.
    values.groundAcceleration = {};
    std::ranges::copy(record.Block(ResultBlock::GroundValues), values.groundAcceleration.begin());
    Assign(values.unbalanced, record.Block(ResultBlock::Unbalanced), header.dofCount + 1);
    Assign(values.reactions, record.Block(ResultBlock::Reactions), header.prescribedDofCount);
    Assign(values.limitedSupports, record.Block(ResultBlock::LimitedSupports), header.limitedSupportCount);
}

void ResultReader::StoreModes(ResultRecord& record) {
    const ModelHeader& header = results_.header;
    StepValueBuffer& values = results_.values;
    Assign(values.periods, record.Block(ResultBlock::Periods));
    Assign(values.modeDampingFactors, record.Block(ResultBlock::ModeDampingFactors));

    std::span<float> shapes = record.Block(ResultBlock::ModeShapes);
    values.modeShapes.resize(header.modeCount);
    for (std::vector<float>& shape : values.modeShapes) {
        // The shapes lie one after the other with the independent DOFs alone: with 3 of them, the
        // second mode takes values 3 to 5. The rest is filled with zeros, which CompleteModeShape
        // expects in the constrained DOFs.
        Assign(shape, shapes.first(header.independentDofCount), header.dofCount + 1);
        CompleteModeShape(results_.model, shape);
        shapes = shapes.subspan(header.independentDofCount);
    }
}

}  // namespace kovra::kv3
