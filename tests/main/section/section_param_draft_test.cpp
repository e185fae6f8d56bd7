#include "main/section/section_param_draft.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "main_support/test_app.h"
#include "shared/section/section_lookup.h"
#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

using Kind = SectionParamDraft::Result::Kind;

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
    draft.stiffness[0] = "5000";
    ASSERT_EQ(draft.Commit(section).kind, Kind::Written);
    EXPECT_EQ(section.EIx, 5000);
    EXPECT_EQ(section.EIy, 5000);
    EXPECT_TRUE(section.options.Has(SectionOption::EIGiven));
    SectionParamDraft cleared(same, section);
    EXPECT_EQ(cleared.stiffness[0], "5000.0");
    cleared.stiffness = {};
    ASSERT_EQ(cleared.Commit(section).kind, Kind::Written);
    EXPECT_FALSE(section.options.Has(SectionOption::EIGiven));

    const Model millimetres = InUnits(kKilonewtonMetre, {kKilonewton, kMillimetre});
    SectionRecord fine{};
    SectionParamDraft typed(millimetres, fine);
    typed.stiffness[0] = "5000";
    ASSERT_EQ(typed.Commit(fine).kind, Kind::Written);
    EXPECT_FLOAT_EQ(fine.EIx, 0.005f);

    EXPECT_TRUE(SectionParamDraft::IsStiffnessText("2.5e+10"));
    EXPECT_TRUE(SectionParamDraft::IsStiffnessText("12"));
    for (const char* bad : {"", "-5", "1.2.3", "1e123", "5x", "e5", "0"}) {
        EXPECT_FALSE(SectionParamDraft::IsStiffnessText(bad)) << bad;
    }
}

// A stiffness typed so that it does not read as one, a slip or a sign, keeps the dialog open with the message that
// the field shows: OK would otherwise take the section's own stiffness in place of the one specified. 0 and an
// empty field give the stiffness up, as the dialog says.
TEST(SectionParams, AStiffnessThatDoesNotReadIsRefusedNotGivenUp) {
    const Model same = InUnits(kKilonewtonMetre, kKilonewtonMetre);
    constexpr Flags<SectionOption> kGiven{SectionOption::EIGiven, SectionOption::GAGiven, SectionOption::EAGiven,
                                          SectionOption::GJGiven};
    const SectionRecord given{.options = kGiven, .EA = 50, .EIx = 100, .EIy = 200, .GAx = 30, .GAy = 40, .GJ = 60};
    for (std::size_t field = 0; field < 6; ++field) {
        for (const char* typed : {"2500O", "-25000", "1e123", "2,5"}) {
            SCOPED_TRACE(testing::Message() << "field " << field << ": " << typed);
            SectionRecord section = given;
            SectionParamDraft draft(same, section);
            draft.stiffness[field] = typed;
            const SectionParamDraft::Result result = draft.Commit(section);
            EXPECT_EQ(result.kind, Kind::Refused);
            EXPECT_EQ(result.fault, "Invalid stiffness value");
            EXPECT_EQ(section.options, given.options);
        }
        for (const char* cleared : {"", " ", "0"}) {
            SectionRecord section = given;
            SectionParamDraft draft(same, section);
            draft.stiffness[field] = cleared;
            if (field < 4) draft.stiffness[field ^ 1] = cleared;  // the pair's other field would keep it given
            ASSERT_EQ(draft.Commit(section).kind, Kind::Written) << field << ": '" << cleared << "'";
            EXPECT_NE(section.options & kGiven, kGiven) << field << ": '" << cleared << "'";
        }
    }
}

// A perforated wall's reduction factor of 0 is refused: stored, it would mean 1.
TEST(SectionParams, AWallReductionFactorOfZeroIsRefused) {
    const Model same = InUnits(kKilonewtonMetre, kKilonewtonMetre);
    const SectionRecord given{.rw = 0.5f, .ra = 0};
    for (float SectionParamDraft::*factor : {&SectionParamDraft::rw, &SectionParamDraft::ra}) {
        SectionRecord section = given;
        SectionParamDraft draft(same, section);
        draft.*factor = 0;
        const SectionParamDraft::Result result = draft.Commit(section);
        EXPECT_EQ(result.kind, Kind::Refused);
        EXPECT_EQ(result.fault, "Perforated wall reduction factor must be above 0!");
        EXPECT_EQ(section.rw, given.rw);
        EXPECT_EQ(section.ra, given.ra);
        draft.*factor = 0.25f;
        ASSERT_EQ(draft.Commit(section).kind, Kind::Written);
        EXPECT_EQ(section.*(factor == &SectionParamDraft::rw ? &SectionRecord::rw : &SectionRecord::ra), 0.25f);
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
    EXPECT_EQ(std::memcmp(&section, &stored, sizeof section), 0);

    SectionParamDraft halved(same, section);
    halved.kf = 0.5f;
    ASSERT_EQ(halved.Commit(section).kind, Kind::Written);
    EXPECT_EQ(section.kf, 0.5f);
    EXPECT_EQ(section.EIx, 50);
    EXPECT_EQ(section.EIy, 100);
    SectionParamDraft back(same, section);
    back.kf = 1;
    ASSERT_EQ(back.Commit(section).kind, Kind::Written);
    EXPECT_EQ(section.kf, 0);
    EXPECT_EQ(section.EIx, 100);

    // A reduction factor is one that the source file is read with, 0 standing for 1; a specified stiffness needs
    // none.
    for (const float factor : {0.05f, 5.5f, -1.0f}) {
        SectionRecord s = stored;
        SectionParamDraft d(same, s);
        d.ks = factor;
        const auto result = d.Commit(s);
        EXPECT_EQ(result.kind, Kind::Refused) << factor;
        EXPECT_EQ(result.fault, "Stiffness reduction factor must be 0.1 to 5!") << factor;
        EXPECT_EQ(std::memcmp(&s, &stored, sizeof s), 0) << factor;
        d.stiffness[2] = "300";
        EXPECT_EQ(d.Commit(s).kind, Kind::Written) << factor;
    }
    for (const float factor : {0.0f, 0.1f, 5.0f}) {
        SectionRecord s = stored;
        SectionParamDraft d(same, s);
        d.ka = factor;
        EXPECT_NE(d.Commit(s).kind, Kind::Refused) << factor;
    }

    struct Case {
        float typed, kept;
    };
    for (const Case c : {Case{0.2f, 0.35f}, Case{1.2f, 0.95f}, Case{0.6f, 0.6f}}) {
        SectionRecord s = stored;
        SectionParamDraft d(same, s);
        d.srGiven = true;
        d.sr = c.typed;
        ASSERT_EQ(d.Commit(s).kind, Kind::Written);
        EXPECT_EQ(s.sr, c.kept);
        EXPECT_TRUE(s.options.Has(SectionOption::SrGiven));
    }
    for (const Case c : {Case{0.005f, 0.01f}, Case{0.5f, 0.3f}, Case{0, 0}}) {
        SectionRecord s = stored;
        SectionParamDraft d(same, s);
        d.pzRelative = true;
        d.pz = c.typed;
        ASSERT_EQ(d.Commit(s).kind, Kind::Written);
        EXPECT_EQ(s.pz, c.kept);
    }
}

// What is typed in the display units is shown as typed when the dialog opens again, in each unit system of the
// section data, and a model in other units holds it converted.
TEST(SectionParams, TypedValuesShowAsTypedInEveryDisplayUnit) {
    const struct {
        UnitPair display;
        double metres;  ///< of the display length unit
        double kilonewtons;
    } cases[] = {
        {kKilonewtonMetre, 1, 1}, {{kKilonewton, kMillimetre}, 0.001, 1}, {{6 /* tonf */, kCentimetre}, 0.01, 9.8}};
    for (const auto& [display, metres, kilonewtons] : cases) {
        SCOPED_TRACE(display.LengthName());
        const Model model = InUnits(kKilonewtonMetre, display);
        SectionRecord section{};
        SectionParamDraft typed(model, section);
        typed.stiffness = {"25000", "", "300", "", "1.58e+06", "12.5"};
        typed.unitWeightGiven = true;
        typed.unitWeight = 0.024f;
        typed.pz = 350;
        ASSERT_EQ(typed.Commit(section).kind, Kind::Written);
        EXPECT_FLOAT_EQ(section.EIx, static_cast<float>(25000 * kilonewtons * metres * metres));
        EXPECT_FLOAT_EQ(section.GAy, static_cast<float>(300 * kilonewtons));
        EXPECT_FLOAT_EQ(section.unitWeight, static_cast<float>(0.024 * kilonewtons / metres));
        EXPECT_FLOAT_EQ(section.pz, static_cast<float>(350 * metres));

        const SectionParamDraft shown(model, section);
        const std::array<float, 6> expected{25000, 25000, 300, 300, 1.58e6F, 12.5F};
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shown.stiffness[i], FormatNumber(expected[i])) << i;
        EXPECT_EQ(shown.unitWeight, 0.024f);
        EXPECT_EQ(shown.pz, 350);
        SectionRecord again = section;
        EXPECT_EQ(shown.Commit(again).kind, Kind::Unchanged);
    }
}

// The number in the field means what the box says when OK is pressed, in each display unit that the section data
// can have, whether it was typed or left as it was shown.
TEST(SectionParams, AHingeZoneLeftAsShownTakesTheMeaningOfTheBox) {
    const struct {
        UnitPair display;
        float metres;  ///< 0.2 of the display unit
    } cases[] = {
        {kKilonewtonMetre, 0.2f}, {{kKilonewton, kMillimetre}, 0.0002f}, {{6 /* tonf */, kCentimetre}, 0.002f}};
    for (const auto& [display, metres] : cases) {
        SCOPED_TRACE(display.LengthName());
        const Model model = InUnits(kKilonewtonMetre, display);
        SectionRecord section{.options = SectionOption::PzIsRatio, .pz = 0.2f};
        SectionParamDraft factor(model, section);
        ASSERT_TRUE(factor.pzRelative);
        factor.pzRelative = false;
        ASSERT_EQ(factor.Commit(section).kind, Kind::Written);
        EXPECT_FALSE(section.options.Has(SectionOption::PzIsRatio));
        EXPECT_FLOAT_EQ(section.pz, metres);

        SectionParamDraft length(model, section);
        EXPECT_FLOAT_EQ(length.pz, 0.2f);
        EXPECT_EQ(length.Commit(section).kind, Kind::Unchanged);
        length.pzRelative = true;
        ASSERT_EQ(length.Commit(section).kind, Kind::Written);
        EXPECT_TRUE(section.options.Has(SectionOption::PzIsRatio));
        EXPECT_FLOAT_EQ(section.pz, 0.2f);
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
    EXPECT_EQ(pz.Commit(edited).kind, Kind::Unchanged);
    pz.pz = 400;
    ASSERT_EQ(pz.Commit(edited).kind, Kind::Written);
    EXPECT_FLOAT_EQ(edited.pz, 0.4f);

    // SG1 stands turned in its beams (">c"); unchecking clears it.
    const Section& beam = *FindSection(model.sectionData, "SG1");
    ASSERT_TRUE(beam.options.Has(SectionOption::AxesExchanged));
    SectionParamDraft turned(model, beam);
    turned.axesExchanged = false;
    SectionRecord upright = beam;
    ASSERT_EQ(turned.Commit(upright).kind, Kind::Written);
    EXPECT_FALSE(upright.options.Has(SectionOption::AxesExchanged));

    // An HD that cannot serve refuses the whole OK: nothing is written.
    UniaxialHdBuffer hd = UniaxialHdBuffer::Of(HdModel::EL1);
    hd.name = {"U44"};
    const std::int32_t offset = model.hdTable.Append(hd);
    model.hdTable.At(offset).hdModel = 44;
    SectionParamDraft refused(model, beam);
    refused.kf = 0.5f;
    refused.hdNames[0] = "U44";
    SectionRecord untouched = beam;
    EXPECT_EQ(refused.Commit(untouched).fault, "Flexural stiffness: invalid HD!");
    EXPECT_EQ(std::memcmp(&untouched, static_cast<const SectionRecord*>(&beam), sizeof untouched), 0);
    refused.hdNames[0] = "";
    refused.hdNames[1] = "U44";
    EXPECT_EQ(refused.HdFault(StiffnessComponent::Shear), std::nullopt);
    // An EL1, which the preparation would drop from the section, is refused for every component with its reason.
    hd.name = {"U14"};
    model.hdTable.Append(hd);
    refused.hdNames = {"", "", "", ""};
    for (const StiffnessComponent component : kStiffnessComponents) {
        refused.hdNames.at(static_cast<std::size_t>(component)) = "U14";
        const auto fault = refused.HdFault(component);
        ASSERT_TRUE(fault.has_value());
        EXPECT_TRUE(fault->ends_with(" stiffness: EL1 not taken, without HD it is elastic!")) << *fault;
        refused.hdNames.at(static_cast<std::size_t>(component)) = "";
    }
    refused.hdNames[2] = "U14";
    EXPECT_EQ(refused.Commit(untouched).fault, "Axial stiffness: EL1 not taken, without HD it is elastic!");
    EXPECT_EQ(std::memcmp(&untouched, static_cast<const SectionRecord*>(&beam), sizeof untouched), 0);
}

}  // namespace
}  // namespace kovra::app
