#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace kovra {

/// A block of records of mixed kinds and lengths, reached by byte offset. Offsets are multiples of 4.
using Bytes = std::vector<std::byte>;

/// What may lie in a file or a block as it is.
template <typename T>
concept StoredRecord = std::is_trivially_copyable_v<T> && alignof(T) <= 4;

/// Whether `count` records lie wholly, and aligned, inside the block from `offset` on.
template <StoredRecord Record>
bool HoldsRecords(std::span<const std::byte> block, std::int64_t offset, std::size_t count = 1) {
    const auto start = static_cast<std::size_t>(offset);
    return offset >= 0 && start % alignof(Record) == 0 && start <= block.size() &&
           count <= (block.size() - start) / sizeof(Record);
}

/// The records at a byte offset. Offsets are checked on loading, so one that is out of range here is a
/// programming error, and throws.
template <StoredRecord Record>
std::span<const Record> RecordsAt(std::span<const std::byte> block, std::int64_t offset, std::size_t count) {
    if (!HoldsRecords<Record>(block, offset, count)) throw std::out_of_range("a record lies outside its block");
    return {reinterpret_cast<const Record*>(block.data() + offset), count};
}

template <StoredRecord Record>
std::span<Record> MutableRecordsAt(std::span<std::byte> block, std::int64_t offset, std::size_t count) {
    return {const_cast<Record*>(RecordsAt<Record>(block, offset, count).data()), count};
}

template <StoredRecord Record>
const Record& RecordAt(std::span<const std::byte> block, std::int64_t offset) {
    return RecordsAt<Record>(block, offset, 1)[0];
}

template <StoredRecord Record>
Record& MutableRecordAt(std::span<std::byte> block, std::int64_t offset) {
    return MutableRecordsAt<Record>(block, offset, 1)[0];
}

/// A stretch of a block whose bounds are checked once, when it is made; its records are then reached without a
/// check of their own, for the loops over the many states of one component. Their offsets are the caller's to keep
/// inside, as those that follow from a record that was checked on loading do.
class CheckedStretch {
public:
    CheckedStretch(std::span<std::byte> block, std::int64_t offset, std::size_t size)
        : bytes_(MutableRecordsAt<std::byte>(block, offset, size)) {}

    /// At a byte offset from the start of the stretch.
    template <StoredRecord Record>
    Record& At(std::size_t offset) const {
        assert(HoldsRecords<Record>(bytes_, static_cast<std::int64_t>(offset)));
        return *reinterpret_cast<Record*>(bytes_.data() + offset);
    }

private:
    std::span<std::byte> bytes_;
};

template <StoredRecord Record>
std::span<const std::byte> BytesOf(const Record& record) {
    return std::as_bytes(std::span(&record, 1));
}

/// Appends a record to the block and returns its byte offset.
template <StoredRecord Record>
std::int32_t AppendRecord(Bytes& block, const Record& record) {
    const auto offset = static_cast<std::int32_t>(block.size());
    const auto bytes = BytesOf(record);
    block.insert(block.end(), bytes.begin(), bytes.end());
    return offset;
}

}  // namespace kovra
