/*
 * Converts the section block between its stored bytes and a vector of sections, and finds sections
 * by byte offset. Decoding checks sizes before it reads, then shapes, counts and table indices,
 * and gives up on the whole block at the first failure. Offsets are computed from the current
 * areas and not stored, so they hold only until a section or area is added or removed.
 */
#include "formats/section_data.h"

#include <algorithm>
#include <bit>

#include "formats/material_table.h"

namespace kovra {
namespace {

/// Of a known shape, and no bar layout of more bars than a section may hold, which would take the memory of
/// billions of points to lay out.
bool IsSoundArea(const BasicArea& area) {
    // Shapes are single bits: 0 or a combination of two is refused.
    return std::has_single_bit(static_cast<std::uint32_t>(area.Shape())) &&
           (area.IsConcreteShape() || area.IsSteelShape() || area.IsBarLayout()) &&
           area.LayoutBarCount() <= kMaxBarsPerArea;
}

bool ReferencesLieBelow(const SectionDataBlock& block, MaterialList list, int count) {
    for (const Section& section : block.sections) {
        for (const BasicArea& area : section.areas) {
            for (const auto field : TableReferences(area, list)) {
                // Indices count from 0: with 3 materials, 2 passes and 3 fails.
                if (area.*field >= count) return false;
            }
        }
    }
    return true;
}

bool ReferencesLieBelow(const SectionDataBlock& block, int materials, int rebars, int steelShapes) {
    return ReferencesLieBelow(block, MaterialList::Materials, materials) &&
           ReferencesLieBelow(block, MaterialList::Rebars, rebars) &&
           ReferencesLieBelow(block, MaterialList::SteelShapes, steelShapes);
}

std::optional<Section> DecodeSection(std::span<const std::byte> bytes, std::size_t offset) {
    if (!HoldsRecords<SectionRecord>(bytes, offset)) return std::nullopt;
    Section section{RecordAt<SectionRecord>(bytes, offset)};
    offset += sizeof(SectionRecord);
    // The count comes from the file, so the areas are read only after they are known to fit in the
    // remaining bytes.
    if (!HoldsRecords<BasicArea>(bytes, offset, section.areaCount)) return std::nullopt;
    const auto areas = RecordsAt<BasicArea>(bytes, offset, section.areaCount);
    if (!std::ranges::all_of(areas, IsSoundArea)) return std::nullopt;
    section.areas.assign(areas.begin(), areas.end());
    return section;
}

}  // namespace

std::int32_t SectionDataBlock::Length() const {
    return sections.empty() ? 0 : OffsetOf(sections.size());
}

std::int32_t SectionDataBlock::OffsetOf(std::size_t index) const {
    // Without areas a section takes 136 bytes, so three such sections begin at 60, 196 and 332. An
    // index beyond the number of sections throws.
    std::int32_t offset = kFirstSectionOffset;
    for (std::size_t i = 0; i < index; ++i) offset += sections.at(i).Length();
    return offset;
}

std::optional<std::size_t> SectionDataBlock::IndexAt(std::int32_t offset) const {
    std::int32_t start = kFirstSectionOffset;
    // Starts only grow, so the search ends once it has passed the offset. Offset 0, which means no
    // section, never matches, nor does one inside a section.
    for (std::size_t i = 0; i < sections.size() && start <= offset; ++i) {
        if (start == offset) return i;
        start += sections[i].Length();
    }
    return std::nullopt;
}

Bytes EncodeSectionData(const SectionDataBlock& block) {
    Bytes bytes;
    if (block.sections.empty()) return bytes;
    SectionDataHead head = block.head;
    // Both stored counts are taken from the vectors, on copies, because those in memory may be out
    // of date after editing.
    head.sectionCount = static_cast<std::int32_t>(block.sections.size());
    AppendRecord(bytes, head);
    for (const Section& section : block.sections) {
        // Copies only the fixed record out of the section; the areas follow it one by one.
        SectionRecord record = section;
        record.areaCount = static_cast<std::uint16_t>(section.areas.size());
        AppendRecord(bytes, record);
        for (const BasicArea& area : section.areas) AppendRecord(bytes, area);
    }
    return bytes;
}

std::optional<SectionDataBlock> DecodeSectionData(std::span<const std::byte> bytes) {
    if (bytes.empty()) return SectionDataBlock{};
    if (!HoldsRecords<SectionDataHead>(bytes, 0)) return std::nullopt;
    SectionDataBlock block{RecordAt<SectionDataHead>(bytes, 0)};
    if (!block.head.units.IsValid()) return std::nullopt;

    for (std::size_t offset = kFirstSectionOffset; offset < bytes.size();) {
        auto section = DecodeSection(bytes, offset);
        if (!section) return std::nullopt;
        // Must come before the move, which empties the areas that Length counts. Each section adds
        // at least 136 bytes, so the loop ends.
        offset += section->Length();
        block.sections.push_back(std::move(*section));
    }
    if (std::ssize(block.sections) != block.head.sectionCount) return std::nullopt;
    // The model's own table is not at hand here, so only the general limits apply;
    // SectionsFitMaterialTable makes the narrower check.
    if (!ReferencesLieBelow(block, kMaxMaterials, kMaxRebars, kMaxSteelShapes)) return std::nullopt;
    return block;
}

bool SectionsFitMaterialTable(const SectionDataBlock& block, const MT_table& table) {
    return ReferencesLieBelow(block, table.head.materialCount, table.head.rebarCount, table.head.steelShapeCount);
}

}  // namespace kovra
