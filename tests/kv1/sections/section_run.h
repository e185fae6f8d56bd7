/*
 * Prepares a model for the section tests by joining material, section and HD text into one source
 * and reading the first two parts, so that a test starts from finished sections and a filled
 * table.
 */
#pragma once

#include "kv1/sections/hd_run.h"
#include "kv1/sections/section_stages.h"
#include "shared/section/section_lookup.h"

namespace kovra::kv1::test {

// Areas in the tests can name only these materials and bars. Others, such as SM9 or CD9, serve as
// unknown names.
inline const std::string kMaterials = R"(//material property, unit(N mm)
C24 CS3 24000 10000 C(24 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2)
SM345 SS3 200000 T(345 0 1 0.01) P(0 0.2 0.5)
S45C-2 SS3 200000 T(295 0 1 0.01) P(0 0.2 0.5)
CD10 71
CD25 507
)";

/// A model in kN and m that has read `kMaterials`, with one rolled shape, and sections given in N and mm.
struct SectionRun : HdRun {
    // The HD lines become part of the source but are not read here.
    explicit SectionRun(const std::string& lines, const std::string& hdLines = "")
        : HdRun(kMaterials + "//member section, unit(N mm)\n" + lines + "\n//HD\n" + hdLines) {
        table.head.steelShapeCount = 1;
        table.steelShapes[0] = {.name = {"JH400"},
                                .B = 0.2f,
                                .H = 0.4f,
                                .tf = 0.013f,
                                .tw = 0.008f,
                                .area = 0.0084f,
                                .Ix = 2.37e-4f,
                                .Iy = 1.74e-5f};
        // The shape and the materials must be in the table before the sections are read, because
        // the areas refer to them by name.
        ReadMaterialData(context, table);
        ReadSectionData(context, table, names);
    }

    const Section& Get(std::string_view name) const { return model.sectionData.At(Offset(name)); }
    std::int32_t Offset(std::string_view name) const { return SectionOffsetByName(model.sectionData, name); }

    MT_table table;
};

}  // namespace kovra::kv1::test
