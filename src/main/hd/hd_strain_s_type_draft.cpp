/*
 * Carries the entries of the strain-dependent S-type dialog between the user and an HD record for
 * three families of bearing: sliding, lead rubber and high-damping rubber. The constructor turns
 * the stored values of one spring into values of the whole ring, and `Store` does the reverse.
 * `Validate` is the way out: it checks the name, looks for a change, repairs a copy of the draft,
 * asks about the findings and only then lets `Store` replace the caller's record. The order of the
 * friction parameters is kept in one function that both loading and storing use, so the two stay
 * inverse to each other.
 */
#include "main/hd/hd_strain_s_type_draft.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "formats/hd/bearing_record.h"
#include "main/hd/hd_dialog_head.h"
#include "shared/hysteresis/bearing/bearing_rules.h"
#include "shared/hysteresis/bearing/friction.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/parameter_limits.h"
#include "shared/hysteresis/ring_calibration.h"
#include "shared/text/greek.h"

namespace kovra::app {
namespace {

using B = BField;
using K = SlidingModel;
using enum HdModel;
using enum HdRecordFlag;

/// The flag bit of each law of friction that has one, in the order in which a record is tested for them.
constexpr std::pair<HdRecordFlag, K> kLawFlags[]{
    {FrictionOi, K::Oiles},         {FrictionSd, K::ShowaDensen}, {FrictionTg, K::ToyoGomu},
    {FrictionBs, K::BridgestoneSl}, {FrictionE, K::Exponential},  {FrictionDd, K::DynamicDesign},
};

/// The entries of the friction parameters D1 to D7 of a law with a flag bit.
std::vector<B> FrictionFields(K law) {
    // The position in each list is the index in the record's `friction` array: for Oiles,
    // `friction[0]` is the entry Third and `friction[4]` is First. Loading and storing both walk
    // this list, so a changed order gives existing records another meaning. The constant laws fall
    // to the default and fill only D1 here; `Store` sets their D2 separately.
    switch (law) {
        case K::Oiles: return {B::Third, B::P1, B::P2, B::P3, B::First};
        case K::ShowaDensen: return {B::Third, B::P1, B::First, B::Sigma2};
        case K::ToyoGomu: return {B::Third, B::P1, B::P2, B::P3, B::First, B::Sigma2, B::Second};
        case K::BridgestoneSl:
        case K::Exponential: return {B::P1, B::P2, B::P3, B::First, B::Sigma2, B::Second, B::Third};
        case K::DynamicDesign: return {B::P1, B::P2};
        default: return {B::P1};
    }
}

// Relies on the order of the enumerators, with LRB to FRS contiguous. Inside this range the code
// tests `>= FRB` for the two models that also store a curve start and a curve exponent.
bool IsLeadRubber(HdModel model) {
    return model >= LRB && model <= FRS;
}

}  // namespace

std::string BearingReport(BearingBits bits) {
    // Each set bit adds one line that begins with a line break, in this fixed order; without bits
    // the text is empty.
    std::string text;
    if (bits.Has(BearingBit::ExtremeFriction)) text += "\nSLD parameters results in extreme friction factor!";
    if (bits.Has(BearingBit::BadCharacteristic)) text += "\nInvalid stiffness/strength characteristic value!";
    if (bits.Has(BearingBit::BadThickness)) text += "\nInvalid rubber layer thickness!";
    if (bits.Has(BearingBit::BadArea)) text += "\nInvalid cross section area!";
    if (bits.Has(BearingBit::Replaced)) text += "\nSome improper parameters are replaced!";
    if (bits.Has(BearingBit::SldRefused)) text += "\nSLD parameters not accepted!";
    return text;
}

const std::vector<std::string>& StrainSTypeHdDraft::ModelList() {
    // Built once, on the first call. The list starts at SLD, so a position in it equals
    // `modelIndex`, which the constructor counts from SLD as well.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> codes;
        for (auto code = IndexOf(SLD); code <= IndexOf(HTG); ++code) codes.emplace_back(HdModelCatalogue[code].code);
        return codes;
    }();
    return list;
}

const std::vector<std::string>& StrainSTypeHdDraft::SlidingList() {
    // The order must follow the values of `SlidingModel`, because `slidingIndex` is cast to that
    // type. `Text`, `Shown` and `Enabled` compare the same numbers directly: 5 is Dynamic Design,
    // 6 the first of the three constant laws.
    static const std::vector<std::string> list{"Oiles Industry", "Showa-densen",         "Toyo Gomu",
                                               "Bridgestone SL", "Exponential function", "Dynamic Design",
                                               "Constant Qd",    "Constant Qd at P0",    "Constant factor"};
    return list;
}

StrainSTypeHdDraft::StrainSTypeHdDraft(CKovraApp& app, HdRecordBuffer& record)
    : app_(app), record_(record), units_(app.Header().Units()) {
    // Defaults come first, so a record whose model is not a bearing leaves the constructor with a
    // complete set of entries.
    values = {0.16F, 0.16F, 0.001F, 1.0F, 1.0F, 100, 0, -100, 300, 0, 2.0F, 0.5F};
    name = OpenHdName(app_, record);
    loadedModel_ = record.SpringModel();
    if (!IsBearingModel(loadedModel_)) return;
    modelIndex = static_cast<int>(IndexOf(loadedModel_) - IndexOf(SLD));
    bilinearWithinElastic = record.Has(LeadOptionB);
    springCount = record.SpringCount();
    auto& v = *this;
    // Area, thickness and elastic limit are read through the lead rubber layout for all the
    // bearing models; `Store` writes them the same way.
    const auto& common = HdAs<LeadRubberHd>(record);
    v[B::Area] = common.area;
    v[B::Thickness] = common.thickness;
    v[B::Strain] = common.elasticLimit;
    // With springs at the angles i·π/n the squared sines add up to n/2, so the ring is as stiff as
    // n/2 springs acting in its direction.
    const int half = springCount / 2;
    if (loadedModel_ == SLD) {
        const auto& hd = HdAs<SlidingBearingHd>(record);
        v[B::Kp] = hd.limit;
        // The record holds ξ + 1, with 0 for no static friction: 1.15 is shown as 0.15, while 0
        // stays 0 and does not become -1.
        v[B::Qd] = hd.staticFactor != 0 ? hd.staticFactor - 1 : 0;
        // The law has to be known before the friction values are read, since it decides which
        // entry each of them belongs to.
        slidingIndex = StoredSlidingIndex();
        const std::vector<B> fields = FrictionFields(static_cast<K>(slidingIndex));
        for (std::size_t k = 0; k < fields.size(); ++k) v[fields[k]] = hd.friction[k];
    } else if (IsLeadRubber(loadedModel_)) {
        // From one spring to the ring: with 8 springs, a stored stiffness of 50 and a thickness of
        // 100, the entry is 4 · 50 / 100 = 2. A thickness of 0 gives 0 instead of a division by
        // zero.
        v[B::Kp] = common.thickness != 0 ? half * common.postYieldStiffness / common.thickness : 0.0F;
        // Strengths add up with the sines of the spring angles, not their squares, hence another
        // factor than for the stiffness.
        v[B::Qd] = static_cast<float>(SumOfSpringSines(springCount) * common.strength);
        v[B::First] = common.unloadingFactor;
        v[B::P1] = common.stiffnessFactor;
        v[B::P2] = common.strengthFactor;
        if (loadedModel_ >= FRB) {
            v[B::Second] = common.curveStartFactor;
            v[B::Third] = common.curveExponent;
        }
    } else {
        const auto& hd = HdAs<HighDampingRubberHd>(record);
        v[B::P1] = hd.modulusFactor;
        v[B::P2] = hd.interceptFactor;
        v[B::P3] = hd.dampingFactor;
    }
}

int StrainSTypeHdDraft::StoredSlidingIndex() const {
    // The first flag found decides, in the order of the table.
    for (const auto& [flag, law] : kLawFlags) {
        if (record_.Has(flag)) return static_cast<int>(law);
    }
    // The three laws without a flag are told apart by the sign of D2, as `Store` writes it: a
    // positive share for constant Qd, 0 for constant Qd at P0 and -1 for a constant factor.
    const float share = HdAs<SlidingBearingHd>(record_).friction[1];
    return static_cast<int>(share > 0 ? K::ConstantQd : share == 0 ? K::ConstantQdAtP0 : K::ConstantFactor);
}

std::string_view StrainSTypeHdDraft::Caption() const {
    return IsNewHdRecord(record_) ? kNewStrainSTypeHdCaption : kStrainSTypeHdCaption;
}

std::string StrainSTypeHdDraft::UnitText() const {
    return HdUnitText(units_);
}

std::string StrainSTypeHdDraft::Text(BText text) const {
    // Counts as in `SlidingList`. The third range entry is an initial friction factor for 0 to 2
    // and a velocity limit for 3 and 4, which is why the texts below change at `k > 2`.
    const int k = slidingIndex;
    if (!Sliding()) {
        switch (text) {
            case BText::PropertiesGroup: return "Rubber bearing properties";
            case BText::AreaText: return "Rubber cross section area,";
            case BText::AreaLabel: return "Ar =";
            case BText::StrainLabel: return "re =";
            case BText::CharacteristicGroup: return "Characteristic value";
            case BText::KpLabel: return "Kp=";
            case BText::QdLabel: return "Qd=";
            case BText::RangeGroup: return "LRB-series model parameters";
            case BText::FirstText: return "Unloading/reloading stiffness factor";
            case BText::Sigma2Text: return "FRB, FRS parameter:";
            case BText::SecondText: return "Unloading beginning point factor";
            case BText::ThirdText: return "Ramberg-Osgood curve exponent";
            case BText::FirstLabel: return ToGreek("x");
            case BText::Sigma2Label: return ToGreek("s2");
            case BText::SecondLabel: return ToGreek("z");
            case BText::ThirdLabel: return ToGreek("g");
            case BText::ChoiceText: return "Bilinear rule for";
            case BText::ParameterGroup: return "Temperature and scatter adjusting parameter";
            case BText::P1Label: return "p1";
            case BText::P2Label: return "p2";
            case BText::P3Label: return "p3";
        }
    }
    switch (text) {
        case BText::PropertiesGroup: return "Sliding base isolator";
        case BText::AreaText: return "Rubber lateral shear stiffness,";
        case BText::AreaLabel: return "GA=";
        case BText::StrainLabel: return "As =";
        case BText::CharacteristicGroup: return "Static friction param";
        case BText::KpLabel: return "dm=";
        case BText::QdLabel: return ToGreek("x=");
        case BText::RangeGroup: return "Pressure/velocity range";
        case BText::FirstText: return "Normal pressure lower limit";
        case BText::Sigma2Text: return "Normal pressure upper limit";
        case BText::SecondText: return "Velocity lower limit";
        case BText::ThirdText: return k > 2 ? "Velocity upper limit" : "Initial friction factor";
        case BText::FirstLabel: return ToGreek("s1");
        case BText::Sigma2Label: return ToGreek("s2");
        case BText::SecondLabel: return "V1";
        case BText::ThirdLabel: return k > 2 ? "V2" : ToGreek("m0");
        case BText::ChoiceText: return "Sliding model";
        case BText::ParameterGroup:
            return k == 6  ? "Constant friction resistance"
                   : k > 6 ? "Constant friction factor"
                           : "Dynamic friction-factor parameter";
        case BText::P1Label: return k == 6 ? "Qd" : ToGreek(k > 6 ? "m0" : "a");
        case BText::P2Label: return ToGreek(k == 5 ? "t" : "b");
        case BText::P3Label: return ToGreek("g");
    }
    return {};
}

bool StrainSTypeHdDraft::Shown(BField field) const {
    // The conditions for sliding bearings mirror `FrictionFields`: P2 and P3 are shown just for
    // the laws that store them. A law that gains or loses a parameter needs both places changed,
    // and `Enabled` too.
    const int k = slidingIndex;
    const bool lead = IsLeadRubber(Model());
    switch (field) {
        case B::Kp:
        case B::Qd: return Sliding() || lead;
        case B::Sigma2: return Sliding();
        case B::P2: return !Sliding() || (k != 1 && k <= 5);
        // p3 is a factor of the high-damping rubbers only; the lead rubbers store no third factor.
        case B::P3: return Sliding() ? k != 1 && k <= 4 : !lead;
        default: return true;
    }
}

bool StrainSTypeHdDraft::Enabled(BField field) const {
    const int k = slidingIndex;
    // ζ and γ shape the curved unloading of FRB and FRS; LRB and LRS store neither.
    const bool curved = IsOneOf(Model(), FRB, FRS);
    switch (field) {
        // For sliding bearings the four range entries are open just where `FrictionFields` lists
        // them: Sigma2 from law 1 to 4, Second from 2 to 4, First and Third from 0 to 4.
        case B::First: return Sliding() ? k <= 4 : IsLeadRubber(Model());
        case B::Third: return Sliding() ? k <= 4 : curved;
        case B::Second: return Sliding() ? k >= 2 && k <= 4 : curved;
        case B::Sigma2: return Sliding() && k >= 1 && k <= 4;
        default: return true;
    }
}

std::string StrainSTypeHdDraft::CheckName() {
    return CheckHdName(app_, name, HdKind::ShearSprings, "Invalid HD name!", record_.name.View());
}

BearingBits StrainSTypeHdDraft::SanitiseParameters() {
    // Works on the draft itself, so `Validate` calls it on a copy. Values that can be mended are
    // replaced; those without a sensible substitute only set a bit and stay as they are.
    BearingBits bits;
    auto& v = *this;
    const auto set = [&](B field, double value, bool replaced) {
        // Narrowed before the comparison, because the entries are floats: an elastic limit already
        // at 0.1F would differ from the double 0.1 and be reported as replaced without having
        // changed.
        const auto narrowed = static_cast<float>(value);
        if (v[field] == narrowed) return;
        v[field] = narrowed;
        if (replaced) bits.Set(BearingBit::Replaced);
    };
    // Drops a sign without setting a bit, as the swap below does for limits in the wrong order.
    const auto absolute = [&](B field) { v[field] = std::fabs(v[field]); };
    const auto swapIfAbove = [&](B low, B high) {
        if (v[low] > v[high]) std::swap(v[low], v[high]);
    };
    // A number of springs that the ring cannot take is reported as replaced, not changed without a word.
    const int springs = RingSpringCount(springCount);
    if (springs != springCount) bits.Set(BearingBit::Replaced);
    springCount = springs;
    for (B field : {B::P1, B::P2, B::P3, B::Strain}) absolute(field);
    const HdModel model = Model();
    if (model != SLD) {
        // A factor of 0 becomes the neutral 1. Sliding bearings are left out, since P1 and P2 are
        // parameters of the friction law there.
        if (v[B::P1] == 0) set(B::P1, 1, true);
        if (v[B::P2] == 0) set(B::P2, 1, true);
    }
    if (model == SLD) {
        for (B field : {B::Area, B::Thickness, B::Strain, B::Kp, B::Qd, B::First, B::Sigma2, B::Second, B::Third}) {
            absolute(field);
        }
        // For a sliding bearing this entry is the shear stiffness GA, so a zero counts as a bad
        // characteristic value rather than a bad area.
        if (v[B::Area] == 0) bits.Set(BearingBit::BadCharacteristic);
        // `Store` divides by the thickness to get the spring stiffness, so zero must be refused
        // here.
        if (v[B::Thickness] == 0) bits.Set(BearingBit::BadThickness);
        if (v[B::Strain] == 0) set(B::Strain, 0.05, true);
        // ξ is kept as ξ + 1: a ξ of 0.2 comes back from the record a float above it.
        if (static_cast<float>(v[B::Qd] + 1) > 1.2F) set(B::Qd, 0.2, true);
        // w: model pressure units per N/mm²; l: model length units per millimetre.
        const double l = ExactFactor(kLengthDimension, kNewtonMillimetre, units_);
        const double w = ExactFactor(kStressDimension, kNewtonMillimetre, units_);
        // Copied before the cases fill in missing limits. Third is the one copied entry that a
        // case can still replace, for the Bridgestone and exponential laws, and those read it
        // again instead of using `mu0`.
        const double mu0 = v[B::Third], alpha = v[B::P1], beta = v[B::P2], gamma = v[B::P3];
        const auto pressures = [&](double low, double high, bool replaced) {
            // Missing limits are filled before the pair is sorted. With w = 1 and the bounds 0.5
            // and 20, a lower limit of 30 and an upper limit of 0 become 30 and 20, then 20 and
            // 30. Zeros must go first, since the laws take logarithms or powers of these limits.
            if (v[B::First] == 0) set(B::First, low * w, replaced);
            if (v[B::Sigma2] == 0) set(B::Sigma2, high * w, replaced);
            swapIfAbove(B::First, B::Sigma2);
        };
        double least = 0, most = 0;
        bool tested = true;
        // Each tested law yields the smallest and the largest friction factor it can reach:
        // friction is taken to fall with pressure and to rise with velocity, so `least` uses the
        // highest pressure and `most` the lowest.
        switch (static_cast<K>(slidingIndex)) {
            case K::Oiles:
                if (v[B::First] == 0) set(B::First, 0.01 * w, true);
                // At velocity 0 the exponential is 1, which leaves μ0 - α. With μ0 = 0.1, α =
                // 0.05, β = 0, γ = 0.01 and l = 1, `least` is 0.05 and `most` almost 0.1, so no
                // bit is set.
                least = (mu0 - alpha) / std::pow(100 * w, beta);
                most = (mu0 - alpha * std::exp(-1000 * l * gamma)) / std::pow(v[B::First], beta);
                break;
            case K::ShowaDensen:
                pressures(0.05, 150, true);
                // With μ0 = 0.1, α = 0.01 and pressure limits of 1 and 20, the range runs from
                // about 0.07 to 0.1.
                least = mu0 - alpha * std::log(v[B::Sigma2]);
                most = mu0 - alpha * std::log(v[B::First]);
                break;
            case K::ToyoGomu:
                pressures(0.01, 200, false);
                // The logarithm of the velocity needs a value above 0. This law has no entry for
                // an upper velocity, since Third holds its μ0, so `most` uses a fixed one.
                if (v[B::Second] == 0) set(B::Second, 0.01 * l, false);
                least = (mu0 - alpha * std::log(v[B::Sigma2])) * (beta + gamma * std::log(v[B::Second]));
                most = (mu0 - alpha * std::log(v[B::First])) * (beta + gamma * std::log(1000 * l));
                break;
            case K::BridgestoneSl:
            case K::Exponential: {
                pressures(0.5, 20, true);
                if (v[B::Second] == 0) set(B::Second, 5 * l, true);
                if (v[B::Third] == 0) set(B::Third, 500 * l, true);
                swapIfAbove(B::Second, B::Third);
                // Read only now, after zeros were filled and both pairs sorted.
                const double s1 = v[B::First], s2 = v[B::Sigma2], v1 = v[B::Second], v2 = v[B::Third];
                if (static_cast<K>(slidingIndex) == K::BridgestoneSl) {
                    least = (alpha - beta * s2) * std::pow(v1, gamma);
                    most = (alpha - beta * s1) * std::pow(v2, gamma);
                } else {
                    least = alpha * std::pow(v1, gamma) / std::pow(s2, beta);
                    most = alpha * std::pow(v2, gamma) / std::pow(s1, beta);
                }
                break;
            }
            case K::DynamicDesign:
                // Only the product αβ matters. A product of 0.1 gives at most 0.193 and passes,
                // 0.15 gives 0.289 and a warning, 0.25 gives 0.482 and is refused.
                least = 0.643848 * alpha * beta;
                most = 1.9270798 * alpha * beta;
                break;
            default:
                // The constant laws have no range to test; their one parameter must not be 0.
                tested = false;
                if (v[B::P1] == 0) bits.Set(BearingBit::BadCharacteristic);
                // A factor on the first or on the current normal force, rather than a force.
                if (static_cast<K>(slidingIndex) != K::ConstantQd && v[B::P1] != 0 && !UsualFrictionFactor(v[B::P1]))
                    bits.Set(BearingBit::ExtremeFriction);
                break;
        }
        // A law that gives no finite factor is refused with the others.
        if (tested && (!(least > 0) || !(most <= 0.4))) {
            // The comparisons are negated on purpose: any comparison with NaN is false, so a NaN
            // in either bound ends here, which `least <= 0 || most > 0.4` would let through.
            bits.Set(BearingBit::SldRefused);
        } else if (tested && (least <= 0.005 || most > 0.2)) {
            // Unusual but usable: the user is told and may still store, for instance with a
            // largest factor of 0.25.
            bits.Set(BearingBit::ExtremeFriction);
        }
        return bits;
    }
    if (model == FRB || model == FRS) {
        if (v[B::First] < 2) set(B::First, 2, true);
        // First has been raised to at least 2 by now, so the order counts: entries of 1 and 1.5
        // become 2 and 0. A Second that is already 0 stays so and is not reported.
        if (v[B::Second] < v[B::First]) set(B::Second, 0, true);
        set(B::Third, LimitedCurveExponent(v[B::Third]), true);
    }
    if (IsLeadRubber(model)) {
        // Filled in silently: only the high-damping rubbers refuse an area of 0.
        if (v[B::Area] == 0) set(B::Area, 1, false);
        if (v[B::Thickness] == 0) bits.Set(BearingBit::BadThickness);
        absolute(B::Thickness);
        // Both are totals of the ring that `Store` spreads over the springs; zero in either has no
        // substitute and is refused.
        if (v[B::Kp] == 0 || v[B::Qd] == 0) bits.Set(BearingBit::BadCharacteristic);
        absolute(B::Kp);
        absolute(B::Qd);
        if (v[B::First] < 2) set(B::First, 2, true);
        // Keeps the elastic limit above 0 and at most 0.1: 0 becomes 0.05 and 0.3 becomes 0.1.
        if (v[B::Strain] == 0) set(B::Strain, 0.05, true);
        if (v[B::Strain] > 0.1F) set(B::Strain, 0.1, true);
        return bits;
    }
    // Only the high-damping rubbers get this far, as both other families have returned.
    if (v[B::P3] == 0) set(B::P3, 1, true);
    if (v[B::Strain] == 0) set(B::Strain, 0.1, true);
    if (v[B::Strain] > 0.5F) set(B::Strain, 0.5, true);
    if (v[B::Thickness] == 0) set(B::Thickness, 1, false);
    // The spring area is derived from this entry, so zero is refused, whereas a missing thickness
    // is set to 1 above.
    if (v[B::Area] == 0) bits.Set(BearingBit::BadArea);
    absolute(B::Area);
    return bits;
}

ui::CommitResult StrainSTypeHdDraft::Validate(ui::Prompter& prompter, std::string& message) {
    message = CheckName();
    if (!message.empty()) return ui::CommitResult::Stay;
    const HdModel model = Model();
    // The law of friction and the bilinear option are compared with the record here. Edits of the
    // numeric entries are not compared, so they must have set `changed` beforehand.
    if (model == SLD ? StoredSlidingIndex() != slidingIndex : bilinearWithinElastic != record_.Has(LeadOptionB)) {
        changed = true;
    }
    // Leaves before any repair: an untouched record is not rewritten, even if its values would be
    // replaced.
    if (!changed && model == loadedModel_ && springCount == record_.SpringCount() && name == record_.name.View()) {
        return ui::CommitResult::Unchanged;
    }
    // Repairing a copy keeps the user's own entries intact until the answer is known.
    StrainSTypeHdDraft repaired = *this;
    const BearingBits bits = repaired.SanitiseParameters();
    if (bits.Any()) {
        // These bits mark values that the repair could not mend; the others allow the record to be
        // stored.
        constexpr BearingBits kRefusing{BearingBit::BadCharacteristic, BearingBit::BadThickness, BearingBit::BadArea,
                                        BearingBit::SldRefused};
        ui::Findings findings("");
        findings.Add(BearingReport(bits), bits.HasAny(kRefusing));
        const ui::Findings::Verdict verdict = findings.Ask(prompter);
        if (verdict == ui::Findings::Verdict::Discard) return ui::CommitResult::Unchanged;
        if (verdict == ui::Findings::Verdict::Edit) {
            // On going back to edit, the repaired values are shown only if nothing was refused.
            // Otherwise the entries stay as typed, so the user sees what has to be corrected.
            if (!bits.HasAny(kRefusing)) {
                springCount = repaired.springCount;
                values = repaired.values;
            }
            return ui::CommitResult::Stay;
        }
    }
    // Numbers come from the repaired copy; the name, the model, the law and the bilinear option
    // come from this draft, which the repair does not touch.
    Store(repaired);
    springCount = repaired.springCount;
    values = repaired.values;
    return ui::CommitResult::Written;
}

void StrainSTypeHdDraft::Store(const StrainSTypeHdDraft& r) {
    // All changes go into a local copy, and the caller's record is replaced in one step at the
    // end.
    HdRecordBuffer hd = record_;
    const HdModel model = Model();
    const int n = r.springCount;
    hd.name.Assign(name, kMaxHdNameLength);
    // Compared before the new count is set; afterwards the two would be equal and the angle table
    // would never be refilled.
    const bool newCount = n != hd.SpringCount();
    // Clears the flags of the former law and option. A leftover law flag could be found first by
    // `StoredSlidingIndex` and bring back the wrong law.
    hd.hdFlags = hd.hdFlags & Flags<HdRecordFlag>{Referred, StrainDependent};
    hd.hdFlags.Set(StrainDependent);
    if (model != SLD && bilinearWithinElastic) hd.hdFlags.Set(LeadOptionB);
    hd.SetSpringModel(model);
    hd.SetSpringCount(n);
    // The length is computed from the record, so model and count must be set before it.
    hd.length = ShearSpringRecordLength(hd);
    if (newCount) FillSpringAngleTable(SpringDirections(hd));

    auto& common = HdAs<LeadRubberHd>(static_cast<HdRecord&>(hd));
    common.area = r[B::Area];
    common.thickness = r[B::Thickness];
    common.elasticLimit = r[B::Strain];
    const double sines = SumOfSpringSines(n);
    const int half = n / 2;
    if (model == SLD) {
        auto& sld = HdAs<SlidingBearingHd>(static_cast<HdRecord&>(hd));
        // The part of a total strength that falls to one spring; the constant Qd law below needs
        // it already set.
        sld.springShare = static_cast<float>(1 / sines);
        sld.limit = r[B::Kp];
        // Inverse of the constructor: ξ = 0.15 is stored as 1.15, and 0 stays 0 to mean no static
        // friction.
        sld.staticFactor = r[B::Qd] != 0 ? r[B::Qd] + 1 : 0.0F;
        // Laws use different numbers of parameters, so values of the former law are cleared before
        // the new ones are filled in.
        sld.friction = {};
        const auto law = static_cast<K>(slidingIndex);
        for (const auto& [flag, flagged] : kLawFlags) {
            if (flagged == law) sld.hdFlags.Set(flag);
        }
        const std::vector<B> fields = FrictionFields(law);
        for (std::size_t k = 0; k < fields.size(); ++k) sld.friction[k] = r[fields[k]];
        switch (law) {
            case K::DynamicDesign: {
                // The law takes the pressure in N/mm² and the velocity in mm/s: D3 and D4 turn the model's units
                // into those, as the preparation sets them.
                const UnitScale scale = UnitScale::Between(kNewtonMillimetre, units_);
                const float stress = scale.force / scale.Area();
                // Only the third and fourth results are used; D1 and D2 keep the entries just
                // stored.
                const auto converted = ConvertFrictionLaw(FrictionDd, {r[B::P1], r[B::P2], 1, 1}, stress, scale.length);
                sld.friction[2] = converted[2];
                sld.friction[3] = converted[3];
                break;
            }
            // D2 is the force of one spring: with a share of 0.4 and a Qd of 100 it is 40. It is
            // above 0 because a zero Qd was refused, and that sign identifies the law on loading.
            case K::ConstantQd: sld.friction[1] = sld.friction[0] * sld.springShare; break;
            case K::ConstantQdAtP0: sld.friction[1] = 0; break;
            case K::ConstantFactor: sld.friction[1] = -1.0F; break;
            default: break;
        }
    } else if (IsLeadRubber(model)) {
        // Inverse of the constructor: a thickness of 100, a Kp of 2 and 8 springs give 100 · 2 / 4
        // = 50 for each spring.
        common.postYieldStiffness = r[B::Thickness] * r[B::Kp] / static_cast<float>(half);
        common.strength = static_cast<float>(r[B::Qd] / sines);
        common.unloadingFactor = r[B::First];
        common.stiffnessFactor = r[B::P1];
        common.strengthFactor = r[B::P2];
        if (model >= FRB) {
            common.curveStartFactor = r[B::Second];
            common.curveExponent = r[B::Third];
        }
    } else {
        auto& rubber = HdAs<HighDampingRubberHd>(static_cast<HdRecord&>(hd));
        const double l = LengthRatio(kMillimetre, units_.length);
        // The same n/2 as for the stiffness: an area of 1000 on 4 springs gives 500 each.
        rubber.springArea = r[B::Area] / static_cast<float>(half);
        rubber.modulusFactor = r[B::P1];
        rubber.interceptFactor = r[B::P2];
        rubber.dampingFactor = r[B::P3];
        // Turns a modulus in N/mm² into the model's units. If both ratios are 0.001, as for kN and
        // m, the scale is P1 · 0.001 / 0.000001 = 1000 · P1.
        rubber.modulusScale = static_cast<float>(r[B::P1] * ForceRatio(kNewton, units_.force) / (l * l));
    }
    // The initial stiffness of a spring, as the preparation derives it: of the rubber layer of a sliding bearing,
    // else the secant of the skeleton at the elastic limit, with the model's largest shear strain.
    if (model == SLD) {
        auto& sld = HdAs<SlidingBearingHd>(static_cast<HdRecord&>(hd));
        // Uses the area and thickness written above through the common layout. With GA = 200, a
        // thickness of 10 and 4 springs, each spring gets 200 · 0.5 / 10 = 10.
        sld.springStiffness = sld.shearRigidity * (2.0F / static_cast<float>(n)) / sld.thickness;
    } else if (IsLeadRubber(model)) {
        // Comes after all the other fields, since it derives its result from the record as filled
        // so far.
        DeriveElasticRange(common);
    } else {
        DeriveElasticRange(HdAs<HighDampingRubberHd>(static_cast<HdRecord&>(hd)));
    }
    record_ = HdRecordBuffer::CopyOf(hd);
}

}  // namespace kovra::app
