/*
 * Lays out, builds and checks the multi-spring record, whose parts follow one another without
 * gaps. Both view functions locate the groups and positions from the counts in the head and refer
 * into the caller's block, which must outlive the view. Validation therefore checks those counts
 * against the byte length before it takes a view.
 */
#include "formats/hd/multi_spring_record.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kovra {
namespace {

std::int64_t StateBytes(std::span<const SpringGroup> groups) {
    std::int64_t bytes = 0;
    for (const SpringGroup& group : groups)
        bytes += std::int64_t{group.springCount} * CatalogueEntry(group.model).stateBytes;
    return bytes;
}

}  // namespace

bool HasFiniteParameters(const SpringGroup& group) {
    // The union's 72 bytes are read as 18 floats whichever model is held, so a NaN in a slot that
    // the model leaves unused also gives false.
    const auto parameters = std::bit_cast<std::array<float, sizeof(group.trilinear) / sizeof(float)>>(group.trilinear);
    return std::ranges::all_of(parameters, [](float value) { return std::isfinite(value); });
}

MultiSpringView MultiSpringAt(std::span<const std::byte> block, std::int64_t offset) {
    const auto& head = RecordAt<MultiSpringHead>(block, offset);
    const auto groups = [&](SpringForm form) {
        return RecordsAt<SpringGroup>(block, offset + SpringGroupOffset(head, 0, form), head.groupCount);
    };
    // With zero springs the length formula ends where the positions begin: for two groups, 76 + 2
    // * 2 * 88 = 428.
    return {head, groups(SpringForm::Force), groups(SpringForm::Stress),
            RecordsAt<SpringPosition>(block, offset + MultiSpringLength(head.groupCount, 0), head.springCount)};
}

MutableMultiSpringView MutableMultiSpringAt(std::span<std::byte> block, std::int64_t offset) {
    auto& head = MutableRecordAt<MultiSpringHead>(block, offset);
    const auto groups = [&](SpringForm form) {
        return MutableRecordsAt<SpringGroup>(block, offset + SpringGroupOffset(head, 0, form), head.groupCount);
    };
    return {head, groups(SpringForm::Force), groups(SpringForm::Stress),
            MutableRecordsAt<SpringPosition>(block, offset + MultiSpringLength(head.groupCount, 0), head.springCount)};
}

Bytes EncodeMultiSpring(const MultiSpringView& record) {
    MultiSpringHead head = record.head;
    head.groupCount = static_cast<std::uint16_t>(record.forceGroups.size());
    head.springCount = static_cast<std::int32_t>(record.positions.size());
    // Uses the two counts set just above. The formula doubles the force groups, so the caller must
    // pass equally many stress groups or the length will differ from the bytes appended.
    head.length = static_cast<std::int32_t>(MultiSpringLength(head.groupCount, head.springCount));
    head.stateBytes = static_cast<std::int32_t>(StateBytes(record.forceGroups));

    Bytes bytes;
    AppendRecord(bytes, head);
    for (const SpringGroup& group : record.forceGroups) AppendRecord(bytes, group);
    for (const SpringGroup& group : record.stressGroups) AppendRecord(bytes, group);
    for (const SpringPosition& position : record.positions) AppendRecord(bytes, position);
    return bytes;
}

bool IsValidMultiSpringRecord(std::span<const std::byte> record) {
    if (!HoldsRecords<MultiSpringHead>(record, 0)) return false;
    const auto& head = RecordAt<MultiSpringHead>(record, 0);
    // Two groups and ten springs need exactly 76 + 352 + 80 = 508 bytes. Zero springs pass, zero
    // groups do not.
    if (head.groupCount == 0 || head.springCount < 0 || head.length != std::ssize(record) ||
        head.length != MultiSpringLength(head.groupCount, head.springCount)) {
        return false;
    }
    const MultiSpringView view = MultiSpringAt(record);
    const auto agree = [](const SpringGroup& a, const SpringGroup& b) {
        return IsMaterialModel(a.model) && a.model == b.model && a.springCount == b.springCount;
    };
    std::int64_t springCount = 0;
    for (const SpringGroup& group : view.forceGroups) springCount += group.springCount;
    // Evaluated left to right, so every model is known to be a material before StateBytes looks it
    // up in the catalogue.
    return std::ranges::equal(view.forceGroups, view.stressGroups, agree) && springCount == head.springCount &&
           StateBytes(view.forceGroups) == head.stateBytes;
}

}  // namespace kovra
