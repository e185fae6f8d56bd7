/*
 * Reads single floats by byte offset from a record or spring group, giving 0 for offsets outside
 * it.
 */
#include "formats/hd/hd_words.h"

#include <cstring>

namespace kovra {
namespace {

float WordIn(const void* block, std::int32_t length, std::int32_t byte) {
    float value = 0;
    // All four bytes must fit: with a length of 64, offset 60 is read and 61 gives 0.
    if (byte >= 0 && byte + std::int32_t{sizeof(float)} <= length) {
        std::memcpy(&value, static_cast<const std::byte*>(block) + byte, sizeof value);
    }
    return value;
}

}  // namespace

float HdWordAt(const HdRecord& record, std::int32_t byte) {
    return WordIn(&record, record.length, byte);
}

float GroupWordAt(const SpringGroup& group, std::int32_t byte) {
    return WordIn(&group, sizeof(SpringGroup), byte);
}

}  // namespace kovra
