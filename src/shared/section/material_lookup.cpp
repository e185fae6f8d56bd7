/*
 * Searches the material table by name and by kind, edits its three record lists, and keeps the
 * sections' stored indices in step with those edits. Sections refer to records by position, so
 * inserting or removing one shifts the meaning of later indices; the edit functions touch the
 * table alone, and the matching renumber function must follow with the same index. The public
 * functions are thin wrappers that pick a list for the shared templates and scans above them.
 * Rolled steel shapes are also turned into the dimensions and fillet area of a basic area here.
 */
#include "shared/section/material_lookup.h"

#include <algorithm>

namespace kovra {
namespace {

// An absolute limit in the table's own area units. Differences below it, negative ones included,
// are stored as no fillet at all.
constexpr double kLeastFilletArea = 1e-9;

// Takes the first match, so of two records with the same name the later one is not found.
template <typename Record>
std::optional<int> FindByName(std::span<const Record> records, std::string_view name) {
    const auto found = std::ranges::find_if(records, [&](const Record& record) { return record.name == name; });
    if (found == records.end()) return std::nullopt;
    return static_cast<int>(found - records.begin());
}

/// What the shape's area holds beyond its flat plates, per fillet.
std::optional<double> FilletAreaOf(const SteelShapeRecord& shape) {
    // Worked in double because the fillets are a small difference of large areas. With B=100,
    // H=200, tf=8, tw=5.5 and an area of 2667, the plates take 1600 + 1012 = 2612, which leaves
    // 55, or 13.75 for each of an H's four fillets.
    const double area = shape.area;
    const double tf = shape.tf;
    const double flangesAndWeb = 2 * tf * shape.B + (shape.H - 2 * tf) * shape.tw;
    // The corner belongs to both legs, so tf is taken off once: legs of 100 and 100 with tf=10
    // give 190 * 10 = 1900.
    const double twoLegs = (double{shape.B} + shape.H - tf) * tf;
    switch (shape.Kind()) {
        case SteelShapeKind::Channel: return (area - flangesAndWeb) / 2;
        case SteelShapeKind::H:
        case SteelShapeKind::I: return (area - flangesAndWeb) / 4;
        case SteelShapeKind::Angle: return area - twoLegs;
        case SteelShapeKind::DoubleAngle: return (area / 2 - twoLegs) / 2;
        case SteelShapeKind::QuadAngle: return area / 4 - twoLegs;
    }
    return std::nullopt;
}

// TableReferences yields pointers to members of the area, chosen for the given list. Renumber
// walks the same fields, so the two agree on what a reference is.
bool IsReferredTo(const SectionDataBlock& block, MaterialList list, int index) {
    for (const Section& section : block.sections) {
        for (const BasicArea& area : section.areas) {
            for (const auto field : TableReferences(area, list)) {
                if (area.*field == index) return true;
            }
        }
    }
    return false;
}

bool Renumber(SectionDataBlock& block, MaterialList list, int index, TableEdit edit) {
    bool changed = false;
    for (Section& section : block.sections) {
        for (BasicArea& area : section.areas) {
            for (const auto field : TableReferences(area, list)) {
                // After an insertion at 3, references 3 and 4 become 4 and 5; after a deletion at
                // 3 they become 2 and 3. A reference of 0 stays 0 on deletion, since -1 would wrap
                // round in the unsigned field.
                const int moved = area.*field + (edit == TableEdit::Inserted ? 1 : -1);
                if (area.*field < index || moved < 0) continue;
                area.*field = static_cast<std::uint16_t>(moved);
                changed = true;
            }
        }
    }
    return changed;
}

template <typename Record, std::size_t Size>
void InsertRecord(std::array<Record, Size>& records, std::int32_t& count, int index, const Record& record) {
    // The range reaches one slot past the last record, so count must be below Size. With two
    // records and index 1, record 1 moves to slot 2; with index equal to count nothing moves and
    // the new record is simply appended.
    std::shift_right(records.begin() + index, records.begin() + count + 1, 1);
    records[index] = record;
    ++count;
}

template <typename Record, std::size_t Size>
void RemoveRecord(std::array<Record, Size>& records, std::int32_t& count, int index) {
    std::shift_left(records.begin() + index, records.begin() + count, 1);
    // After the shift the old last slot still holds a leftover record, so it is reset to an empty
    // one as the count drops.
    records[--count] = Record{};
}

}  // namespace

void InsertMaterialRecord(MT_table& table, int index, const MaterialRecord& record) {
    InsertRecord(table.materials, table.head.materialCount, index, record);
    if (record.IsSteel()) ++table.head.steelCount;
}

void RemoveMaterialRecord(MT_table& table, int index) {
    // The kind has to be read before RemoveRecord, which overwrites this slot with the next
    // record.
    if (table.materials[index].IsSteel()) --table.head.steelCount;
    RemoveRecord(table.materials, table.head.materialCount, index);
}

void InsertRebarRecord(MT_table& table, int index, const RebarRecord& record) {
    InsertRecord(table.rebars, table.head.rebarCount, index, record);
}

void RemoveRebarRecord(MT_table& table, int index) {
    RemoveRecord(table.rebars, table.head.rebarCount, index);
}

void InsertSteelShapeRecord(MT_table& table, int index, const SteelShapeRecord& record) {
    InsertRecord(table.steelShapes, table.head.steelShapeCount, index, record);
}

void RemoveSteelShapeRecord(MT_table& table, int index) {
    RemoveRecord(table.steelShapes, table.head.steelShapeCount, index);
}

int CountMaterials(const MT_table& table, int count, char kindLetter) {
    // The clamp keeps the span inside the array for a negative or too large count.
    const auto first = std::span(table.materials).first(std::clamp(count, 0, kMaxMaterials));
    return static_cast<int>(std::ranges::count(first, kindLetter, &MaterialRecord::KindLetter));
}

int MaterialIndex(const MT_table& table, int n, char kindLetter) {
    for (int index = 0; index < table.head.materialCount; ++index) {
        // n goes down only on a record of the right kind, because the letter is tested first. For
        // kinds S, C, S and n=1, index 0 lowers n to 0, index 1 is passed over and index 2 is
        // returned.
        if (table.materials[index].KindLetter() == kindLetter && n-- == 0) return index;
    }
    return table.head.materialCount;
}

std::optional<int> FindMaterial(const MT_table& table, std::string_view name, char kindLetter) {
    // The kind is judged by the first character of the name, so an empty name or one of another
    // kind finds nothing without a search.
    if (!name.starts_with(kindLetter)) return std::nullopt;
    return FindByName(table.Materials(), name);
}

std::optional<int> FindRebar(const MT_table& table, std::string_view name) {
    return FindByName(table.Rebars(), name);
}

std::optional<int> FindSteelShape(const MT_table& table, std::string_view name) {
    return FindByName(table.SteelShapes(), name);
}

void SetSteelShapeArea(const MT_table& table, int shapeIndex, BasicArea& area) {
    // With no shapes in the table the area keeps the values it had.
    if (table.head.steelShapeCount == 0) return;
    const SteelShapeRecord& shape = table.steelShapes.at(shapeIndex);
    area.dim1 = shape.B;
    area.dim2 = shape.H;
    area.dim3 = shape.tf;
    area.dim4 = shape.tw;
    area.SetRolledArea(shape.area);
    // For a kind without a fillet rule the earlier fillet area is left as it was.
    if (const auto fillet = FilletAreaOf(shape)) {
        area.SetFilletArea(*fillet < kLeastFilletArea ? 0 : static_cast<float>(*fillet));
    }
}

bool MaterialInUse(const SectionDataBlock& block, int index) {
    return IsReferredTo(block, MaterialList::Materials, index);
}

bool RebarInUse(const SectionDataBlock& block, int index) {
    return IsReferredTo(block, MaterialList::Rebars, index);
}

bool SteelShapeInUse(const SectionDataBlock& block, int index) {
    return IsReferredTo(block, MaterialList::SteelShapes, index);
}

bool RenumberMaterialRefs(SectionDataBlock& block, int index, TableEdit edit) {
    return Renumber(block, MaterialList::Materials, index, edit);
}

bool RenumberRebarRefs(SectionDataBlock& block, int index, TableEdit edit) {
    return Renumber(block, MaterialList::Rebars, index, edit);
}

bool RenumberSteelShapeRefs(SectionDataBlock& block, int index, TableEdit edit) {
    return Renumber(block, MaterialList::SteelShapes, index, edit);
}

}  // namespace kovra
