/*
 * Builds U-type records in a fixed 112-byte buffer and moves them to and from record storage. A
 * record's own length field, set from the catalogue or copied with the head, bounds what is copied
 * or exported.
 */
#include "formats/hd/hd_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace kovra {

UniaxialHdBuffer UniaxialHdBuffer::Of(HdModel model) {
    UniaxialHdBuffer buffer;
    buffer.name.Assign("U");
    buffer.SetModel(model);
    buffer.length = CatalogueEntry(model).hdBytes;
    return buffer;
}

UniaxialHdBuffer UniaxialHdBuffer::CopyOf(const HdRecord& record) {
    UniaxialHdBuffer buffer;
    // At least the 24-byte head is copied, at most the buffer's 112 bytes.
    const auto length = std::clamp<std::size_t>(record.length, sizeof(HdRecord), sizeof buffer);
    std::memcpy(static_cast<void*>(&buffer), &record, length);
    return buffer;
}

void UniaxialHdBuffer::CopyTo(HdRecord& record) const {
    // The target's length sets the count, read before the copy overwrites it.
    std::memcpy(static_cast<void*>(&record), this, std::clamp<std::size_t>(record.length, sizeof record, sizeof *this));
}

std::vector<float> UniaxialHdBuffer::ParameterWords() const {
    std::vector<float> words{initialStiffness,        crackForce.positive,     crackForce.negative,
                             yieldForce.positive,     yieldForce.negative,     postCrackRatio.positive,
                             postCrackRatio.negative, postYieldRatio.positive, postYieldRatio.negative};
    words.insert(words.end(), modelWords.begin(), modelWords.end());
    // Signed, so a length below 24 yields no words instead of wrapping. EL1's 28 bytes leave 4,
    // which is K0 alone; 60 leave 36, the nine skeleton words.
    const std::int32_t behindHead = length - static_cast<std::int32_t>(sizeof(HdRecord));
    words.resize(std::clamp<std::size_t>(behindHead > 0 ? behindHead / sizeof(float) : 0, 0, words.size()));
    return words;
}

std::vector<std::byte> UniaxialHdBuffer::Bytes() const {
    const auto bytes = std::bit_cast<std::array<std::byte, sizeof(UniaxialHdBuffer)>>(*this);
    // Unlike `ParameterWords`, this counts from the head's first byte.
    const auto end = std::clamp<std::size_t>(length > 0 ? length : 0, 0, bytes.size());
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace kovra
