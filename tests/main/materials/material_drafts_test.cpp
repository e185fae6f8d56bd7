/*
 * Runs the drafts behind the dialogs for concrete, steel, rebars and steel shapes without the
 * dialogs. A draft takes a record in the model's units and shows it in the table's units; Commit
 * checks the values, converts them back and reports Unchanged, Stay or Written, after which Result
 * holds the new record. The check functions correct values in place and return flags for what they
 * found. Findings can lead to a question, answered from `app.user.answers` or, with none queued,
 * with No. Tests that write a field directly set `changed` themselves where an existing record is
 * edited.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "formats/material_table_file.h"
#include "main/materials/bar_dialog_drafts.h"
#include "main/materials/material_dialog_drafts.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/parameter_limits.h"
#include "shared/section/material_lookup.h"
#include "shared/units/material_constants.h"
#include "shared/units/unit_conversion.h"

namespace kovra::app {
namespace {

using test::TestApp;
using enum HdModel;
using ui::CommitResult;

/// The default table, shown in N and mm, for a model in kN and m.
class MaterialDrafts : public testing::Test {
protected:
    // The model's units are set first and the table is then brought from N and mm to kN and m, so
    // records hold 1000 for 1 N/mm² and 0.025 for a bar of 25 mm, while the drafts show the values
    // in N and mm.
    MaterialDrafts() {
        app->Header().forceUnit = kKilonewton;
        app->Header().lengthUnit = kMetre;
        MT_table& table = app->store.Table();
        table = DefaultMaterialTable();
        ConvertMaterialTableUnits(table, kNewtonMillimetre, kKilonewtonMetre);
    }

    // The name must be in the table, as the result of the search is dereferenced as it is; its
    // first letter is passed as the kind. The reference is the live record, so what a test writes
    // to it is what a later draft starts from.
    MaterialRecord& Material(std::string_view name) {
        return app->store.Table().materials[*FindMaterial(app->store.Table(), name, name[0])];
    }
    int IndexOf(std::string_view name) { return *FindMaterial(app->store.Table(), name, name[0]); }

    TestApp app;
};

TEST_F(MaterialDrafts, ConcreteChecksCorrectInTheirOrder) {
    // In N/mm², as the check is told below. An Ec left at 0 does not take this default but is
    // worked out from Sc.
    const float defaultEc = 24683;
    const float defaultSc = 24;
    struct Case {
        const char* what;
        HdModel model;
        ConcreteValues given;
        ConcreteValues expected;
        Flags<ParameterCheck> found;
    };
    // Within the limits that the rows test: Ec e0 = 56 lies between 1.25 Sc = 37.5 and 5 Sc = 150,
    // r + u = 3 is at least 2, and rc + uc = 4 is at least 3. A finding therefore comes from a
    // row's own change.
    const ConcreteValues plain{.Ec = 28000, .Sc = 30, .e0 = 0.002F, .v = 0.5F, .r = 1, .u = 2, .rc = 1, .uc = 3};
    // Works on a copy, so rows do not affect each other; `auto` takes each lambda, which has a
    // type of its own.
    const auto with = [&](auto change) {
        ConcreteValues values = plain;
        change(values);
        return values;
    };
    using enum ParameterCheck;
    // Some corrections build on earlier ones: r' goes from 0.3 to 0.5 first, and 3 - 0.5 then
    // gives 2.5 as the confined end, where 0.3 would give 2.7. A tension of 8 is over 30 / 4 =
    // 7.5; it is reported but left as typed. For CS4, 28000 e0 = 28 is below 1.25 Sc = 37.5. The
    // focal stress is a share of Sc: a tension of 3 needs 3 / 30 = 0.1.
    const Case cases[] = {
        {"sound", CE3, plain, plain, {}},
        {"tension made negative, t0 of 2 becomes 3", CE2, with([](auto& v) { v.St = 2.4F, v.t0 = 2; }),
         with([](auto& v) { v.St = -2.4F, v.t0 = 3; }), Replaced},
        {"t0 below 1 becomes 1", CE2, with([](auto& v) { v.St = -2.4F, v.t0 = 0.5F; }),
         with([](auto& v) { v.St = -2.4F, v.t0 = 1; }), Replaced},
        // 0 and 1 both end the tension curve at the crack: either is kept as typed, as KV1 keeps it.
        {"t0 of 0 is kept",
         CE2,
         with([](auto& v) { v.St = -2.4F, v.t0 = 0; }),
         with([](auto& v) { v.St = -2.4F, v.t0 = 0; }),
         {}},
        {"tension above a quarter of Sc", CE2, with([](auto& v) { v.St = -8, v.t0 = 1; }),
         with([](auto& v) { v.St = -8, v.t0 = 1; }), Excessive},
        {"no strength",
         CE2,
         with([](auto& v) { v.Sc = 0; }),
         with([](auto& v) { v.Sc = 0; }),
         {Excessive, NotAcceptable}},
        // 33500 (30/60)^(1/3) N/mm².
        {"Ec from Sc", CE2, with([](auto& v) { v.Ec = 0; }), with([](auto& v) { v.Ec = 26589.2F; }), Replaced},
        {"softening ends beyond 2 - r and the confined beyond 3 - r'", CE2,
         with([](auto& v) { v.r = 0.5F, v.u = 1, v.rc = 0.3F, v.uc = 2; }),
         with([](auto& v) { v.r = 0.5F, v.u = 1.5F, v.rc = 0.5F, v.uc = 2.5F; }), Replaced},
        // 28000 e0 = 224 > 5 Sc = 150.
        {"peak strain at most 5 Sc / Ec", CE3, with([](auto& v) { v.e0 = 0.008F; }),
         with([](auto& v) { v.e0 = 150.0F / 28000; }), Replaced},
        {"peak strain at least 1.25 Sc / Ec", CS4, with([](auto& v) { v.e0 = 0.001F; }),
         with([](auto& v) { v.e0 = 37.5F / 28000; }), Replaced},
        {"CE2 keeps its peak strain",
         CE2,
         with([](auto& v) { v.e0 = 0.008F; }),
         with([](auto& v) { v.e0 = 0.008F; }),
         {}},
        {"v of CE3 within 0.2 to 0.8", CE3, with([](auto& v) { v.v = 0.9F; }), with([](auto& v) { v.v = 0.8F; }),
         Replaced},
        {"gamma of CS3 within 0 to 0.5", CS3, with([](auto& v) { v.p2 = 0.7F; }), with([](auto& v) { v.p2 = 0.5F; }),
         Replaced},
        {"focal stress at least the tension", CS3, with([](auto& v) { v.St = -3, v.t0 = 1, v.p1 = 0.05F; }),
         with([](auto& v) { v.St = -3, v.t0 = 1, v.p1 = 0.1F; }), Replaced},
    };
    for (const Case& c : cases) {
        ConcreteValues values = c.given;
        EXPECT_EQ(CheckConcreteParameters(c.model, values, defaultEc, defaultSc, kNewtonMillimetre), c.found) << c.what;
        // The tolerance is relative above 1 and absolute below: 2.7 for an Ec of 26589, 1e-4 for a
        // strain.
        const auto near = [&](float a, float b) { EXPECT_NEAR(a, b, 1e-4F * std::max(1.0F, std::fabs(b))) << c.what; };
        near(values.Ec, c.expected.Ec);
        near(values.Sc, c.expected.Sc);
        near(values.e0, c.expected.e0);
        near(values.St, c.expected.St);
        near(values.t0, c.expected.t0);
        near(values.u, c.expected.u);
        near(values.rc, c.expected.rc);
        near(values.uc, c.expected.uc);
        near(values.v, c.expected.v);
        near(values.p1, c.expected.p1);
        near(values.p2, c.expected.p2);
    }
}

TEST_F(MaterialDrafts, ConcreteOkUntouchedWritesNothingAndAnEditKeepsWhatWasNotTyped) {
    const int index = IndexOf("C0-0050");
    MaterialRecord& stored = Material("C0-0050");
    // Moduli that the way through N/mm² and back would round.
    const float toTable = UnitScale::Between(kKilonewtonMetre, kNewtonMillimetre).Stress();
    // One factor for the way to the dialog, one for the way back; in floats their product need not
    // be exactly 1.
    const float toModel = UnitScale::Between(kNewtonMillimetre, kKilonewtonMetre).Stress();
    // Climbs one float at a time to a value that does not survive the trip there and back. If a
    // draft converted an untouched field again, the exact comparisons below would fail.
    const auto rounded = [&](float value) {
        while (value * toTable * toModel == value) value = std::nextafter(value, 1e9F);
        return value;
    };
    stored.youngModulus = rounded(34500000);
    stored.shearModulus = rounded(14375000);
    stored.flags.Set(MaterialFlag::ShearModulusGiven);

    ConcreteDraft untouched(*app, {index, SlotMode::Edit}, stored);
    EXPECT_EQ(untouched.Caption(), "KOVRA - Editing Concrete Material Data 1");
    EXPECT_EQ(untouched.UnitText(), "(Unit: N, mm)");
    EXPECT_EQ(untouched.values.Sc, 32.4F);
    EXPECT_EQ(untouched.Commit(), CommitResult::Unchanged);

    ConcreteDraft draft(*app, {index, SlotMode::Edit}, stored);
    draft.values.Sc = 30;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(), CommitResult::Written) << app.LastQuestion();
    const MaterialRecord& written = draft.Result();
    EXPECT_FLOAT_EQ(written.concrete.strength, 30000);
    EXPECT_EQ(written.youngModulus, stored.youngModulus);
    EXPECT_EQ(written.shearModulus, stored.shearModulus);
    EXPECT_EQ(written.concrete.tensileStrength, stored.concrete.tensileStrength);
}

TEST_F(MaterialDrafts, ConcreteModelChangeKeepsTypedValuesAndGivesDefaults) {
    MaterialRecord record = Material("C20");
    record.model = CE2;
    record.concrete.peakStrain = 0.003F;
    ConcreteDraft draft(*app, {IndexOf("C20"), SlotMode::Edit}, record);
    draft.values.Sc = 27;  // typed before the model changes
    // The change to CE3 resets parameters that belong to the model, e0 from 0.003 to 0.002, and
    // keeps the strength of 27 typed before.
    draft.ChangeModel(2);
    EXPECT_EQ(draft.Model(), CE3);
    EXPECT_TRUE(draft.changed);
    EXPECT_EQ(draft.values.e0, 0.002F);
    EXPECT_EQ(draft.values.v, 0.5F);
    EXPECT_EQ(draft.values.Sc, 27);
    EXPECT_TRUE(draft.NuEnabled());
    EXPECT_FALSE(draft.CrackParametersEnabled());
    draft.ChangeModel(3);
    EXPECT_EQ(draft.values.p1, 1);
    EXPECT_EQ(draft.values.p2, 0);
}

TEST_F(MaterialDrafts, ConcreteIdsAreCheckedAgainstBothKinds) {
    ConcreteDraft draft(*app, {IndexOf("C20"), SlotMode::Edit}, Material("C20"));
    // Taken by another record, unlike C20 further down, which is the draft's own and passes
    // without a change.
    draft.id = "C0-0050";
    EXPECT_EQ(draft.CheckId(), "The material ID is in use already!");
    draft.id = "  ";
    EXPECT_EQ(draft.CheckId(), "Material ID is required!");
    draft.id = "CX1";
    EXPECT_EQ(draft.CheckId(), "Invalid material ID!");
    draft.id = "C20";
    EXPECT_EQ(draft.CheckId(), "");
    EXPECT_FALSE(draft.changed);
    draft.id = "C21";
    // CheckId does more than check: accepting a new ID marks the draft as changed.
    EXPECT_EQ(draft.CheckId(), "");
    EXPECT_TRUE(draft.changed);
    // A new material may not take the name of the one it was copied from.
    ConcreteDraft inserted(*app, {IndexOf("C20"), SlotMode::Insert}, Material("C20"));
    EXPECT_EQ(inserted.CheckId(), "The material ID is in use already!");
    EXPECT_EQ(inserted.Caption(), "KOVRA - New Concrete Material Data to Insert before 2");
}

TEST_F(MaterialDrafts, ConcreteFindingsAreAskedAndAnswered) {
    ConcreteDraft draft(*app, {IndexOf("C20"), SlotMode::Edit}, Material("C20"));
    // A tension typed as positive turns negative and a t0 of 2 becomes 3, which is enough for the
    // question.
    draft.values.St = 1.5F;
    draft.values.t0 = 2;
    draft.changed = true;
    // No goes back to editing with the corrected values.
    EXPECT_EQ(draft.Commit(), CommitResult::Stay);
    EXPECT_EQ(app.LastQuestion(),
              "The data is found:\nSome improper parameter replaced!You answer Yes to keep the data,\nor click No back "
              "to editing.");
    EXPECT_EQ(draft.values.t0, 3);
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_FLOAT_EQ(draft.Result().concrete.tensileStrength, -1500);
    EXPECT_EQ(draft.Result().concrete.t0, 3);

    // Without strength the data is not acceptable, and the Yes does not help: the commit ends as
    // Unchanged.
    draft.values.Sc = 0;
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(draft.Commit(), CommitResult::Unchanged);
    EXPECT_NE(app.LastQuestion().find("\nData not acceptable!The data not accepted!"), std::string::npos);
}

// SR4 without a hardening curve has the ultimate ratio of its segment's end, 1 + B·(h - 1): a longer segment moves it,
// 1 + 0.01·11 for h = 12, and that asks nothing, since nothing typed was improper.
TEST_F(MaterialDrafts, SteelWithoutHardeningCurveTakesAnEditOfItsSegmentWithoutAQuestion) {
    SteelDraft first(*app, {IndexOf("S1-0300"), SlotMode::Edit}, Material("S1-0300"));
    // Comes first, as it sets h to 10 and gives v and k defaults that would overwrite the values
    // below.
    first.ChangeModel(static_cast<int>(SR4));
    first.values.B = first.values.BT = 0.01F;
    first.values.k = first.values.kT = 0;
    // 1 + 0.01·9 = 1.09, the end of the segment for the h of 10 that the model change gave.
    first.values.v = first.values.vT = SegmentEndForceRatio(10, 0.01F);
    ASSERT_EQ(first.Commit(), CommitResult::Written) << app.LastQuestion();
    const MaterialRecord withoutCurve = first.Result();
    ASSERT_EQ(withoutCurve.steel.compression.kappa, 0);

    SteelDraft edit(*app, {IndexOf("S1-0300"), SlotMode::Edit}, withoutCurve);
    const std::string asked = app.LastQuestion();
    // The compression side alone is lengthened, so the tension side keeps its 1.09.
    edit.values.h = 12;
    edit.changed = true;
    ASSERT_EQ(edit.Commit(), CommitResult::Written) << app.LastQuestion();
    EXPECT_EQ(app.LastQuestion(), asked);
    EXPECT_EQ(edit.Result().steel.compression.kappa, 0);
    EXPECT_FLOAT_EQ(edit.Result().steel.compression.nu, 1.11F);
    EXPECT_EQ(edit.Result().steel.tension.nu, withoutCurve.steel.tension.nu);
}

TEST_F(MaterialDrafts, ConcreteWithoutShearModulusTakesEcOver2Point4) {
    ConcreteDraft draft(*app, {IndexOf("C20"), SlotMode::Edit}, Material("C20"));
    // 0 means left out: the modulus is then derived from Ec and loses its mark as given.
    draft.values.Gc = 0;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_FALSE(draft.Result().flags.Has(MaterialFlag::ShearModulusGiven));
    EXPECT_NEAR(draft.Result().shearModulus, draft.Result().youngModulus / 2.4F, 1);
}

TEST_F(MaterialDrafts, SteelModelDefaultsAndTheSymmetricFlag) {
    SteelDraft draft(*app, {IndexOf("S1-0300"), SlotMode::Edit}, Material("S1-0300"));
    EXPECT_EQ(draft.Model(), SS3);
    EXPECT_EQ(draft.GroupTitle(), "Stiffness degrading");
    // The change alone counts as an edit: the commit below is Written without `changed` being set
    // here.
    draft.ChangeModel(static_cast<int>(SR4));
    EXPECT_EQ(draft.values.h, 10);
    EXPECT_EQ(draft.values.hT, 10);
    EXPECT_EQ(draft.values.v, 1.5F);
    EXPECT_EQ(draft.values.k, 30);
    EXPECT_EQ(draft.values.p2, 8);
    EXPECT_EQ(draft.values.p3, 2);
    EXPECT_EQ(draft.GroupTitle(), "Ultimate point");
    EXPECT_EQ(draft.StrainFactorTitle(), "Strain factor");
    ASSERT_EQ(draft.Commit(), CommitResult::Written) << app.LastQuestion();
    EXPECT_TRUE(draft.Result().flags.Has(MaterialFlag::Symmetric));

    SteelDraft other(*app, {IndexOf("S1-0300"), SlotMode::Edit}, Material("S1-0300"));
    // k stays as it was, so the two sides now differ and the record is no longer symmetric.
    other.values.kT = 2;
    other.changed = true;
    ASSERT_EQ(other.Commit(), CommitResult::Written) << app.LastQuestion();
    EXPECT_FALSE(other.Result().flags.Has(MaterialFlag::Symmetric));
    EXPECT_EQ(other.Result().steel.tension.kappa, 2);
}

TEST_F(MaterialDrafts, SteelChecks) {
    const float Es = 205000;
    const float Sy = 300;
    // The compression side is left out, and the tension factors lie below their bounds: 0.5, 0.2
    // and 0.8 come back as 1, 5 and 1.
    SteelValues oneSided{.Es = Es, .Sy = 0, .SyT = -345, .hT = 0.5F, .vT = 0.8F, .kT = 0.2F};
    const auto found = CheckSteelParameters(SST, oneSided, Es, Sy);
    // Sy takes -Sy', the empty sides take the other's factors, and the tension side is bounded.
    EXPECT_EQ(oneSided.Sy, 345);
    EXPECT_EQ(oneSided.hT, 1);
    EXPECT_EQ(oneSided.kT, 5);
    EXPECT_EQ(oneSided.vT, 1);
    EXPECT_TRUE(found.Has(ParameterCheck::Replaced));
    EXPECT_TRUE(found.Has(ParameterCheck::Defaulted));

    // SR4 with v below the hardening ratio 1 + B (h - 1) ends at the hardening point.
    SteelValues sr4{.Es = Es,
                    .Sy = 300,
                    .SyT = -300,
                    .B = 0.01F,
                    .BT = 0.01F,
                    .h = 10,
                    .hT = 10,
                    .v = 1.05F,
                    .vT = 1.5F,
                    .k = 30,
                    .kT = 30,
                    .p2 = 8,
                    .p3 = 2};
    // With h = 10 the hardening point lies at 1 + 0.01·9 = 1.09. The compression side's 1.05 is
    // below it, so k becomes 0 and v 1.09; the tension side's 1.5 is above it and keeps its k of
    // 30.
    CheckSteelParameters(SR4, sr4, Es, Sy);
    EXPECT_EQ(sr4.k, 0);
    EXPECT_FLOAT_EQ(sr4.v, 1.09F);
    EXPECT_EQ(sr4.kT, 30);
    // A hardening strain left out takes the other side's, and says so.
    SteelValues oneHardening = sr4;
    // v and k go back to values that pass, so that the missing h is the one finding.
    oneHardening.v = 1.5F;
    oneHardening.k = 30;
    oneHardening.h = 0;
    EXPECT_EQ(CheckSteelParameters(SR4, oneHardening, Es, Sy), Flags<ParameterCheck>{ParameterCheck::Replaced});
    EXPECT_EQ(oneHardening.h, 10);

    // An Es of 0 is not acceptable even though a default Es is passed along.
    SteelValues none{.Es = 0, .Sy = 300, .SyT = -300, .v = 1, .vT = 1, .k = 1, .kT = 1};
    EXPECT_TRUE(CheckSteelParameters(SE3, none, Es, Sy).Has(ParameterCheck::NotAcceptable));
}

TEST_F(MaterialDrafts, SteelKeepsUntouchedShearValuesAndTakesTheDefaultsOfThoseLeftOut) {
    MaterialRecord& stored = Material("S0-0300");
    const float toTable = UnitScale::Between(kKilonewtonMetre, kNewtonMillimetre).Stress();
    const float toModel = UnitScale::Between(kNewtonMillimetre, kKilonewtonMetre).Stress();
    const auto rounded = [&](float value) {
        while (value * toTable * toModel == value) value = std::nextafter(value, 1e9F);
        return value;
    };
    // 79000 and, below, 170 N/mm², nudged to floats that a second conversion would alter, and both
    // then marked as given.
    stored.shearModulus = rounded(79000000);
    stored.steel.shearStrength = rounded(170000);
    stored.flags.Set(MaterialFlag::ShearModulusGiven);
    stored.flags.Set(MaterialFlag::ShearStrengthGiven);
    SteelDraft typed(*app, {IndexOf("S0-0300"), SlotMode::Edit}, stored);
    // The yield strength is the one field typed; both shear values have to come back exactly.
    typed.values.Sy = 310;
    typed.changed = true;
    ASSERT_EQ(typed.Commit(), CommitResult::Written) << app.LastQuestion();
    EXPECT_EQ(typed.Result().shearModulus, stored.shearModulus);
    EXPECT_EQ(typed.Result().steel.shearStrength, stored.steel.shearStrength);

    // `stored` refers into the table, so this draft starts with both marks set; the two zeros take
    // them away again.
    SteelDraft draft(*app, {IndexOf("S0-0300"), SlotMode::Edit}, Material("S0-0300"));
    draft.values.Gs = 0;
    draft.values.Ss = 0;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(), CommitResult::Written) << app.LastQuestion();
    const MaterialRecord& written = draft.Result();
    EXPECT_FALSE(written.flags.HasAny({MaterialFlag::ShearModulusGiven, MaterialFlag::ShearStrengthGiven}));
    EXPECT_NEAR(written.shearModulus, written.youngModulus / 2.6F, 10);
    EXPECT_NEAR(written.steel.shearStrength, 300000 / std::sqrt(3.0F), 1);
}

TEST_F(MaterialDrafts, RebarIdsUnitsAndAbsoluteValues) {
    MT_table& table = app->store.Table();
    RebarDraft draft(*app, {1, SlotMode::Edit}, table.rebars[1]);
    EXPECT_EQ(draft.Caption(), "KOVRA - Editing Rebar Data 2");
    EXPECT_FLOAT_EQ(draft.diameter, 25);
    EXPECT_FLOAT_EQ(draft.area, 490.9F);
    EXPECT_EQ(draft.Commit(), CommitResult::Unchanged);
    draft.id = "Cd0010";
    EXPECT_EQ(draft.CheckId(), "The rebar ID is in use already!");
    // Refused are a wrong prefix, a prefix without a number, and a number that is not whole.
    for (const char* bad : {"D16", "CX16", "Cd", "Cd1.5"}) {
        draft.id = bad;
        EXPECT_EQ(draft.CheckId(), "Invalid Rebar ID!") << bad;
    }
    draft.id = "Cd0025";
    // Taken as its magnitude: 26 mm become 0.026 m. The area is not recomputed from it and stays
    // as stored.
    draft.diameter = -26;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_FLOAT_EQ(draft.Result().diameter, 0.026F);
    EXPECT_EQ(draft.Result().area, table.rebars[1].area);

    // The index for appending is the count, one past the last bar. The prefilled CD is a beginning
    // and not yet a valid ID.
    RebarDraft added(*app, {table.head.rebarCount, SlotMode::Append}, RebarRecord{});
    EXPECT_EQ(added.Caption(), "KOVRA - New Rebar Data to Add");
    EXPECT_EQ(added.id, "CD");
    EXPECT_EQ(added.CheckId(), "Invalid Rebar ID!");
    added.id = "CD13";
    // The area is still 0, and a new bar needs it.
    added.diameter = 13;
    EXPECT_EQ(added.Commit(), CommitResult::Stay);
    EXPECT_EQ(added.message, "Data not acceptable!");
}

TEST_F(MaterialDrafts, SteelShapeNamesAnglesAndUnits) {
    SteelShapeDraft added(*app, {2, SlotMode::Append}, SteelShapeRecord{});
    EXPECT_EQ(added.name, "CH");
    EXPECT_EQ(added.CheckName(), "Invalid structural steel name!");
    added.name = "SH100";
    EXPECT_EQ(added.CheckName(), "Invalid structural steel name!");
    added.name = "CH100";
    EXPECT_EQ(added.CheckName(), "");
    added.B = 200;
    added.H = 200;
    added.tf = 12;
    added.A = 7000;
    added.Ix = 2.37e7F;
    added.Iy = 1e7F;
    app.user.answers = {ui::Answer::Yes};  // Ix and Iy are far from those of the sizes: kept
    ASSERT_EQ(added.Commit(), CommitResult::Written) << added.message;
    EXPECT_FLOAT_EQ(added.Result().B, 0.2F);
    // From mm⁴ to m⁴ the factor is 1e-12.
    EXPECT_FLOAT_EQ(added.Result().Ix, 2.37e-5F);
    EXPECT_FLOAT_EQ(added.Result().tw, 0.012F);  // tw left at 0 takes tf
    // A negative area or second moment is refused as 0 is; a negative width is taken as its magnitude.
    for (float SteelShapeDraft::*entry : {&SteelShapeDraft::A, &SteelShapeDraft::Ix, &SteelShapeDraft::Iy}) {
        // Copied from the accepted draft, so the negated entry is the one thing wrong.
        SteelShapeDraft negative = added;
        negative.*entry = -(added.*entry);
        EXPECT_EQ(negative.Commit(), CommitResult::Stay);
        EXPECT_EQ(negative.message, "Data not acceptable!");
    }
    SteelShapeDraft wide = added;
    wide.B = -200;
    // The copy still has its far-off Ix and Iy, so the question needs its Yes again.
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(wide.Commit(), CommitResult::Written);
    EXPECT_FLOAT_EQ(wide.Result().B, 0.2F);

    SteelShapeDraft angle(*app, {2, SlotMode::Append}, SteelShapeRecord{});
    angle.name = "LL100";
    angle.B = angle.H = 100;
    angle.tf = 10;
    angle.A = 1900;
    angle.Ix = angle.Iy = 1.8e6F;
    angle.x0 = 28;
    angle.y0 = 40;
    // Equal legs have their centroid equally far both ways, so y0 is locked and x0 counts.
    EXPECT_FALSE(angle.CentroidYEnabled());
    ASSERT_EQ(angle.Commit(), CommitResult::Written);
    // An angle's record keeps the distance of its centroid in `tw`: x0 = 28 mm here, although y0
    // holds 40. With the unequal legs below, y0 is taken instead.
    EXPECT_FLOAT_EQ(angle.Result().tw, 0.028F);
    angle.H = 80;
    EXPECT_TRUE(angle.CentroidYEnabled());
    app.user.answers = {ui::Answer::Yes};  // the area of equal legs kept
    ASSERT_EQ(angle.Commit(), CommitResult::Written);
    EXPECT_FLOAT_EQ(angle.Result().tw, 0.04F);

    // An untouched Ix stays as stored when something else is typed, digits beyond the fifth included, and also
    // where the way through the table's units and back would round it.
    SteelShapeRecord& stored = app->store.Table().steelShapes[1];
    // The loop below divides and multiplies by this factor, the way the value would take through
    // mm⁴ and back, until the result differs from the start.
    const float toModel = UnitScale::Between(kNewtonMillimetre, kKilonewtonMetre).SecondMoment();
    stored.Ix = 2.3456789e-5F;
    while (stored.Ix / toModel * toModel == stored.Ix) stored.Ix = std::nextafter(stored.Ix, 1.0F);
    SteelShapeDraft edited(*app, {1, SlotMode::Edit}, stored);
    EXPECT_EQ(edited.Caption(), "KOVRA - Editing Structural Steel Data 2");
    EXPECT_EQ(edited.Commit(), CommitResult::Unchanged);
    edited.A = 3600;
    edited.changed = true;
    ASSERT_EQ(edited.Commit(), CommitResult::Written);
    EXPECT_EQ(edited.Result().Ix, stored.Ix);
    EXPECT_FLOAT_EQ(edited.Result().area, 3.6e-3F);
}

// The properties of a new rolled shape are typed, not computed; those far from what its sizes give are asked about,
// and the user goes back to the first of them or keeps them.
TEST_F(MaterialDrafts, SteelShapePropertiesAreCheckedAgainstTheSizes) {
    // Every value 0: the first field refused is named for the dialog to focus.
    SteelShapeDraft added(*app, {2, SlotMode::Append}, SteelShapeRecord{});
    added.name = "CH400";
    added.changed = true;
    EXPECT_EQ(added.Commit(), CommitResult::Stay);
    EXPECT_EQ(added.message, "Data not acceptable!");
    EXPECT_EQ(added.faultField, "B");
    // H 400 x 200 x 8 x 13, r 16, in mm: A 8412 mm², Ix 2.37e8 and Iy 1.74e7 mm⁴ by the tables of rolled shapes.
    // The plates give A = 2·200·13 + 374·8 + (4 - π)·16² = 8412, Ix = (200·400³ - 192·374³)/12 = 2.297e8 and
    // Iy = (2·13·200³ + 374·8³)/12 = 1.735e7.
    added.B = 200;
    added.H = 400;
    added.tf = 13;
    added.tw = 8;
    added.r = 16;
    // The sizes pass now, and the next fault named is A, still 0.
    EXPECT_EQ(added.Commit(), CommitResult::Stay);
    EXPECT_EQ(added.faultField, "A");
    added.A = 8412;
    // About 3 % above the 2.297e8 of the plates, which leave out the fillets; that is near enough
    // for no question.
    added.Ix = 2.37e8F;
    added.Iy = 1.74e7F;
    // Cleared so that the check after the commit sees this commit's questions alone.
    app.user.texts.clear();
    ASSERT_EQ(added.Commit(), CommitResult::Written) << added.message;
    EXPECT_TRUE(app.user.texts.empty()) << "a rolled shape's own values pass";

    // The sizes of H 300 x 300 x 10 x 15 retyped over the copy: all three are far from A = 9000 + 2700 + 219.75,
    // Ix = (300·300³ - 290·270³)/12 = 1.993275e8 and Iy = (2·15·300³ + 270·10³)/12 = 6.75225e7.
    SteelShapeDraft copied = added;
    // r stays at 16 from the copy; its fillets are the 219.75 in the area.
    copied.B = copied.H = 300;
    copied.tw = 10;
    copied.tf = 15;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(copied.Commit(), CommitResult::Stay);
    EXPECT_EQ(app.LastQuestion(),
              "The structural steel data is found:\nA far from 11919.8 of the sizes!\nIx far from 1.99328e+8 of the "
              "sizes!\nIy far from 6.75225e+7 of the sizes!\nYou answer Yes to keep the data,\nor click No back to "
              "editing.");
    // Of the three doubtful fields the first is named, so that the dialog can put the focus there.
    EXPECT_EQ(copied.faultField, "A");
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(copied.Commit(), CommitResult::Written);
    // Yes keeps the typed 8412 mm², not the area of the sizes.
    EXPECT_FLOAT_EQ(copied.Result().area, 8.412e-3F);

    // Angles, channels and I-shapes: the area, and the Ix of a channel or I about its axis of symmetry.
    for (const auto& [name, B, H, tf, tw, A, Ix, Iy] :
         {std::tuple{"LL100", 100.0F, 100.0F, 10.0F, 0.0F, 1900.0F, 1.75e6F, 1.75e6F},
          std::tuple{"CC200", 80.0F, 200.0F, 11.0F, 7.5F, 3133.0F, 1.95e7F, 1.68e6F},
          std::tuple{"CI200", 100.0F, 200.0F, 11.4F, 7.0F, 3550.0F, 2.37e7F, 1.58e6F}}) {
        // For the channel the flanges and web alone give 2·80·11 + 178·7.5 = 3095 mm², near the
        // 3133 typed; for the angle 100·10 + 90·10 = 1900 fits exactly.
        SteelShapeDraft shape(*app, {2, SlotMode::Append}, SteelShapeRecord{});
        shape.name = name;
        shape.B = B, shape.H = H, shape.tf = tf, shape.tw = tw, shape.A = A, shape.Ix = Ix, shape.Iy = Iy;
        shape.r = 10;
        shape.changed = true;
        app.user.texts.clear();
        EXPECT_EQ(shape.Commit(), CommitResult::Written) << name;
        EXPECT_TRUE(app.user.texts.empty()) << name;
        // Half as much again is too far off, and the No sends the user back to the area.
        shape.A = 1.5F * A;
        app.user.answers = {ui::Answer::No};
        EXPECT_EQ(shape.Commit(), CommitResult::Stay) << name;
        EXPECT_EQ(shape.faultField, "A") << name;
    }
}

}  // namespace
}  // namespace kovra::app
