#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "formats/bytes.h"

namespace kovra {

/// Appends the bytes of a vector, array or span of plain records.
template <typename Records>
void AppendRecords(Bytes& block, const Records& records) {
    static_assert(std::is_trivially_copyable_v<typename decltype(std::span(records))::value_type>);
    const auto bytes = std::as_bytes(std::span(records));
    block.insert(block.end(), bytes.begin(), bytes.end());
}

/// Takes records one after another from untrusted bytes. A read that does not fit gives nothing (or zeros) and
/// is remembered, so that a run of reads is checked once, with `Good`.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> bytes) : rest_(bytes) {}

    bool Good() const { return good_; }
    bool AtEnd() const { return rest_.empty(); }
    std::int64_t Remaining() const { return std::ssize(rest_); }

    std::span<const std::byte> Take(std::int64_t length) {
        good_ = good_ && length >= 0 && length <= std::ssize(rest_);
        const auto taken = rest_.first(good_ ? static_cast<std::size_t>(length) : 0);
        rest_ = good_ ? rest_.subspan(taken.size()) : taken;
        return taken;
    }

    template <typename Record>
    void Fill(std::span<Record> records) {
        static_assert(std::is_trivially_copyable_v<Record>);
        std::ranges::copy(Take(static_cast<std::int64_t>(records.size_bytes())),
                          std::as_writable_bytes(records).begin());
    }

    template <typename Record>
    Record Read() {
        Record record{};
        Fill(std::span(&record, 1));
        return record;
    }

    template <typename Record>
    std::vector<Record> ReadVector(std::int64_t count) {
        const auto bytes = Take(count * static_cast<std::int64_t>(sizeof(Record)));
        std::vector<Record> records(bytes.size() / sizeof(Record));
        ByteReader(bytes).Fill(std::span(records));
        return records;
    }

private:
    std::span<const std::byte> rest_;
    bool good_ = true;
};

}  // namespace kovra
