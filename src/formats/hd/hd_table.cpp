/*
 * Walks, checks and edits a byte buffer of records in which the length of each record leads to the
 * next. IsValid tests every length before stepping by it, whereas Offsets relies on that having
 * been done. Edits shift the bytes behind them but leave offsets stored elsewhere as they are, so
 * the caller has to adjust those.
 */
#include "formats/hd/hd_table.h"

#include <algorithm>

#include "formats/hd/multi_spring_record.h"
#include "formats/hd/shear_spring_record.h"

namespace kovra {
namespace {

constexpr FixedText<kFirstHdOffset> kMark{"P_HEAD>"};

bool IsValidShearSpringRecord(const HdRecord& record) {
    const HdModel model = record.SpringModel();
    // The strain-dependence flag selects which set of models is allowed for the springs.
    const bool knownModel = record.IsStrainDependent() ? IsBearingModel(model) : IsShearSpringModel(model);
    return knownModel && record.SpringCount() <= kMaxShearSprings && record.length == ShearSpringRecordLength(record);
}

/// The record is known to lie inside the table.
bool IsValidRecord(const HdRecord& record) {
    if (record.name.View().size() > kMaxHdNameLength) return false;
    switch (record.Kind()) {
        case HdKind::Uniaxial:
            return IsUniaxialModel(record.Model()) && record.length == CatalogueEntry(record.Model()).hdBytes;
        case HdKind::ShearSprings: return IsValidShearSpringRecord(record);
        case HdKind::MultiSpring: return IsValidMultiSpringRecord(WholeRecord(record));
    }
    // Reached when the kind read from the bytes is none of the three above.
    return false;
}

Bytes CopyOf(const HdRecord& record) {
    const auto bytes = WholeRecord(record);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

std::span<const std::byte> WholeRecord(const HdRecord& record) {
    return {reinterpret_cast<const std::byte*>(&record), static_cast<std::size_t>(record.length)};
}

HdTable HdTable::WithMark() {
    const auto mark = BytesOf(kMark);
    return HdTable(Bytes(mark.begin(), mark.end()));
}

bool HdTable::IsValid() const {
    if (bytes_.empty()) return true;
    // The length is tested first because taking the first 8 bytes of a shorter span is undefined.
    if (Length() < kFirstHdOffset || !std::ranges::equal(BytesOf(kMark), std::span(bytes_).first(kFirstHdOffset))) {
        return false;
    }
    for (std::int32_t offset = kFirstHdOffset; offset < Length(); offset += At(offset).length) {
        // The fixed part must lie inside the table before its length can be read.
        if (!HoldsRecords<HdRecord>(bytes_, offset)) return false;
        const HdRecord& record = At(offset);
        // The lower bound rules out zero and negative lengths, with which the walk would not move
        // on.
        const bool fits = record.length >= std::ssize(BytesOf(record)) && record.length <= Length() - offset;
        // Lengths that are multiples of the alignment keep the next record aligned. The check of
        // the contents comes last, as it may read the whole record.
        if (!fits || record.length % alignof(HdRecord) != 0 || !IsValidRecord(record)) return false;
    }
    return true;
}

std::vector<std::int32_t> HdTable::Offsets() const {
    std::vector<std::int32_t> offsets;
    for (std::int32_t offset = kFirstHdOffset; offset < Length(); offset += At(offset).length) {
        offsets.push_back(offset);
    }
    return offsets;
}

std::int32_t HdTable::Append(const HdRecord& record) {
    const Bytes copy = CopyOf(record);  // the record may lie in this very table
    // The first record of an empty table therefore gets offset 8, not 0, which means no HD.
    if (bytes_.empty()) *this = WithMark();
    const std::int32_t offset = Length();
    bytes_.insert(bytes_.end(), copy.begin(), copy.end());
    return offset;
}

void HdTable::Remove(std::int32_t offset) {
    // Read before the erase, which overwrites or drops the record that holds it.
    const std::int32_t length = At(offset).length;
    bytes_.erase(bytes_.begin() + offset, bytes_.begin() + offset + length);
}

void HdTable::Replace(std::int32_t offset, const HdRecord& record) {
    // Copied before Remove, which would shift or erase the source if it lies in this table.
    const Bytes copy = CopyOf(record);
    Remove(offset);
    bytes_.insert(bytes_.begin() + offset, copy.begin(), copy.end());
}

}  // namespace kovra
