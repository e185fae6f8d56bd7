/*
 * Checks that a draft turns a template, a copied section, a name and HD names into a finished
 * section, or into the message that refuses it. The fixture gives each test a fresh model and
 * material table whose units differ, so every template length has to be converted on its way into
 * the section. Tests set the draft's fields, optionally choose a template, and then call Make,
 * directly or through the fixture's helper. Fault texts are compared word for word, so rewording a
 * message breaks these tests.
 */
#include "main/section/new_section_draft.h"

#include <gtest/gtest.h>

#include "formats/material_table_file.h"
#include "main/section/section_editor.h"
#include "shared/names/section_names.h"

namespace kovra::app {
namespace {

struct NewSection : ::testing::Test {
    NewSection() { model.header.SetUnits(kKilonewtonMetre); }

    Section Made(NewSectionDraft& draft) {
        // The fault is compared with EXPECT, since ASSERT cannot be used in a function that
        // returns a value. After a failure the test goes on with an empty section, so callers
        // check the number of areas or use at() before reading one.
        NewSectionDraft::Made made = draft.Make();
        EXPECT_EQ(made.fault, "");
        return made.section.value_or(Section{});
    }

    Model model;
    MT_table table = DefaultMaterialTable();  // in N and mm; its first record is a steel
};

// A length of the table's millimetres is stored as the float nearest to its metres, as the file reads it back: the
// cover of 60 is 0.06, not a float beside it.
TEST_F(NewSection, TemplateLengthsAreTheNearestFloatsOfTheirMetres) {
    NewSectionDraft draft(model, table, {});
    draft.name = "SA1";
    // The name is set once for all templates: Choose has to leave it alone, or Make would report a
    // fault from the second template on.
    const auto areas = [&](SectionTemplate entry) {
        draft.Choose(entry);
        return Made(draft).areas;
    };
    const BasicArea square = areas(SectionTemplate::RcSquare).at(0);
    // EXPECT_EQ is deliberate here: EXPECT_FLOAT_EQ tolerates 4 ULPs and would pass a neighbouring
    // float.
    EXPECT_EQ(square.dim2, 0.8f);
    EXPECT_EQ(square.Cover(), 0.06f);
    EXPECT_EQ(square.hoopSpacing, 0.15f);
    const std::vector<BasicArea> beam = areas(SectionTemplate::RcTBeam);
    ASSERT_EQ(beam.size(), 3u);
    EXPECT_EQ(beam[0].dim1, 0.5f);
    EXPECT_EQ(beam[0].dim3, 0.06f);
    EXPECT_EQ(beam[0].dim4, 0.06f);
    EXPECT_EQ(beam[1].dim2, 0.15f);
    EXPECT_EQ(beam[1].dim3, 0.2f);
    EXPECT_EQ(beam[1].dim4, 0.05f);
    EXPECT_EQ(beam[1].x0, -0.7f);
    EXPECT_EQ(beam[2].y0, 0.325f);
    const BasicArea shape = areas(SectionTemplate::HSteel).at(0);
    EXPECT_EQ(shape.dim3, 0.025f);
    EXPECT_EQ(shape.dim4, 0.01f);
    EXPECT_EQ(areas(SectionTemplate::SteelPipe).at(0).dim3, 0.016f);
}

TEST_F(NewSection, TemplatesInTheModelsUnitsWithMaterialsOfTheirKind) {
    NewSectionDraft draft(model, table, {});
    draft.name = "SA1";
    Section square = Made(draft);
    ASSERT_EQ(square.areas.size(), 1u);
    const BasicArea& area = square.areas[0];
    EXPECT_FLOAT_EQ(area.dim2, 0.8f);
    EXPECT_FLOAT_EQ(area.hoopSpacing, 0.15f);
    EXPECT_TRUE(table.materials[area.concreteId].IsConcrete());
    EXPECT_TRUE(table.materials[area.steelId].IsSteel());
    EXPECT_TRUE(table.materials[area.hoopSteelId].IsSteel());
    // The ids are indices into the table's arrays, so the bar must lie below the count of rebars
    // in use.
    EXPECT_LT(area.barId, table.head.rebarCount);
    RecomputeSection(square, {}, table, model.header.Units());
    // 0.8 m by 0.8 m gives 0.64 m², so this also covers the side that is not compared above.
    EXPECT_NEAR(square.concreteArea, 0.64, 1e-6);
    EXPECT_TRUE(square.options.Has(SectionOption::HasConcrete) && square.options.Has(SectionOption::HasRebar));

    draft.Choose(SectionTemplate::RcTBeam);
    EXPECT_TRUE(draft.axesExchanged);
    const Section beam = Made(draft);
    ASSERT_EQ(beam.areas.size(), 3u);
    EXPECT_EQ(beam.areaCount, 3);
    EXPECT_TRUE(beam.options.Has(SectionOption::AxesExchanged));
    EXPECT_FLOAT_EQ(beam.areas[1].x0, -0.7f);
    EXPECT_FLOAT_EQ(beam.areas[2].x0, 0.7f);
    EXPECT_FLOAT_EQ(beam.areas[2].y0, 0.325f);
    draft.Choose(SectionTemplate::RcInvertedLBeam);
    EXPECT_EQ(Made(draft).areas.size(), 2u);
    draft.Choose(SectionTemplate::RcCircle);
    // Choose sets the flag for the T beam and must clear it again here, not let it linger from an
    // earlier template.
    EXPECT_FALSE(draft.axesExchanged);

    // A table of one of each kind: the references stay within it.
    MT_table small{.head{.materialCount = 2, .steelCount = 1, .rebarCount = 1, .units = kNewtonMillimetre}};
    // With steelCount 1 of 2 materials, record 0 is the steel and record 1 the concrete.
    small.materials[0].name.Assign("S-1");
    small.materials[1].name.Assign("C-1");
    small.rebars[0].name.Assign("Cd10");
    // Covers the template values 0 to 9; the bound has to grow with the enumeration.
    for (int entry = 0; entry < 10; ++entry) {
        NewSectionDraft fitted(model, small, {});
        fitted.name = "SA1";
        fitted.Choose(static_cast<SectionTemplate>(entry));
        for (const BasicArea& a : Made(fitted).areas) {
            SCOPED_TRACE(entry);
            // Each area is tested in a section of its own, so a failure points to one area, and
            // the trace gives its template.
            EXPECT_TRUE(SectionsFitMaterialTable({{}, {Section{{}, {a}}}}, small));
        }
    }
    // Only the count shrinks: the concrete record is still in the array but no longer belongs to
    // the table.
    small.head.materialCount = 1;
    NewSectionDraft lacking(model, small, {});
    lacking.name = "SA1";
    EXPECT_EQ(lacking.Make().fault, "The material table holds no concrete for this section!");
}

TEST_F(NewSection, ACopiedHingeFactorStaysAFactor) {
    Section copied;
    copied.options = {SectionOption::PzIsRatio, SectionOption::EIGiven, SectionOption::AboutCentroid,
                      SectionOption::AxesExchanged};
    // The value and its PzIsRatio flag have to travel together, as 0.2 without the flag would no
    // longer be read as a factor.
    copied.pz = 0.2f;
    NewSectionDraft draft(model, table, copied);
    EXPECT_TRUE(draft.aboutCentroid);
    EXPECT_TRUE(draft.axesExchanged);
    draft.name = "SA1";
    const Section made = Made(draft);
    EXPECT_TRUE(made.options.Has(SectionOption::PzIsRatio));
    EXPECT_FALSE(made.options.Has(SectionOption::EIGiven));
    EXPECT_EQ(made.pz, 0.2f);
}

TEST_F(NewSection, NamesAndHds) {
    model.sectionData.sections.push_back({{.name{"SB1"}}, {}});
    NewSectionDraft draft(model, table, {});
    for (const char* refused : {"SE1", "SM1", "SL", "SP2", "SU3", "SS", "Sa1", "S", "X1", "SA 1", "SQUARE"}) {
        draft.name = refused;
        EXPECT_EQ(draft.NameFault(), "Invalid section name!") << refused;
    }
    draft.name = " ";
    EXPECT_EQ(draft.NameFault(), "A new section name is required!");
    draft.name = "SB1";
    EXPECT_EQ(draft.NameFault(), "The section name exists already!");
    // The leading blank is ignored, and this name stays in the draft to the end of the test, where
    // the made section is called "SA1" without it.
    draft.name = " SA1";
    EXPECT_EQ(draft.NameFault(), std::nullopt);
    EXPECT_FALSE(IsValidSectionName("SA12345678"));

    UniaxialHdBuffer hd = UniaxialHdBuffer::Of(HdModel::EL1);
    hd.name = {"U44"};
    const std::int32_t offset = model.hdTable.Append(hd);
    // Only the stored record is changed, through its offset; hd remains an EL1 and is used again
    // below. The draft, made before the append, still finds the record, so it reads the live model
    // and not a copy.
    model.hdTable.At(offset).hdModel = 44;
    // AF1 is a shear with axial force, which the preparation does not take for an axial deformation either.
    draft.hdNames = {"U44", "", "U44", "U9"};
    EXPECT_EQ(draft.HdFault(StiffnessComponent::Flexural), "Flexural stiffness: invalid HD!");
    EXPECT_EQ(draft.HdFault(StiffnessComponent::Shear), std::nullopt);
    EXPECT_EQ(draft.HdFault(StiffnessComponent::Axial), "Axial stiffness: invalid HD!");
    EXPECT_EQ(draft.HdFault(StiffnessComponent::Torsion), "Torsion stiffness: undefined HD!");
    // Three components are faulty, and Make reports the first in component order.
    EXPECT_EQ(draft.Make().fault, "Flexural stiffness: invalid HD!");
    // An EL1 would be dropped from the section by the preparation.
    hd.name = {"U14"};
    model.hdTable.Append(hd);
    draft.hdNames = {"", "U14", "", ""};
    EXPECT_EQ(draft.Make().fault, "Shear stiffness: EL1 not taken, without HD it is elastic!");
    UniaxialHdBuffer st3 = UniaxialHdBuffer::Of(HdModel::ST3);
    st3.name = {"U41"};
    const std::int32_t axial = model.hdTable.Append(st3);
    draft.hdNames = {"", "", "U41", ""};
    const Section made = Made(draft);
    // The section refers to its HD by the offset in the table that Append returned, not by name.
    EXPECT_EQ(made.hdAxial, axial);
    EXPECT_EQ(made.name.Text(), "SA1");
}

}  // namespace
}  // namespace kovra::app
