/*
 * Holds the form of a shear-spring HD, a ring of springs that share one model. The constructor
 * loads the record into the fields, turning the calibrated spring stiffnesses back into GAx and
 * GAy. ChangeModel and Validate bring the fields into the range of the model through
 * SanitiseParameters. Validate then builds and calibrates a new ring on a copy, asks the user
 * about replaced values or a ring that cannot be calibrated, and writes the record last. The
 * loading and the storing share the table of ParameterWords, so both must agree with it.
 */
#include "main/hd/hd_s_type_draft.h"

#include <cmath>
#include <numbers>

#include "main/hd/hd_dialog_head.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/parameter_limits.h"
#include "shared/hysteresis/ring_calibration.h"
#include "shared/text/greek.h"

namespace kovra::app {
namespace {

using S = SField;
using enum HdModel;

/// The spring models with a crack point.
bool HasCrack(HdModel model) {
    // The ranges rest on the order of HdModel: a model inserted between two bounds counts as one
    // with a crack point.
    return (model >= TL3 && model <= DTN) || (model >= CP3 && model <= PO4) || model == SL3 || model == EL3 ||
           (model >= KV3 && model <= KV7) || model == RO3;
}

/// The spring models without a crack point, whose ratio after cracking is 1.
bool IsBilinearSpring(HdModel model) {
    return IsOneOf(model, BL2, CL2, CP2, SB2, SL2, EL2);
}

/// What the preparation requires of a ring before it calibrates it: stiffness in x and y, and on both sides and in
/// both directions a yield strength beyond the crack strength.
bool IsProperRing(const ShearSpringHd& ring) {
    const auto beyond = [](const Sided& yield, const Sided& crack) {
        // Strengths on the negative side are negative, so beyond means smaller there: 300 against
        // 100 passes, and so does -300 against -100. With the crack strengths of a bilinear spring
        // at 0, the yield strengths only have to be non-zero with the right sign.
        return yield.positive > crack.positive && yield.negative < crack.negative;
    };
    // Before calibration these two members hold GAx and GAy, as Validate puts them there;
    // afterwards they hold the a and b of the springs.
    return ring.baseStiffness > 0 && ring.sineStiffness > 0 && beyond(ring.xYieldForce, ring.xCrackForce) &&
           beyond(ring.yYieldForce, ring.yCrackForce);
}

/// The A and B groups of both sides are one: TL3 and RO2.
bool IsSymmetric(HdModel model) {
    return model == TL3 || model == RO2;
}

/// Where a ring's rule block keeps the parameters of its model: the words from byte 60 of a U-type record on.
enum Word { W60, W64, W68, W72, W76, W80, W84 };

/// The fields of a model's parameter words, in the order of the words.
std::vector<std::pair<Word, S>> ParameterWords(HdModel model) {
    // A Word is an index into modelWords, W60 being 0 and W84 being 6. The same field can lie in
    // different words: P1 is in W60 for KV3 but in W76 for KV4. A changed pair affects both the
    // loading and the storing, so records stored with the former pair would load into other
    // fields.
    switch (model) {
        case BL2:
        case CL2:
        case DT3: return {{W60, S::P1}};
        case DT7:
        case CP2:
        case CP3: return {{W60, S::P1}, {W64, S::P2}};
        case CP7:
        case RO2:
        case RO3: return {{W60, S::P1}, {W64, S::P2}, {W68, S::P3}};
        case SB2: return {{W64, S::P2}, {W68, S::P3}};
        case SL2:
        case SL3: return {{W68, S::P3}};
        case KV3: return {{W60, S::P1}, {W68, S::P3}};
        case KV4: return {{W84, S::P3}, {W80, S::P2}, {W76, S::P1}, {W60, S::E}, {W64, S::M}, {W68, S::D}, {W72, S::L}};
        case CP4: return {{W80, S::P2}, {W76, S::P1}, {W60, S::E}, {W64, S::M}, {W68, S::D}, {W72, S::L}};
        case OO4:
        case PO4: return {{W60, S::E}, {W64, S::M}, {W68, S::D}, {W72, S::L}};
        case KV7: return {{W60, S::P1}, {W64, S::P2}, {W68, S::P3}, {W72, S::E}, {W76, S::M}, {W80, S::D}, {W84, S::L}};
        default: return {};
    }
}

// Adds a term over the directions of n springs, spaced by π/n from 0 and ending before π. For n =
// 4 these are 0, 45, 90 and 135 degrees.
double SumOver(int n, double (*term)(double)) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += term(i * std::numbers::pi / n);
    return sum;
}

}  // namespace

const std::vector<std::string>& STypeHdDraft::ModelList() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> codes;
        // The list runs from BL2 to RO3 without a gap, both included, because modelIndex is the
        // distance of a model from BL2 in the catalogue.
        for (auto code = IndexOf(BL2); code <= IndexOf(RO3); ++code) codes.emplace_back(HdModelCatalogue[code].code);
        return codes;
    }();
    return list;
}

STypeHdDraft::STypeHdDraft(CKovraApp& app, HdRecordBuffer& record) : app_(app), record_(record) {
    strengths = {RingStrengths{100, -100, 300, -300}, RingStrengths{100, -100, 300, -300}};
    // The values stand in the order of SField, as the names in FieldName do. A loaded record
    // overwrites the ratios, the stiffnesses and the parameters that its model keeps; the other
    // fields hold these defaults, ready for a change of model.
    values = {1, 1, 0.16F, 0.16F, 0.001F, 0.001F, 0, 2.0F, 0.5F, 0, 0, 0.5F, 0.5F};
    name = OpenHdName(app_, record);
    loadedModel_ = record.SpringModel();
    modelIndex = IsShearSpringModel(loadedModel_) ? static_cast<int>(IndexOf(loadedModel_) - IndexOf(BL2)) : 0;
    // A record without a shear-spring model has no ring to read, so the defaults stay and the
    // first model of the list is chosen.
    if (!IsShearSpringModel(loadedModel_)) return;

    const auto& ring = HdAs<ShearSpringHd>(record);
    const int n = record.SpringCount();
    springCount = n;
    strengths[0] = {ring.xCrackForce.positive, ring.xCrackForce.negative, ring.xYieldForce.positive,
                    ring.xYieldForce.negative};
    strengths[1] = {ring.yCrackForce.positive, ring.yCrackForce.negative, ring.yYieldForce.positive,
                    ring.yYieldForce.negative};
    const UniaxialHdBuffer block = ReadRuleBlock(record);
    const bool shared = loadedModel_ == TL3;
    (*this)[S::A] = block.postCrackRatio.positive;
    (*this)[S::APrime] = shared ? block.postCrackRatio.positive : block.postCrackRatio.negative;
    (*this)[S::B] = block.postYieldRatio.positive;
    (*this)[S::BPrime] = shared ? block.postYieldRatio.positive : block.postYieldRatio.negative;
    // Kx = (n/2)·a + b·Σ sin θ cos² θ and Ky = (n/2)·a + b·Σ sin³ θ, from the calibrated a and b.
    const double half = n / 2;
    const double a = ring.baseStiffness;
    const double b = ring.sineStiffness;
    // With b at 0 the springs are equally stiff in all directions, so GAx and GAy are the same and
    // the sums are not needed.
    if (b == 0) {
        (*this)[S::GAx] = (*this)[S::GAy] = static_cast<float>(half * a);
    } else {
        // For n = 4 the sums are about 0.707 along x and 1.707 along y, which gives GAx = 2a +
        // 0.707b and GAy = 2a + 1.707b.
        const double alongX = SumOver(n, [](double t) { return std::sin(t) * std::cos(t) * std::cos(t); });
        const double alongY = SumOver(n, [](double t) { return std::pow(std::sin(t), 3); });
        (*this)[S::GAx] = static_cast<float>(half * a + b * alongX);
        (*this)[S::GAy] = static_cast<float>(half * a + b * alongY);
    }
    for (const auto& [word, field] : ParameterWords(loadedModel_)) (*this)[field] = block.modelWords[word];
}

std::string_view STypeHdDraft::Caption() const {
    return IsNewHdRecord(record_) ? kNewSTypeHdCaption : kSTypeHdCaption;
}

std::string STypeHdDraft::UnitText() const {
    return HdUnitText(app_.Header().Units());
}

std::string STypeHdDraft::FieldName(SField field) {
    constexpr std::string_view kNames[]{"GAx", "GAy", "A", "A'", "B", "B'", "p1", "p2", "p3", "e", "m", "d", "l"};
    // These names do not change with the model, unlike those of Label. Their order has to follow
    // SField, whose value is the index.
    return std::string(kNames[static_cast<std::size_t>(field)]);
}

std::string STypeHdDraft::Label(SField field) const {
    // The quadrilinear models show other letters for the same four fields, so E is labelled with
    // the letter that M has elsewhere.
    const bool quadrilinear = IsOneOf(Model(), CP4, OO4, PO4, KV4);
    switch (field) {
        case S::E: return ToGreek(quadrilinear ? "m" : "e");
        case S::M: return ToGreek(quadrilinear ? "m\xA2" : "m");
        case S::D: return ToGreek(quadrilinear ? "g" : "d");
        case S::L: return ToGreek(quadrilinear ? "g\xA2" : "l");
        case S::GAx: return "GAx";
        case S::GAy: return "GAy";
        case S::A: return "A";
        case S::APrime: return "A'";
        case S::B: return "B";
        case S::BPrime: return "B'";
        case S::P1: return "p1";
        case S::P2: return "p2";
        case S::P3: return "p3";
    }
    return {};
}

bool STypeHdDraft::Enabled(SField field) const {
    const HdModel m = Model();
    // The ranges below are positions in the model catalogue with both ends included, so {23, 26}
    // covers four models. A model inserted into the catalogue shifts them, here and in
    // SanitiseParameters.
    const auto code = static_cast<int>(IndexOf(m));
    const auto in = [code](std::initializer_list<std::pair<int, int>> ranges) {
        for (const auto& [first, last] : ranges) {
            if (code >= first && code <= last) return true;
        }
        return false;
    };
    switch (field) {
        case S::A: return HasCrack(m);
        case S::APrime: return HasCrack(m) && !IsSymmetric(m);
        case S::BPrime: return !IsSymmetric(m);
        case S::P1: return in({{17, 18}, {20, 21}, {23, 26}, {36, 40}});
        case S::P2: return in({{21, 21}, {23, 26}, {31, 31}, {37, 40}});
        case S::P3: return in({{26, 26}, {31, 33}, {36, 40}});
        case S::E:
        case S::M:
        case S::D:
        case S::L: return in({{25, 25}, {28, 28}, {30, 30}, {37, 38}});
        default: return true;
    }
}

bool STypeHdDraft::StrengthEnabled(int entry) const {
    const HdModel m = Model();
    // The entries are crack positive, crack negative, yield positive and yield negative. RO2 has
    // no negative entries of its own, since Validate mirrors the positive ones.
    switch (entry) {
        case 0: return HasCrack(m);
        case 1: return HasCrack(m) && m != RO2;
        case 3: return m != RO2;
        default: return true;
    }
}

std::string STypeHdDraft::CheckName() {
    return CheckHdName(app_, name, HdKind::ShearSprings, kInvalidSTypeName, record_.name.View());
}

void STypeHdDraft::ChangeModel() {
    // The result is dropped, so replacements made on a change of model are not reported, while
    // Validate does ask about its own.
    SanitiseParameters();
}

// Brings the fields into the range that the chosen model takes and returns whether a value was
// replaced. The order matters: the A group is settled first, because the limits of B, D and L are
// fractions of it, and the B group comes before the checks that divide by it or use it as a bound.
bool STypeHdDraft::SanitiseParameters() {
    bool replaced = false;
    auto& v = *this;
    const auto set = [&](SField field, float value) {
        // A value that is already right does not count as replaced.
        if (v[field] == value) return;
        v[field] = value;
        replaced = true;
    };
    const auto absolute = [&](SField field) {
        if (v[field] < 0) set(field, -v[field]);
    };
    const auto atLeastMinusOne = [&](SField field) {
        if (v[field] < -1) set(field, -1);
    };
    // A number of springs that the ring cannot take is reported as replaced, not changed without a word.
    const int springs = RingSpringCount(springCount);
    if (springs != springCount) replaced = true;
    springCount = springs;
    // Signs of stiffnesses and strengths are put right without counting as a replacement. A yield
    // strength of 300 typed on the negative side becomes -300.
    v[S::GAx] = std::fabs(v[S::GAx]);
    v[S::GAy] = std::fabs(v[S::GAy]);
    for (RingStrengths& row : strengths) {
        for (int k : {0, 2}) row[k] = std::fabs(row[k]);
        for (int k : {1, 3}) row[k] = -std::fabs(row[k]);
    }

    const HdModel m = Model();
    const auto code = static_cast<int>(IndexOf(m));
    const auto in = [code](std::initializer_list<int> codes) {
        for (int c : codes) {
            if (c == code) return true;
        }
        return false;
    };
    // The A group, by the largest factor that the model takes.
    const auto crackFactor = [&](SField field, float most, bool zeroOnly) {
        // With a largest factor of 0.8, -0.5 becomes 0.5, while 0 and 0.9 both become 0.16. With
        // zeroOnly the upper limit is not looked at.
        absolute(field);
        if (v[field] == 0 || (!zeroOnly && v[field] > most)) set(field, 0.16F);
    };
    if (in({19, 39})) {
        crackFactor(S::A, 1, false);
        absolute(S::B);
        // B has to stay below A, and the cap comes last. With A = 1 and B = 1.5, B is first halved
        // from A to 0.5 and then cut to 0.2. With A = 0.16 and B = 0 it becomes 0.0016.
        if (v[S::B] >= v[S::A]) set(S::B, v[S::A] * 0.5F);
        if (v[S::B] == 0) set(S::B, v[S::A] * 0.01F);
        if (v[S::B] > 0.2F) set(S::B, 0.2F);
    } else if (in({20, 22})) {
        for (SField f : {S::A, S::APrime}) crackFactor(f, 0.8F, false);
    } else if (in({35})) {
        for (SField f : {S::A, S::APrime}) crackFactor(f, 0, true);
    } else if (in({21, 24, 25, 26, 27, 28, 29, 30, 33, 36, 37, 38, 40})) {
        for (SField f : {S::A, S::APrime}) crackFactor(f, 1, false);
    }

    const auto hundredth = [&] {
        // A ratio of zero, or one that is not below that of the A group, becomes a hundredth of
        // the latter: with A = 0.16, B is set to 0.0016. A negative B passes, since some models
        // take one.
        if (v[S::B] == 0 || v[S::B] >= v[S::A]) set(S::B, v[S::A] * 0.01F);
        if (v[S::BPrime] == 0 || v[S::BPrime] >= v[S::APrime]) set(S::BPrime, v[S::APrime] * 0.01F);
    };
    const auto cap = [&] {
        for (SField f : {S::B, S::BPrime}) {
            if (v[f] > 0.2F) set(f, 0.2F);
        }
    };
    // The B group of the models that are not TL3 or RO2, by the rule that the preparation reads it with.
    if (!in({19, 39})) {
        for (SField f : {S::B, S::BPrime}) {
            const std::optional<float> least = RingLeastYieldRatio(m);
            // A model with unsigned ratios turns -0.1 into 0.1. A model with signed ones keeps the
            // sign and is only raised to its least ratio, if it has one.
            if (!RingYieldRatioIsSigned(m)) {
                absolute(f);
            } else if (least && v[f] < *least) {
                set(f, *least);
            }
        }
        // Runs before the cap, so B = 0.3 beside A = 0.5 passes here and is then cut to 0.2.
        if (!RingKeepsZeroYieldRatio(m)) hundredth();
        if (!in({34, 35})) cap();
    }
    if (in({25, 28, 30, 37})) {
        // Values up to 1 mean none and become 0 without being reported, because the assignment
        // goes past set.
        if (v[S::E] <= 1) v[S::E] = 0;
        if (v[S::M] <= 1) v[S::M] = 0;
        // For a negative B, 1 - A/B is the largest E allowed. With A = 0.16 and B = -0.04 it is 5,
        // so an E of 3 stays and an E of 6 becomes 0. The next line does the same for M with A'
        // and B'.
        if (v[S::B] < 0 && 1 - v[S::A] / v[S::B] < v[S::E]) set(S::E, 0);
        if (v[S::BPrime] < 0 && 1 - v[S::APrime] / v[S::BPrime] < v[S::M]) set(S::M, 0);
        atLeastMinusOne(S::D);
        atLeastMinusOne(S::L);
        // With A = 0.16, D is cut to 0.016, while negative values down to -1 are kept.
        if (v[S::D] > 0.1F * v[S::A]) set(S::D, 0.1F * v[S::A]);
        if (v[S::L] > 0.1F * v[S::APrime]) set(S::L, 0.1F * v[S::APrime]);
    }

    const auto clampAbsolute = [&](SField field, float most) {
        absolute(field);
        if (v[field] > most) set(field, most);
    };
    switch (m) {
        case DT3:
            absolute(S::P1);
            if (v[S::P1] >= 1) set(S::P1, 0.5F);
            break;
        // The cases fall through from the model with more parameters to those with fewer: CP7 has
        // P3, P2 and P1 checked, CP4 has P2 and P1, and BL2 just P1.
        case CP7: clampAbsolute(S::P3, 1); [[fallthrough]];
        case CP2:
        case CP3:
        case CP4:
            absolute(S::P2);
            // Zero counts as not given and becomes 1, so this test has to come before the lower
            // limit, which would make it 0.5. A value of 0.3 becomes 0.5 and 2 becomes 1.
            if (v[S::P2] > 1 || v[S::P2] == 0) set(S::P2, 1);
            if (v[S::P2] < 0.5F) set(S::P2, 0.5F);
            [[fallthrough]];
        case BL2:
        case CL2:
        case DT7: clampAbsolute(S::P1, 0.5F); break;
        case SB2: clampAbsolute(S::P2, 1); [[fallthrough]];
        case SL2:
        case SL3: clampAbsolute(S::P3, 1); break;
        case KV3:
            clampAbsolute(S::P1, 0.5F);
            clampAbsolute(S::P3, 1);
            break;
        case KV4:
            // P1 is either 0 or at least 1, so 0.4 and -2 both become 1.
            if (v[S::P1] != 0 && v[S::P1] < 1) set(S::P1, 1);
            if (v[S::P2] > 0.9F) set(S::P2, 0.9F);
            if (v[S::P3] >= 1) set(S::P3, 0);
            break;
        case KV7: {
            // P1 has to lie within both ratios, so the smaller one decides: with B = 0.1 and B' =
            // 0.05, a P1 of 0.08 becomes 0.05.
            for (float bound : {v[S::B], v[S::BPrime]}) {
                if (v[S::P1] < -bound) set(S::P1, -bound);
                if (v[S::P1] > bound) set(S::P1, bound);
            }
            for (SField f : {S::P2, S::P3, S::E, S::M, S::D, S::L}) absolute(f);
            if (v[S::P2] != 0 && v[S::P2] < 1) set(S::P2, 1);
            for (auto [f, most] : {std::pair{S::P3, 0.9F}, {S::E, 0.5F}, {S::M, 0.9F}, {S::D, 0.9F}}) {
                if (v[f] > most) set(f, most);
            }
            if (v[S::L] >= 1) set(S::L, 0);
            break;
        }
        case RO2:
        case RO3:
            clampAbsolute(S::P1, 1);
            absolute(S::P2);
            if (v[S::P2] < 1) set(S::P2, 1);
            if (v[S::P2] > 20) set(S::P2, 20);
            // P3 has to be at least 0.95 and below 1; a value outside, 1 included, becomes 0.98
            // and not the nearest limit.
            if (v[S::P3] < 0.95F || v[S::P3] >= 1) set(S::P3, 0.98F);
            break;
        default: break;
    }
    return replaced;
}

ui::CommitResult STypeHdDraft::Validate(ui::Prompter& prompter, std::string& message) {
    message = CheckName();
    if (!message.empty()) return ui::CommitResult::Stay;
    const HdModel model = Model();
    // The model, the spring count and the name are compared with the record as well, so a
    // difference in one of them is stored even when the changed flag is not set.
    if (!changed && model == loadedModel_ && springCount == record_.SpringCount() && name == record_.name.View()) {
        return ui::CommitResult::Unchanged;
    }
    // The repair and the calibration work on copies: the record is written only when OK is accepted.
    STypeHdDraft repaired = *this;
    const bool replaced = repaired.SanitiseParameters();
    if (IsBilinearSpring(model)) {
        // The disabled crack strengths and ratios of a bilinear spring are stored as the preparation reads them: no
        // crack point and a ratio of 1, so that no soft first branch is left from another model.
        for (RingStrengths& row : repaired.strengths) row[0] = row[1] = 0;
        // Done after SanitiseParameters and without touching its result, so these fixed values are
        // not reported to the user as replaced.
        repaired[S::A] = repaired[S::APrime] = 1;
    }
    const int n = repaired.springCount;
    HdRecordBuffer ring = record_;
    // Read from record_, whose spring count still matches the place of the block; the count of the
    // copy changes below.
    const UniaxialHdBuffer oldBlock = ReadRuleBlock(record_);
    auto& hd = HdAs<ShearSpringHd>(static_cast<HdRecord&>(ring));
    hd.SetSpringCount(n);
    hd.baseStiffness = repaired[S::GAx];
    hd.sineStiffness = repaired[S::GAy];
    const auto side = [&](int row, int positive, int negative) {
        const RingStrengths& s = repaired.strengths[static_cast<std::size_t>(row)];
        // RO2 takes its negative strengths from the positive ones: a yield strength of 300 is
        // stored as 300 and -300.
        return Sided{s[positive], model == RO2 ? -s[positive] : s[negative]};
    };
    hd.xCrackForce = side(0, 0, 1);
    hd.xYieldForce = side(0, 2, 3);
    hd.yCrackForce = side(1, 0, 1);
    hd.yYieldForce = side(1, 2, 3);
    // The calibration runs only on a ring that passes the check, and works on the copy, so a
    // failure leaves the record as it was.
    const bool calibrated = IsProperRing(hd) && CalibrateMultiSpring(hd);

    if (replaced || !calibrated) {
        std::string text;
        if (!calibrated) text += kImproperRatio;
        if (replaced) text += kSomeReplaced;
        ui::Findings findings("");
        findings.Add(text, !calibrated);
        const ui::Findings::Verdict verdict = findings.Ask(prompter);
        if (verdict == ui::Findings::Verdict::Discard) return ui::CommitResult::Unchanged;
        if (verdict == ui::Findings::Verdict::Edit) {
            // The user goes back to the form. Repaired values are shown if the ring could be
            // calibrated with them; otherwise the entries stay as typed, to be corrected.
            if (calibrated) {
                springCount = repaired.springCount;
                strengths = repaired.strengths;
                values = repaired.values;
            }
            return ui::CommitResult::Stay;
        }
    }

    // The directions depend on the spring count, so the table is filled after SetSpringCount.
    FillSpringAngleTable(SpringDirections(ring));
    ring.name.Assign(name, kMaxHdNameLength);
    ring.hdFlags = record_.hdFlags.Without(HdRecordFlag::StrainDependent);
    ring.SetSpringModel(model);
    ring.length = ShearSpringRecordLength(ring);

    // The rule block moves behind the new angle table whole, with its flag byte, and names the springs' model.
    UniaxialHdBuffer block = oldBlock;
    block.SetModel(model);
    block.length = CatalogueEntry(model).hdBytes;
    const bool shared = IsSymmetric(model);
    block.postCrackRatio = {repaired[S::A], shared ? repaired[S::A] : repaired[S::APrime]};
    block.postYieldRatio = {repaired[S::B], shared ? repaired[S::B] : repaired[S::BPrime]};
    // Starts from the old block, so words that the model has no field for keep their former
    // content.
    for (const auto& [word, field] : ParameterWords(model)) block.modelWords[word] = repaired[field];
    if (model == DT7) {
        // For DT7 the word of P2 is stored as a switch that replaces what the loop wrote: a P2 of
        // 0.7 is stored as 1 when both base crack forces are non-zero, and as 0 otherwise. It has
        // to follow the calibration and the loop.
        const bool reference =
            hd.baseCrackForce.positive != 0 && hd.baseCrackForce.negative != 0 && repaired[S::P2] != 0;
        block.modelWords[W64] = reference ? 1.0F : 0.0F;
    }
    WriteRuleBlock(ring, block);
    record_ = HdRecordBuffer::CopyOf(ring);
    // The form takes over the repaired values only now, so that it agrees with the record just
    // written.
    springCount = repaired.springCount;
    strengths = repaired.strengths;
    values = repaired.values;
    return ui::CommitResult::Written;
}

}  // namespace kovra::app
