#include "formats/hd/hd_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace kovra {
namespace {

/// A record of the model whose every word behind the head is its own byte offset, and NaN from its length on.
UniaxialHdBuffer Numbered(HdModel model) {
    UniaxialHdBuffer record = UniaxialHdBuffer::Of(model);
    record.name.Assign("U12");
    record.hdFlags = HdRecordFlag::RatiosGiven;
    record.SetComponents(HdComponent::Bending);
    std::vector<std::byte> bytes(sizeof record);
    std::memcpy(bytes.data(), static_cast<const void*>(&record), sizeof(HdRecord));
    for (std::size_t offset = sizeof(HdRecord); offset < sizeof record; offset += sizeof(float)) {
        const float word =
            std::cmp_less(offset, record.length) ? float(offset) : std::numeric_limits<float>::quiet_NaN();
        std::memcpy(bytes.data() + offset, &word, sizeof word);
    }
    std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof record);
    return record;
}

// The words and the bytes of a record are those at its byte offsets, up to its length and not beyond: a word past
// the length (here NaN) is no parameter, and a length that the buffer cannot hold reads no further than the buffer.
TEST(UniaxialHdBuffer, WordsAndBytesReachAsFarAsTheLength) {
    for (HdModel model : {HdModel::EL1, HdModel::BL2, HdModel::CP3, HdModel::CP4}) {
        SCOPED_TRACE(CatalogueEntry(model).code);
        const UniaxialHdBuffer record = Numbered(model);
        const std::size_t length = static_cast<std::size_t>(CatalogueEntry(model).hdBytes);
        const std::vector<float> words = record.ParameterWords();
        ASSERT_EQ(words.size(), (length - 24) / 4);
        for (std::size_t k = 0; k < words.size(); ++k) EXPECT_EQ(words[k], float(24 + 4 * k)) << k;
        EXPECT_EQ(words[0], record.initialStiffness);

        const std::vector<std::byte> bytes = record.Bytes();
        ASSERT_EQ(bytes.size(), length);
        EXPECT_EQ(std::memcmp(bytes.data(), static_cast<const void*>(&record), length), 0);
        EXPECT_EQ(std::to_integer<int>(bytes[13]), 0x18);  // the flag byte
        float last;
        std::memcpy(&last, bytes.data() + length - 4, sizeof last);
        EXPECT_EQ(last, float(length - 4));
    }
    UniaxialHdBuffer odd = Numbered(HdModel::CP4);
    odd.length = 4096;
    EXPECT_EQ(odd.Bytes().size(), sizeof odd);
    ASSERT_EQ(odd.ParameterWords().size(), 22U);
    EXPECT_TRUE(std::isnan(odd.ParameterWords().back()));
    for (std::int32_t tooShort : {-8, 0, 24}) {
        odd.length = tooShort;
        EXPECT_TRUE(odd.ParameterWords().empty());
        EXPECT_EQ(odd.Bytes().size(), static_cast<std::size_t>(std::max(tooShort, 0)));
    }
}

}  // namespace
}  // namespace kovra
