#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <list>
#include <numbers>
#include <span>

#include "formats/hd/bearing_record.h"
#include "main/hd/hd_s_type_draft.h"
#include "main/hd/hd_strain_s_type_draft.h"
#include "main/hd/hd_u_type_draft.h"
#include "main/model/model_edits.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "shared/hysteresis/hd_lookup.h"
#include "support/files.h"

// The U-type and S-type HD dialogs in three unit systems of the model: a stiffness or a strength typed is shown, held
// and read back by KV1 as the same physical value.

namespace kovra::app {
namespace {

using test::UnitEntry;

HdRecordBuffer Copy(const Model& model, std::string_view name) {
    const HdRecord* record = FindHd(model.hdTable, name);
    EXPECT_NE(record, nullptr) << name;
    return record ? HdRecordBuffer::CopyOf(*record) : HdRecordBuffer{};
}

/// Puts the record the dialog wrote back in its place, as the HD data window does after OK.
void PutBack(CKovraApp& app, std::string_view name, const HdRecordBuffer& record) {
    const std::int32_t offset = HdOffsetOf(app.store.model.hdTable, name);
    EditModel(app.store, [&](Model& model) { ReplaceHd(model, offset, record); });
}

/// An entry of the U-type record `name`; the record holds what the dialog shows where the layout stores it.
/// `value` typed by `type` into the dialog of the record named `name`, which goes back into the model when the dialog
/// takes it.
template <class Draft, class Type>
ui::CommitResult TypedIntoRecord(CKovraApp& app, std::string_view name, Type type) {
    HdRecordBuffer record = Copy(app.store.model, name);
    Draft draft(app, record);
    type(draft);
    std::string message;
    const ui::CommitResult result = draft.Validate(app.prompter, message);
    EXPECT_TRUE(message.empty()) << message;
    if (result == ui::CommitResult::Written) PutBack(app, name, record);
    return result;
}

UnitEntry UniaxialEntry(std::string name, HdField field, int force, int length, float otherwise) {
    const std::string label = name + " field " + std::to_string(static_cast<int>(field));
    return {.name = label,
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    HdRecordBuffer record = Copy(app.store.model, name);
                    return UTypeHdDraft(app, record).fields[field];
                },
            .type =
                [=](CKovraApp& app, float value) {
                    return TypedIntoRecord<UTypeHdDraft>(app, name, [&](UTypeHdDraft& draft) {
                        draft.fields[field] = value;
                        draft.FieldChanged();
                    });
                },
            .stored =
                [=](const Model& model) {
                    HdRecordBuffer record = Copy(model, name);
                    const auto& hd = HdAs<SkeletonHd>(static_cast<HdRecord&>(record));
                    switch (field) {
                        case HdField::K0: return hd.initialStiffness;
                        case HdField::Fy: return hd.yieldForce.positive;
                        case HdField::FyPrime: return hd.yieldForce.negative;
                        default: return 0.0F;
                    }
                },
            .otherwise = otherwise};
}

TEST(HdUnits, AUniaxialRecordShowsHoldsAndReadsBackWhatIsTyped) {
    // The column's ends: K0 is its EI, the yield forces are moments.
    test::CheckUnitEntries(test::SourcePath("data/Sample/Sample_SDOF.DAT"),
                           {UniaxialEntry("U1", HdField::K0, 1, 2, 3e4F), UniaxialEntry("U1", HdField::Fy, 1, 1, 250),
                            UniaxialEntry("U1", HdField::FyPrime, 1, 1, -250)},
                           test::ThereAndBack::SameValues);
}

/// An entry of the ring `name`: the stiffness of a direction, or a strength of its row.
UnitEntry RingEntry(std::string label, int force, int length, std::function<float&(STypeHdDraft&)> at,
                    std::function<float(const ShearSpringHd&)> stored, float otherwise) {
    const std::string name = "S2";
    return {.name = "ring " + label,
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    HdRecordBuffer record = Copy(app.store.model, name);
                    STypeHdDraft draft(app, record);
                    return at(draft);
                },
            .type =
                [=](CKovraApp& app, float value) {
                    return TypedIntoRecord<STypeHdDraft>(app, name, [&](STypeHdDraft& draft) {
                        at(draft) = value;
                        draft.changed = true;
                    });
                },
            .stored =
                [=](const Model& model) {
                    HdRecordBuffer record = Copy(model, name);
                    return stored(HdAs<ShearSpringHd>(static_cast<HdRecord&>(record)));
                },
            .otherwise = otherwise};
}

TEST(HdUnits, ARingShowsHoldsAndReadsBackWhatIsTyped) {
    using S = SField;
    test::CheckUnitEntries(
        test::SourcePath("tests/verification/models/isolator_yield/isolator_yield.DAT"),
        {RingEntry(
             "X yield", 1, 0, [](STypeHdDraft& d) -> float& { return d.strengths[0][2]; },
             [](const ShearSpringHd& h) { return h.xYieldForce.positive; }, 120),
         RingEntry(
             "Y -yield", 1, 0, [](STypeHdDraft& d) -> float& { return d.strengths[1][3]; },
             [](const ShearSpringHd& h) { return h.yYieldForce.negative; }, -120),
         // Of two springs at 0 and 90 degrees the first alone is along x: GAx is the constant part a.
         RingEntry(
             "GAx", 1, -1, [](STypeHdDraft& d) -> float& { return d[S::GAx]; },
             [](const ShearSpringHd& h) { return h.baseStiffness; }, 500)},
        test::ThereAndBack::SameValues);
}

/// An entry of the lead-rubber bearing S2, and the record's value that it stands for.
UnitEntry BearingEntry(std::string label, int force, int length, BField field,
                       std::function<float(const LeadRubberHd&, int springs)> stored, float otherwise) {
    const std::string name = "S2";
    return {.name = "bearing " + label,
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    HdRecordBuffer record = Copy(app.store.model, name);
                    return StrainSTypeHdDraft(app, record)[field];
                },
            .type =
                [=](CKovraApp& app, float value) {
                    return TypedIntoRecord<StrainSTypeHdDraft>(app, name, [&](StrainSTypeHdDraft& draft) {
                        draft[field] = value;
                        draft.changed = true;
                    });
                },
            .stored =
                [=](const Model& model) {
                    HdRecordBuffer record = Copy(model, name);
                    return stored(HdAs<LeadRubberHd>(static_cast<HdRecord&>(record)), record.SpringCount());
                },
            .otherwise = otherwise};
}

/// Σ sin(iπ/n) over the n springs, which the characteristic strength is divided by.
double SineSum(int springs) {
    double sum = 0;
    for (int i = 0; i < springs; ++i) sum += std::sin(i * std::numbers::pi / springs);
    return sum;
}

TEST(HdUnits, ABearingShowsHoldsAndReadsBackWhatIsTyped) {
    // The isolator of the verification model on a lead-rubber bearing of 0.5 m2 and 0.2 m of rubber.
    std::string source = test::SourceFileText("tests/verification/models/isolator_yield/isolator_yield.DAT");
    const std::string ring = "S2 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1)";
    source.replace(source.find(ring), ring.size(), "S2 LRB 4 0.5 0.2 C(1000,50)");
    test::TempFolder folder;
    const std::string path = folder.Write("lrb/lrb.DAT", source);
    test::CheckUnitEntries(
        path,
        {BearingEntry(
             "Ar", 0, 2, BField::Area, [](const LeadRubberHd& h, int) { return h.area; }, 0.5F),
         BearingEntry(
             "Tr", 0, 1, BField::Thickness, [](const LeadRubberHd& h, int) { return h.thickness; }, 0.2F),
         // Per spring: Kp·Tr/(n/2) and Qd/Σ sin θ.
         BearingEntry(
             "Kp", 1, -2, BField::Kp,
             [](const LeadRubberHd& h, int n) {
                 return static_cast<float>(h.postYieldStiffness * (n / 2) / double{h.thickness});
             },
             1000),
         BearingEntry(
             "Qd", 1, 0, BField::Qd,
             [](const LeadRubberHd& h, int n) { return static_cast<float>(h.strength * SineSum(n)); }, 50)},
        test::ThereAndBack::SameValues);
}

/// The line of the saved source data file that begins with `start`.
std::string SavedLine(CKovraApp& app, std::string_view start) {
    const std::string file = test::SourceFileText(app.projectPath + ".DAT");
    const std::size_t at = file.find("\n" + std::string(start));
    return at == std::string::npos ? std::string() : file.substr(at + 1, file.find('\n', at + 1) - at - 1);
}

/// Opens the file at `path` in each system of units of `steps` in turn, each time from the file that the step before
/// saved, and checks the saved line that begins with `start`; `check`, when given, looks at each model opened.
struct UnitStep {
    UnitPair units;
    std::string_view line;
};
void ExpectLineThroughUnits(std::string path, std::string_view start, std::span<const UnitStep> steps,
                            const std::function<void(const Model&)>& check = {}) {
    std::list<test::TestApp> apps;
    for (const UnitStep& step : steps) {
        SCOPED_TRACE(test::UnitSystemName(step.units));
        test::TestApp& next = apps.emplace_back();
        ASSERT_TRUE(test::OpenInUnits(next, path, step.units)) << next.Log();
        EXPECT_EQ(SavedLine(*next, start), step.line);
        if (check) check(next->store.model);
        path = next->projectPath + ".DAT";
    }
}

// A bearing typed with a comma between Kp and Qd, and without the values that KV1 completes (the elastic limit, Ku,
// the factors of P): an edit of its Kp, an edit of another record, and a change of units and back keep its words.
TEST(HdUnits, ABearingLineKeepsItsWordsThroughEditsAndAChangeOfUnits) {
    std::string source = test::SourceFileText("tests/verification/models/isolator_yield/isolator_yield.DAT");
    const std::string ring = "S2 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1)";
    source.replace(source.find(ring), ring.size(),
                   "S2 LRB 4 0.5 0.2 C(1000,50)\nS3 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1)");
    test::TempFolder folder;
    test::TestApp app;
    ASSERT_TRUE(test::OpenInUnits(app, folder.Write("lrb/lrb.DAT", source), kKilonewtonMetre)) << app.Log();
    // Kp is typed per unit of strain of the whole bearing; the record holds it per spring (Kp·Tr/(n/2)).
    ASSERT_EQ(TypedIntoRecord<StrainSTypeHdDraft>(*app, "S2",
                                                  [](StrainSTypeHdDraft& draft) {
                                                      draft[BField::Kp] = 1250;
                                                      draft.changed = true;
                                                  }),
              ui::CommitResult::Written);
    ASSERT_TRUE(test::SaveAndReopen(app));
    EXPECT_EQ(SavedLine(*app, "S2 "), "S2 LRB 4 0.5 0.2 C(1250.0,50)");
    ASSERT_EQ(TypedIntoRecord<STypeHdDraft>(*app, "S3",
                                            [](STypeHdDraft& draft) {
                                                draft.strengths[0][2] = 120;
                                                draft.changed = true;
                                            }),
              ui::CommitResult::Written);
    ASSERT_TRUE(test::SaveAndReopen(app));
    EXPECT_EQ(SavedLine(*app, "S2 "), "S2 LRB 4 0.5 0.2 C(1250.0,50)");
    // The record's Kp per spring is a force per unit of strain, the same number in kN whatever the length.
    const auto kp = [](const Model& model) {
        HdRecordBuffer record = Copy(model, "S2");
        return HdAs<LeadRubberHd>(static_cast<HdRecord&>(record)).postYieldStiffness;
    };
    const float held = kp(app->store.model);
    // 0.5 m2 is 500000 mm2, 0.2 m is 200 mm, and Kp, which KV1 takes times Tr for a force, is 1250 kN/m or 1.25
    // kN/mm; back in metres the values are those typed, though the ".0" of a value composed after an edit does not
    // pass through the file in millimetres.
    const UnitStep steps[] = {{{kKilonewton, kMillimetre}, "S2 LRB 4 500000 200 C(1.25,50)"},
                              {kKilonewtonMetre, "S2 LRB 4 0.5 0.2 C(1250,50)"}};
    ExpectLineThroughUnits(app->projectPath + ".DAT", "S2 ", steps,
                           [&](const Model& model) { EXPECT_FLOAT_EQ(kp(model), held); });
}

// KV1 reads one value of a pair for both sides: "Y(300)" is 300 and -300, "B(0.05)" 0.05 and 0.05. An edit of Fy
// alone keeps the line's words, and writes Fy' as it stands, which KV1 would otherwise take from the new Fy; a change
// of units and back gives the line again.
TEST(HdUnits, AUniaxialLineOfOneValueForBothSidesKeepsTheOtherSideThroughAnEdit) {
    std::string source = test::SourceFileText("data/Sample/Sample_SDOF.DAT");
    const std::string typed = "U1 BL2 36200 Y(300 -300) B(0.05 0.05) P(0)";
    source.replace(source.find(typed), typed.size(), "U1 BL2 36200 Y(300) B(0.05)");
    test::TempFolder folder;
    test::TestApp app;
    ASSERT_TRUE(test::OpenInUnits(app, folder.Write("sdof/sdof.DAT", source), kKilonewtonMetre)) << app.Log();
    ASSERT_EQ(TypedIntoRecord<UTypeHdDraft>(*app, "U1",
                                            [](UTypeHdDraft& draft) {
                                                draft.fields[HdField::Fy] = 320;
                                                draft.FieldChanged();
                                            }),
              ui::CommitResult::Written);
    ASSERT_TRUE(test::SaveAndReopen(app));
    const std::string saved = SavedLine(*app, "U1 ");
    EXPECT_EQ(saved, "U1 BL2 36200 Y(320.0 -300.0) B(0.05)");
    const auto strengths = [](const Model& model) {
        HdRecordBuffer record = Copy(model, "U1");
        const auto& hd = HdAs<SkeletonHd>(static_cast<HdRecord&>(record));
        return std::array{hd.yieldForce.positive, hd.yieldForce.negative, hd.postYieldRatio.positive,
                          hd.postYieldRatio.negative};
    };
    EXPECT_EQ(strengths(app->store.model), (std::array{320.0F, -300.0F, 0.05F, 0.05F}));
    // The column's ends: EI of 36200 kN m2 is 3.62e10 kN mm2, and its moments 1000 times the number in kN mm.
    const UnitStep steps[] = {{{kKilonewton, kMillimetre}, "U1 BL2 36200000000 Y(320000.0 -300000.0) B(0.05)"},
                              {kKilonewtonMetre, saved}};
    std::array<float, 4> last{};
    ExpectLineThroughUnits(app->projectPath + ".DAT", "U1 ", steps,
                           [&](const Model& model) { last = strengths(model); });
    EXPECT_EQ(last, (std::array{320.0F, -300.0F, 0.05F, 0.05F}));
}

// Only the component that a uniaxial record serves tells what its stiffness measures, so a record that no member
// uses stays in the units of its HD section: the dialog shows it in them, and a save after another record's edit
// writes it back in them, with the records in use converted to the section's units.
TEST(HdUnits, ARecordNoMemberUsesKeepsItsValueInAnHdSectionOfOtherUnits) {
    std::string source = test::SourceFileText("data/Sample/Sample_SDOF.DAT");
    const std::string heading = "//HD, unit(kN m)";
    source.replace(source.find(heading), heading.size(),
                   "//HD, unit(N mm)\nU2 BL2 3.62e13 Y(3e8 -3e8) B(0.05 0.05) P(0)");
    const std::string used = "U1 BL2 36200 Y(300 -300)";
    source.replace(source.find(used), used.size(), "U1 BL2 3.62e13 Y(3e8 -3e8)");
    test::TestApp app;
    ASSERT_FALSE(app.Open("P", source).empty()) << app.Log();
    ASSERT_EQ(app->Header().Units(), kKilonewtonMetre);
    const auto draft = [&](std::string_view name) {
        HdRecordBuffer record = Copy(app->store.model, name);
        const UTypeHdDraft shown(*app, record);
        return std::pair{shown.fields, shown.UnitText()};
    };
    // U1 bends a member: 3.62e13 N·mm² is 36200 kN·m², 3e8 N·mm is 300 kN·m.
    EXPECT_FLOAT_EQ(draft("U1").first[HdField::K0], 36200);
    EXPECT_FLOAT_EQ(draft("U1").first[HdField::Fy], 300);
    EXPECT_EQ(draft("U1").second, HdUnitText(kKilonewtonMetre));
    const auto unusedHeld = [&] {
        EXPECT_FLOAT_EQ(draft("U2").first[HdField::K0], 3.62e13F);
        EXPECT_FLOAT_EQ(draft("U2").first[HdField::Fy], 3e8F);
        EXPECT_EQ(draft("U2").second, HdUnitText(kNewtonMillimetre));
    };
    unusedHeld();
    // An edit of the record in use rewrites the section.
    HdRecordBuffer record = Copy(app->store.model, "U1");
    UTypeHdDraft edit(*app, record);
    edit.fields[HdField::K0] = 40000;
    edit.FieldChanged();
    std::string message;
    ASSERT_EQ(edit.Validate(app->prompter, message), ui::CommitResult::Written) << message;
    PutBack(*app, "U1", record);
    ASSERT_TRUE(test::SaveAndReopen(app));
    EXPECT_FLOAT_EQ(draft("U1").first[HdField::K0], 40000);
    EXPECT_FLOAT_EQ(draft("U1").first[HdField::Fy], 300);
    unusedHeld();
}

// KV1 forms some values of a line from others: it converts a secant factor "a(" into the ratio A with Fc and Fy,
// A = (Fy - Fc)/(Fy/a - Fc), and WP5 takes half the slope after yield where the ratio after the ultimate point is left
// out. An edit of a value they are formed from keeps them as the dialog held them, so KV1 reads the saved line back
// as held; an edit of another value keeps the line's words. RO4 without a hardening curve forms its ultimate ratio
// from the segment, 1 + (h - 1)·b, as the dialog does, and has no curve's end: both stay left out, and the dialog,
// which forms the ratio anew, asks nothing, since nothing typed was improper.
TEST(HdUnits, AnEditOfAValueThatKv1FormsAnotherFromKeepsTheOtherAsHeld) {
    constexpr std::string_view kSecant = "U1 DT3 36200 C(100) Y(300) a(0.3) B(0.05)";
    constexpr std::string_view kWp5 = "U1 WP5 36200 A(2 0.5) B(4 0.8) W(300 0.1) U(0.8)";
    const struct {
        std::string_view what;
        std::string_view typed;
        HdField field;
        float value;
        std::string_view saved;
    } cases[] = {
        // A is 200/900 with Fy 300; formed again with Fy 320 it would be 220/966.7.
        {"a secant factor, through an edit of Fy", kSecant, HdField::Fy, 320,
         "U1 DT3 36200 C(100) Y(320.0 -300.0) A(0.22222224 0.22222224) B(0.05)"},
        {"a secant factor, through an edit of Fc", kSecant, HdField::Fc, 120,
         "U1 DT3 36200 C(120.0 -100.0) Y(300) A(0.22222224 0.22222224) B(0.05)"},
        {"a secant factor of each side", "U1 DT3 36200 C(100 -100) Y(300 -300) a(0.3 0.3) B(0.05 0.05) P(0.5)",
         HdField::Fy, 320, "U1 DT3 36200 C(100 -100) Y(320.0 -300) A(0.22222224 0.22222224) B(0.05 0.05) P(0.5)"},
        {"a secant factor of each side, with commas", "U1 DT3 36200 C(100,-100) Y(300,-300) a(0.3,0.3) B(0.05,0.05)",
         HdField::Fy, 320, "U1 DT3 36200 C(100,-100) Y(320.0,-300) A(0.22222224,0.22222224) B(0.05,0.05)"},
        {"a secant factor, through an edit of another value", kSecant, HdField::Beta, 0.07,
         "U1 DT3 36200 C(100) Y(300) a(0.3) B(0.07 0.05)"},
        // Half of 0.1 as held, where KV1 would take half of 0.2.
        {"the ratio after the ultimate point, through an edit of the slope", kWp5, HdField::U, -0.2,
         "U1 WP5 36200 A(2 0.5) B(4 0.8) W(300 0.2) U(0.8 -0.05)"},
        {"the ratio after the ultimate point, through an edit of another value", kWp5, HdField::Fy, 320,
         "U1 WP5 36200 A(2 0.5) B(4 0.8) W(320.0 0.1) U(0.8)"},
        // The dialog shows a side without a curve with the curve's end at the segment's end, 5: a shorter segment
        // does not turn that into a curve from 4 to 5.
        {"no hardening curve, through a shorter segment", "U1 RO4 36200 Y(300) B(0.05) H(5)", HdField::Alpha, 4,
         "U1 RO4 36200 Y(300) B(0.05) H(4.0 5.0)"},
        {"an ultimate ratio without a hardening curve, through an edit of the segment's end",
         "U1 RO4 36200 Y(300) B(0.05) H(4)", HdField::Alpha, 5, "U1 RO4 36200 Y(300) B(0.05) H(5.0 4.0)"},
        {"an ultimate ratio without a hardening curve, through an edit of the segment's slope",
         "U1 RO4 36200 Y(300 -300) B(0.05 0.05) H(4 4)", HdField::Beta, 0.07,
         "U1 RO4 36200 Y(300 -300) B(0.07 0.05) H(4 4)"},
        // 1 + 3·0.11 in the floats that KV1 computes it in is not 1.33 rounded.
        {"an ultimate ratio without a hardening curve, formed as KV1 forms it",
         "U1 RO4 36200 Y(300 -300) B(0.05 0.05) H(4 4)", HdField::Beta, 0.11,
         "U1 RO4 36200 Y(300 -300) B(0.11 0.05) H(4 4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string source = test::SourceFileText("data/Sample/Sample_SDOF.DAT");
        const std::string typed = "U1 BL2 36200 Y(300 -300) B(0.05 0.05) P(0)";
        source.replace(source.find(typed), typed.size(), c.typed);
        test::TempFolder folder;
        test::TestApp app;
        ASSERT_TRUE(test::OpenInUnits(app, folder.Write("sdof/sdof.DAT", source), kKilonewtonMetre)) << app.Log();
        ASSERT_EQ(TypedIntoRecord<UTypeHdDraft>(*app, "U1",
                                                [&](UTypeHdDraft& draft) {
                                                    draft.fields[c.field] = c.value;
                                                    draft.FieldChanged();
                                                }),
                  ui::CommitResult::Written);
        // The layout keeps WP5's and RO4's groups in these pairs too.
        const auto pairs = [](const Model& model) {
            HdRecordBuffer record = Copy(model, "U1");
            const auto& hd = HdAs<SkeletonHd>(static_cast<HdRecord&>(record));
            return std::array{hd.crackForce.positive,     hd.crackForce.negative,     hd.yieldForce.positive,
                              hd.yieldForce.negative,     hd.postCrackRatio.positive, hd.postCrackRatio.negative,
                              hd.postYieldRatio.positive, hd.postYieldRatio.negative};
        };
        // Every entry of the dialog, the ultimate ratio that RO4 forms among them, is read back to the bit.
        const auto entries = [&] {
            HdRecordBuffer record = Copy(app->store.model, "U1");
            return UTypeHdDraft(*app, record).fields.values;
        };
        const auto held = pairs(app->store.model);
        const auto heldEntries = entries();
        ASSERT_TRUE(test::SaveAndReopen(app));
        EXPECT_EQ(SavedLine(*app, "U1 "), c.saved);
        EXPECT_EQ(pairs(app->store.model), held);
        EXPECT_EQ(entries(), heldEntries);
    }
}

}  // namespace
}  // namespace kovra::app
