#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "formats/model.h"

// The parameters of an HD record are named here by their byte offsets in the record, as the columns of these
// sections are laid out: fN is the float at byte N.

namespace kovra::app::hd_text {

/// One record's bytes.
class RecordView {
public:
    RecordView(const HdTable& table, std::int32_t offset) : bytes_(Bytes(table, offset)), head_(table.At(offset)) {}

    const HdRecord& Head() const { return head_; }
    /// The float at a byte of the record; 0 past its end.
    float F(std::size_t byte) const { return At(bytes_, byte); }
    /// The float at a byte of a part of the record that starts at `start`.
    float F(std::size_t start, std::size_t byte) const { return At(bytes_, start + byte); }
    /// The flags of the HD head that a part of the record starting at `start` carries.
    Flags<HdRecordFlag> HeadFlags(std::size_t start) const {
        const std::size_t byte = start + offsetof(HdRecord, hdFlags);
        return Flags<HdRecordFlag>::FromWord(byte < bytes_.size() ? static_cast<std::uint8_t>(bytes_[byte]) : 0);
    }
    std::uint16_t Word16(std::size_t start) const {
        return HoldsRecords<std::uint16_t>(bytes_, static_cast<std::int64_t>(start))
                   ? RecordAt<std::uint16_t>(bytes_, static_cast<std::int64_t>(start))
                   : 0;
    }
    std::int32_t Word32(std::size_t start) const {
        return HoldsRecords<std::int32_t>(bytes_, static_cast<std::int64_t>(start))
                   ? RecordAt<std::int32_t>(bytes_, static_cast<std::int64_t>(start))
                   : 0;
    }
    bool Option(Flags<HdRecordFlag> bits) const { return head_.hdFlags.HasAny(bits); }

private:
    static std::span<const std::byte> Bytes(const HdTable& table, std::int32_t offset) {
        const std::span<const std::byte> all(table.Data());
        const std::int32_t length = table.At(offset).length;
        if (offset < 0 || length < 0 || offset + static_cast<std::int64_t>(length) > std::ssize(all)) return {};
        return all.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }
    static float At(std::span<const std::byte> bytes, std::size_t byte) {
        return HoldsRecords<float>(bytes, static_cast<std::int64_t>(byte))
                   ? RecordAt<float>(bytes, static_cast<std::int64_t>(byte))
                   : 0.0F;
    }

    std::span<const std::byte> bytes_;
    const HdRecord& head_;
};

inline std::string ModelText(int code) {
    return code >= 0 && code < static_cast<int>(kHdModelCount) ? std::string(HdModelCatalogue[code].code)
                                                               : std::string();
}

inline std::string UnitLine(const Model& model) {
    const UnitPair units = model.header.Units();
    return fmt::format("\nUnit,{};{}", units.ForceName(), units.LengthName());
}

/// The records that the output lists, by their offsets, in table order.
using Marks = std::set<std::int32_t>;

inline bool IsRecord(const Model& model, std::int32_t offset) {
    const auto offsets = model.hdTable.Offsets();
    return std::ranges::binary_search(offsets, offset);
}

inline void Mark(const Model& model, Marks& marks, std::int32_t offset) {
    if (offset != kNoHd && IsRecord(model, offset)) marks.insert(offset);
}

/// The U-type section of the marked records; empty when none is U-type.
std::string UTypeSection(const Model& model, const Marks& marks);
/// The MSS-element sections of the marked records.
std::string MssSections(const Model& model, const Marks& marks);
/// The MS-element section of the multi-spring records among `sources`.
std::string MsSection(const Model& model, const std::vector<std::int32_t>& sources);

}  // namespace kovra::app::hd_text
