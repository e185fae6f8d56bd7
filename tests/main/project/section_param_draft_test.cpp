/*
 * Takes SectionParamDraft through its cycle: a draft is opened on a model and a section, its
 * fields are changed as a user would change them, and Commit writes the result into a
 * SectionRecord. The draft holds display units and the record model units, so a typed number and
 * its stored value can differ. Commit answers Written, Unchanged or a fault text, and a fault
 * leaves the record as it was. Some drafts open on a record that an earlier Commit changed, so the
 * order of steps within a test matters.
 */
#include "main/project/section_param_draft.h"

#include <gtest/gtest.h>

#include <cstring>

#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"

namespace kovra::app {
namespace {

using Kind = SectionParamDraft::Result::Kind;

// The header carries the units of stored values, the section data's head those the draft shows and
// reads.
Model InUnits(UnitPair model, UnitPair display) {
    Model m;
    m.header.SetUnits(model);
    m.sectionData.head.units = display;
    return m;
}

TEST(SectionParams, SpecifiedStiffnessesInDisplayUnits) {
    const Model same = InUnits(kKilonewtonMetre, kKilonewtonMetre);
    SectionRecord section{.EIx = 100, .EIy = 200};
    SectionParamDraft draft(same, section);
    // Only the first text is filled in, yet EIy becomes 5000 too, replacing its 200.
    draft.stiffness[0] = "5000";
    ASSERT_EQ(draft.Commit(section).kind, Kind::Written);
    EXPECT_EQ(section.EIx, 5000);
    EXPECT_EQ(section.EIy, 5000);
    EXPECT_TRUE(section.options.Has(SectionOption::EIGiven));
    SectionParamDraft cleared(same, section);
    EXPECT_EQ(cleared.stiffness[0], "5000.0");
    // Emptying the texts is how a user withdraws given stiffnesses, so Commit must drop EIGiven.
    cleared.stiffness = {};
    ASSERT_EQ(cleared.Commit(section).kind, Kind::Written);
    EXPECT_FALSE(section.options.Has(SectionOption::EIGiven));

    const Model millimetres = InUnits(kKilonewtonMetre, {kKilonewton, kMillimetre});
    SectionRecord fine{};
    SectionParamDraft typed(millimetres, fine);
    typed.stiffness[0] = "5000";
    ASSERT_EQ(typed.Commit(fine).kind, Kind::Written);
    // 5000 kN mm2 is 5000 x 1e-6 = 0.005 kN m2: the length factor enters squared.
    EXPECT_FLOAT_EQ(fine.EIx, 0.005f);

    EXPECT_TRUE(SectionParamDraft::IsStiffnessText("2.5e+10"));
    EXPECT_TRUE(SectionParamDraft::IsStiffnessText("12"));
    // In turn: empty, signed, two points, a three-digit exponent, a trailing letter, no mantissa,
    // and zero.
    for (const char* bad : {"", "-5", "1.2.3", "1e123", "5x", "e5", "0"}) {
        EXPECT_FALSE(SectionParamDraft::IsStiffnessText(bad)) << bad;
    }
}

TEST(SectionParams, FactorsRatiosAndHingeZones) {
    const Model same = InUnits(kKilonewtonMetre, kKilonewtonMetre);
    SectionRecord section{.EIx = 100, .EIy = 200, .ra = 0, .pz = 0.5f, .sr = 0.5f};
    const SectionRecord stored = section;
    // Untouched: nothing, though ra 0 shows as 1.
    SectionParamDraft untouched(same, section);
    EXPECT_EQ(untouched.ra, 1);
    EXPECT_EQ(untouched.Commit(section).kind, Kind::Unchanged);
    // Comparing all bytes shows that the displayed 1 is not written over the stored ra of 0.
    EXPECT_EQ(std::memcmp(&section, &stored, sizeof section), 0);

    SectionParamDraft halved(same, section);
    halved.kf = 0.5f;
    ASSERT_EQ(halved.Commit(section).kind, Kind::Written);
    EXPECT_EQ(section.kf, 0.5f);
    // The factor is worked into the stored stiffnesses: 100 x 0.5 = 50 and 200 x 0.5 = 100.
    EXPECT_EQ(section.EIx, 50);
    EXPECT_EQ(section.EIy, 100);
    SectionParamDraft back(same, section);
    back.kf = 1;
    ASSERT_EQ(back.Commit(section).kind, Kind::Written);
    // A factor of 1 is stored as 0, and the old factor is taken out again: 50 / 0.5 = 100.
    EXPECT_EQ(section.kf, 0);
    EXPECT_EQ(section.EIx, 100);

    struct Case {
        float typed, kept;
    };
    // A given sr is held within 0.35 to 0.95.
    for (const Case c : {Case{0.2f, 0.35f}, Case{1.2f, 0.95f}, Case{0.6f, 0.6f}}) {
        SectionRecord s = stored;
        SectionParamDraft d(same, s);
        d.srGiven = true;
        d.sr = c.typed;
        ASSERT_EQ(d.Commit(s).kind, Kind::Written);
        EXPECT_EQ(s.sr, c.kept);
        EXPECT_TRUE(s.options.Has(SectionOption::SrGiven));
    }
    // A relative pz is held within 0.01 to 0.3, but 0 stays 0 instead of rising to 0.01. The typed
    // 0.5 equals the stored number and still counts as a change, because pzRelative is newly set.
    for (const Case c : {Case{0.005f, 0.01f}, Case{0.5f, 0.3f}, Case{0, 0}}) {
        SectionRecord s = stored;
        SectionParamDraft d(same, s);
        d.pzRelative = true;
        d.pz = c.typed;
        ASSERT_EQ(d.Commit(s).kind, Kind::Written);
        EXPECT_EQ(s.pz, c.kept);
    }
}

TEST(SectionParams, SampleSectionsKeepTheirUnitsAndOptions) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    Model& model = app->store.model;
    // SC1's hinge zone is 350 mm in a model in metres.
    const Section& column = *FindSection(model.sectionData, "SC1");
    SectionParamDraft pz(model, column);
    EXPECT_FLOAT_EQ(pz.pz, 350);
    SectionRecord edited = column;
    // The trip from 0.35 m to 350 mm and back must not count as an edit.
    EXPECT_EQ(pz.Commit(edited).kind, Kind::Unchanged);
    pz.pz = 400;
    ASSERT_EQ(pz.Commit(edited).kind, Kind::Written);
    EXPECT_FLOAT_EQ(edited.pz, 0.4f);

    // SG1 stands turned in its beams (">c"); unchecking clears it.
    const Section& beam = *FindSection(model.sectionData, "SG1");
    ASSERT_TRUE(beam.options.Has(SectionOption::AxesExchanged));
    SectionParamDraft turned(model, beam);
    turned.axesExchanged = false;
    // Commits go into copies, so the model's own SG1 keeps its options for the refused draft
    // below.
    SectionRecord upright = beam;
    ASSERT_EQ(turned.Commit(upright).kind, Kind::Written);
    EXPECT_FALSE(upright.options.Has(SectionOption::AxesExchanged));

    // An HD that cannot serve refuses the whole OK: nothing is written.
    UniaxialHdBuffer hd = UniaxialHdBuffer::Of(HdModel::EL1);
    hd.name = {"U44"};
    const std::int32_t offset = model.hdTable.Append(hd);
    model.hdTable.At(offset).hdModel = 44;
    SectionParamDraft refused(model, beam);
    // A valid edit beside the bad HD: had Commit written before checking, the stiffnesses would be
    // halved.
    refused.kf = 0.5f;
    refused.hdNames[0] = "U44";
    SectionRecord untouched = beam;
    EXPECT_EQ(refused.Commit(untouched).fault, "Flexural stiffness: invalid HD!");
    // The cast picks the SectionRecord part of the Section, so both sides cover the same bytes.
    EXPECT_EQ(std::memcmp(&untouched, static_cast<const SectionRecord*>(&beam), sizeof untouched), 0);
    refused.hdNames[0] = "";
    refused.hdNames[1] = "U44";
    // With the name moved from slot 0 to slot 1, the shear check accepts the HD that flexure
    // refused.
    EXPECT_EQ(refused.HdFault(StiffnessComponent::Shear), std::nullopt);
}

}  // namespace
}  // namespace kovra::app
