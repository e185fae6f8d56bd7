#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <numbers>
#include <span>
#include <sstream>

#include "formats/hd/bearing_record.h"
#include "formats/hd/brace_models.h"
#include "formats/hd/curved_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/hd_codec.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/soil_models.h"
#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/hd/hd_s_type_draft.h"
#include "main/hd/hd_strain_s_type_draft.h"
#include "main/hd/hd_u_type_draft.h"
#include "main/hd/hd_u_type_rules.h"
#include "main/model/model_edits.h"
#include "main_support/limit_probes.h"
#include "main_support/portal_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "support/unit_pairs.h"

namespace kovra::app {
namespace {

using F = HdField;
using B = SanitiseBit;
using enum HdModel;

std::string FileText(const std::string& path) {
    std::ifstream file(test::SourcePath(path));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

HdRecordBuffer CopyOf(CKovraApp& app, std::string_view name) {
    const HdRecord* record = FindHd(app.store.model.hdTable, name);
    EXPECT_TRUE(record) << name;
    return HdRecordBuffer::CopyOf(*record);
}

/// A new U-type record of the model for the given components, its entries those of a new dialog.
HdRecordBuffer NewUType(HdModel model, Flags<HdComponent> components = HdComponent::Translation) {
    HdRecordBuffer record = HdRecordBuffer::CopyOf(UniaxialHdBuffer::Of(model));
    record.SetComponents(components);
    return record;
}

class HdDialogDraftTest : public testing::Test {
protected:
    void Open(const std::string& path) {
        ASSERT_FALSE(app.Open("Model", FileText(path)).empty()) << app.Log();
        app->store.changes = {};
    }

    test::TestApp app;
};

// The template of Sample_S12 has no K0 and no strengths: its factors open the ratio boxes, and an edit keeps them
// where a yield force would be missing.
TEST_F(HdDialogDraftTest, DeficientTemplateKeepsItsFactors) {
    Open("data/Sample/Sample_S12.DAT");
    HdRecordBuffer record = CopyOf(*app, "U1-Ref");
    UTypeHdDraft draft(*app, record);
    EXPECT_EQ(draft.Caption(), "KOVRA - U-type HD data dialog");
    EXPECT_EQ(draft.UnitText(), "(Unit: kN, m)");
    EXPECT_TRUE(draft.Enabled(UTypeBox::InputA));
    EXPECT_TRUE(draft.Enabled(UTypeBox::InputB));
    for (bool given : {true, false}) {
        draft.Click(UTypeBox::InputA, given);
        draft.Click(UTypeBox::InputB, given);
        for (F field : {F::Alpha, F::AlphaPrime}) EXPECT_EQ(draft.Enabled(field), given);
        for (F field : {F::Beta, F::BetaPrime}) EXPECT_EQ(draft.Enabled(field), given);
    }
    std::string message;
    EXPECT_EQ(UTypeHdDraft(*app, record).Validate(app.user, message), ui::CommitResult::Unchanged);

    draft.fields[F::Beta] = 0.002F;
    draft.FieldChanged();
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written) << message;
    const auto& stored = HdAs<SkeletonHd>(static_cast<const HdRecord&>(record));
    EXPECT_FLOAT_EQ(stored.postCrackRatio.positive, 0.2F);
    EXPECT_FLOAT_EQ(stored.postCrackRatio.negative, 0.2F);
    EXPECT_FLOAT_EQ(stored.postYieldRatio.positive, 0.002F);
    EXPECT_FLOAT_EQ(stored.postYieldRatio.negative, 0.001F);
}

TEST_F(HdDialogDraftTest, NameAndModelChecks) {
    Open("data/Sample/Sample_S12.DAT");
    HdRecordBuffer record = NewUType(CP3, HdComponent::BendingYz);
    record.name.Assign("U");
    app->store.model.hdTable.Append(UniaxialHdBuffer::Of(BL2));
    UTypeHdDraft draft(*app, record);
    EXPECT_EQ(draft.Caption(), "KOVRA - Adding new U-type HD");
    for (const auto& [name, message] :
         std::vector<std::pair<std::string, std::string>>{{"  ", "HD name is required!"},
                                                          {"S1", "Invalid HD name!"},
                                                          {"U1-Ref", "The HD name in use already!"},
                                                          {" U7 ", ""}}) {
        draft.name = name;
        EXPECT_EQ(draft.CheckName(), message) << name;
    }
    EXPECT_EQ(draft.name, "U7");
    EXPECT_EQ(app->currentHdName, "U7");
    HdRecordBuffer own = CopyOf(*app, "U1-Ref");
    UTypeHdDraft itself(*app, own);
    EXPECT_EQ(itself.CheckName(), "");

    const auto choose = [&](std::string_view code) {
        const auto& list = UTypeHdDraft::ModelList();
        draft.listIndex = static_cast<int>(std::find(list.begin(), list.end(), code) - list.begin());
        return draft.ChangeModel();
    };
    EXPECT_EQ(UTypeHdDraft::ModelList().size(), 63U);
    EXPECT_EQ(choose("AF2"), "Invalid HN!");
    EXPECT_EQ(draft.model, CP3);
    EXPECT_EQ(choose("SGA"), "Soil model only for one-component force-deformation model!");
    EXPECT_EQ(choose("AF1"), "AF1 only for shear/torsion component!");
    EXPECT_EQ(draft.model, CP3);
    EXPECT_EQ(choose("AM1"), "");
    EXPECT_EQ(draft.model, AM1);
    EXPECT_FLOAT_EQ(draft.fields[F::Gamma], 1500);
}

// Fc above Fy refuses a trilinear record that is not deficient; Yes discards it and leaves the record as it was.
TEST_F(HdDialogDraftTest, RefusalAsksToDiscard) {
    Open("data/Sample/Sample_S12.DAT");
    HdRecordBuffer record = NewUType(CP3);
    record.name.Assign("U9");
    const HdRecordBuffer before = record;
    UTypeHdDraft draft(*app, record);
    draft.fields = InitialHdFields();
    draft.fields[F::Fc] = 300;
    draft.fields[F::K0] = -5;
    draft.FieldChanged();
    app.user.answers = {ui::Answer::No, ui::Answer::Yes};
    std::string message;
    EXPECT_EQ(draft.Validate(app.user, message), ui::CommitResult::Stay);
    EXPECT_EQ(app.user.texts.back(),
              "The data is found:\nData not accepted!\nSome improper parameter and replaced!\nThe data not "
              "accepted!\nYou select Yes to discard the data,\nor answer No back to editing.");
    EXPECT_FLOAT_EQ(draft.fields[F::K0], -5);  // back to editing: the entries as typed
    EXPECT_EQ(draft.Validate(app.user, message), ui::CommitResult::Unchanged);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);

    // With a sound skeleton K0 = -5 becomes 5, which is asked about as a replacement: No shows it, Yes stores it.
    draft.fields[F::Fc] = 100;
    app.user.answers = {ui::Answer::No, ui::Answer::Yes};
    EXPECT_EQ(draft.Validate(app.user, message), ui::CommitResult::Stay);
    EXPECT_EQ(app.user.texts.back(),
              "The data is found:\nSome improper parameter and replaced!\nYou answer Yes to keep the data,\nor "
              "click No back to editing.");
    EXPECT_FLOAT_EQ(draft.fields[F::K0], 5);
    EXPECT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written);
    EXPECT_FLOAT_EQ(static_cast<const UniaxialHd&>(static_cast<const HdRecord&>(record)).initialStiffness, 5);
}

// EF1 keeps no K0 with the exponent 0 or 1, so none can be typed then; a damper's invalid parameters are named.
TEST_F(HdDialogDraftTest, Ef1OffersK0OnlyWhereItIsKeptAndNamesWhatIsInvalid) {
    Open("data/Sample/Sample_S12.DAT");
    HdRecordBuffer record = NewUType(EF1, HdComponent::TranslationalDamping);
    record.name.Assign("U9");
    UTypeHdDraft draft(*app, record);
    for (const auto& [alpha, offered] :
         {std::pair(0.0F, false), std::pair(1.0F, false), std::pair(0.5F, true), std::pair(2.0F, true)}) {
        draft.fields[F::Alpha] = alpha;
        draft.FieldChanged();
        EXPECT_EQ(draft.Enabled(F::K0), offered) << alpha;
    }
    // Below 1 the line of slope K0 must meet the law above Fy at Vy: 100·1 does not exceed 200.
    draft.fields[F::K0] = 100;
    draft.fields[F::Fy] = 200;
    draft.fields[F::FyPrime] = 1;
    draft.fields[F::Alpha] = 0.5F;
    draft.FieldChanged();
    app.user.answers = {ui::Answer::No};
    std::string message;
    EXPECT_EQ(draft.Validate(app.user, message), ui::CommitResult::Stay);
    EXPECT_EQ(app.user.texts.back(),
              "The data is found:\nInvalid parameter for damping model! (K0·Vy must exceed Fy with α below 1)\nThe "
              "data not accepted!\nYou select Yes to discard the data,\nor answer No back to editing.");

    draft.fields[F::K0] = 1000;
    app.user.texts.clear();
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written) << message;
    EXPECT_TRUE(app.user.texts.empty());
    EXPECT_FLOAT_EQ(static_cast<const UniaxialHd&>(static_cast<const HdRecord&>(record)).initialStiffness, 1000);
}

// AM1 scales its crack moments by 1/(Nb - p2): p2 = Nb leaves no number to store, which refuses the data.
TEST_F(HdDialogDraftTest, NonFiniteDerivedValueRefuses) {
    Open("data/Sample/Sample_S12.DAT");
    HdRecordBuffer record = NewUType(CP3, HdComponent::BendingYz);
    record.name.Assign("U9");
    const HdRecordBuffer before = record;
    UTypeHdDraft draft(*app, record);
    draft.fields = InitialHdFields();
    draft.listIndex = ModelListIndex(AM1);
    ASSERT_EQ(draft.ChangeModel(), "");
    // Nb within its range, and the crack origin Nt' there too.
    draft.fields[F::U] = draft.fields[F::UPrime] = draft.fields[F::P2] = -100;
    draft.FieldChanged();
    app.user.answers = {ui::Answer::Yes};
    std::string message;
    EXPECT_EQ(draft.Validate(app.user, message), ui::CommitResult::Unchanged);
    EXPECT_NE(app.user.texts.back().find("\nData not accepted!"), std::string::npos);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

// What the draft checks at OK and the test bench reads of a U-type record are the words and bytes stored at its
// offsets, from the head's end to its length: over the records of the sample.
TEST_F(HdDialogDraftTest, RecordWordsAreThoseStoredAtTheirOffsets) {
    Open("data/Sample/Sample_S12.DAT");
    const HdTable& table = app->store.model.hdTable;
    int uniaxial = 0;
    for (const std::int32_t offset : table.Offsets()) {
        const HdRecord& record = table.At(offset);
        if (record.Kind() != HdKind::Uniaxial) continue;
        SCOPED_TRACE(record.name.Text());
        ++uniaxial;
        const auto stored =
            std::span(table.Data()).subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(record.length));
        const UniaxialHdBuffer copy = UniaxialHdBuffer::CopyOf(record);
        EXPECT_TRUE(std::ranges::equal(copy.Bytes(), stored));
        const std::vector<float> words = copy.ParameterWords();
        ASSERT_EQ(words.size(), (stored.size() - sizeof(HdRecord)) / sizeof(float));
        for (std::size_t k = 0; k < words.size(); ++k) {
            float word;
            std::memcpy(&word, stored.data() + sizeof(HdRecord) + k * sizeof word, sizeof word);
            EXPECT_EQ(std::memcmp(&words[k], &word, sizeof word), 0) << k;
        }
    }
    EXPECT_GT(uniaxial, 0);
}

/// The entries of a model after a switch to it, then changed as given, and repaired.
SanitiseBits Repaired(HdModel model, std::initializer_list<std::pair<F, float>> entries, HdFieldValues& fields,
                      Flags<HdRecordFlag> flags = {}) {
    fields = InitialHdFields();
    ApplyModelDefaults(model, CP3, fields, flags, kKilonewtonMetre);
    for (const auto& [field, value] : entries) fields[field] = value;
    return SanitiseHdFields(model, flags, fields, kKilonewtonMetre);
}

// BS4 and ES2 keep the slip stiffness factor γ and BS4's factors B after yield as KV1 reads them (its messages 242
// and 295): a slip branch below 1 and, for BS4, flatter than both B, which are magnitudes of at most 0.2. A sign
// made positive is a replacement too.
TEST(HdRepairRules, SlipModelsBoundTheirFactorsAsKv1Does) {
    const struct {
        HdModel model;
        float beta, gamma;
        float keptBeta, keptGamma;
    } cases[] = {
        {ES2, 0.001F, 0.5F, 0.001F, 0.5F}, {ES2, 0.001F, 1, 0.001F, 0},      {BS4, 0.1F, 0.05F, 0.1F, 0.05F},
        {BS4, 0.1F, 0.1F, 0.1F, 0},        {BS4, 0.5F, 0.3F, 0.2F, 0},       {BS4, 0.5F, 0.15F, 0.2F, 0.15F},
        {BS4, -0.1F, 0.05F, 0.1F, 0.05F},  {BS4, -0.5F, 0.15F, 0.2F, 0.15F},
    };
    for (const auto& c : cases) {
        HdFieldValues f;
        const SanitiseBits bits =
            Repaired(c.model, {{F::U, 0.01F}, {F::Beta, c.beta}, {F::BetaPrime, c.beta}, {F::Gamma, c.gamma}}, f);
        const std::string what = fmt::format("{} B {} gamma {}", c.model == BS4 ? "BS4" : "ES2", c.beta, c.gamma);
        EXPECT_FLOAT_EQ(f[F::Gamma], c.keptGamma) << what;
        EXPECT_FLOAT_EQ(f[F::Beta], c.keptBeta) << what;
        EXPECT_FLOAT_EQ(f[F::BetaPrime], c.keptBeta) << what;
        EXPECT_EQ(bits.Has(B::Replaced), c.keptGamma != c.gamma || c.keptBeta != c.beta) << what;
        EXPECT_FALSE(bits.HasAny(kRefusingBits)) << what;
    }
}

// Where KV1 reads a group as magnitudes, the dialog stores the value that KV1 will use, and says that it replaced
// one: EF2's K0 (the numbers after the model code) and EL4's factors B after yield (its "B(" group). EL4 keeps its
// other skeleton rules with them: A of 0 is none given, and a side with an ultimate force needs a branch after yield
// that rises. A side without a yield force is elastic and keeps what was typed. The axial models keep β′ below zero, as
// KV1 does ("B(" with its signs).
TEST(HdRepairRules, ValuesReadAsMagnitudesAreStoredPositive) {
    const struct {
        HdModel model;
        std::vector<std::pair<F, float>> typed;
        F field;
        float kept;
        bool reported;
    } cases[] = {
        {EF2, {{F::K0, -2}}, F::K0, 2, true},
        {EL4, {{F::Beta, -0.05F}}, F::Beta, 0.05F, true},
        {EL4, {{F::BetaPrime, -0.05F}}, F::BetaPrime, 0.05F, true},
        {EL4, {{F::Beta, 0}}, F::Beta, 0.0001F, true},
        {EL4, {{F::Alpha, 0}}, F::Alpha, 0.25F, true},
        {EL4, {{F::AlphaPrime, 0.00001F}}, F::AlphaPrime, 0.0001F, true},
        {EL4, {{F::Fy, 0}, {F::Beta, -0.05F}}, F::Beta, -0.05F, false},
        {AE1, {{F::BetaPrime, -0.5F}}, F::BetaPrime, -0.5F, false},
        {AS1, {{F::BetaPrime, -0.5F}}, F::BetaPrime, -0.5F, false},
        {AS2, {{F::Fy, 200}, {F::FyPrime, -100}, {F::BetaPrime, -1.5F}}, F::BetaPrime, -1, true},
    };
    for (const auto& c : cases) {
        // A sound EL4 skeleton: its ultimate forces beyond the yield forces of the defaults.
        std::vector<std::pair<F, float>> entries{{F::U, 300}, {F::UPrime, -300}};
        entries.insert(entries.end(), c.typed.begin(), c.typed.end());
        HdFieldValues f = InitialHdFields();
        Flags<HdRecordFlag> flags;
        ApplyModelDefaults(c.model, CP3, f, flags, kKilonewtonMetre);
        if (c.model != EL4) entries.erase(entries.begin(), entries.begin() + 2);
        for (const auto& [field, value] : entries) f[field] = value;
        const SanitiseBits bits = SanitiseHdFields(c.model, flags, f, kKilonewtonMetre);
        const std::string what = fmt::format("{} field {} typed {}", HdModelCatalogue[IndexOf(c.model)].code,
                                             static_cast<int>(c.field), c.typed.back().second);
        EXPECT_FLOAT_EQ(f[c.field], c.kept) << what;
        EXPECT_EQ(bits.Has(B::Replaced), c.reported) << what;
        EXPECT_FALSE(bits.HasAny(kRefusingBits)) << what;
    }
}

// An invalid damper says which of its parameters makes it so, in the names of the dialog's labels.
TEST(HdRepairRules, AnInvalidDamperNamesItsParameters) {
    const struct {
        HdModel model;
        std::vector<std::pair<F, float>> typed;
        const char* fault;
    } cases[] = {
        {EF1, {{F::FyPrime, 0}}, "Vy is 0"},
        {EF1, {{F::K0, 10}, {F::Fy, 100}, {F::FyPrime, 25}, {F::Alpha, 2}}, "K0·Vy must be below Fy with α above 1"},
        {EF2, {{F::Fy, 0}}, "Fy is 0"},
        {VED, {{F::Gamma, 0}}, "As is 0"},
        {VH1, {{F::UPrime, 0}}, "d is 0"},
        {EFL, {{F::K0, 1e30F}}, "the coefficient that K0, α, β and α′ give must lie within 1e-19 to 1e19"},
    };
    for (const auto& c : cases) {
        HdFieldValues f = InitialHdFields();
        Flags<HdRecordFlag> flags;
        ApplyModelDefaults(c.model, CP3, f, flags, kKilonewtonMetre);
        for (const auto& [field, value] : c.typed) f[field] = value;
        std::string fault;
        const SanitiseBits bits = SanitiseHdFields(c.model, flags, f, kKilonewtonMetre, &fault);
        const std::string_view code = HdModelCatalogue[IndexOf(c.model)].code;
        EXPECT_TRUE(bits.Has(B::DamperParameter)) << code;
        EXPECT_EQ(fault, c.fault) << code;
        EXPECT_NE(SanitiseReport(c.model, bits, fault).find(fmt::format("damping model! ({})", c.fault)),
                  std::string::npos)
            << code;
    }
}

// The edge cases of the replacement rules.
TEST(HdRepairRules, EdgeCases) {
    HdFieldValues f;
    // DT3: α is clamped to 0.8, then β > 0.2 gives 0.2 before β ≥ α could halve α.
    EXPECT_EQ(Repaired(DT3, {{F::Alpha, 0.9F}, {F::Beta, 0.5F}}, f), SanitiseBits(B::Replaced));
    EXPECT_FLOAT_EQ(f[F::Alpha], 0.8F);
    EXPECT_FLOAT_EQ(f[F::Beta], 0.2F);
    // CP4: a U of 1 or less is no ultimate point, and says nothing.
    EXPECT_EQ(Repaired(CP4, {{F::U, 0.8F}, {F::UPrime, 3}}, f), SanitiseBits{});
    EXPECT_FLOAT_EQ(f[F::U], 0);
    // STB: nE = π²·K0/(λ²·Fy) = 20 is out of range and gives nc = 1/√(4/20 + 0.6), which is beyond 1 too.
    const float k0 = static_cast<float>(20 * 80 * 80 * 200 / (std::numbers::pi * std::numbers::pi));
    const SanitiseBits stocky = Repaired(STB, {{F::K0, k0}, {F::Fy, 200}}, f);
    EXPECT_TRUE(stocky.Has(B::EulerRatio));
    EXPECT_TRUE(stocky.Has(B::BucklingRatio));
    EXPECT_NEAR(f[F::Fc], 20, 1e-4);
    EXPECT_NEAR(f[F::FcPrime], 1 / std::sqrt(0.8), 1e-6);
    // STB with λ = 0: Fc = 1 and nc the root of 3x³ + 4.6x² = 1.
    EXPECT_TRUE(Repaired(STB, {{F::K0, 1000}, {F::Fy, 100}, {F::Alpha, 0}}, f).Has(B::Replaced));
    const double x = f[F::FcPrime];
    EXPECT_FLOAT_EQ(f[F::Fc], 1);
    EXPECT_NEAR(3 * x * x * x + 4.6 * x * x, 1, 1e-4);
    EXPECT_NEAR(x, 0.414, 1e-3);
    EXPECT_NEAR(f[F::Alpha], std::sqrt(std::numbers::pi * std::numbers::pi * 1000 / 100), 1e-4);
    // SGA: Sc at or above S1 becomes 0.65·S1.
    EXPECT_TRUE(Repaired(SGA, {{F::Sc, 2}, {F::S1, 1}}, f).Has(B::ReplacedSecond));
    EXPECT_FLOAT_EQ(f[F::Sc], 0.65F);
    // AM1, AM2: a crack moment of nine tenths of the yield moment is inside the crack curve's reach, as KV1 takes it.
    const Flags<HdRecordFlag> cracked = HdRecordFlag::HasCrackPoint;
    for (HdModel model : {AM1, AM2}) {
        const std::initializer_list<std::pair<F, float>> nineTenths{
            {F::Fy, 200}, {F::FyPrime, -200}, {F::Fc, 180}, {F::FcPrime, -180}};
        EXPECT_FALSE(Repaired(model, nineTenths, f, cracked).Has(B::NotAccepted));
        EXPECT_TRUE(Repaired(model, {{F::Fy, 200}, {F::FyPrime, -200}, {F::Fc, 180.1F}, {F::FcPrime, -180}}, f, cracked)
                        .Has(B::NotAccepted));
    }
    // EM0: KV1 reads no turning point after one of zero force, so the points after it are refused with it.
    EXPECT_TRUE(Repaired(EM0, {{F::Fc, 0}, {F::Fy, 200}, {F::FyPrime, -200}}, f).Has(B::NotAccepted));
    EXPECT_FALSE(Repaired(EM0,
                          {{F::Fc, 100},
                           {F::FcPrime, -100},
                           {F::Fy, 0},
                           {F::FyPrime, 0},
                           {F::P1, 0},
                           {F::P2, 0},
                           {F::P5, 0},
                           {F::P6, 0}},
                          f)
                     .Has(B::NotAccepted));
    // SGA: the unloading factor ak and, in its place, the bound au keep what KV1 keeps, up to 10.
    EXPECT_FALSE(Repaired(SGA, {{F::AlphaPrime, 3}}, f).Any());
    EXPECT_TRUE(Repaired(SGA, {{F::AlphaPrime, 10.5F}}, f).Has(B::Replaced));
    EXPECT_FLOAT_EQ(f[F::AlphaPrime], 10);
    EXPECT_FALSE(Repaired(SGA, {{F::P4, 7}}, f).Any());
    EXPECT_TRUE(Repaired(SGA, {{F::P4, 12}}, f).Has(B::Replaced));
    EXPECT_FLOAT_EQ(f[F::P4], 10);
    // The bound au lies on the side of 1 towards which the stiffness degradation runs to its limit gamma; the
    // strength's limit U has no say in it.
    EXPECT_TRUE(Repaired(SGA, {{F::P4, 0.5F}, {F::Gamma, 2}}, f).Has(B::Replaced));
    EXPECT_FLOAT_EQ(f[F::P4], 1);
    EXPECT_FALSE(Repaired(SGA, {{F::P4, 0.5F}}, f).Any());
    EXPECT_FALSE(Repaired(SGA, {{F::P4, 0.5F}, {F::Gamma, 0.8F}, {F::U, 2}}, f).Any());
    EXPECT_TRUE(Repaired(SGA, {{F::P4, 2}, {F::Gamma, 0.8F}}, f).Has(B::Replaced));
    EXPECT_FLOAT_EQ(f[F::P4], 1);
    // VED: r2 at or below r1 becomes 4.
    Repaired(VED, {{F::Fy, 0.3F}, {F::Fc, 0.5F}}, f);
    EXPECT_FLOAT_EQ(f[F::Fy], 4);
    // VH1: a second law that does not sum to 1 takes the defaults; the first stays.
    EXPECT_FALSE(Repaired(VH1, {{F::P5, 0.5F}, {F::P6, 2}, {F::P7, 0.2F}}, f).Any());
    EXPECT_FLOAT_EQ(f[F::P5], 0.8F);
    EXPECT_FLOAT_EQ(f[F::P1], 0.74F);
    // Replacements alone let the user keep the data; the refusing bits do not.
    EXPECT_FALSE(SanitiseBits(B::ReplacedSecond).HasAny(kRefusingBits));
    EXPECT_TRUE(Repaired(DTN, {{F::FcPrime, 0}}, f).Has(B::NotAccepted));
    EXPECT_FALSE(Repaired(DTN, {{F::FcPrime, 0}}, f, HdRecordFlag::Deficient).Has(B::NotAccepted));
}

// A pressure that a repair fills in, given in N/mm², is its decimal in the model's units.
TEST(HdRepairRules, FilledInPressuresAreTheirDecimals) {
    const test::DecimalInUnits<HdModel, F> cases[]{
        {SGA, F::F0, kKilonewtonMetre, 100},              // 0.1 N/mm²
        {SGA, F::F0, test::kKilonewtonCentimetre, 0.01},  //
        {VH1, F::FcPrime, test::kTonMetre, 320 / 9.8},    // 0.32 N/mm²
        {VH2, F::FcPrime, kKilonewtonMetre, 3300},        // 3.3 N/mm²
        {VH2, F::Fy, test::kKilonewtonCentimetre, 0.01},  // 0.1 N/mm²
        {VH3, F::FcPrime, kKilonewtonMetre, 52},          // 0.052 N/mm²
    };
    for (const auto& c : cases) {
        HdFieldValues f = InitialHdFields();
        Flags<HdRecordFlag> flags;
        ApplyModelDefaults(c.kind, CP3, f, flags, c.units);
        f[c.field] = 0;
        SanitiseHdFields(c.kind, flags, f, c.units);
        EXPECT_TRUE(test::IsTheDecimal(f[c.field], c.expected, c.units))
            << HdModelCatalogue[IndexOf(c.kind)].code << " field " << static_cast<int>(c.field);
    }
}

// SRO with strain input: the store's exponent (π·hm + 2)/(2 - π·hm) holds only below hm = 2/π, and KV1 refuses
// π·hm above 1.999 alike, so hm = 0.7 is replaced.
TEST_F(HdDialogDraftTest, SroDampingRatioBoundedAsKv1BoundsIt) {
    HdFieldValues f;
    const Flags<HdRecordFlag> strain = HdRecordFlag::StrainInput;
    EXPECT_EQ(Repaired(SRO, {{F::FyPrime, 0.7F}}, f, strain), SanitiseBits(B::ReplacedSecond));
    EXPECT_FLOAT_EQ(f[F::FyPrime], 0.5F);
    EXPECT_EQ(SanitiseReport(SRO, B::ReplacedSecond), "The data is found:\nSome improper parameter and replaced!");
    EXPECT_EQ(Repaired(SRO, {{F::FyPrime, 0.6F}}, f, strain), SanitiseBits{});

    ASSERT_FALSE(
        app.Open("Portal", FileText("tests/verification/models/springs_in_series/springs_in_series.DAT")).empty());
    HdRecordBuffer record = NewUType(SRO);
    record.hdFlags = strain;
    record.name.Assign("U9");
    UTypeHdDraft draft(*app, record);
    draft.fields = InitialHdFields();
    ApplyModelDefaults(SRO, CP3, draft.fields, draft.flags, kKilonewtonMetre);
    draft.fields[F::FyPrime] = 0.7F;
    draft.fields[F::K0] = 1000;
    draft.FieldChanged();
    app.user.answers = {ui::Answer::Yes};
    std::string message;
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written);
    const auto& sro = HdAs<SroHd>(static_cast<const HdRecord&>(record));
    EXPECT_FLOAT_EQ(sro.dampingRatio, 0.5F);
    EXPECT_GT(sro.exponent, 0);
    EXPECT_TRUE(std::isfinite(sro.exponent));
    // KV1 reads the record that the source file gives it without a word.
    EditModel(app->store, [&](Model& model) { AddHd(model, record); });
    test::WrittenSource(*app);
    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    ASSERT_TRUE(FindHd(app->store.model.hdTable, "U9")) << app.Log();
    EXPECT_EQ(app.Log().find("\n308 "), std::string::npos) << app.Log();
}

// SHD and SRO take the reference strain r0 only while no B group is marked, as their store does: a new record whose
// template marked both groups offers the reference force tf, which is stored, and not r0, which would be dropped.
TEST_F(HdDialogDraftTest, ReferenceStrainOfferedOnlyWhereItIsStored) {
    ASSERT_FALSE(app.Open("Portal", kv1::test::kPortal).empty()) << app.Log();
    for (const HdModel model : {SHD, SRO}) {
        for (const auto& [flags, strain] : {std::pair{Flags<HdRecordFlag>(HdRecordFlag::StrainInput), true},
                                            std::pair{Flags<HdRecordFlag>(HdRecordFlag::RatiosGiven), false},
                                            std::pair{Flags<HdRecordFlag>{}, false}}) {
            HdRecordBuffer record = NewUType(model);
            record.hdFlags = flags;
            record.name.Assign("U9");
            UTypeHdDraft draft(*app, record);
            const std::string what = fmt::format("{} flags {:#x}", HdModelCode(&record), flags.ToWord());
            EXPECT_EQ(draft.Enabled(F::Fy), strain) << what;
            EXPECT_EQ(draft.Enabled(F::Fc), !strain) << what;
            if (model == SRO) {
                EXPECT_EQ(draft.Enabled(F::FyPrime), strain) << what;
                EXPECT_EQ(draft.Enabled(F::Alpha), !strain) << what;
            }
        }
    }
}

// An entry that the dialog offers has a place in the model's record: else what is typed there is lost at OK.
// Every model with the flags that open the most entries, and without them.
TEST_F(HdDialogDraftTest, EveryOfferedEntryHasItsPlaceInTheRecord) {
    ASSERT_FALSE(app.Open("Portal", kv1::test::kPortal).empty()) << app.Log();
    for (auto code = IndexOf(EL0); code <= IndexOf(VH3); ++code) {
        const auto model = static_cast<HdModel>(code);
        for (const Flags<HdRecordFlag> flags :
             {Flags<HdRecordFlag>{}, Flags<HdRecordFlag>{HdRecordFlag::RatiosGiven, HdRecordFlag::HasCrackPoint}}) {
            HdRecordBuffer record = NewUType(model);
            record.hdFlags = flags;
            record.name.Assign("U9");
            UTypeHdDraft draft(*app, record);
            for (std::size_t k = 0; k < kHdFieldCount; ++k) {
                const auto field = static_cast<F>(k);
                if (!draft.Enabled(field)) continue;
                const auto& layout = UniaxialLayout(model).fields;
                EXPECT_TRUE(std::ranges::any_of(layout, [&](const HdFieldLayout& at) { return at.field == field; }))
                    << HdModelCode(&record) << " offers field " << k << " with flags "
                    << static_cast<int>(flags.ToWord());
            }
        }
    }
}

// Records that KV1 would refuse or change are refused or repaired at OK: SBC's cap factor α at or above its yield
// factor η (KV1 243), EL4 whose yielding side has no ultimate force above its yield force (KV1 235), AC2 whose
// tension strength ft exceeds a quarter of fc (KV1 reads fc/4), and WP5's factor p2, which KV1 takes positive.
TEST_F(HdDialogDraftTest, RecordsThatKv1WouldRefuseAreRefusedAtOk) {
    HdFieldValues f;
    EXPECT_TRUE(Repaired(SBC, {{F::Fy, 10}, {F::FyPrime, 0.5F}, {F::Alpha, 0.5F}}, f).Has(B::NotAccepted));
    EXPECT_FALSE(Repaired(SBC, {{F::Fy, 10}, {F::FyPrime, 0.5F}, {F::Alpha, 0.3F}}, f).Any());
    EXPECT_TRUE(Repaired(EL4, {{F::U, 0}, {F::UPrime, -300}}, f).Has(B::NotAccepted));
    EXPECT_TRUE(Repaired(EL4, {{F::U, 300}, {F::UPrime, 0}}, f).Has(B::NotAccepted));
    EXPECT_FALSE(Repaired(EL4, {{F::U, 300}, {F::UPrime, -300}}, f).Has(B::NotAccepted));
    // A side without a yield force needs no ultimate force.
    EXPECT_FALSE(Repaired(EL4, {{F::U, 300}, {F::FyPrime, 0}, {F::UPrime, 0}}, f).Has(B::NotAccepted));
    EXPECT_EQ(Repaired(AC2, {{F::Fy, 200}, {F::Fc, -80}}, f), SanitiseBits(B::Replaced));
    EXPECT_FLOAT_EQ(f[F::Fc], -50);
    EXPECT_FALSE(Repaired(AC2, {{F::Fy, 200}, {F::Fc, -50}}, f).Any());
    // BD3: KV1 refuses f2 = f3 when β climbs, and takes β = α down to 0.05·α.
    EXPECT_TRUE(Repaired(BD3, {{F::Fy, 30}, {F::U, 30}}, f).Has(B::NotAccepted));
    EXPECT_FALSE(Repaired(BD3, {{F::Fy, 25}, {F::U, 30}}, f).Any());
    EXPECT_EQ(Repaired(BD3, {{F::Fy, 25}, {F::U, 30}, {F::Alpha, 0.4F}, {F::Beta, 0.4F}}, f),
              SanitiseBits(B::Replaced));
    EXPECT_FLOAT_EQ(f[F::Beta], 0.02F);
    // SG3's p1 is a magnitude.
    EXPECT_EQ(Repaired(SG3, {{F::P1, -0.4F}}, f), SanitiseBits(B::ReplacedSecond));
    EXPECT_FLOAT_EQ(f[F::P1], 0.4F);
    // AF1's shift factors are magnitudes; a sign typed is reported as replaced.
    EXPECT_EQ(Repaired(AF1, {{F::U, -0.1F}, {F::UPrime, -0.2F}}, f), SanitiseBits(B::Replaced));
    EXPECT_FLOAT_EQ(f[F::U], 0.1F);
    EXPECT_FLOAT_EQ(f[F::UPrime], 0.2F);
    // WP5's p2 is KV1's positive P2 in [0.2, 1]: its default 0.5 stands, a negative one turns positive.
    EXPECT_FALSE(Repaired(WP5, {{F::Fy, 100}}, f).Any());
    EXPECT_FLOAT_EQ(f[F::P2], 0.5F);
    Repaired(WP5, {{F::Fy, 100}, {F::P2, -0.6F}}, f);
    EXPECT_FLOAT_EQ(f[F::P2], 0.6F);

    // What KV1 makes of the records that the dialog would have stored without these rules.
    ASSERT_FALSE(
        app.Open("Portal", FileText("tests/verification/models/springs_in_series/springs_in_series.DAT")).empty());
    const auto add = [&](HdModel model, std::string_view name, std::initializer_list<std::pair<F, float>> entries) {
        UniaxialHdBuffer record = UniaxialHdBuffer::Of(model);
        record.name.Assign(name);
        record.SetComponents(HdComponent::Translation);
        Repaired(model, entries, f);
        f[F::K0] = 1000;
        StoreHdFields(f, record);
        EditModel(app->store, [&](Model& model_) { AddHd(model_, record); });
    };
    add(SBC, "U91", {{F::Fy, 10}, {F::FyPrime, 0.5F}, {F::Alpha, 0.5F}});
    add(EL4, "U92", {{F::U, 0}, {F::UPrime, -300}});
    test::WrittenSource(*app);
    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    EXPECT_NE(app.Log().find("243 Error!! U91"), std::string::npos) << app.Log();
    EXPECT_NE(app.Log().find("235 Error!! U92"), std::string::npos) << app.Log();
}

// The "Step-down" box of SBC and WP5 is always enabled, and its check reaches the record ("/s" in the source file).
TEST_F(HdDialogDraftTest, StepDownOfSbcAndWp5IsStored) {
    Open("data/Sample/Sample_S12.DAT");
    for (HdModel model : {SBC, WP5}) {
        HdRecordBuffer record = NewUType(model);
        UTypeHdDraft draft(*app, record);
        ASSERT_TRUE(draft.Enabled(UTypeBox::StepDown));
        draft.Click(UTypeBox::StepDown, true);
        EXPECT_TRUE(draft.Checked(UTypeBox::StepDown));
        EXPECT_TRUE(draft.flags.Has(HdRecordFlag::SoftDescent)) << static_cast<int>(model);
    }
}

// AS1, AS2 cap p1 by -Fy/(1.5·Fy'), which a deficient record without Fy' would divide by zero.
TEST(HdRepairRules, ClosingFactorCapNeedsACompressionYield) {
    HdFieldValues f;
    const Flags<HdRecordFlag> deficient = HdRecordFlag::Deficient;
    for (HdModel model : {AS1, AS2}) {
        Repaired(model, {{F::Fy, 150}, {F::FyPrime, 0}, {F::P1, 2}}, f, deficient);
        EXPECT_FLOAT_EQ(f[F::P1], 2) << static_cast<int>(model);
        Repaired(model, {{F::Fy, 150}, {F::FyPrime, -100}, {F::Beta, 0.6F}, {F::P1, 2}}, f);
        EXPECT_FLOAT_EQ(f[F::P1], 1) << static_cast<int>(model);
    }
    // AS1 without the closed stiffness ratio β takes no cap, as KV1, which raises p1 to 0.5 first.
    Repaired(AS1, {{F::Fy, 112}, {F::FyPrime, -452}, {F::Beta, 0}, {F::P1, 1}}, f);
    EXPECT_FLOAT_EQ(f[F::P1], 1);
    Repaired(AS1, {{F::Fy, 112}, {F::FyPrime, -452}, {F::Beta, 0.6F}, {F::P1, 1}}, f);
    EXPECT_NEAR(f[F::P1], 112 / (1.5 * 452), 1e-6);
    UniaxialHdBuffer record = UniaxialHdBuffer::Of(AS1);
    record.hdFlags = deficient;
    Repaired(AS1, {{F::Fy, 150}, {F::FyPrime, 0}, {F::P1, 2}}, f, deficient);
    StoreHdFields(f, record);
    for (float word : record.modelWords) EXPECT_TRUE(std::isfinite(word));
    EXPECT_TRUE(std::isfinite(HdAs<As1Hd>(record).closingForce));
}

// A change of the spring count moves the rule block behind the new angle table whole: its flag byte, and the
// spring model's code and length in its head.
TEST_F(HdDialogDraftTest, SpringCountMovesTheRuleBlockWhole) {
    Open("tests/verification/models/isolator_yield/isolator_yield.DAT");
    HdRecordBuffer record = CopyOf(*app, "S2");
    std::string message;
    EXPECT_EQ(STypeHdDraft(*app, record).Validate(app.user, message), ui::CommitResult::Unchanged);

    UniaxialHdBuffer before = ReadRuleBlock(record);
    before.hdFlags.Set(HdRecordFlag::CrackDuctility);  // a "/c" of the springs
    WriteRuleBlock(record, before);
    STypeHdDraft draft(*app, record);
    EXPECT_EQ(draft.Caption(), "KOVRA - S-type HD Data (Shear Sub-spring in U-type HD)");
    draft.springCount = 4;
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written) << message;
    EXPECT_EQ(record.length, 96 + 80 + 64);
    EXPECT_EQ(record.SpringCount(), 4);
    // The head of the block as a raw record: where the angle table of two springs ended, now behind four.
    UniaxialHdBuffer block;
    std::memcpy(static_cast<void*>(&block), reinterpret_cast<const std::byte*>(&record) + 96 + 80, 64);
    EXPECT_EQ(block.Model(), BL2);
    EXPECT_EQ(block.length, 64);
    EXPECT_TRUE(block.hdFlags.Has(HdRecordFlag::CrackDuctility));
    EXPECT_FLOAT_EQ(block.postYieldRatio.positive, 0.1F);

    before.hdFlags.Clear(HdRecordFlag::CrackDuctility);
    WriteRuleBlock(record, before);
    EditModel(app->store, [&](Model& model) { ReplaceHd(model, HdOffsetOf(model.hdTable, "S2"), record); });
    // The line as typed, with the count alone changed: the ring's stiffness and strengths are those of the record.
    const std::string source = test::WrittenSource(*app);
    EXPECT_NE(source.find("\nS2 BL2 4 400 X(100 -100) Y(100 -100) B(0.1 0.1)\n"), std::string::npos) << source;
    ASSERT_TRUE(test::SaveAndReopen(app)) << app.Log();
    const HdRecordBuffer read = CopyOf(*app, "S2");
    EXPECT_EQ(read.SpringCount(), 4);
    EXPECT_FLOAT_EQ(HdAs<ShearSpringHd>(read).xYieldForce.positive, 100);
}

// A ring whose springs cannot be calibrated is refused before anything is written: going back to editing leaves
// the record as it was, so a change of the spring count alone is still stored by the next OK.
TEST_F(HdDialogDraftTest, RingRefusalWritesNothing) {
    Open("tests/verification/models/isolator_yield/isolator_yield.DAT");
    HdRecordBuffer record = CopyOf(*app, "S2");
    const HdRecordBuffer before = record;
    STypeHdDraft draft(*app, record);
    draft.springCount = 4;
    // With four springs the base of the +yield strength is (2·X - Y)/(1 + √2): negative for Y = 300 and X = 100.
    draft.strengths[1][2] = 300;
    app.user.answers = {ui::Answer::No};
    std::string message;
    EXPECT_EQ(draft.Validate(app.user, message), ui::CommitResult::Stay);
    EXPECT_EQ(app.user.texts.back(),
              "\nInproper stiffness/strength ratio in X and Y direction!\nThe data not accepted!\nYou select Yes to "
              "discard the data,\nor answer No back to editing.");
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    draft.strengths[1][2] = 100;
    EXPECT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written);
    EXPECT_EQ(record.SpringCount(), 4);
}

// The preparation refuses a ring whose yield strength does not lie beyond its crack strength in both directions, or
// that has no stiffness in one; OK refuses it alike. A bilinear ring keeps no crack point and a ratio A of 1.
TEST_F(HdDialogDraftTest, RingsThatThePreparationRefusesAreRefused) {
    Open("tests/verification/models/isolator_yield/isolator_yield.DAT");
    HdRecordBuffer record = CopyOf(*app, "S2");
    const HdRecordBuffer before = record;
    const auto refused = [&](const std::function<void(STypeHdDraft&)>& edit) {
        STypeHdDraft draft(*app, record);
        draft.modelIndex = static_cast<int>(IndexOf(DT3) - IndexOf(BL2));
        draft.strengths = {RingStrengths{100, -100, 300, -300}, RingStrengths{100, -100, 300, -300}};
        edit(draft);
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        std::string message;
        return draft.Validate(app.user, message) == ui::CommitResult::Unchanged &&
               app.user.texts.back().starts_with(std::string(kImproperRatio));
    };
    EXPECT_TRUE(refused([](STypeHdDraft& d) { d.strengths[1][0] = 350; }));   // Y crack beyond Y yield
    EXPECT_TRUE(refused([](STypeHdDraft& d) { d.strengths[0][1] = -300; }));  // X -crack at the X -yield
    EXPECT_TRUE(refused([](STypeHdDraft& d) { d[SField::GAy] = 0; }));
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);

    STypeHdDraft draft(*app, record);
    draft[SField::A] = draft[SField::APrime] = 0.16F;  // left from another model, as the crack strengths
    draft.strengths[0][0] = 50;
    draft.strengths[1][1] = -50;
    draft.changed = true;
    std::string message;
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written) << message;
    const auto& ring = HdAs<ShearSpringHd>(static_cast<const HdRecord&>(record));
    EXPECT_EQ(ring.xCrackForce.positive, 0);
    EXPECT_EQ(ring.yCrackForce.negative, 0);
    const UniaxialHdBuffer block = ReadRuleBlock(record);
    EXPECT_FLOAT_EQ(block.postCrackRatio.positive, 1);
    EXPECT_FLOAT_EQ(block.postCrackRatio.negative, 1);
}

// With equal strengths in x and y the springs have no sine terms: Kx = Ky = (n/2)·a and the +yield strength of a
// spring is 300/Σ sin(iπ/4) = 300/(1 + √2).
TEST_F(HdDialogDraftTest, RingCalibratesEqualDirections) {
    Open("tests/verification/models/isolator_yield/isolator_yield.DAT");
    HdRecordBuffer record = CopyOf(*app, "S2");
    STypeHdDraft draft(*app, record);
    draft.springCount = 4;
    draft[SField::GAx] = draft[SField::GAy] = 1000;
    draft.strengths = {RingStrengths{100, -100, 300, -300}, RingStrengths{100, -100, 300, -300}};
    draft.changed = true;
    std::string message;
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written) << message;
    const auto& ring = HdAs<ShearSpringHd>(static_cast<const HdRecord&>(record));
    EXPECT_FLOAT_EQ(ring.baseStiffness, 500);
    EXPECT_FLOAT_EQ(ring.sineStiffness, 0);
    EXPECT_NEAR(ring.baseYieldForce.positive, 300 / (1 + std::sqrt(2.0)), 1e-3);
    EXPECT_NEAR(ring.sineYieldForce.positive, 0, 1e-3);
    const STypeHdDraft again(*app, record);
    EXPECT_FLOAT_EQ(again[SField::GAx], 1000);
    EXPECT_FLOAT_EQ(again[SField::GAy], 1000);
}

TEST_F(HdDialogDraftTest, RingRepairs) {
    Open("tests/verification/models/isolator_yield/isolator_yield.DAT");
    HdRecordBuffer record = CopyOf(*app, "S2");
    STypeHdDraft draft(*app, record);
    draft.springCount = 5;
    draft.modelIndex = static_cast<int>(IndexOf(DT3) - IndexOf(BL2));
    draft[SField::A] = 0.5F;
    draft[SField::B] = 0;
    EXPECT_TRUE(draft.SanitiseParameters());
    EXPECT_EQ(draft.springCount, 6);
    EXPECT_FLOAT_EQ(draft[SField::B], 0.005F);
    // RO2: one side, the other mirrored.
    draft.modelIndex = static_cast<int>(IndexOf(RO2) - IndexOf(BL2));
    EXPECT_FALSE(draft.StrengthEnabled(0));
    EXPECT_FALSE(draft.StrengthEnabled(3));
    EXPECT_FALSE(draft.Enabled(SField::APrime));
    EXPECT_FALSE(draft.Enabled(SField::BPrime));
    draft.modelIndex = static_cast<int>(IndexOf(KV4) - IndexOf(BL2));
    EXPECT_EQ(draft.Label(SField::E), "μ");
    EXPECT_EQ(draft.Label(SField::L), "γ′");
    EXPECT_TRUE(draft.Enabled(SField::E));
}

// The ring takes an even number of springs: an odd one is raised to the next, and OK says so, so that the number
// typed is never changed without a word. No goes back to editing with the raised number; Yes stores it.
TEST_F(HdDialogDraftTest, AnOddNumberOfSpringsIsRaisedWithTheReplacedNotice) {
    Open("tests/verification/models/isolated_mass/isolated_mass.DAT");
    HdRecordBuffer record = CopyOf(*app, "S2");
    ASSERT_EQ(record.SpringCount(), 2);
    STypeHdDraft draft(*app, record);
    for (const auto& [typed, kept] : {std::pair{5, 6}, std::pair{6, 6}, std::pair{20, 20}}) {
        STypeHdDraft trial = draft;
        trial.springCount = typed;
        EXPECT_EQ(trial.SanitiseParameters(), typed != kept) << typed;
        EXPECT_EQ(trial.springCount, kept) << typed;
    }

    draft.springCount = 3;
    std::string message;
    EXPECT_EQ(draft.Validate(app.user, message), ui::CommitResult::Stay);
    EXPECT_EQ(app.LastQuestion(),
              "\nSome improper parameters replaced!\nYou answer Yes to keep the data,\nor click No back to editing.");
    EXPECT_EQ(draft.springCount, 4);
    EXPECT_EQ(record.SpringCount(), 2);
    draft.springCount = 3;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written) << message;
    EXPECT_EQ(record.SpringCount(), 4);
}

/// The strain-dependent record of the extra bearings' source.
class BearingDraftTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string source = kv1::test::With(kv1::test::kPortal, "U2 EL1 1200000\n",
                                                   "U2 EL1 1200000\n"
                                                   "S3 LRB 4 0.5 0.2 0.05 C(1000 50 2) P(1 1)\n"
                                                   "S4 HM3 4 0.5 0.2 0.1 P(0.5 1 1)\n"
                                                   "S5 SLD 4 1000 0.2 0.05 S(0.3 0.1) D(0.01) /1\n");
        ASSERT_FALSE(app.Open("Bearings", source).empty()) << app.Log();
    }
    test::TestApp app;
};

// LRB, n = 4, Tr = 0.2, Kp = 1000, Qd = 50: a spring holds Tr·Kp/(n/2) and Qd/Σ sin(iπ/4).
TEST_F(BearingDraftTest, LeadRubberPerSpring) {
    HdRecordBuffer record = CopyOf(*app, "S3");
    StrainSTypeHdDraft draft(*app, record);
    EXPECT_EQ(draft.Caption(), "KOVRA - Strain-Dependent S-type HD");
    EXPECT_FLOAT_EQ(draft[BField::Kp], 1000);
    EXPECT_NEAR(draft[BField::Qd], 50, 1e-4);
    draft.bilinearWithinElastic = true;
    std::string message;
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written) << message;
    const auto& hd = HdAs<LeadRubberHd>(static_cast<const HdRecord&>(record));
    EXPECT_FLOAT_EQ(hd.postYieldStiffness, 100);
    EXPECT_NEAR(hd.strength, 50 / (1 + std::sqrt(2.0)), 1e-4);
    EXPECT_TRUE(hd.Has(HdRecordFlag::LeadOptionB));
    EXPECT_FLOAT_EQ(hd.limit, 3);
}

// HM3 holds its largest strain 2.8, and p1 of 0.5 N/mm² is 500 kN/m².
TEST_F(BearingDraftTest, HighDampingRubberInModelUnits) {
    HdRecordBuffer record = CopyOf(*app, "S4");
    StrainSTypeHdDraft draft(*app, record);
    draft.changed = true;
    std::string message;
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written) << message;
    const auto& hd = HdAs<HighDampingRubberHd>(static_cast<const HdRecord&>(record));
    EXPECT_FLOAT_EQ(hd.limit, 2.8F);
    EXPECT_NEAR(hd.modulusScale, 500, 1e-3);
}

// p3 is the factor on H(r) of the high-damping rubbers: it is entered there and stored at byte 60. The lead rubbers
// store no p3, so they do not offer one that OK would drop; likewise LRB and ζ, γ.
TEST_F(BearingDraftTest, ThirdFactorOnlyWhereTheModelStoresIt) {
    HdRecordBuffer lead = CopyOf(*app, "S3");
    StrainSTypeHdDraft leadDraft(*app, lead);
    EXPECT_FALSE(leadDraft.Shown(BField::P3));
    // Nor does LRB take the curve of FRB and FRS: ζ and γ are theirs.
    EXPECT_TRUE(leadDraft.Enabled(BField::First));
    EXPECT_FALSE(leadDraft.Enabled(BField::Second));
    EXPECT_FALSE(leadDraft.Enabled(BField::Third));
    leadDraft.modelIndex = static_cast<int>(IndexOf(FRB) - IndexOf(SLD));
    EXPECT_TRUE(leadDraft.Enabled(BField::Second));
    EXPECT_TRUE(leadDraft.Enabled(BField::Third));
    HdRecordBuffer record = CopyOf(*app, "S4");
    StrainSTypeHdDraft draft(*app, record);
    ASSERT_TRUE(draft.Shown(BField::P3));
    EXPECT_EQ(draft.Text(BText::P3Label), "p3");
    EXPECT_FLOAT_EQ(draft[BField::P3], 1);
    draft[BField::P3] = 0.8F;
    draft.changed = true;
    std::string message;
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written) << message;
    EXPECT_FLOAT_EQ(HdAs<HighDampingRubberHd>(static_cast<const HdRecord&>(record)).dampingFactor, 0.8F);
}

// The curve exponent γ of FRB and FRS lies from 2 to 20, as KV1 reads it: one below 2 becomes 2 (not 1, which the
// file would then carry to a reading that changes it again), and the replacement is reported.
TEST_F(BearingDraftTest, CurveExponentIntoTwoToTwenty) {
    const struct { float typed, kept; } cases[]{{1.5F, 2}, {1, 2}, {0, 2}, {2, 2}, {4.8F, 4.8F}, {20, 20}, {25, 20}};
    for (const auto& c : cases) {
        HdRecordBuffer record = CopyOf(*app, "S3");
        StrainSTypeHdDraft draft(*app, record);
        draft.modelIndex = static_cast<int>(IndexOf(FRB) - IndexOf(SLD));
        draft[BField::First] = 3;
        draft[BField::Second] = 60;
        draft[BField::Third] = c.typed;
        const BearingBits bits = draft.SanitiseParameters();
        EXPECT_FLOAT_EQ(draft[BField::Third], c.kept) << c.typed;
        EXPECT_EQ(bits.Has(BearingBit::Replaced), c.typed != c.kept) << c.typed;
    }
}

TEST_F(BearingDraftTest, AnOddNumberOfSpringsIsReportedAsReplaced) {
    for (const auto& [typed, kept] : {std::pair{3, 4}, std::pair{4, 4}, std::pair{19, 20}}) {
        HdRecordBuffer record = CopyOf(*app, "S3");
        StrainSTypeHdDraft draft(*app, record);
        draft.springCount = typed;
        const BearingBits bits = draft.SanitiseParameters();
        EXPECT_EQ(draft.springCount, kept) << typed;
        EXPECT_EQ(bits.Has(BearingBit::Replaced), typed != kept) << typed;
    }
}

TEST_F(BearingDraftTest, SlidingLaws) {
    HdRecordBuffer record = CopyOf(*app, "S5");
    StrainSTypeHdDraft draft(*app, record);
    EXPECT_EQ(draft.slidingIndex, static_cast<int>(SlidingModel::ConstantFactor));
    EXPECT_EQ(draft.Text(BText::ParameterGroup), "Constant friction factor");
    EXPECT_EQ(draft.Text(BText::P1Label), "μ0");
    // The dynamic law with α·τ = 0.25 gives a largest factor of 0.48.
    draft.slidingIndex = static_cast<int>(SlidingModel::DynamicDesign);
    draft[BField::P1] = 0.5F;
    draft[BField::P2] = 0.5F;
    app.user.answers = {ui::Answer::Yes};
    std::string message;
    EXPECT_EQ(draft.Validate(app.user, message), ui::CommitResult::Unchanged);
    EXPECT_NE(app.user.texts.back().find("\nSLD parameters not accepted!"), std::string::npos);

    draft.slidingIndex = static_cast<int>(SlidingModel::ConstantFactor);
    draft[BField::P1] = 0.02F;
    draft.changed = true;
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written);
    const auto& hd = HdAs<SlidingBearingHd>(static_cast<const HdRecord&>(record));
    EXPECT_FLOAT_EQ(hd.friction[1], -1.0F);
    EXPECT_EQ(StrainSTypeHdDraft(*app, record).slidingIndex, static_cast<int>(SlidingModel::ConstantFactor));
}

// The dynamic law evaluates its factor at the pressure in N/mm² and the velocity in mm/s: in a kN·m model D3 is
// 1 kN/m² = 0.001 N/mm² and D4 is 1 m = 1000 mm, and the preparation reads the written record back to the same.
// A constant friction factor outside 0.005 to 0.2 is warned of, as KV1 warns of it on reading; a constant force is
// not a factor and is not compared.
TEST_F(BearingDraftTest, ConstantFrictionFactorOutsideUsualRangeIsWarned) {
    const struct {
        SlidingModel law;
        float factor;
        bool extreme;
    } cases[]{{SlidingModel::ConstantFactor, 0.004F, true}, {SlidingModel::ConstantFactor, 0.005F, false},
              {SlidingModel::ConstantFactor, 0.2F, false},  {SlidingModel::ConstantFactor, 0.25F, true},
              {SlidingModel::ConstantQdAtP0, 1e-8F, true},  {SlidingModel::ConstantQdAtP0, 0.05F, false},
              {SlidingModel::ConstantQd, 1e-8F, false},     {SlidingModel::ConstantQd, 50, false}};
    for (const auto& c : cases) {
        HdRecordBuffer record = CopyOf(*app, "S5");
        StrainSTypeHdDraft draft(*app, record);
        draft.slidingIndex = static_cast<int>(c.law);
        draft[BField::P1] = c.factor;
        EXPECT_EQ(draft.SanitiseParameters().Has(BearingBit::ExtremeFriction), c.extreme) << c.factor;
    }
}

TEST_F(BearingDraftTest, DynamicFrictionLawConvertsToNewtonsAndMillimetres) {
    HdRecordBuffer record = CopyOf(*app, "S5");
    StrainSTypeHdDraft draft(*app, record);
    draft.slidingIndex = static_cast<int>(SlidingModel::DynamicDesign);
    draft[BField::P1] = 0.2F;
    draft[BField::P2] = 0.5F;
    std::string message;
    ASSERT_EQ(draft.Validate(app.user, message), ui::CommitResult::Written) << message;
    const auto& hd = HdAs<SlidingBearingHd>(static_cast<const HdRecord&>(record));
    EXPECT_TRUE(hd.Has(HdRecordFlag::FrictionDd));
    EXPECT_FLOAT_EQ(hd.friction[0], 0.2F);
    EXPECT_FLOAT_EQ(hd.friction[1], 0.5F);
    EXPECT_NEAR(hd.friction[2], 0.001, 1e-9);
    EXPECT_NEAR(hd.friction[3], 1000, 1e-3);

    EditModel(app->store, [&](Model& model) { ReplaceHd(model, HdOffsetOf(model.hdTable, "S5"), record); });
    test::WrittenSource(*app);
    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    const HdRecord* read = FindHd(app->store.model.hdTable, "S5");
    ASSERT_TRUE(read) << app.Log();
    const auto& back = HdAs<SlidingBearingHd>(*read);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(back.friction[k], hd.friction[k]) << k;
}

// A pressure or a velocity that a friction law is given in N/mm² and mm/s and the dialog fills in is its decimal in
// the model's units: 200 N/mm² is 200000 kN/m² and 20 kN/cm², not the 199999.98 of the tables' float ratios.
TEST_F(BearingDraftTest, FilledInPressuresAndVelocitiesAreTheirDecimals) {
    using enum SlidingModel;
    const test::DecimalInUnits<SlidingModel, BField> cases[]{
        {ToyoGomu, BField::Sigma2, kKilonewtonMetre, 200000},               // 200 N/mm²
        {ToyoGomu, BField::Sigma2, test::kKilonewtonCentimetre, 20},        //
        {ToyoGomu, BField::Second, kKilonewtonMetre, 1e-5},                 // 0.01 mm/s
        {ShowaDensen, BField::First, kKilonewtonMetre, 50},                 // 0.05 N/mm²
        {ShowaDensen, BField::Sigma2, test::kNewtonMetre, 150e6},           // 150 N/mm²
        {Oiles, BField::First, test::kTonMetre, 10 / 9.8},                  // 0.01 N/mm²
        {BridgestoneSl, BField::First, test::kKilonewtonCentimetre, 0.05},  // 0.5 N/mm²
        {BridgestoneSl, BField::Second, test::kKilonewtonCentimetre, 0.5},  // 5 mm/s
        {Exponential, BField::Third, test::kKilonewtonCentimetre, 50},      // 500 mm/s
    };
    for (const auto& c : cases) {
        app->Header().forceUnit = c.units.force;
        app->Header().lengthUnit = c.units.length;
        HdRecordBuffer record = CopyOf(*app, "S5");
        StrainSTypeHdDraft draft(*app, record);
        draft.slidingIndex = static_cast<int>(c.kind);
        for (BField field : {BField::First, BField::Sigma2, BField::Second, BField::Third}) draft[field] = 0;
        draft.SanitiseParameters();
        EXPECT_TRUE(test::IsTheDecimal(draft[c.field], c.expected, c.units))
            << StrainSTypeHdDraft::SlidingList().at(static_cast<std::size_t>(c.kind)) << " field "
            << static_cast<int>(c.field);
    }
}

// Some store rules of the U-type layouts, by their bytes.
TEST(HdCodec, StoreRules) {
    HdFieldValues f = InitialHdFields();
    UniaxialHdBuffer oo4 = UniaxialHdBuffer::Of(OO4);
    f[F::FyPrime] = 0;
    StoreHdFields(f, oo4);
    const auto& q = HdAs<QuadrilinearHd>(oo4);
    EXPECT_EQ(q.crackForce.negative, 0);
    EXPECT_EQ(q.postCrackRatio.negative, 1);
    EXPECT_EQ(q.postYieldRatio.negative, 0);
    EXPECT_EQ(q.ultimate.negative, 0);
    EXPECT_EQ(q.postUltimateRatio.negative, 0);

    f = InitialHdFields();
    UniaxialHdBuffer ro2 = UniaxialHdBuffer::Of(RO2);
    StoreHdFields(f, ro2);
    EXPECT_EQ(ro2.crackForce.negative, -ro2.crackForce.positive);
    EXPECT_EQ(ro2.yieldForce.negative, -ro2.yieldForce.positive);

    UniaxialHdBuffer dt7 = UniaxialHdBuffer::Of(DT7);
    dt7.hdFlags.Set(HdRecordFlag::CrackDuctility);
    f[F::FcPrime] = 0;
    f[F::P2] = 1;
    StoreHdFields(f, dt7);
    EXPECT_FALSE(dt7.Has(HdRecordFlag::CrackDuctility));
    EXPECT_EQ(dt7.modelWords[1], 0);

    f = InitialHdFields();
    UniaxialHdBuffer sga = UniaxialHdBuffer::Of(SGA);
    sga.hdFlags.Set(HdRecordFlag::SoilSlip);
    f[F::Fc] = 200;
    f[F::FcPrime] = 0.25F;
    f[F::Ks] = 0.1F;
    f[F::S1] = 1;
    f[F::Sc] = 0.65F;
    f[F::K0] = 5000;
    StoreHdFields(f, sga);
    EXPECT_FLOAT_EQ(HdAs<SgaHd>(sga).lowerLimit, 50);
    EXPECT_EQ(HdAs<SgaHd>(sga).gapForce, 0);
    EXPECT_FALSE(sga.Has(HdRecordFlag::CyclicUnloading));
    HdFieldValues back = InitialHdFields();
    Flags<HdRecordFlag> flags = sga.hdFlags;
    LoadHdFields(sga, back, flags);
    EXPECT_FLOAT_EQ(back[F::K0], 5000);  // not the 1.0 of a new dialog, which an edit would store over it
    EXPECT_FLOAT_EQ(back[F::FcPrime], 0.25F);
    EXPECT_NEAR(back[F::Sc], 0.65F, 1e-5);
    EXPECT_EQ(back[F::P4], 0);

    f = InitialHdFields();
    UniaxialHdBuffer ved = UniaxialHdBuffer::Of(VED);
    ved.hdFlags.Set(HdRecordFlag::CrackDuctility);
    f[F::Gamma] = 0.1F;
    f[F::GammaPrime] = 0.01F;
    f[F::P1] = 0.02F;
    f[F::P2] = 30;
    f[F::P3] = 20;
    StoreHdFields(f, ved);
    EXPECT_FLOAT_EQ(HdAs<VedHd>(ved).temperature, 30);
    EXPECT_NEAR(HdAs<VedHd>(ved).stiffnessPerModulus, 10 * std::exp(-0.2), 1e-5);

    f = InitialHdFields();
    UniaxialHdBuffer stb = UniaxialHdBuffer::Of(STB);
    f[F::Alpha] = 0;
    StoreHdFields(f, stb);
    const auto& curves = HdAs<StbHd>(stb).curves;
    EXPECT_FLOAT_EQ(curves.bucklingSlope, 3.0F);
    EXPECT_FLOAT_EQ(curves.straighteningSlope, 2.0F / 9.0F);
    EXPECT_FLOAT_EQ(curves.lineRatio, 0.54F);

    f = InitialHdFields();
    f[F::Alpha] = 2;
    f[F::FyPrime] = 25;
    UniaxialHdBuffer ef2 = UniaxialHdBuffer::Of(EF2);
    StoreHdFields(f, ef2);
    EXPECT_EQ(ef2.initialStiffness, 0);
}

TEST(HdDefaults, InModelUnits) {
    HdFieldValues f = InitialHdFields();
    Flags<HdRecordFlag> flags;
    ApplyModelDefaults(BD3, CP3, f, flags, kKilonewtonMetre);
    EXPECT_FLOAT_EQ(f[F::Fc], 9.8F);
    EXPECT_FLOAT_EQ(f[F::Fy], 24.5F);
    EXPECT_FLOAT_EQ(f[F::U], 30.38F);
}

// The cycle fields of SGA: an OK without a change marks nothing, a change of the relation alone only its bit.
TEST_F(HdDialogDraftTest, SgaCycles) {
    Open("data/Sample/Sample_S12.DAT");
    HdRecordBuffer record = NewUType(SGA);
    UTypeHdDraft draft(*app, record);
    const UTypeHdDraft::SgaCycles cycles = draft.Cycles();
    draft.SetCycles(cycles);
    EXPECT_FALSE(draft.changed);
    UTypeHdDraft::SgaCycles other = cycles;
    other.logLog = !cycles.logLog;
    draft.SetCycles(other);
    EXPECT_FALSE(draft.changed);
    EXPECT_EQ(draft.flags.Has(HdRecordFlag::LogLogFatigue), other.logLog);
    other.ks = 0.2F;
    draft.SetCycles(other);
    EXPECT_TRUE(draft.changed);
    EXPECT_FLOAT_EQ(draft.fields[F::Ks], 0.2F);
    // Side shear needs both crack entries; with them Fc' turns from the pressure into its ratio.
    draft.fields[F::Fc] = 75;
    draft.fields[F::FcPrime] = 0;
    draft.Click(UTypeBox::Deficient, true);
    EXPECT_FALSE(draft.flags.Has(HdRecordFlag::SoilSlip));
    EXPECT_FALSE(draft.Enabled(UTypeBox::Deficient));
    draft.fields[F::FcPrime] = 20;
    draft.Click(UTypeBox::Deficient, true);
    EXPECT_TRUE(draft.flags.Has(HdRecordFlag::SoilSlip));
    EXPECT_FLOAT_EQ(draft.fields[F::FcPrime], 0.25F);
    EXPECT_EQ(draft.Label(F::FcPrime), "fs");
    // Leaving Fc at 0 ends the side shear, and the ratio fs turns back into the pressure fs·fe = 0, which the store
    // would otherwise have taken as a pressure of 0.25.
    draft.fields[F::Fc] = 0;
    draft.LeaveCrackStrength();
    EXPECT_FALSE(draft.flags.Has(HdRecordFlag::SoilSlip));
    EXPECT_FLOAT_EQ(draft.fields[F::FcPrime], 0);
    EXPECT_EQ(draft.Label(F::FcPrime), "Pa");
}

}  // namespace
}  // namespace kovra::app
