/*
 * Finds and copies the variable parts of a shear spring record: the spring directions after the
 * head, then one rule block shared by the springs. Offsets are counted from the record's own
 * address, so a reference passed in must be to the head of a whole record in memory, not to a
 * copied head.
 */
#include "formats/hd/shear_spring_record.h"

#include <cstring>
#include <stdexcept>

namespace kovra {
namespace {

std::int32_t DirectionsOffset(const HdRecord& record) {
    return record.IsStrainDependent() ? kBearingHdBytes : static_cast<std::int32_t>(sizeof(ShearSpringHd));
}

const std::byte* Start(const HdRecord& record) {
    return reinterpret_cast<const std::byte*>(&record);
}

}  // namespace

std::int32_t RuleBlockOffset(const HdRecord& record) {
    return DirectionsOffset(record) + record.SpringCount() * static_cast<std::int32_t>(sizeof(SpringDirection));
}

std::int32_t ShearSpringRecordLength(const HdRecord& head) {
    // A strain-dependent record ends with its directions and has no rule block.
    return RuleBlockOffset(head) + (head.IsStrainDependent() ? 0 : CatalogueEntry(head.SpringModel()).hdBytes);
}

std::span<const SpringDirection> SpringDirections(const HdRecord& record) {
    return {reinterpret_cast<const SpringDirection*>(Start(record) + DirectionsOffset(record)),
            static_cast<std::size_t>(record.SpringCount())};
}

std::span<SpringDirection> SpringDirections(HdRecord& record) {
    const auto directions = SpringDirections(static_cast<const HdRecord&>(record));
    return {const_cast<SpringDirection*>(directions.data()), directions.size()};
}

UniaxialHdBuffer ReadRuleBlock(const HdRecord& record) {
    const std::int32_t length = CatalogueEntry(record.SpringModel()).hdBytes;
    UniaxialHdBuffer block;
    std::memcpy(static_cast<void*>(&block), Start(record) + RuleBlockOffset(record), length);
    // Set after the copy, which would otherwise overwrite the model and length with the stored
    // bytes.
    block.SetModel(record.SpringModel());
    block.length = length;
    return block;
}

void WriteRuleBlock(HdRecord& record, const UniaxialHdBuffer& block) {
    std::memcpy(reinterpret_cast<std::byte*>(&record) + RuleBlockOffset(record), &block,
                CatalogueEntry(record.SpringModel()).hdBytes);
}

HdRecordBuffer HdRecordBuffer::CopyOf(const HdRecord& record) {
    HdRecordBuffer buffer;
    // The cast turns a negative length into a huge one, so this test rejects it too before
    // anything is copied.
    if (static_cast<std::size_t>(record.length) > sizeof buffer) throw std::length_error("the HD record is too long");
    std::memcpy(static_cast<void*>(&buffer), &record, record.length);
    return buffer;
}

}  // namespace kovra
