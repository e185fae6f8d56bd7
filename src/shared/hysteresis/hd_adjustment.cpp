/*
 * Brings the parameters of a hysteresis record into a usable range, derives values from them, and
 * scales records by a factor. Both entry points work on a buffer copied from the record, view it
 * as the type of its model, and copy it back at the end. An adjustment makes the corrections
 * common to several models first and then those of the single model. Its result tells whether
 * something was corrected or found uneven; purely derived values are not reported.
 */
#include "formats/hd/axial_models.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/peak_models.h"
#include "formats/hd/slip_models.h"
#include "shared/hysteresis/axial/interaction_curve.h"
#include "shared/hysteresis/kinematic/kinematic_rules.h"
#include "shared/hysteresis/one_sided/brace_curves.h"
#include "shared/hysteresis/rebuild.h"
#include "shared/hysteresis/rule.h"

namespace kovra {
namespace {

// One side without a crack force is enough.
bool LacksCrackForce(const SkeletonHd& hd) {
    return hd.crackForce.positive == 0 || hd.crackForce.negative == 0;
}

bool HasRatioUltimate(HdModel model) {
    return IsOneOf(model, HdModel::CP4, HdModel::OO4, HdModel::PO4, HdModel::KV4);
}

/// The corrections of one record. Ratios that the user gave were checked when they were read, and are left alone.
class Adjustment {
public:
    explicit Adjustment(UniaxialHdBuffer& hd) : hd_(hd), ratiosGiven_(hd.Has(HdRecordFlag::RatiosGiven)) {}

    bool Run() {
        DropCrackDuctilityWithoutCrack();
        // TL3 is left out because `TakeSofterSide` first lowers its positive ratios and then makes
        // this check itself.
        if (hd_.Has(HdRecordFlag::HasCrackPoint) && hd_.Model() != HdModel::TL3 && !ratiosGiven_) {
            for (Side side : kSides) KeepYieldBelowCrackRatio(side);
        }
        AdjustModel();
        return reported_;
    }

private:
    // Reports even if the replacement equals the old value, so callers test for the need first.
    void Correct(float& value, float replacement) {
        value = replacement;
        reported_ = true;
    }
    void LimitAbove(float& value, float greatest) {
        if (value > greatest) Correct(value, greatest);
    }
    void LimitBelow(float& value, float least) {
        if (value < least) Correct(value, least);
    }
    void Withdraw(HdRecordFlag flag) {
        hd_.hdFlags.Clear(flag);
        reported_ = true;
    }

    void AdjustModel() {
        switch (hd_.Model()) {
            using enum HdModel;
            case TL3: return TakeSofterSide();
            case RO2: return AdjustRo2();
            case DT7: return AdjustDt7(HdAs<Dt7Hd>(hd_));
            case DTN: reported_ |= EvenOutCrackRatios(hd_); return;
            case CP4:
            case OO4:
            case PO4:
            case KV4: return AdjustUltimate(HdAs<QuadrilinearHd>(hd_));
            case KV7: return AdjustKv7(HdAs<Kv7Hd>(hd_));
            case ST3: return HdAs<St3Hd>(hd_).DeriveForces();
            case SD4:
            case SD5: return AdjustSlipReload(HdAs<SlipReloadHd>(hd_));
            // The tolerance comes as a fraction of the range between the yield forces: 0.01 with
            // 100 and -100 becomes 2. The product replaces the fraction, so a record may go
            // through this only once.
            case AF1: HdAs<Af1Hd>(hd_).tolerance *= hd_.yieldForce.positive - hd_.yieldForce.negative; return;
            case AM1:
            case AM2: return AdjustInteraction(HdAs<InteractionHd>(hd_));
            case EL4: return AdjustEl4(HdAs<QuadrilinearHd>(hd_));
            case AS1: return AdjustClosing(HdAs<As1Hd>(hd_), hd_.postYieldRatio.positive != 0, 0);
            case AS2: return AdjustAs2(HdAs<As2Hd>(hd_));
            case STB: return DeriveBuckling(HdAs<StbHd>(hd_));
            default: return;
        }
    }

    void DropCrackDuctilityWithoutCrack() {
        // A ratio of 1 means that the slope does not change at the crack, which leaves no crack to
        // measure a ductility from.
        const bool staysElastic = hd_.postCrackRatio.positive == 1 || hd_.postCrackRatio.negative == 1;
        if (hd_.Has(HdRecordFlag::CrackDuctility) && (LacksCrackForce(hd_) || staysElastic)) {
            Withdraw(HdRecordFlag::CrackDuctility);
        }
    }

    void KeepYieldBelowCrackRatio(Side side) {
        const float crackRatio = hd_.postCrackRatio[side];
        // Equal ratios are corrected too: a yield ratio of 0.3 with a crack ratio of 0.3 becomes
        // 0.15.
        if (hd_.postYieldRatio[side] >= crackRatio) Correct(hd_.postYieldRatio[side], crackRatio / 2);
    }

    /// TL3 and RO2 use the positive ratios on both sides.
    void TakeSofterSide() {
        if (ratiosGiven_) return;
        for (Sided* ratio : {&hd_.postCrackRatio, &hd_.postYieldRatio}) {
            // A negative ratio of 0 does not limit the positive one.
            if (ratio->negative != 0) LimitAbove(ratio->positive, ratio->negative);
        }
        // Has to follow the loop, which may lower the crack ratio below the yield ratio. With
        // crack ratios of 0.4 and 0.2 and a yield ratio of 0.3, the crack ratio becomes 0.2 and
        // the yield ratio then 0.1.
        KeepYieldBelowCrackRatio(Side::Positive);
    }

    void AdjustRo2() {
        if (ratiosGiven_) return;
        TakeSofterSide();
        // Unequal forces on the two sides are reported, but no value is changed.
        for (Sided force : {hd_.crackForce, hd_.yieldForce}) {
            reported_ |= force.negative != 0 && force.positive != -force.negative;
        }
    }

    void AdjustDt7(Dt7Hd& hd) {
        if (hd.crackReference != 0 && LacksCrackForce(hd)) Correct(hd.crackReference, 0);
    }

    void AdjustUltimate(QuadrilinearHd& hd) {
        if (ratiosGiven_) return;
        for (Side side : kSides) {
            // With a = 0.5, b = -0.05, a yield force of 100 and a crack force of 50, the
            // descending line reaches zero at a ductility of about 14.3. An ultimate ductility of
            // that size or more is set to 0. The test for b < 0 comes first and keeps the division
            // from meeting a zero.
            const float a = hd.postCrackRatio[side];
            const float b = hd.postYieldRatio[side];
            const float yield = hd.yieldForce[side];
            // An ultimate point cannot lie beyond the ductility at which a descending line has lost all its force.
            if (b < 0 && 1 - a / b * yield / (yield - (1 - a) * hd.crackForce[side]) <= hd.ultimate[side]) {
                Correct(hd.ultimate[side], 0);
            }
            // The last slope is held to a tenth of the post-crack slope: for a = 0.5, a ratio of
            // 0.08 becomes 0.05.
            if (0.1f * a <= hd.postUltimateRatio[side]) Correct(hd.postUltimateRatio[side], 0.1f * a);
        }
    }

    void AdjustKv7(Kv7Hd& hd) {
        if (hd.Has(HdRecordFlag::YieldRatioGiven)) return;
        // Together the two loops hold the axis ratio within plus and minus the smaller yield
        // ratio. With yield ratios of 0.1 and 0.05, an axis ratio of 0.2 ends at 0.05.
        for (Side side : kSides) LimitBelow(hd.axisRatio, -hd.postYieldRatio[side]);
        for (Side side : kSides) LimitAbove(hd.axisRatio, hd.postYieldRatio[side]);
    }

    void AdjustSlipReload(SlipReloadHd& hd) {
        // The slip forces are needed whether or not the ratio was given, so they are derived
        // before the early return.
        hd.DeriveSlipForces();
        if (hd.Has(HdRecordFlag::YieldRatioGiven)) return;
        for (Side side : kSides) LimitAbove(hd.postUltimateRatio[side], hd.postYieldRatio[side]);
    }

    void AdjustInteraction(InteractionHd& hd) {
        // The flag is settled before the curves are derived from the record.
        if (hd.Has(HdRecordFlag::HasCrackPoint) && LacksCrackForce(hd)) Withdraw(HdRecordFlag::HasCrackPoint);
        DeriveInteractionCurves(hd);
    }

    /// A flat line would never reach the ultimate force.
    void AdjustEl4(QuadrilinearHd& hd) {
        // Unlike the other limits on yield ratios, this one acts only on ratios marked as given.
        // `Init_EL4` finds the ultimate deformation along this line and needs a slope for it.
        if (!hd.Has(HdRecordFlag::YieldRatioGiven)) return;
        for (Side side : kSides) {
            if (hd.yieldForce[side] != 0 && hd.ultimate[side] != 0 && hd.postYieldRatio[side] == 0) {
                Correct(hd.postYieldRatio[side], kSoftStiffnessRatio);
            }
        }
    }

    /// The cracks have to close well before the member yields in compression. `withoutStretch` is the value of
    /// `closedRatio` that stands for no stretch between the two.
    void AdjustClosing(As1Hd& hd, bool hasStretch, float withoutStretch) {
        // Negative yield forces are stored with their sign, so this is the magnitude.
        const float tension = -hd.yieldForce.negative;
        if (hasStretch && hd.yieldForce.positive <= tension) {
            Correct(hd.closedRatio, withoutStretch);
        } else if (hasStretch) {
            // Keeps the closing force at or below the compressive yield force divided by 1.5. With
            // 300 in compression and 100 in tension the factor may be at most 2, which gives a
            // closing force of 200. The force is computed after the limit for that reason.
            LimitAbove(hd.closingFactor, hd.yieldForce.positive / (1.5f * tension));
        }
        hd.closingForce = hd.closingFactor * tension;
    }

    void AdjustAs2(As2Hd& hd) {
        AdjustClosing(hd, hd.closedRatio < 1, 1);
        hd.targetForce = -hd.targetFactor * hd.yieldForce.negative;
    }

    /// The record comes with its yield force in the place of the buckling force.
    static void DeriveBuckling(StbHd& hd) {
        constexpr float kLeastBucklingRatio = 0.05f;
        // The yield force is copied out before the calls below work on the record.
        const float yieldForce = hd.bucklingForce;
        SetBraceCurves(hd, yieldForce);
        // Without a solution the curves of a stocky brace are taken and the ratio becomes 1. A
        // solution of 1.3 also becomes 1, 0.6 is kept, and 0 or less becomes 0.05.
        const auto ratio = SolveBucklingRatio(hd.curves);
        if (!ratio) hd.curves = BraceCurvesFor(kStockyEulerRatio);
        if (!ratio || *ratio > 1) {
            hd.bucklingRatio = hd.firstBucklingFactor = 1;
        } else {
            hd.bucklingRatio = *ratio > 0 ? *ratio : kLeastBucklingRatio;
        }
        SetFirstBuckling(hd, yieldForce);
    }

    UniaxialHdBuffer& hd_;
    bool ratiosGiven_;
    // Set but not cleared again, so each record needs an `Adjustment` of its own.
    bool reported_ = false;
};

}  // namespace

bool AdjustHdParameters(HdRecord& hd) {
    auto buffer = UniaxialHdBuffer::CopyOf(hd);
    const bool reported = Adjustment(buffer).Run();
    buffer.CopyTo(hd);
    return reported;
}

void ScaleHdRecord(HdRecord& record, float factor) {
    auto buffer = UniaxialHdBuffer::CopyOf(record);
    // Records of other models are viewed as this type too; `ultimate` is written only for the
    // models named below.
    auto& hd = HdAs<QuadrilinearHd>(buffer);
    // An ultimate value held as a ratio must not grow with the forces: with a factor of 2, a yield
    // force of 100 becomes 200 while a ratio of 1.5 stays.
    const bool ultimateIsForce =
        hd.Model() == HdModel::EL4 || (HasRatioUltimate(hd.Model()) && !hd.Has(HdRecordFlag::UltimateAsRatio));
    // For other components k0 stays as it is, so the deformation at which a force is reached on
    // the elastic line grows by the factor.
    if (hd.Components().HasAny({HdComponent::ShearX, HdComponent::Axial})) hd.initialStiffness *= factor;
    for (Side side : kSides) {
        hd.yieldForce[side] *= factor;
        if (hd.Has(HdRecordFlag::HasCrackPoint)) hd.crackForce[side] *= factor;
        if (ultimateIsForce) hd.ultimate[side] *= factor;
    }
    buffer.CopyTo(record);
}

}  // namespace kovra
