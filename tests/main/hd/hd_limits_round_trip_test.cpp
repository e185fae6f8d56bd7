#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "formats/hd/hd_codec.h"
#include "formats/hd/soil_models.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/hd/hd_s_type_draft.h"
#include "main/hd/hd_strain_s_type_draft.h"
#include "main/hd/hd_u_type_draft.h"
#include "main/model/model_edits.h"
#include "main_support/limit_probes.h"
#include "main_support/portal_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/new_hd.h"
#include "shared/text/number_text.h"

// The limits of the U-type HD dialog, found by probing its own rules field by field, and the preparation's reading
// of what the dialog accepts: a value just inside a limit is accepted as typed by the dialog and read from the
// source file by KV1 without a word and unchanged; a value just outside is not kept by the dialog, and where the
// dialog takes the limit in its place, KV1 given that value in the file takes the limit too or says so. So no rule of
// one side can drift from the other's without a case here.

namespace kovra::app {
namespace {

using F = HdField;
using enum HdModel;

using test::AsWritten;

/// What the probes start from: both signs of the magnitudes that the rules of the models name, and multiples of the
/// field's own value. Between two neighbours that the dialog treats alike no limit is looked for.
std::vector<float> Probes(float own) {
    return test::SignedProbes(
        {0,     1e-4F, 1e-3F, 0.005F, 0.01F, 0.05F,  0.1F, 0.15F, 0.2F, 0.25F, 0.3F, 0.4F, 0.5F, 0.6F, 0.7F,
         0.75F, 0.8F,  0.9F,  0.95F,  0.98F, 0.999F, 1,    1.05F, 1.1F, 1.25F, 1.5F, 2,    2.5F, 3,    4,
         5,     6,     6.5F,  8,      10,    20,     35,   50,    100,  1000,  1e4F, 1e5F, 1e6F},
        own, {0.5F, 0.9F, 1.1F, 2.0F, 10.0F}, false);
}

/// One record, opened in its dialog, where a user types one value into one field and presses OK.
class Probe {
public:
    Probe(CKovraApp& app, const HdRecordBuffer& record) : app_(app), record_(record) {}

    enum class Verdict { Kept, Reported, Changed };

    /// Kept: stored as typed with no question; Reported: the dialog shows its findings; Changed: stored otherwise
    /// than typed without a word, by a rule that changes a sign or leaves a meaningless value out.
    Verdict Type(F field, float value, HdRecordBuffer* stored = nullptr) const {
        HdRecordBuffer record = record_;
        UTypeHdDraft draft(app_, record);
        draft.fields[field] = value;
        draft.FieldChanged();
        HdFieldValues repaired = draft.fields;
        SanitiseHdFields(draft.model, draft.flags, repaired, app_.Header().Units());
        test::ScriptedPrompter nobody;
        std::string message;
        const ui::CommitResult result = draft.Validate(nobody, message);
        if (!nobody.texts.empty()) {
            // The findings of the repair, or a derived value that is not a number.
            EXPECT_TRUE(nobody.texts[0].starts_with("The data is found:")) << nobody.texts[0];
            return Verdict::Reported;
        }
        if (result == ui::CommitResult::Stay && !message.empty()) return Verdict::Reported;  // in the message line
        EXPECT_EQ(result, ui::CommitResult::Written) << message;
        if (stored) *stored = record;
        return repaired.values == draft.fields.values ? Verdict::Kept : Verdict::Changed;
    }
    bool Keeps(F field, float value) const { return Type(field, value) == Verdict::Kept; }

    /// The value that the dialog holds for the one typed once its findings are kept; none when it stores nothing.
    std::optional<float> HeldFor(F field, float value) const {
        HdRecordBuffer record = record_;
        UTypeHdDraft draft(app_, record);
        draft.fields[field] = value;
        draft.FieldChanged();
        test::ScriptedPrompter keeper;
        keeper.answers = {ui::Answer::Yes};
        std::string message;
        if (draft.Validate(keeper, message) != ui::CommitResult::Written) return std::nullopt;
        return UTypeHdDraft(app_, record).fields[field];
    }
    const HdRecordBuffer& Record() const { return record_; }

private:
    CKovraApp& app_;
    HdRecordBuffer record_;
};

/// The fields that the user can type into: shown, stored and enabled.
std::vector<F> TypedFields(CKovraApp& app, HdRecordBuffer record) {
    const UTypeHdDraft draft(app, record);
    std::vector<F> fields;
    for (const HdFieldLayout& entry : UniaxialLayout(record.Model()).fields) {
        if (entry.field == F::Derived || entry.store == HdFieldStore::ShownOnly || !draft.Enabled(entry.field))
            continue;
        if (std::ranges::find(fields, entry.field) == fields.end()) fields.push_back(entry.field);
    }
    return fields;
}

/// The fields of a record as its dialog shows them.
HdFieldValues Shown(CKovraApp& app, HdRecordBuffer record) {
    return UTypeHdDraft(app, record).fields;
}

/// The entries whose 0 (or VH1's β of 1) stands for one not given, where KV1 takes the default of the model's rule
/// in its place or drops what only that entry gave a meaning to: AC2's strength decay γ, γ′; AF1's shift ξ (0.1);
/// BD3's and BD4's β (the third strength becomes the second); the negative slip load of BS4 and ES2 (the positive
/// one); EF1's exponent (K0 is not written); the negative force of an EM0 turning point (the positive one); the
/// amplitude p4 of VH1 to VH3 (their laws of the inner loops); VH1's β of 1. Such a case is read without a word, but
/// the record is not compared entry by entry.
bool MeansNotGiven(HdModel model, F field, float value) {
    struct Entry {
        HdModel model;
        F field;
    };
    static constexpr Entry kEntries[]{{AC2, F::Gamma},   {AC2, F::GammaPrime}, {AF1, F::U},       {BD3, F::Beta},
                                      {BD4, F::Beta},    {BS4, F::FcPrime},    {ES2, F::FcPrime}, {EF1, F::Alpha},
                                      {EM0, F::FcPrime}, {EM0, F::FyPrime},    {EM0, F::P2},      {EM0, F::P6},
                                      {VH1, F::P4},      {VH2, F::P4},         {VH3, F::P4}};
    if (model == VH1 && field == F::Beta && value == 1) return true;
    return value == 0 && std::ranges::any_of(kEntries, [&](Entry e) { return e.model == model && e.field == field; });
}

/// The limits that the dialog and KV1 still draw apart, so that a file beyond the dialog's limit is read as written:
/// SG3's limit 0.18 of field 7, EF2's least exponent (the dialog's 0.1, KV1's 0.05), and VH3's least field 16 (0.5).
/// Any other value beyond a limit that KV1 reads as written fails the test.
bool KnownApart(HdModel model, F field, float beyond) {
    struct Apart {
        HdModel model;
        int field;
        float beyond;
    };
    static constexpr Apart kApart[]{{SG3, 7, 0.18001F}, {EF2, 5, 0.099999F}, {VH3, 16, 0.49999F}};
    return std::ranges::any_of(kApart, [&](const Apart& a) {
        return a.model == model && a.field == static_cast<int>(field) && a.beyond == beyond;
    });
}

/// Where a value beyond a limit has no place in the record, so that no source file can give it: SGA's β′ while β is 0,
/// when the ultimate force is the yield force and the record keeps no ratio of the two (the dialog makes β′ 1).
bool HeldByNoRecord(HdModel model, F field, const HdRecordBuffer& record) {
    return model == SGA && field == F::BetaPrime && HdAs<SgaHd>(record).postYieldRatio == 0;
}

/// The record with the field set to `value` beyond the dialog's limit, in the form in which the record keeps the
/// field (a ratio kept as a force, a sign kept apart): what a source file that gives that value stores. False where
/// the record, so stored, does not give the value back.
bool StoredBeyond(HdRecordBuffer& record, F field, float value) {
    UniaxialHdBuffer hd = UniaxialHdBuffer::CopyOf(record);
    HdFieldValues fields = InitialHdFields();
    Flags<HdRecordFlag> flags = hd.hdFlags;
    LoadHdFields(hd, fields, flags);
    fields[field] = value;
    StoreHdFields(fields, hd);
    HdFieldValues back = InitialHdFields();
    LoadHdFields(hd, back, flags);
    // A ratio kept as a force comes back within the float's rounding.
    if (std::fabs(back[field] - value) > 1e-6F * std::max(1.0F, std::fabs(value))) return false;
    record = HdRecordBuffer::CopyOf(hd);
    return true;
}

struct Case {
    std::string name;
    HdModel model;
    F field;
    float value;
    std::string what;  ///< "inside", "other value", "beyond"
};

std::string CaseText(const Case& c) {
    std::ostringstream text;
    text << c.name << ' ' << HdModelCatalogue[IndexOf(c.model)].code << " field " << static_cast<int>(c.field) << ' '
         << c.what << ' ' << c.value;
    return text.str();
}

/// The lines of the message window that name the record, but for the note that no member refers to it.
std::vector<std::string> LinesNaming(const std::string& log, const std::string& name) {
    std::vector<std::string> lines = test::LinesNaming(log, name);
    std::erase_if(lines, [](const std::string& line) { return line.find("unreferred HD") != std::string::npos; });
    return lines;
}

TEST(HdLimitsRoundTrip, JustInsideEveryLimitIsReadAsTypedAndJustOutsideIsNotKept) {
    test::PortalApp app;
    std::vector<Case> cases;
    std::map<std::string, HdRecordBuffer> records;
    int limits = 0, silent = 0, others = 0, beyondLimits = 0;
    for (auto code = IndexOf(EL0); code <= IndexOf(VH3); ++code) {
        const auto model = static_cast<HdModel>(code);
        const std::string_view modelCode = HdModelCatalogue[code].code;
        const std::optional<HdRecordBuffer> base = test::DefaultUniaxialRecord(*app, model);
        if (!base) {
            ADD_FAILURE() << modelCode << ": its defaults are not accepted";
            continue;
        }
        const Probe probe(*app, *base);
        const HdFieldValues shown = Shown(*app, *base);
        const auto add = [&](F field, float value, std::string what) {
            Case c{"U" + std::to_string(10000 + cases.size()), model, field, value, std::move(what)};
            HdRecordBuffer stored;
            if (probe.Type(field, value, &stored) != Probe::Verdict::Kept) {
                ADD_FAILURE() << CaseText(c) << ": not kept";
                return;
            }
            stored.name.Assign(c.name, kMaxHdNameLength);
            records.emplace(c.name, stored);
            cases.push_back(c);
        };
        for (F field : TypedFields(*app, *base)) {
            const float own = shown[field];
            const test::LimitMap map =
                test::MapLimits([&](float value) { return probe.Keeps(field, value); }, Probes(own));
            std::optional<float> nearest;
            for (std::size_t i = 0; i < map.probes.size(); ++i) {
                const float value = map.probes[i];
                if (map.kept[i] && value != own && (!nearest || std::fabs(value - own) < std::fabs(*nearest - own)))
                    nearest = value;
            }
            for (const test::Limit& limit : map.limits) {
                ++limits;
                const Probe::Verdict verdict = probe.Type(field, limit.outside);
                EXPECT_NE(verdict, Probe::Verdict::Kept) << modelCode << " field " << static_cast<int>(field);
                silent += verdict == Probe::Verdict::Changed;
                const std::size_t before = cases.size();
                add(field, limit.inside, "inside");
                // Where the dialog takes the limit in place of the value beyond it, the file gives KV1 that value.
                const std::optional<float> held = probe.HeldFor(field, limit.outside);
                if (cases.size() == before || limit.outside == 0 || !held || *held != limit.inside) continue;
                HdRecordBuffer beyond = records.at(cases.back().name);
                if (!test::ReplaceValue(beyond, probe.Record(), sizeof(HdRecord), limit.inside, limit.outside) &&
                    !StoredBeyond(beyond, field, limit.outside)) {
                    if (!HeldByNoRecord(model, field, beyond))
                        ADD_FAILURE() << CaseText(cases.back()) << ": the value beyond the limit, " << limit.outside
                                      << ", has no place in the record";
                    continue;
                }
                Case c{"U" + std::to_string(10000 + cases.size()), model, field, limit.outside, "beyond"};
                beyond.name.Assign(c.name, kMaxHdNameLength);
                records.emplace(c.name, beyond);
                cases.push_back(c);
                ++beyondLimits;
            }
            if (nearest && AsWritten(*nearest) == *nearest) {
                ++others;
                add(field, *nearest, "other value");
            }
        }
    }
    std::cout << limits << " limits (" << silent << " passed silently, " << beyondLimits << " given beyond to KV1), "
              << others << " fields given another value\n";

    EditModel(app->store, [&](Model& model) {
        for (const auto& [name, record] : records) AddHd(model, record);
    });
    ASSERT_TRUE(test::SaveAndReopen(app));
    const std::string log = app.Log();
    int notGiven = 0;
    for (const Case& c : cases) {
        const HdRecord* read = FindHd(app->store.model.hdTable, c.name);
        if (c.what == "beyond") {
            // KV1 refuses the value, says that it modified it, or takes the limit, as the dialog does.
            const bool taken =
                read && LinesNaming(log, c.name).empty() &&
                Shown(*app, HdRecordBuffer::CopyOf(*read))[c.field] == Shown(*app, records.at(c.name))[c.field];
            if (taken != KnownApart(c.model, c.field, c.value))
                ADD_FAILURE() << CaseText(c)
                              << (taken ? ": read as written, though the dialog takes the limit"
                                        : ": no longer read as written: take it off the known list");
            continue;
        }
        if (!read) {
            ADD_FAILURE() << CaseText(c) << ": refused\n" << testing::PrintToString(LinesNaming(log, c.name));
            continue;
        }
        for (const std::string& line : LinesNaming(log, c.name)) ADD_FAILURE() << CaseText(c) << ": " << line;
        if (MeansNotGiven(c.model, c.field, c.value)) {
            ++notGiven;
            continue;
        }
        const HdFieldValues typed = Shown(*app, records.at(c.name));
        const HdFieldValues back = Shown(*app, HdRecordBuffer::CopyOf(*read));
        for (const HdFieldLayout& entry : UniaxialLayout(c.model).fields) {
            if (entry.field == F::Derived) continue;
            const float x = typed[entry.field], y = back[entry.field];
            EXPECT_NEAR(x, y, 2e-5 * std::max(1.0F, std::fabs(x)))
                << CaseText(c) << ": field " << static_cast<int>(entry.field) << " read back otherwise";
        }
    }
    std::cout << notGiven << " of them an entry that stands for one not given\n";
}

// KV1 reads most groups of a U-type line as magnitudes, and the negative-side forces as magnitudes stored negated:
// a sign that the dialog keeps must be the sign that KV1 reads back. Each typed field of each model, with each option
// bit of the record set in turn, is given a few values of both signs; every record that the dialog stores as typed is
// read back from the source file, and no field may come back with the other sign.
TEST(HdLimitsRoundTrip, EverySignThatTheDialogKeepsIsReadBack) {
    test::PortalApp app;
    std::vector<Case> cases;
    std::map<std::string, HdRecordBuffer> records;
    const HdRecordFlag options[]{HdRecordFlag::CrackDuctility,  HdRecordFlag::CrackRatioGiven,
                                 HdRecordFlag::YieldRatioGiven, HdRecordFlag::HasCrackPoint,
                                 HdRecordFlag::SoftDescent,     HdRecordFlag::UltimateAsRatio};
    for (auto code = IndexOf(EL0); code <= IndexOf(VH3); ++code) {
        const auto model = static_cast<HdModel>(code);
        const std::optional<HdRecordBuffer> defaults = test::DefaultUniaxialRecord(*app, model);
        if (!defaults) continue;  // reported by the test of the limits
        std::vector<HdRecordBuffer> bases{*defaults};
        for (HdRecordFlag option : options) {
            bases.push_back(*defaults);
            bases.back().hdFlags.Set(option);
        }
        for (const HdRecordBuffer& base : bases) {
            const Probe probe(*app, base);
            const HdFieldValues shown = Shown(*app, base);
            for (F field : TypedFields(*app, base)) {
                const float own = std::fabs(shown[field]);
                for (float value : {-own, own, -0.05F, 0.05F, -0.5F, 0.5F, -2.0F, 2.0F}) {
                    HdRecordBuffer stored;
                    if (value == 0 || probe.Type(field, value, &stored) != Probe::Verdict::Kept) continue;
                    Case c{"U" + std::to_string(10000 + cases.size()), model, field, value, "signed"};
                    stored.name.Assign(c.name, kMaxHdNameLength);
                    records.emplace(c.name, stored);
                    cases.push_back(c);
                }
            }
        }
    }
    std::cout << cases.size() << " signed values kept by the dialog\n";

    EditModel(app->store, [&](Model& model) {
        for (const auto& [name, record] : records) AddHd(model, record);
    });
    ASSERT_TRUE(test::SaveAndReopen(app));
    for (const Case& c : cases) {
        const HdRecord* read = FindHd(app->store.model.hdTable, c.name);
        if (!read) {
            ADD_FAILURE() << CaseText(c) << ": refused";
            continue;
        }
        if (MeansNotGiven(c.model, c.field, c.value)) continue;
        const HdFieldValues typed = Shown(*app, records.at(c.name));
        const HdFieldValues back = Shown(*app, HdRecordBuffer::CopyOf(*read));
        for (const HdFieldLayout& entry : UniaxialLayout(c.model).fields) {
            if (entry.field == F::Derived) continue;
            const float x = typed[entry.field], y = back[entry.field];
            EXPECT_FALSE(x != 0 && y != 0 && (x < 0) != (y < 0))
                << CaseText(c) << ": field " << static_cast<int>(entry.field) << " stored " << x << ", read " << y;
        }
    }
}

/// A new S-type record as the HD data window makes it: a ring of shear springs, or a bearing.
HdRecordBuffer NewShearSprings(CKovraApp& app, bool strainDependent) {
    HdRecordBuffer head = HdRecordBuffer::CopyOf(UniaxialHdBuffer::Of(CP3));
    head.name.Assign("S");
    head.hdFlags = {};
    if (strainDependent) head.hdFlags = HdRecordFlag::StrainDependent;
    return InitNewHd(head, nullptr, app.store.model.hdTable, app.Header().Units());
}

/// Parameters of a law of friction whose least and greatest friction factors lie well inside 0.005 to 0.2:
/// with the exponents 0 each law gives μ0 - α, or α, or α·τ scaled.
void FrictionWithinRange(SlidingModel law, StrainSTypeHdDraft& d) {
    using enum BField;
    d[First] = 1;  // σ1
    d[Sigma2] = 2;
    d[Second] = 1;    // V1
    d[Third] = 0.1F;  // μ0, or V2
    d[P1] = 0.05F;    // α
    d[P2] = 0;
    d[P3] = 0;
    switch (law) {
        case SlidingModel::ToyoGomu: d[P2] = 1; break;
        case SlidingModel::BridgestoneSl:
        case SlidingModel::Exponential:
            d[Third] = 2;
            d[P1] = 0.1F;
            break;
        case SlidingModel::DynamicDesign:
            d[P1] = 0.1F;
            d[P2] = 1;  // τ
            break;
        case SlidingModel::ConstantQd:
        case SlidingModel::ConstantQdAtP0:
        case SlidingModel::ConstantFactor: d[P1] = 0.05F; break;
        default: break;
    }
}

/// Another value than `own` that `keeps` takes as typed: a little more or less, or a small one in place of 0.
template <typename Keeps>
std::optional<float> OtherValue(float own, Keeps keeps) {
    const float factors[]{1.1F, 0.9F, 1.01F, 0.99F, 1.5F, 0.5F, 2, -1, 5, 0.1F};
    const float smalls[]{0.1F, 0.5F, 1, 2, 5, 10, 20, -0.1F, 0.01F, 0.0001F};
    for (int k = 0; k < 10; ++k) {
        const float value = AsWritten(own != 0 ? own * factors[k] : smalls[k]);
        if (value != own && keeps(value)) return value;
    }
    return std::nullopt;
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-4F * std::max(1.0F, std::fabs(a));
}

/// Every spring model of a ring and every bearing model (with every law of friction of a sliding one), each entry of
/// its dialog given another value than the dialog's own and a value just inside each of its limits: the dialog keeps
/// it, and KV1 reads it back from the source file without a word; just outside a limit the dialog does not keep it.
void ExpectRingsAndBearingsReadBack(bool atLimits) {
    test::PortalApp app;
    struct Typed {
        bool bearing;
        std::string what;
        HdRecordBuffer record;
    };
    std::map<std::string, Typed> typed;
    const auto nameOf = [&] { return "S" + std::to_string(10000 + typed.size()); };
    int limits = 0, silent = 0;
    // Each limit of an entry, by `written(value, stored, asked)`: just inside is kept, and its record read back.
    const auto addLimits = [&](const auto& written, float own, bool bearing, const std::string& what) {
        if (!atLimits) return;
        const test::LimitMap map = test::MapLimits([&](float v) { return written(v, nullptr, nullptr); }, Probes(own));
        for (const test::Limit& limit : map.limits) {
            ++limits;
            bool asked = false;
            written(limit.outside, nullptr, &asked);
            silent += !asked;
            HdRecordBuffer stored;
            ASSERT_TRUE(written(limit.inside, &stored, nullptr));
            const std::string name = nameOf();
            stored.name.Assign(name, kMaxHdNameLength);
            typed.emplace(name, Typed{bearing, what + " inside " + FormatNumber(limit.inside), stored});
        }
    };

    const HdRecordBuffer ring = NewShearSprings(*app, false);
    for (int m = 0; m < static_cast<int>(STypeHdDraft::ModelList().size()); ++m) {
        HdRecordBuffer base = ring;
        {
            STypeHdDraft draft(*app, base);
            draft.name = "S1";
            draft.modelIndex = m;
            draft.ChangeModel();
            for (float& value : draft.values) value = AsWritten(value);
            draft.changed = true;
            test::ScriptedPrompter keeper;
            keeper.answers = {ui::Answer::Yes};
            std::string message;
            ASSERT_EQ(draft.Validate(keeper, message), ui::CommitResult::Written) << m << ' ' << message;
        }
        const std::string code = STypeHdDraft::ModelList()[static_cast<std::size_t>(m)];
        // Each entry, then each strength, by one function that reaches it in a draft.
        std::vector<std::pair<std::string, std::function<float&(STypeHdDraft&)>>> entries;
        for (std::size_t f = 0; f < kSFieldCount; ++f) {
            const auto field = static_cast<SField>(f);
            if (!STypeHdDraft(*app, base).Enabled(field)) continue;
            entries.emplace_back(STypeHdDraft::FieldName(field),
                                 [field](STypeHdDraft& d) -> float& { return d[field]; });
        }
        for (int dir = 0; dir < 2; ++dir) {
            for (int entry = 0; entry < 4; ++entry) {
                if (!STypeHdDraft(*app, base).StrengthEnabled(entry)) continue;
                entries.emplace_back(std::string(dir ? "Y" : "X") + std::to_string(entry),
                                     [dir, entry](STypeHdDraft& d) -> float& { return d.strengths[dir][entry]; });
            }
        }
        for (const auto& [label, at] : entries) {
            const auto keeps = [&](float value) {
                HdRecordBuffer record = base;
                STypeHdDraft draft(*app, record);
                at(draft) = value;
                STypeHdDraft repaired = draft;
                return !repaired.SanitiseParameters() && repaired.values == draft.values &&
                       repaired.strengths == draft.strengths && repaired.springCount == draft.springCount;
            };
            // Kept, and written by OK without a question; a text shown is the dialog's message for the value.
            const auto written = [&](float value, HdRecordBuffer* stored, bool* asked) {
                HdRecordBuffer record = base;
                STypeHdDraft draft(*app, record);
                at(draft) = value;
                draft.changed = true;
                const bool kept = keeps(value);
                test::ScriptedPrompter nobody;
                nobody.answers = {ui::Answer::No};
                std::string message;
                const bool quiet = draft.Validate(nobody, message) == ui::CommitResult::Written && nobody.texts.empty();
                if (asked) *asked = !nobody.texts.empty() || !message.empty();
                if (stored) *stored = record;
                return kept && quiet;
            };
            HdRecordBuffer record = base;
            STypeHdDraft draft(*app, record);
            addLimits(written, at(draft), false, code + ' ' + label);
            const std::optional<float> value = OtherValue(at(draft), keeps);
            if (!value) {
                ADD_FAILURE() << code << ' ' << label << ": no other value is kept";
                continue;
            }
            const std::string name = nameOf();
            at(draft) = *value;
            draft.name = name;
            draft.changed = true;
            test::ScriptedPrompter nobody;
            std::string message;
            EXPECT_EQ(draft.Validate(nobody, message), ui::CommitResult::Written) << code << ' ' << label << message;
            EXPECT_TRUE(nobody.texts.empty()) << code << ' ' << label << ' ' << nobody.texts[0];
            typed.emplace(name, Typed{false, code + ' ' + label, record});
        }
    }

    const HdRecordBuffer bearing = NewShearSprings(*app, true);
    for (int m = 0; m < static_cast<int>(StrainSTypeHdDraft::ModelList().size()); ++m) {
        const bool sliding = m == 0;
        for (int law = 0; law < (sliding ? kSlidingModelCount : 1); ++law) {
            HdRecordBuffer base = bearing;
            {
                StrainSTypeHdDraft draft(*app, base);
                draft.name = "S1";
                draft.modelIndex = m;
                draft.slidingIndex = law;
                if (sliding) FrictionWithinRange(static_cast<SlidingModel>(law), draft);
                for (float& value : draft.values) value = AsWritten(value);
                draft.changed = true;
                test::ScriptedPrompter keeper;
                keeper.answers = {ui::Answer::Yes};
                std::string message;
                if (draft.Validate(keeper, message) != ui::CommitResult::Written) {
                    ADD_FAILURE() << StrainSTypeHdDraft::ModelList()[static_cast<std::size_t>(m)] << ' ' << law
                                  << ": its defaults are not accepted "
                                  << (keeper.texts.empty() ? "" : keeper.texts[0]);
                    continue;
                }
            }
            const std::string code =
                StrainSTypeHdDraft::ModelList()[static_cast<std::size_t>(m)] +
                (sliding ? " " + StrainSTypeHdDraft::SlidingList()[static_cast<std::size_t>(law)] : std::string());
            for (std::size_t f = 0; f < kBFieldCount; ++f) {
                const auto field = static_cast<BField>(f);
                {
                    HdRecordBuffer record = base;
                    const StrainSTypeHdDraft shown(*app, record);
                    if (!shown.Shown(field) || !shown.Enabled(field)) continue;
                }
                const auto keeps = [&](float value) {
                    HdRecordBuffer record = base;
                    StrainSTypeHdDraft draft(*app, record);
                    draft[field] = value;
                    StrainSTypeHdDraft repaired = draft;
                    if (repaired.SanitiseParameters().Any()) return false;
                    // What the layout shows: an entry that the law does not use is neither stored nor shown.
                    for (std::size_t i = 0; i < kBFieldCount; ++i) {
                        const auto shown = static_cast<BField>(i);
                        if (draft.Shown(shown) && draft.Enabled(shown) && repaired[shown] != draft[shown]) return false;
                    }
                    return true;
                };
                const std::string what = code + " entry " + std::to_string(f);
                const auto written = [&](float value, HdRecordBuffer* stored, bool* asked) {
                    HdRecordBuffer record = base;
                    StrainSTypeHdDraft draft(*app, record);
                    draft[field] = value;
                    draft.changed = true;
                    const bool kept = keeps(value);
                    test::ScriptedPrompter nobody;
                    nobody.answers = {ui::Answer::No};
                    std::string message;
                    const bool quiet =
                        draft.Validate(nobody, message) == ui::CommitResult::Written && nobody.texts.empty();
                    if (asked) *asked = !nobody.texts.empty() || !message.empty();
                    if (stored) *stored = record;
                    return kept && quiet;
                };
                HdRecordBuffer record = base;
                StrainSTypeHdDraft draft(*app, record);
                addLimits(written, draft[field], true, what);
                const std::optional<float> value = OtherValue(draft[field], keeps);
                if (!value) {
                    ADD_FAILURE() << what << ": no other value is kept";
                    continue;
                }
                const std::string name = nameOf();
                draft[field] = *value;
                draft.name = name;
                draft.changed = true;
                test::ScriptedPrompter nobody;
                std::string message;
                EXPECT_EQ(draft.Validate(nobody, message), ui::CommitResult::Written) << what << message;
                EXPECT_TRUE(nobody.texts.empty()) << what << ' ' << nobody.texts[0];
                typed.emplace(name, Typed{true, what, record});
            }
        }
    }
    std::cout << typed.size() << " ring and bearing cases: " << limits << " limits (" << silent
              << " passed silently), the rest entries given another value\n";

    EditModel(app->store, [&](Model& model) {
        for (const auto& [name, t] : typed) AddHd(model, t.record);
    });
    ASSERT_TRUE(test::SaveAndReopen(app));
    const std::string log = app.Log();
    for (const auto& [name, t] : typed) {
        const HdRecord* read = FindHd(app->store.model.hdTable, name);
        if (!read) {
            ADD_FAILURE() << name << ' ' << t.what << ": refused";
            continue;
        }
        for (const std::string& line : LinesNaming(log, name)) ADD_FAILURE() << name << ' ' << t.what << ": " << line;
        HdRecordBuffer before = t.record, after = HdRecordBuffer::CopyOf(*read);
        if (t.bearing) {
            const StrainSTypeHdDraft a(*app, before), b(*app, after);
            EXPECT_EQ(a.modelIndex, b.modelIndex) << t.what;
            EXPECT_EQ(a.slidingIndex, b.slidingIndex) << t.what;
            for (std::size_t f = 0; f < kBFieldCount; ++f) {
                EXPECT_PRED2(Near, a.values[f], b.values[f]) << name << ' ' << t.what << " entry " << f;
            }
        } else {
            const STypeHdDraft a(*app, before), b(*app, after);
            EXPECT_EQ(a.modelIndex, b.modelIndex) << t.what;
            for (std::size_t f = 0; f < kSFieldCount; ++f) {
                if (!a.Enabled(static_cast<SField>(f))) continue;
                EXPECT_PRED2(Near, a.values[f], b.values[f])
                    << name << ' ' << t.what << ' ' << STypeHdDraft::FieldName(static_cast<SField>(f));
            }
            for (int dir = 0; dir < 2; ++dir) {
                for (int entry = 0; entry < 4; ++entry) {
                    if (!a.StrengthEnabled(entry)) continue;
                    EXPECT_PRED2(Near, a.strengths[dir][entry], b.strengths[dir][entry]) << name << ' ' << t.what;
                }
            }
        }
    }
}

TEST(HdLimitsRoundTrip, EveryRingAndBearingModelReadsBackEachEntryTyped) {
    ExpectRingsAndBearingsReadBack(false);
}

TEST(HdLimitsRoundTrip, EveryRingAndBearingEntryJustInsideItsLimitsIsReadAsTyped) {
    ExpectRingsAndBearingsReadBack(true);
}

}  // namespace
}  // namespace kovra::app
