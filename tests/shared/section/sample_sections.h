/*
 * Builds the inputs that section tests share: one constant material table, helpers that describe
 * an area, and helpers that run the analysis. Area makes a plain area; Concrete and Rolled start
 * from it, while WithBars, Hooped and Placed take an area by value and return a changed copy, so
 * calls can be nested. Analyzed wraps the areas in a Section and passes it to Analyze, which
 * computes the results against the same Table. The id constants are positions in that table, so
 * the two must change together.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "shared/section/confinement.h"
#include "shared/section/material_lookup.h"
#include "shared/section/section_analysis.h"

// A small material table in N and mm, and short ways to describe sections.
namespace kovra::test {

constexpr std::uint16_t kSteel = 0, kWebSteel = 1, kConcrete = 2;
// The numbers in the names are bar areas in mm², not diameters, and the ids follow the order of
// the rebars in Table rather than their size.
constexpr std::uint16_t kBar100 = 0, kBar500 = 1, kBar200 = 2;
constexpr std::uint16_t kRolledH = 0, kRolledChannel = 1, kRolledAngle = 2;
constexpr double kEs = 200000, kGs = 80000, kEw = 100000, kGw = 40000, kEc = 25000, kGc = 10000;

inline MaterialRecord SampleSteel(HdModel model = HdModel::SR4) {
    MaterialRecord steel{.name{"S400"}, .model = model, .youngModulus = kEs, .shearModulus = kGs};
    steel.steel = {{400, 1.5f, 30, 0.01f}, 230, {-300, 1.4f, 40, 0.02f}, 10, 5, 0.25f, 8, 2};
    return steel;
}

inline MaterialRecord SampleConcrete(HdModel model = HdModel::CS4) {
    MaterialRecord concrete{.name{"C30"}, .model = model, .youngModulus = kEc, .shearModulus = kGc};
    concrete.concrete = {30, 0.002f, 0.5f, {0.2f, 4}, -2.5f, 5, 0.4f, 0.5f, {0.5f, 3}, 1, 0.3f, 0};
    return concrete;
}

inline const MT_table& Table() {
    static const MT_table table = [] {
        MT_table t{.head{.materialCount = 3, .rebarCount = 3, .steelShapeCount = 3}};
        t.materials = {SampleSteel(), SampleSteel(), SampleConcrete()};
        t.materials[kWebSteel].name.Assign("S-web");
        // Half the moduli of kSteel, so that a web analysed with the wrong material shows up in
        // the stiffness.
        t.materials[kWebSteel].youngModulus = kEw;
        t.materials[kWebSteel].shearModulus = kGw;
        t.rebars = {{{{"Cd11"}, 11, 100}, {{"Cd25"}, 25, 500}, {{"Cd16"}, 16, 200}}};
        t.steelShapes = {{{{"CHP200-200"}, 204, 200, 12, 12, 16, 0.56f, 7228, 5.03e7f, 1.70e7f},
                          {{"CC200"}, 80, 200, 10, 10, 0, 0.27f, 3400, 1.9313e7f, 1.9036e6f, 16.471f},
                          {{"CL100"}, 100, 100, 10, 23.684f, 0, 0.15f, 1900, 1.8e6f, 1.8e6f, 23.684f}}};
        return t;
    }();
    return table;
}

inline BasicArea Area(AreaShape shape, float dim1, float dim2, float dim3 = 0, float dim4 = 0,
                      Flags<AreaFlag> flags = {}) {
    BasicArea area{.areaFlags = flags, .concreteId = kConcrete, .dim1 = dim1, .dim2 = dim2, .dim3 = dim3, .dim4 = dim4};
    area.SetShape(shape);
    return area;
}

inline BasicArea Concrete(AreaShape shape, float dim1, float dim2, Flags<AreaFlag> flags = {}) {
    return Area(shape, dim1, dim2, 0, 0, flags | AreaFlag::Concrete);
}

inline BasicArea Rolled(std::uint16_t shapeIndex) {
    BasicArea area = Area(AreaShape::RolledSteel, 0, 0);
    area.secondId = shapeIndex;
    SetSteelShapeArea(Table(), shapeIndex, area);
    return area;
}

/// With a cover of 50, bars of 500 mm², and second bars of 200 mm².
inline BasicArea WithBars(BasicArea area, std::array<std::uint16_t, 4> counts, float spacing = 0) {
    // Overwrites secondId, dim3 and dim4, so it suits areas that do not already use them. Counts
    // left out of the list are zero.
    area.areaFlags.Set(AreaFlag::Bars);
    area.barId = kBar500;
    area.secondId = kBar200;
    area.barCount1 = counts[0];
    area.barCount2 = counts[1];
    area.barCount3 = counts[2];
    area.barCount4 = counts[3];
    area.dim3 = spacing;
    area.dim4 = 50;
    return area;
}

/// Confined by hoops of 100 mm² at 100 mm, so that their volume is their length.
inline BasicArea Hooped(BasicArea area) {
    area.areaFlags.Set({AreaFlag::Hoops, AreaFlag::Confined});
    area.hoopBarId = kBar100;
    area.hoopSpacing = 100;
    // The same cover as in WithBars, so the two can be applied in either order.
    area.dim4 = 50;
    return area;
}

inline BasicArea Placed(BasicArea area, float x0, float y0, float angle = 0) {
    area.x0 = x0;
    area.y0 = y0;
    area.angle = angle;
    return area;
}

inline void Analyze(Section& section) {
    AnalyzeSection(section, Table(), kNewtonMillimetre);
    ComputeConfinement({}, Table(), section);
}

inline Section Analyzed(std::vector<BasicArea> areas, Flags<SectionOption> options = SectionOption::AboutCentroid) {
    Section section{{.options = options}, std::move(areas)};
    // The flags must be set before the analysis runs. They are added to the caller's options and
    // never cleared.
    for (const BasicArea& area : section.areas) {
        if (area.Has(AreaFlag::Concrete)) section.options.Set(SectionOption::HasConcrete);
        if (area.IsHollow()) section.options.Set(SectionOption::HasHollow);
    }
    Analyze(section);
    return section;
}

// The tolerance is relative, plus 1e-9 so that an expected 0 has one too: at a share of 1e-5, an
// expected 300000 allows 3.
#define EXPECT_WITHIN(actual, expected, share) EXPECT_NEAR(actual, expected, (share)*std::abs(expected) + 1e-9)
#define EXPECT_CLOSE(actual, expected) EXPECT_WITHIN(actual, expected, 1e-5)

}  // namespace kovra::test
