#include "mc/skeleton_fit.h"

#include <algorithm>

namespace kovra::mc {

namespace {

// The narrowest of the ranges that the models allow.
constexpr double kLeastCrackShare = 0.02;
constexpr double kMostCrackShare = 0.85;
constexpr double kLeastPostCrackRatio = 0.002;
constexpr double kMostPostCrackRatio = 0.8;
constexpr double kLeastPostYieldRatio = 0.001;
constexpr double kMostPostYieldRatio = 0.2;

double CrackForce(const Backbone& backbone) {
    const double yield = backbone.yield.force;
    return std::clamp(backbone.crackForce, kLeastCrackShare * yield, kMostCrackShare * yield);
}

/// The slope that leads from the crack point to the yield point, over K0.
double PostCrackRatio(const Backbone& backbone, double stiffness) {
    const double crack = CrackForce(backbone);
    const double elasticForce = stiffness * backbone.yield.deformation;
    if (elasticForce <= backbone.yield.force) return kMostPostCrackRatio;
    return std::clamp((backbone.yield.force - crack) / (elasticForce - crack), kLeastPostCrackRatio,
                      kMostPostCrackRatio);
}

/// The slope from the yield point to the ultimate point, over K0.
double PostYieldRatio(const Backbone& backbone, double stiffness) {
    const double length = backbone.ultimate.deformation - backbone.yield.deformation;
    if (length <= 0) return kLeastPostYieldRatio;
    return std::clamp((backbone.ultimate.force - backbone.yield.force) / (stiffness * length), kLeastPostYieldRatio,
                      kMostPostYieldRatio);
}

/// The bilinear models have neither a crack point nor a slope after it.
bool IsBilinear(HdModel model) {
    using enum HdModel;
    return IsOneOf(model, BL2, CL2, CP2, SB2, SL2, EL2);
}

/// These models accept no record without a crack point, whatever the template says.
bool NeedsCrackPoint(HdModel model) {
    using enum HdModel;
    return IsOneOf(model, DTN, SD4, SD5);
}

void FitSide(SkeletonHd& hd, Side side, const Backbone& backbone) {
    const bool cracks = hd.Has(HdRecordFlag::HasCrackPoint) && !IsBilinear(hd.Model());
    const bool yieldRatioGiven = hd.Has(HdRecordFlag::YieldRatioGiven);
    hd.yieldForce[side] = Sign(side) * backbone.yield.force;
    hd.crackForce[side] = cracks ? Sign(side) * CrackForce(backbone) : 0;

    float& postCrack = hd.postCrackRatio[side];
    float& postYield = hd.postYieldRatio[side];
    if (IsBilinear(hd.Model())) {
        postCrack = 1;
    } else if (!hd.Has(HdRecordFlag::CrackRatioGiven)) {
        postCrack = cracks ? PostCrackRatio(backbone, hd.initialStiffness) : 1;
        if (yieldRatioGiven) postCrack = std::max(postCrack, 2 * postYield);
    }
    if (!yieldRatioGiven) {
        postYield = std::min(PostYieldRatio(backbone, hd.initialStiffness), postCrack / 2.0);
    }
}

/// For the models that have one slope for both sides: the lesser.
void ShareSlopes(SkeletonHd& hd) {
    for (Sided* ratio : {&hd.postCrackRatio, &hd.postYieldRatio}) {
        *ratio = Sided::Both(std::min(ratio->positive, ratio->negative));
    }
}

void FitUltimateForces(QuadrilinearHd& hd, const TwoSidedBackbone& backbones) {
    for (Side side : kSides) {
        const auto force = static_cast<float>(backbones[side].ultimate.force);
        hd.ultimate[side] = force > Sign(side) * hd.yieldForce[side] ? Sign(side) * force : 0;
    }
}

/// AF1 takes its tolerance as a share of the distance between its yield forces, and holds it as a force once its
/// yield forces are known: a template without them still holds the share.
void UndoScaling(Af1Hd& hd) {
    const float range = hd.yieldForce.positive - hd.yieldForce.negative;
    if (range > 0) hd.tolerance /= range;
}

}  // namespace

void FitSkeleton(SkeletonHd& hd, const TwoSidedBackbone& backbones) {
    if (hd.Model() == HdModel::AF1) UndoScaling(HdAs<Af1Hd>(hd));
    if (NeedsCrackPoint(hd.Model())) hd.hdFlags.Set(HdRecordFlag::HasCrackPoint);
    const bool symmetric = hd.Model() == HdModel::RO2;
    const Side weaker =
        backbones.positive.yield.force <= backbones.negative.yield.force ? Side::Positive : Side::Negative;
    for (Side side : kSides) FitSide(hd, side, backbones[symmetric ? weaker : side]);

    switch (hd.Model()) {
        case HdModel::TL3:
        case HdModel::RO2: ShareSlopes(hd); break;
        case HdModel::EL4:
        case HdModel::SD4:
        case HdModel::SD5: FitUltimateForces(HdAs<QuadrilinearHd>(hd), backbones); break;
        // The user gives the ultimate point of these as a ductility, which holds for any section.
        case HdModel::CP4:
        case HdModel::OO4:
        case HdModel::PO4:
        case HdModel::KV4: hd.hdFlags.Set(HdRecordFlag::UltimateAsRatio); break;
        default: break;
    }
}

void FitYieldForces(SkeletonHd& hd, const TwoSidedBackbone& backbones) {
    for (Side side : kSides) hd.yieldForce[side] = Sign(side) * backbones[side].yield.force;
}

void FitInteraction(InteractionHd& hd, const InteractionCurves& curves) {
    // A record with its axial limits holds its tolerance as a force, not as a share of the range between them.
    const float range = hd.compressionLimit - hd.tensionLimit;
    if (range > 0) hd.tolerance /= range;
    hd.yieldAboveBalance = hd.yieldBelowBalance = {};

    hd.tensionLimit = -curves.tensionCapacity;
    hd.compressionLimit = curves.squashLoad;
    for (Side side : kSides) {
        const BalancePoint& balance = side == Side::Positive ? curves.positive : curves.negative;
        hd.balanceForce[side] = balance.axialForce;
        FitSide(hd, side, balance.backbone);
    }
    if (hd.Model() == HdModel::AM1) {
        HdAs<Am1Hd>(hd).crackOrigin = -std::min(curves.crackingTension, curves.tensionCapacity);
    }
}

}  // namespace kovra::mc
