/*
 * Translates between the packed record of a uniaxial hysteresis model and the list of entries a
 * user sees, in both directions. Each direction first follows the model's layout table, copying
 * words at the offsets it gives, and then corrects the values that the record keeps in another
 * form, such as a force for a ratio. LoadHdFields undoes the scalings that StoreHdFields applies,
 * so a change to one formula usually needs its inverse changed too. The model in the record
 * selects the layout and must be set beforehand; the record's flags choose between formulas, and
 * storing also updates some of them.
 */
#include "formats/hd/hd_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "formats/hd/axial_models.h"
#include "formats/hd/brace_models.h"
#include "formats/hd/curved_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/peak_models.h"
#include "formats/hd/slip_models.h"
#include "formats/hd/soil_models.h"

namespace kovra {
namespace {

using F = HdField;
using enum HdModel;
using enum HdRecordFlag;

/// The word of a field in the record, at the offset that the model's layout gives it.
class FieldWords {
public:
    // The layout is looked up once, so the record's model must be set before and stay the same
    // while this object is in use.
    explicit FieldWords(UniaxialHdBuffer& record) : record_(record), layout_(UniaxialLayout(record.Model())) {}

    // Null when the model has no such entry.
    const HdFieldLayout* Find(F field) const {
        for (const HdFieldLayout& entry : layout_.fields) {
            if (entry.field == field) return &entry;
        }
        return nullptr;
    }
    // Only for a field that the model's layout has, since the result of Find is dereferenced as it
    // is.
    float Get(F field) const { return Get(*Find(field)); }
    // Offsets count from the start of the whole record, and the copy by bytes avoids reading a
    // float through a pointer of another type.
    float Get(const HdFieldLayout& entry) const {
        float value;
        std::memcpy(&value, Bytes() + entry.offset, sizeof value);
        return value;
    }
    void Put(F field, float value) { Put(*Find(field), value); }
    void Put(const HdFieldLayout& entry, float value) { std::memcpy(Bytes() + entry.offset, &value, sizeof value); }

    const HdModelLayout& Layout() const { return layout_; }
    const UniaxialHdBuffer& Record() const { return record_; }

private:
    // Const, yet it gives writable bytes: the constness of this object does not reach the record
    // it refers to.
    std::byte* Bytes() const { return reinterpret_cast<std::byte*>(&record_); }

    // Not owned: the record must outlive this object.
    UniaxialHdBuffer& record_;
    const HdModelLayout& layout_;
};

/// The quotient, or the value itself where the divisor is 0: a record without its reference value shows the plain
/// value.
float Ratio(double value, double divisor) {
    // The division is made in double and narrowed once: 20 over 50 gives 0.4, while 20 over 0
    // gives 20.
    return divisor != 0 ? static_cast<float>(value / divisor) : static_cast<float>(value);
}

// Loading and storing must both ask this. A tolerance of AF1, AM1 or AM2, for example, stays
// unscaled in a deficient record, and is then read back unscaled.
bool IsDeficient(const HdRecord& record) {
    return record.Has(HdRecordFlag::Deficient);
}

/// SHD, SRO: the reference force follows from a strain, unless the entry of the ratios is chosen.
bool WithStrainInput(const HdRecord& record) {
    return record.Has(StrainInput) && !record.Has(YieldRatioGiven);
}

/// The models whose store notes the crack point.
bool StoresCrackPoint(HdModel model) {
    // Besides the whole rule of trilinear skeletons, these are models stored by other rules. The
    // answer decides HasCrackPoint in StoreHdFields.
    const HdStoreRule rule = UniaxialLayout(model).rule;
    return rule == HdStoreRule::TrilinearSkeleton || IsOneOf(model, TL3, CP4, OO4, PO4, KV4, RO2, SD4, SD5, EL4);
}

// Fields that the layout lacks keep the value the caller passed in.
void LoadPlain(FieldWords& words, HdFieldValues& fields) {
    for (const HdFieldLayout& entry : words.Layout().fields) {
        if (entry.field != F::Derived) fields[entry.field] = words.Get(entry);
    }
}

// The inverse of StoreSga, done member by member because many entries share a word or are stored
// as products.
void LoadSga(const UniaxialHdBuffer& record, FieldWords& words, HdFieldValues& fields) {
    const auto& hd = HdAs<SgaHd>(record);
    fields[F::K0] = hd.initialStiffness;
    fields[F::Fc] = hd.crackForce;
    // With SoilSlip the record holds the product with the crack force: an entry of 0.4 at Fc = 50
    // is stored as 20 and comes back as 20/50. Without it the entry is itself a force.
    fields[F::FcPrime] = record.Has(SoilSlip) ? Ratio(hd.lowerLimit, hd.crackForce) : hd.lowerLimit;
    fields[F::Fy] = hd.yieldForce;
    fields[F::FyPrime] = Ratio(hd.initialForce, hd.yieldForce);
    fields[F::Alpha] = hd.postCrackRatio;
    // One word serves both P4 and α′, and the flag tells which of them it came from. The other
    // gets its neutral value, 1 for α′ or 0 for P4.
    if (record.Has(CyclicUnloading)) {
        fields[F::P4] = hd.unloadingRatio;
        fields[F::AlphaPrime] = 1;
    } else {
        fields[F::P4] = 0;
        fields[F::AlphaPrime] = hd.unloadingRatio;
    }
    fields[F::Beta] = hd.postYieldRatio;
    // Without a post-yield slope StoreSga sets the ultimate force equal to the yield force, hence
    // the plain 1.
    fields[F::BetaPrime] = hd.postYieldRatio != 0 ? Ratio(hd.ultimateForce, hd.yieldForce) : 1.0F;
    for (F field : {F::P1, F::P2, F::P3, F::Ks, F::S1, F::F0, F::N0, F::Gamma, F::GammaPrime, F::U, F::UPrime}) {
        fields[field] = words.Get(field);
    }
    // Without a cycle count there is no Sc to show: 0, which the repair replaces.
    const double cycles = std::log10(hd.referenceCycles);
    // Negated so that a NaN count also leaves here. The logarithm taken above, minus infinity for
    // a count of 0, is then not used.
    if (!(hd.referenceCycles > 0)) {
        fields[F::Sc] = 0;
        return;
    }
    // Solves the fatigue line of StoreSga for Sc. With S1 = 1, Ks = 0.2 and 1000 cycles the linear
    // form gives 1 - 3·0.2 = 0.4; the other form applies the same line to the logarithms.
    fields[F::Sc] = record.Has(LogLogFatigue)
                        ? static_cast<float>(std::pow(10.0, std::log10(hd.oneCycleRatio) - cycles * hd.fatigueSlope))
                        : static_cast<float>(hd.oneCycleRatio - cycles * hd.fatigueSlope);
}

}  // namespace

// The secant stiffness at 0.01 cm/s of the law K0·v^(α - β·ln v), with v in cm/s. The divisor is
// that velocity in the model's length unit, so α′ must not be 0. With α = 0.5, β = 0, K0 = 10 and
// α′ = 0.01 the force is 10·0.1 = 1, the velocity 0.0001 and the result 10000.
double ExponentialLawStiffness(const HdFieldValues& fields) {
    const double log = std::log(0.01);
    return std::pow(0.01, fields[F::Alpha] - fields[F::Beta] * log) * fields[F::K0] / (fields[F::AlphaPrime] * 0.01);
}

// The forces of the negative side carry a minus sign, its ratios do not. Fields not named here
// stay as HdFieldValues constructs them.
HdFieldValues InitialHdFields() {
    HdFieldValues fields;
    fields[F::K0] = 1;
    fields[F::Fc] = 100;
    fields[F::FcPrime] = -100;
    fields[F::Alpha] = 0.2F;
    fields[F::AlphaPrime] = 0.2F;
    fields[F::Fy] = 200;
    fields[F::FyPrime] = -200;
    fields[F::Beta] = 0.01F;
    fields[F::BetaPrime] = 0.01F;
    fields[F::P2] = 1;
    return fields;
}

// Both outputs are updated in place: fields outside the layout and flags that no case touches keep
// what the caller gave.
void LoadHdFields(const UniaxialHdBuffer& record, HdFieldValues& fields, Flags<HdRecordFlag>& flags) {
    // FieldWords needs a record it may write to, so it works on a copy and the argument stays
    // untouched.
    UniaxialHdBuffer copy = record;
    FieldWords words(copy);
    const HdModel model = record.Model();
    if (model == SGA) return LoadSga(record, words, fields);
    // The plain copy comes first, because the cases below take the raw words out of the fields and
    // put the shown values in their place.
    LoadPlain(words, fields);
    const bool deficient = IsDeficient(record);
    switch (model) {
        case TL3:
        case RO2:
            fields[F::AlphaPrime] = fields[F::Alpha];
            fields[F::BetaPrime] = fields[F::Beta];
            if (model == RO2) {
                fields[F::FcPrime] = -fields[F::Fc];
                fields[F::FyPrime] = -fields[F::Fy];
            }
            break;
        case DT7: {
            const auto& hd = HdAs<Dt7Hd>(record);
            // P2 acts as a switch here: 1 only if the reference and both crack forces are set, so
            // crack forces of 30 and 0 show 0.
            const bool given = hd.crackReference != 0 && hd.crackForce.positive != 0 && hd.crackForce.negative != 0;
            fields[F::P2] = given ? 1.0F : 0.0F;
            break;
        }
        case AF1:
            // Stored as a share of the full range between the yield forces: with 200 and -200, a
            // stored 20 shows as 20/400 = 0.05.
            if (!deficient) fields[F::P1] = Ratio(fields[F::P1], double{fields[F::Fy]} - fields[F::FyPrime]);
            break;
        case AM1:
        case AM2: {
            const auto& hd = HdAs<InteractionHd>(record);
            if (deficient) break;
            // The tolerance is stored as a force and shown as a share of the axial range: 12
            // between the limits 1000 and -200 shows 0.01.
            fields[F::P1] = Ratio(hd.tolerance, double{hd.compressionLimit} - hd.tensionLimit);
            // The crack moments are stored per unit of the distance to the crack origin only with the crack point.
            if (model == AM1 && record.Has(HasCrackPoint)) {
                // Undoes the division in StoreInteraction: a stored 0.3 with the balance force at
                // 400 and the origin at 100 shows the moment 90.
                const float origin = HdAs<Am1Hd>(record).crackOrigin;
                fields[F::Fc] = hd.crackForce.positive * (hd.balanceForce.positive - origin);
                fields[F::FcPrime] = hd.crackForce.negative * (hd.balanceForce.negative - origin);
            }
            break;
        }
        case RO4: {
            const auto& hd = HdAs<Ro4Hd>(record);
            fields[F::U] = Ratio(hd.ultimateForce.positive, hd.yieldForce.positive);
            fields[F::UPrime] = Ratio(hd.ultimateForce.negative, hd.yieldForce.negative);
            // A zero is shown as the ratio before it, so storing the loaded fields again writes α
            // here and no longer 0.
            if (fields[F::Gamma] == 0) fields[F::Gamma] = fields[F::Alpha];
            if (fields[F::GammaPrime] == 0) fields[F::GammaPrime] = fields[F::AlphaPrime];
            break;
        }
        case LY2:
        case LY3: flags.Set(RatiosGiven); break;
        case STB:
        case SSB: fields[F::Fy] = -HdAs<StbHd>(record).tensionYieldForce; break;
        case SG3: fields[F::FyPrime] = Ratio(fields[F::FyPrime], fields[F::Fy]); break;
        // The record holds the reciprocal: 100 centimetres per length unit shows 0.01. A stored 0
        // shows 1, since Ratio then returns its first argument.
        case EFL: fields[F::AlphaPrime] = Ratio(1, HdAs<EflHd>(record).centimetresPerLength); break;
        case VED: {
            const auto& hd = HdAs<VedHd>(record);
            // For this model the flag says that temperatures were given, and StoreDamper needs it
            // to use them. It is derived from the values, because either of them alone may be 0.
            flags.Set(CrackDuctility, hd.temperature != 0 || hd.referenceTemperature != 0);
            break;
        }
        case VH1:
        case VH2:
        case VH3: {
            // Both entries are shown per unit of thickness, while StoreRubber stores them
            // multiplied by it: 0.5 at thickness 200 is stored as 100.
            const float thickness = HdAs<RubberLayerHd>(record).thickness;
            fields[F::Alpha] = Ratio(fields[F::Alpha], thickness);
            fields[F::P4] = Ratio(fields[F::P4], thickness);
            break;
        }
        default: break;
    }
}

namespace {

/// The store of one side of a trilinear skeleton: the crack group only where the side yields. A deficient record has
/// no strengths yet, but keeps the factors that the strengths built for it will take.
void StoreTrilinearSide(FieldWords& words, const HdFieldValues& fields, bool positive, bool deficient) {
    // Runs after StorePlainFields and overwrites this side. A yield force of 0 marks the side as
    // absent, and it gets neutral values: crack force 0, α = 1 and β = 0, whatever the entries
    // say.
    const F yield = positive ? F::Fy : F::FyPrime;
    const bool yields = fields[yield] != 0 || deficient;
    words.Put(yield, fields[yield]);
    words.Put(positive ? F::Fc : F::FcPrime, yields ? fields[positive ? F::Fc : F::FcPrime] : 0);
    words.Put(positive ? F::Alpha : F::AlphaPrime, yields ? fields[positive ? F::Alpha : F::AlphaPrime] : 1);
    words.Put(positive ? F::Beta : F::BetaPrime, yields ? fields[positive ? F::Beta : F::BetaPrime] : 0);
}

/// OO4, EL4: the crack and ultimate groups of a side only where it yields.
void StoreSidedUltimate(FieldWords& words, const HdFieldValues& fields, bool positive, bool deficient) {
    StoreTrilinearSide(words, fields, positive, deficient);
    const bool yields = fields[positive ? F::Fy : F::FyPrime] != 0 || deficient;
    // An absent side also loses its ultimate group, so entries left over from an earlier input do
    // not reach the record.
    for (F field : positive ? std::array{F::U, F::Gamma} : std::array{F::UPrime, F::GammaPrime}) {
        words.Put(field, yields ? fields[field] : 0);
    }
}

bool IsYieldGroup(F field) {
    return field == F::Fy || field == F::FyPrime || field == F::Beta || field == F::BetaPrime;
}

/// The bilinear models and AE1 write only the yield group and their own parameters.
void StorePartial(FieldWords& words, const HdFieldValues& fields, HdModel model) {
    // Entries that are passed over keep what the record already held; they are not cleared.
    for (const HdFieldLayout& entry : words.Layout().fields) {
        // The choice goes by position in the record: an entry at offset 40 is written for AE1, but
        // for the other models only if it belongs to the yield group.
        const bool written = model == AE1 ? entry.offset >= 36 : IsYieldGroup(entry.field) || entry.offset >= 60;
        if (written && entry.field != F::Derived && entry.field != F::K0) words.Put(entry, fields[entry.field]);
    }
    // A side without a yield force gets no post-yield slope. A deficient record keeps its β for
    // the strengths still to come.
    if (IsOneOf(model, SL2, EL2) && !IsDeficient(words.Record())) {
        if (fields[F::Fy] == 0) words.Put(F::Beta, 0);
        if (fields[F::FyPrime] == 0) words.Put(F::BetaPrime, 0);
    }
}

// Entries whose store kind is not Plain are left to the model's own function. K0 is skipped
// because StoreHdFields has already written it.
void StorePlainFields(FieldWords& words, const HdFieldValues& fields) {
    for (const HdFieldLayout& entry : words.Layout().fields) {
        if (entry.store == HdFieldStore::Plain && entry.field != F::K0) words.Put(entry, fields[entry.field]);
    }
}

/// The N-M coefficients of AM1 and AM2 from the moments and the axial forces Nc, Nt, Nb and Nb'.
void StoreInteraction(const HdFieldValues& fields, UniaxialHdBuffer& record) {
    auto& hd = HdAs<InteractionHd>(record);
    const bool deficient = IsDeficient(record);
    // The two flags give three shapes: with neither, both parts of the curve are squared; with
    // LinearAboveBalance only the part below is; with LinearCurves none is.
    const bool parabola = !record.Has(LinearCurves) && !record.Has(LinearAboveBalance);
    const bool bilinear = record.Has(LinearCurves);
    const double nc = fields[F::Gamma];
    const double nt = fields[F::GammaPrime];
    const double nb = fields[F::U];
    const double nbPrime = fields[F::UPrime];
    // Above the balance force the curve falls over (Nc - Nb), or its square for the parabola; below it over
    // (Nb - Nt), or its square unless the curves are bilinear.
    const auto above = [&](double moment, double balance) {
        // Nc must differ from the balance force. A moment of 360 with Nc = 1000 and Nb = 400 gives
        // 360/600 = 0.6 for the line and 360/600² = 0.001 for the parabola.
        const double span = nc - balance;
        return static_cast<float>(parabola ? moment / span / span : moment / span);
    };
    const auto below = [&](double moment, double balance) {
        // Nt must differ from the balance force, as this span is also a divisor.
        const double span = balance - nt;
        return static_cast<float>(bilinear ? moment / span : moment / span / span);
    };
    // A deficient record has no moments to divide, so its coefficients stay as they are.
    if (!deficient) {
        hd.yieldAboveBalance = {above(fields[F::Fy], nb), above(fields[F::FyPrime], nbPrime)};
        hd.yieldBelowBalance = {below(fields[F::Fy], nb), below(fields[F::FyPrime], nbPrime)};
    }
    if (!deficient && record.Has(HasCrackPoint)) {
        if (record.Model() == AM1) {
            auto& am1 = HdAs<Am1Hd>(record);
            const double origin = fields[F::P2];
            am1.crackOrigin = fields[F::P2];
            am1.crackForce = {static_cast<float>(fields[F::Fc] / (nb - origin)),
                              static_cast<float>(fields[F::FcPrime] / (nbPrime - origin))};
            // Read back from the record, so the limits below agree with the coefficients as
            // rounded to single precision.
            const double c = am1.crackForce.positive;
            const double a = am1.yieldAboveBalance.positive;
            const double cPrime = am1.crackForce.negative;
            const double aPrime = am1.yieldAboveBalance.negative;
            if (parabola) {
                // The axial force N above balance at which c·N meets the yield parabola My - a·(N
                // - Nb)². On the negative side the moments, and so a′ and c′, are negative, which
                // is why the root is subtracted there to reach the same solution.
                am1.crackLimit = {
                    static_cast<float>(nb + (std::sqrt((fields[F::Fy] - nb * c) * a + c * c / 4) - c / 2) / a),
                    static_cast<float>(
                        nbPrime + (-cPrime / 2 -
                                   std::sqrt((fields[F::FyPrime] - nbPrime * cPrime) * aPrime + cPrime * cPrime / 4)) /
                                      aPrime)};
            } else {
                // The same crossing with a straight yield line, a·(Nc - N) = c·N: for a = 0.6, c =
                // 0.4 and Nc = 1000 it lies at 600, where both sides are 240.
                am1.crackLimit = {static_cast<float>(a * nc / (c + a)),
                                  static_cast<float>(nc * aPrime / (aPrime + cPrime))};
            }
        } else {
            auto& am2 = HdAs<Am2Hd>(record);
            // AM2 has a crack curve of the same shape as the yield curve, so the crack moments go
            // through the same two formulas.
            am2.crackAboveBalance = {above(fields[F::Fc], nb), above(fields[F::FcPrime], nbPrime)};
            am2.crackBelowBalance = {below(fields[F::Fc], nb), below(fields[F::FcPrime], nbPrime)};
        }
    }
    hd.tolerance = fields[F::P1];
    // The share becomes a force over the axial range: 0.01 with Nc = 1000 and Nt = -200 is stored
    // as 12. LoadHdFields divides by the same range.
    if (!deficient && fields[F::P1] != 0) hd.tolerance = static_cast<float>(fields[F::P1] * (nc - nt));
}

/// STB, SSB: the curves of the brace from the Euler ratio nE (λ ≠ 0), or those of nE = 1.
void StoreBrace(const HdFieldValues& fields, UniaxialHdBuffer& record) {
    auto& hd = HdAs<StbHd>(record);
    hd.eulerRatio = fields[F::Fc];
    hd.bucklingRatio = fields[F::FcPrime];
    // The entry is positive and the record negative; LoadHdFields turns the sign back.
    hd.tensionYieldForce = -fields[F::Fy];
    hd.slenderness = fields[F::Alpha];
    hd.firstBucklingFactor = fields[F::Beta];
    // In single precision, as the data preparation forms them.
    hd.firstBucklingRatio = hd.bucklingRatio * hd.firstBucklingFactor;
    // A product of three entries: ratio 0.5, factor 0.8 and Fy = 200 give 80.
    hd.bucklingForce = hd.firstBucklingRatio * fields[F::Fy];
    // Only the choice of curves sees the clamped ratio; the record keeps the ratio as entered.
    hd.curves =
        BraceCurvesFor(fields[F::Alpha] != 0 ? std::clamp(hd.eulerRatio, kSlenderEulerRatio, kStockyEulerRatio) : 1.0F);
    if (record.Model() == SSB) {
        auto& ssb = HdAs<SsbHd>(record);
        ssb.slipForce = fields[F::U];
        ssb.play = fields[F::UPrime];
        ssb.slipRatio = Ratio(fields[F::U], fields[F::Fy]);
    }
}

void StoreSga(const HdFieldValues& fields, UniaxialHdBuffer& record) {
    auto& hd = HdAs<SgaHd>(record);
    // Must precede the test of SoilSlip below: with the flag set, the lower limit is stored as a
    // multiple of the crack force, which needs both entries.
    if (fields[F::Fc] == 0 || fields[F::FcPrime] == 0) record.hdFlags.Clear(SoilSlip);
    // P4 and α′ share one word, so this flag is what lets LoadSga tell them apart.
    record.hdFlags.Set(CyclicUnloading, fields[F::P4] != 0);
    hd.crackForce = fields[F::Fc];
    if (record.Has(SoilSlip)) {
        hd.lowerLimit = fields[F::FcPrime] * fields[F::Fc];
        hd.gapForce = 0;
    } else {
        hd.lowerLimit = hd.gapForce = fields[F::FcPrime];
    }
    hd.yieldForce = fields[F::Fy];
    hd.initialForce = fields[F::FyPrime] * fields[F::Fy];
    hd.postCrackRatio = fields[F::Alpha];
    hd.unloadingRatio = fields[F::P4] != 0 ? fields[F::P4] : fields[F::AlphaPrime];
    hd.postYieldRatio = fields[F::Beta];
    // With Fy = 200 and β′ = 1.5 the ultimate force is 300; with β = 0 it is 200 and β′ is
    // ignored.
    hd.ultimateForce = fields[F::Beta] != 0 ? fields[F::Fy] * fields[F::BetaPrime] : fields[F::Fy];
    hd.reloadingPivot = fields[F::P1];
    hd.gapStiffnessRatio = fields[F::P2];
    hd.gapRecovery = fields[F::P3];
    hd.fatigueSlope = fields[F::Ks];
    hd.oneCycleRatio = fields[F::S1];
    const double s1 = fields[F::S1];
    const double sc = fields[F::Sc];
    // The decimal logarithm of the cycle count at which the fatigue line comes down to Sc, so Ks
    // must not be 0. In the linear form S1 = 1, Sc = 0.4 and Ks = 0.2 give 3, hence 1000 cycles.
    const double exponent =
        record.Has(LogLogFatigue) ? (std::log10(s1) - std::log10(sc)) / fields[F::Ks] : (s1 - sc) / fields[F::Ks];
    hd.referenceCycles = static_cast<float>(std::pow(10.0, exponent));
    hd.countingForce = fields[F::F0];
    hd.cycleFactor = fields[F::N0];
    hd.stiffnessLoss = {fields[F::Gamma], fields[F::GammaPrime]};
    hd.strengthLoss = {fields[F::U], fields[F::UPrime]};
}

void StoreSoftening(const HdFieldValues& fields, UniaxialHdBuffer& record) {
    auto& hd = HdAs<SroHd>(record);
    hd.memoryThreshold = fields[F::P1];
    const bool strain = WithStrainInput(record);
    if (record.Model() == SHD) {
        // The strain arrives in the Fy entry and the force follows as K0 times it; otherwise the
        // force arrives in Fc and the strain is cleared.
        if (strain) {
            hd.referenceStrain = fields[F::Fy];
            hd.referenceForce = fields[F::K0] * fields[F::Fy];
        } else {
            hd.referenceForce = fields[F::Fc];
            hd.referenceStrain = 0;
        }
        return;
    }
    if (strain) {
        // From the largest damping ratio hm of a Ramberg-Osgood loop: r = (π·hm + 2)/(2 - π·hm).
        const double damping = std::numbers::pi * fields[F::FyPrime];
        // hm must stay below 2/π, about 0.637, where the divisor reaches 0. For hm = 0.2 the
        // exponent is 2.628/1.372 = 1.916 and the skeleton coefficient 2^0.916 = 1.887.
        hd.referenceStrain = fields[F::Fy];
        hd.dampingRatio = fields[F::FyPrime];
        hd.referenceForce = fields[F::Fy] * fields[F::K0];
        hd.exponent = static_cast<float>((damping + 2) / (2 - damping));
        hd.skeletonCoefficient = static_cast<float>(std::pow(2.0, double{hd.exponent} - 1));
        hd.branchCoefficient = 1;
    } else {
        hd.referenceForce = fields[F::Fc];
        hd.skeletonCoefficient = fields[F::Alpha];
        hd.exponent = fields[F::Beta];
        // The branch coefficient is the skeleton's over 2^(r - 1): α = 4 with β = 3 gives 1. The
        // strain input above chooses its skeleton coefficient so that this quotient is 1.
        hd.branchCoefficient = static_cast<float>(fields[F::Alpha] / std::pow(2.0, double{fields[F::Beta]} - 1));
        hd.referenceStrain = hd.dampingRatio = 0;
    }
    // Placed after both ways of setting the exponent, so that the two members agree.
    hd.exponentLessOne = hd.exponent - 1;
}

// Fy and Fy′ are a force and the velocity at which it acts, so Fy′ must not be 0 where the secant
// is formed.
void StoreExponential(const HdFieldValues& fields, UniaxialHdBuffer& record) {
    const double k0 = fields[F::K0];
    const double force = fields[F::Fy];
    const double velocity = fields[F::FyPrime];
    const double alpha = fields[F::Alpha];
    switch (record.Model()) {
        case EF1: {
            auto& hd = HdAs<Ef1Hd>(record);
            if (alpha == 0) break;
            hd.referenceSecant = static_cast<float>(force / velocity);
            if (alpha == 1) {
                hd.initialStiffness = hd.referenceSecant;
            } else {
                // The velocity where the line K0·v meets the power law F·(v/V)^α. For F = 100, V =
                // 4, α = 0.5 and K0 = 100 it is (100/200)² = 0.25, and both give 25 there. The two
                // forms are equal in value; the second keeps the exponent positive for α above 1.
                // At α = 1 there is no single crossing, hence the case before.
                const double limit = alpha < 1 ? std::pow(force / (k0 * std::pow(velocity, alpha)), 1 / (1 - alpha))
                                               : std::pow(k0 * std::pow(velocity, alpha) / force, 1 / (alpha - 1));
                hd.linearLimit = static_cast<float>(limit);
                hd.linearLimitForce = static_cast<float>(k0 * limit);
            }
            break;
        }
        case EF2: {
            auto& hd = HdAs<Ef2Hd>(record);
            // K0 is a coefficient in this model, so it is kept here, and the branches below put a
            // derived stiffness over the word where StoreHdFields wrote it.
            hd.reliefCoefficient = fields[F::K0];
            hd.referenceSecant = static_cast<float>(force / velocity);
            if (alpha == 1) {
                hd.initialStiffness = hd.referenceSecant;
            } else if (alpha > 0 && alpha < 1) {
                // The law is linear up to a tenth of the reference force. For α = 0.5 that is at
                // 0.01 of the reference velocity, and the stiffness is 10 times the secant.
                hd.linearLimit = static_cast<float>(std::pow(0.1, 1 / alpha) * velocity);
                hd.initialStiffness = static_cast<float>(std::pow(0.1, 1 - 1 / alpha) * hd.referenceSecant);
            } else {
                hd.initialStiffness = 0;
            }
            break;
        }
        case EFL: {
            // α′ is one centimetre in the model's length unit; the record holds centimetres per length unit, and
            // the velocity 0.01 cm/s up to which the law is linear.
            auto& hd = HdAs<EflHd>(record);
            hd.coefficient = fields[F::K0];
            // α′ must not be 0. In metres it is 0.01, which gives 100 centimetres per length unit
            // and a linear limit of 0.0001.
            hd.centimetresPerLength = static_cast<float>(1 / double{fields[F::AlphaPrime]});
            hd.linearLimit = static_cast<float>(0.01 * fields[F::AlphaPrime]);
            hd.initialStiffness = static_cast<float>(ExponentialLawStiffness(fields));
            break;
        }
        default: break;
    }
}

}  // namespace

namespace {

void StoreDamper(const HdFieldValues& fields, UniaxialHdBuffer& record) {
    auto& hd = HdAs<VedHd>(record);
    const double r1 = fields[F::Fc];
    const double r2 = fields[F::Fy];
    const double c0 = fields[F::Alpha];
    const double a = fields[F::AlphaPrime];
    const double b = fields[F::BetaPrime];
    const double te = fields[F::P1];
    hd.lowerStrain = fields[F::Fc];
    hd.upperStrain = fields[F::Fy];
    hd.g0 = fields[F::Alpha];
    hd.g1 = fields[F::AlphaPrime];
    hd.g2 = fields[F::BetaPrime];
    hd.area = fields[F::Gamma];
    hd.thickness = fields[F::GammaPrime];
    hd.temperatureCoefficient = fields[F::P1];
    // Cleared first and set again only where they take effect; otherwise LoadHdFields would take
    // old values as given temperatures.
    hd.temperature = hd.referenceTemperature = 0;
    double geometry = double{fields[F::Gamma]} / fields[F::GammaPrime];
    if (te != 0) {
        // The coefficient has two meanings. With temperatures it is an exponent: 0.02 at 30
        // against 20 scales by exp(-0.2), about 0.819. Without them it is itself the factor, and a
        // coefficient of 0 leaves the geometry unscaled.
        const bool temperatures = record.Has(CrackDuctility) && (fields[F::P2] != 0 || fields[F::P3] != 0);
        if (temperatures) {
            hd.temperature = fields[F::P2];
            hd.referenceTemperature = fields[F::P3];
            geometry *= std::exp(-(double{fields[F::P2]} - fields[F::P3]) * te);
        } else {
            geometry *= te;
        }
    }
    hd.stiffnessPerModulus = static_cast<float>(geometry);
    // G(r) = C0 - r·(B·r + A) with C0, else A·r^-B: the modulus at the two strain limits.
    const auto modulus = [&](double r) { return c0 != 0 ? c0 - r * (b * r + a) : a * std::pow(r, -b); };
    // With C0 = 100, A = 10 and B = 2 the modulus at strain 2 is 100 - 2·(4 + 10) = 72, then
    // multiplied by the area over thickness, corrected as above.
    hd.initialStiffness = static_cast<float>(modulus(r1) * hd.stiffnessPerModulus);
    hd.finalStiffness = static_cast<float>(modulus(r2) * hd.stiffnessPerModulus);
}

void StoreRubber(FieldWords& words, const HdFieldValues& fields) {
    // The plain store must come first, as the two products overwrite entries it may have written.
    StorePlainFields(words, fields);
    const float thickness = fields[F::UPrime];
    words.Put(F::Alpha, thickness * fields[F::Alpha]);
    words.Put(F::P4, thickness * fields[F::P4]);
}

void StoreSpecial(FieldWords& words, const HdFieldValues& fields, UniaxialHdBuffer& record) {
    const HdModel model = record.Model();
    switch (model) {
        case AF1:
            StorePlainFields(words, fields);
            words.Put(F::P1, !IsDeficient(record) && fields[F::P1] != 0
                                 ? static_cast<float>(fields[F::P1] * (double{fields[F::Fy]} - fields[F::FyPrime]))
                                 : fields[F::P1]);
            break;
        case AM1:
        case AM2:
            StorePlainFields(words, fields);
            // The moments go in as they are. StoreInteraction replaces them only for AM1 with a
            // crack point in a record that is not deficient, the same condition under which
            // LoadHdFields multiplies back.
            words.Put(F::Fc, fields[F::Fc]);
            words.Put(F::FcPrime, fields[F::FcPrime]);
            StoreInteraction(fields, record);
            break;
        case RO4: {
            StorePlainFields(words, fields);
            auto& hd = HdAs<Ro4Hd>(record);
            // The entries are multiples of the yield force on their own side: 1.5 with Fy = 200 is
            // stored as 300.
            hd.ultimateForce = {fields[F::U] * fields[F::Fy], fields[F::UPrime] * fields[F::FyPrime]};
            // An exponent below 1, also one left at 0, is raised to 1.
            hd.hardeningExponent = fields[F::P4] <= 1 ? 1.0F : fields[F::P4];
            hd.hardeningEnd = {fields[F::Gamma], fields[F::GammaPrime]};
            break;
        }
        case AS1:
        case AS2: {
            StorePlainFields(words, fields);
            auto& hd = HdAs<AxialStiffnessHd>(record);
            // The minus sign makes these forces positive for a negative Fy′: -200 with P1 = 0.5
            // gives 100.
            hd.closingForce = -fields[F::FyPrime] * fields[F::P1];
            hd.targetForce = -fields[F::FyPrime] * fields[F::P2];
            break;
        }
        case STB:
        case SSB: StoreBrace(fields, record); break;
        case SG3:
            StorePlainFields(words, fields);
            // Here Fy′ is entered as a ratio and stored as a force, so it overwrites the plain
            // value; LoadHdFields divides by Fy again.
            words.Put(F::FyPrime, fields[F::FyPrime] * fields[F::Fy]);
            break;
        case SGA: StoreSga(fields, record); break;
        case SHD:
        case SRO: StoreSoftening(fields, record); break;
        case EF1:
        case EF2:
        case EFL:
            StorePlainFields(words, fields);
            StoreExponential(fields, record);
            break;
        case VED: StoreDamper(fields, record); break;
        case VH1:
        case VH2:
        case VH3: StoreRubber(words, fields); break;
        default: StorePlainFields(words, fields); break;
    }
}

/// The bytes that some plainly stored models derive from their entries, where the record is not deficient.
void StoreDerived(const HdFieldValues& fields, UniaxialHdBuffer& record) {
    const bool deficient = IsDeficient(record);
    switch (record.Model()) {
        case DT7: {
            // The flag needs a crack force on both sides, and so does the reference below, from
            // which P2 is read back.
            if (fields[F::Fc] == 0 || fields[F::FcPrime] == 0) record.hdFlags.Clear(CrackDuctility);
            const bool reference = fields[F::Fc] != 0 && fields[F::FcPrime] != 0 && fields[F::P2] != 0;
            HdAs<Dt7Hd>(record).crackReference = reference ? 1.0F : 0.0F;
            break;
        }
        case ST3:
            if (!deficient) HdAs<St3Hd>(record).DeriveForces();
            break;
        case SD4:
        case SD5:
            if (!deficient) {
                auto& hd = HdAs<SlipReloadHd>(record);
                hd.slipForce = {fields[F::Fc] * fields[F::P5], fields[F::FcPrime] * fields[F::P6]};
            }
            break;
        case BD3:
            // γ′ must not be 0; a value of 0.5 gives a factor of 4.
            HdAs<AxialBraceHd>(record).compressionFactor = 1 / (fields[F::GammaPrime] * fields[F::GammaPrime]);
            break;
        case BD4: HdAs<AxialBraceHd>(record).gapForce = fields[F::Alpha] * fields[F::Fc]; break;
        default: break;
    }
}

}  // namespace

void StoreHdFields(const HdFieldValues& fields, UniaxialHdBuffer& record) {
    const HdModel model = record.Model();
    // K0 first: the models that derive byte 24, or keep another value there, write it over.
    record.initialStiffness = fields[F::K0];
    // AF1, AM1 and AM2 keep the flag as the caller set it, since there it is a choice of input.
    // For the others it follows from the model alone. It must be settled before the store below,
    // which reads it.
    if (!IsOneOf(model, AF1, AM1, AM2)) record.hdFlags.Clear(HasCrackPoint);
    if (StoresCrackPoint(model)) record.hdFlags.Set(HasCrackPoint);
    FieldWords words(record);
    switch (words.Layout().rule) {
        case HdStoreRule::Plain: StorePlainFields(words, fields); break;
        case HdStoreRule::Partial: StorePartial(words, fields, model); break;
        case HdStoreRule::TrilinearSkeleton:
            StorePlainFields(words, fields);
            StoreTrilinearSide(words, fields, true, IsDeficient(record));
            StoreTrilinearSide(words, fields, false, IsDeficient(record));
            break;
        case HdStoreRule::Mirrored:
        case HdStoreRule::Symmetric: {
            StorePlainFields(words, fields);
            // RO2 also takes its negative forces from the positive side. The other models of these
            // two rules keep their own negative forces and share only the ratios.
            const bool symmetric = model == RO2;
            words.Put(F::FcPrime, symmetric ? -fields[F::Fc] : fields[F::FcPrime]);
            words.Put(F::FyPrime, symmetric ? -fields[F::Fy] : fields[F::FyPrime]);
            words.Put(F::AlphaPrime, fields[F::Alpha]);
            words.Put(F::BetaPrime, fields[F::Beta]);
            break;
        }
        case HdStoreRule::SidedUltimate:
            StorePlainFields(words, fields);
            // Each side is corrected by itself after the plain store, so a model may yield in one
            // direction only.
            StoreSidedUltimate(words, fields, true, IsDeficient(record));
            StoreSidedUltimate(words, fields, false, IsDeficient(record));
            break;
        case HdStoreRule::Special: StoreSpecial(words, fields, record); break;
    }
    // Last, so that what is derived here builds on words already stored and is not overwritten.
    StoreDerived(fields, record);
}

}  // namespace kovra
