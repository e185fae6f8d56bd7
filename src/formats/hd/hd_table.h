#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/bytes.h"
#include "formats/hd/hd_record.h"

namespace kovra {

/// An HD reference is the byte offset of a record in the `HdTable`; this one means none (an elastic component).
inline constexpr std::int32_t kNoHd = 0;
inline constexpr std::int32_t kFirstHdOffset = 8;

/// The bytes of a whole record, which must lie in a table or a buffer.
std::span<const std::byte> WholeRecord(const HdRecord& record);

/// The hysteresis data of a model: the mark "P_HEAD>", then records of varying length back to back.
/// A model that has never had any may hold a table of no bytes, without the mark.
class HdTable {
public:
    HdTable() = default;
    /// Takes the bytes as they are; those from a file must pass `IsValid` before any other use.
    explicit HdTable(Bytes bytes) : bytes_(std::move(bytes)) {}
    /// The mark and no records.
    static HdTable WithMark();

    /// Whether the mark is there, every record has a known kind and model and the length that goes with them, and
    /// the records end with the table.
    bool IsValid() const;

    /// What `hdTableLength` holds.
    std::int32_t Length() const { return static_cast<std::int32_t>(bytes_.size()); }
    const Bytes& Data() const { return bytes_; }
    Bytes& Data() { return bytes_; }

    /// The offsets of all records, in ascending order.
    std::vector<std::int32_t> Offsets() const;

    /// The record at an offset. References hold until the table changes its length.
    const HdRecord& At(std::int32_t offset) const { return RecordAt<HdRecord>(bytes_, offset); }
    HdRecord& At(std::int32_t offset) { return MutableRecordAt<HdRecord>(bytes_, offset); }

    /// The offset of a record that lies in the table, or of a part of one.
    template <typename Part>
    std::int32_t OffsetOf(const Part& part) const {
        return static_cast<std::int32_t>(BytesOf(part).data() - bytes_.data());
    }

    /// Appends a whole record, after the mark if that is still missing, and returns its offset.
    std::int32_t Append(const HdRecord& record);
    /// Removes a record; the references to those behind it fall by its length.
    void Remove(std::int32_t offset);
    /// Replaces a record; the references to those behind it move by the change in length.
    void Replace(std::int32_t offset, const HdRecord& record);

    friend bool operator==(const HdTable&, const HdTable&) = default;

private:
    Bytes bytes_;
};

}  // namespace kovra
