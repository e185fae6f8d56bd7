/*
 * Turns a material record into the skeleton curve of a group of multi-spring section springs:
 * characteristic points, branch stiffnesses and curve constants. The group's flags send the work
 * to a steel or a concrete branch, and the material's model then decides which constants are
 * filled. Points are first found as stress and strain and multiplied by the area and length of the
 * scale, so one set of formulas serves both stress-strain curves and force-deformation springs.
 * Flags must be set before the material is applied, and the concrete steps build on one another:
 * peak, rising branch, unloading, softening.
 */
#include "shared/section/spring_materials.h"

#include <algorithm>
#include <cmath>

namespace kovra {
namespace {

/// The tolerance of a Ramberg-Osgood iteration / the range between the two yield deformations.
constexpr float kCurveTolerance = 0.0001f;

// The order of the points does not matter, since both differences change sign together, but their
// deformations must differ.
float Slope(SpringPoint from, SpringPoint to) {
    return (to.force - from.force) / (to.deformation - from.deformation);
}

SpringPoint Scaled(SpringPoint point, float forceFactor, float deformationFactor) {
    return {point.force * forceFactor, point.deformation * deformationFactor};
}

/// The point of the elastic line at a stress.
SpringPoint ElasticPoint(float stress, const MaterialRecord& material, SpringScale scale) {
    // With stress 400, modulus 200000, area 500 and length 100, the strain 0.002 becomes the
    // deformation 0.2 and the force is 200000.
    return Scaled({stress, stress / material.youngModulus}, scale.area, scale.length);
}

// Serves the compression-only and the tension-only spring, whose fields have the same names; the
// caller passes the side and the h that belong together.
template <typename Spring>
Spring OneSidedSpring(const MaterialRecord& material, const SteelSide& side, float h, SpringScale scale) {
    Spring spring{};
    spring.yield = ElasticPoint(side.strength, material, scale);
    spring.ultimate = Scaled(spring.yield, side.nu, side.kappa);
    spring.hardeningStart = h * spring.yield.deformation;
    // Hardening runs from the yield force at h times the yield deformation to the ultimate point.
    // With yield (100, 0.002), h 2, nu 1.2 and kappa 22 it is (120 - 100) / (0.044 - 0.004) = 500.
    // For nu up to 1 the stiffness keeps its initial value.
    if (side.nu > 1) spring.hardeningStiffness = Slope({spring.yield.force, spring.hardeningStart}, spring.ultimate);
    spring.slackFactor = material.steel.phi;
    spring.nu = side.nu;
    spring.h = h;
    spring.kappa = side.kappa;
    return spring;
}

// One point has the full strength at kappa times its elastic deformation, the other lies on the
// elastic line at the share nu. An elastic point (100, 0.002) with nu 0.5 and kappa 3 gives (100,
// 0.006) and (50, 0.001).
TrilinearSpringSide TrilinearSide(const MaterialRecord& material, const SteelSide& side, SpringScale scale) {
    const SpringPoint elastic = ElasticPoint(side.strength, material, scale);
    // Without a first break (nu 0), kappa is ignored except for SE3, so the line from the origin
    // to yield keeps the elastic stiffness.
    const bool yieldsLater = side.nu != 0 || material.model == HdModel::SE3;
    return {Scaled(elastic, 1, yieldsLater ? side.kappa : 1), Scaled(elastic, side.nu, side.nu)};
}

TrilinearSteelSpring TrilinearSpring(const MaterialRecord& material, SpringScale scale) {
    const SteelParameters& steel = material.steel;
    TrilinearSteelSpring spring{};
    spring.compression = TrilinearSide(material, steel.compression, scale);
    spring.tension = TrilinearSide(material, steel.tension, scale);
    spring.postYieldRatio = {steel.compression.beta, steel.tension.beta};
    spring.breakStiffness = {Slope(spring.compression.firstBreak, spring.compression.yield),
                             Slope(spring.tension.firstBreak, spring.tension.yield)};
    // SE3 takes only the skeleton; the unloading and curve parameters below keep their initial
    // values.
    if (material.model == HdModel::SE3) return spring;

    spring.phi = steel.phi;
    spring.gamma = steel.gamma;
    if (material.model == HdModel::SS3) {
        spring.unloadingEndForce = {steel.theta * spring.compression.yield.force,
                                    steel.theta * spring.tension.yield.force};
    } else {
        // Tension deformations are negative, so the difference is the whole range: yields at 0.002
        // and -0.002 give 0.0000004.
        spring.tolerance = kCurveTolerance * (spring.compression.yield.deformation - spring.tension.yield.deformation);
    }
    return spring;
}

/// The c with which F = Fu - c·|du - d|^p passes through the end of the plateau.
float HardeningCoefficient(const HardeningSpringSide& points, const SteelSide& side, float h, float exponent) {
    // A kappa of 0 puts the ultimate point at zero deformation, so there is no hardening curve to
    // fit.
    if (side.kappa == 0) return 0;
    const SpringPoint plateauEnd = Scaled(points.yield, 1 + (h - 1) * side.beta, h);
    const float range = std::abs(points.ultimate.deformation - plateauEnd.deformation);
    // Dividing the slope by range^(p-1) equals dividing the force difference by range^p, but keeps
    // the sign alike for positive and negative sides. From a plateau end (101, 0.004) to an
    // ultimate (121, 0.024) the slope is 1000; with p = 2, c is 1000 / 0.02 = 50000, and 121 -
    // 50000·0.02² gives 101 again.
    return static_cast<float>(Slope(plateauEnd, points.ultimate) / std::pow(double{range}, exponent - 1.0));
}

HardeningSteelSpring HardeningSpring(const MaterialRecord& material, SpringScale scale) {
    const SteelParameters& steel = material.steel;
    const auto points = [&](const SteelSide& side) {
        const SpringPoint yield = ElasticPoint(side.strength, material, scale);
        return HardeningSpringSide{yield, Scaled(yield, side.nu, side.kappa)};
    };
    HardeningSteelSpring spring{};
    spring.compression = points(steel.compression);
    spring.tension = points(steel.tension);
    spring.plateauRatio = {steel.compression.beta, steel.tension.beta};
    spring.targetShiftFactor = steel.phi;
    // Exponents below 1, including 0, are raised to 1. For the hardening exponent this keeps the
    // power in HardeningCoefficient from going negative; at 1 the coefficient is simply the slope.
    spring.curveExponent = std::max(steel.gamma, 1.0f);
    spring.hardeningExponent = std::max(steel.theta, 1.0f);
    spring.hardeningStart = {steel.hardeningCompression * spring.compression.yield.deformation,
                             steel.hardeningTension * spring.tension.yield.deformation};
    // Needs the side points and the hardening exponent set above.
    spring.hardeningCoefficient = {
        HardeningCoefficient(spring.compression, steel.compression, steel.hardeningCompression,
                             spring.hardeningExponent),
        HardeningCoefficient(spring.tension, steel.tension, steel.hardeningTension, spring.hardeningExponent)};
    spring.tolerance = kCurveTolerance * (spring.compression.yield.deformation - spring.tension.yield.deformation);
    return spring;
}

void SetSteel(SpringGroup& group, const MaterialRecord& material, SpringScale scale) {
    const SteelParameters& steel = material.steel;
    group.flags.Set(SpringGroupFlag::Symmetric, material.flags.Has(MaterialFlag::Symmetric));
    // The one-sided models read only their own side of the steel parameters; a steel model not
    // named here gets the trilinear skeleton.
    switch (material.model) {
        case HdModel::SSC:
            group.compressionOnly =
                OneSidedSpring<CompressionOnlySpring>(material, steel.compression, steel.hardeningCompression, scale);
            break;
        case HdModel::SST:
            group.tensionOnly =
                OneSidedSpring<TensionOnlySpring>(material, steel.tension, steel.hardeningTension, scale);
            break;
        case HdModel::SR4: group.hardening = HardeningSpring(material, scale); break;
        default: group.trilinear = TrilinearSpring(material, scale); break;
    }
}

/// The branch up to the peak, for a spring whose elastic stiffness is `stiffness`.
void SetRisingBranch(ConcreteSpring& spring, const MaterialRecord& material, float stiffness) {
    if (IsOneOf(material.model, HdModel::CE3, HdModel::CS3)) {
        const float force = material.concrete.nu * spring.peak.force;
        spring.firstBreak = {force, force / stiffness};
    } else if (IsOneOf(material.model, HdModel::CE4, HdModel::CS4)) {
        // The exponent compares the elastic force at the peak deformation with the peak force: 60
        // against 30 gives 60 / 30 = 2, and the second constant 30 / (2 - 1) = 30. It exceeds 1
        // only while the elastic force is the greater.
        const float elasticForce = stiffness * spring.peak.deformation;
        const float exponent = elasticForce / (elasticForce - spring.peak.force);
        spring.curve = {exponent, spring.peak.force / (exponent - 1)};
    }
}

// For CS3 it reads the first break, so SetRisingBranch must have run. CS2 takes only the exponent,
// and the CE models take nothing.
void SetUnloading(ConcreteSpring& spring, const MaterialRecord& material, float stiffness) {
    const ConcreteParameters& concrete = material.concrete;
    const SpringPoint peak = spring.peak;
    if (IsOneOf(material.model, HdModel::CS2, HdModel::CS3, HdModel::CS4)) spring.unloadingExponent = concrete.gamma;
    if (!IsOneOf(material.model, HdModel::CS3, HdModel::CS4)) return;

    spring.focalForce = concrete.phi * peak.force;
    // The focus lies on the elastic line drawn back into tension. With peak (30, 0.002), stiffness
    // 30000 and phi 1 it is (-30, -0.001), and unloading from the peak has the slope 60 / 0.003 =
    // 20000.
    const SpringPoint focus{-spring.focalForce, -spring.focalForce / stiffness};
    // With phi 0 the focus would be the origin and the slope the secant to the peak; the elastic
    // stiffness is taken instead.
    spring.unloadingStiffness = concrete.phi != 0 ? Slope(focus, peak) : stiffness;
    if (concrete.tu == 0) return;

    // CS3 refers the limit to where its second line, drawn back, meets zero force.
    const float reference = material.model == HdModel::CS3
                                ? peak.deformation - peak.force / Slope(spring.firstBreak, peak)
                                : -peak.deformation;
    spring.crackResidualFactor = concrete.tc;
    spring.crackResidualLimit = concrete.tu * reference;
}

/// `confinedSlope` (Edes), unless it is 0, stretches the descent where that of the material would be steeper.
void SetSoftening(ConcreteSpring& spring, ConcreteSoftening softening, float confinedSlope) {
    // The residual force is held to the peak force, so the branch behind the peak never rises; at
    // lambda 1 or more it is level and needs no softening stiffness.
    spring.residual = Scaled(spring.peak, std::min(softening.lambda, 1.0f), softening.mu);
    if (softening.lambda >= 1) return;
    if (confinedSlope != 0) {
        // Both the force difference and the slope are negative, so the end lies beyond the peak.
        // From (30, 0.002) down to force 6 at slope -4000 it is 0.002 + 24 / 4000 = 0.008, which
        // replaces a residual deformation of 0.004 but not one of 0.01.
        const float end = spring.peak.deformation + (spring.residual.force - spring.peak.force) / confinedSlope;
        spring.residual.deformation = std::max(spring.residual.deformation, end);
    }
    spring.softeningStiffness = Slope(spring.peak, spring.residual);
}

void SetConcrete(SpringGroup& group, const MaterialRecord& material, float confinement,
                 const ConfinementCoefficients& coefficients, SpringScale scale) {
    const bool frozen = material.flags.Has(MaterialFlag::FrozenSoftening);
    group.flags.Set(SpringGroupFlag::FrozenSoftening, frozen);
    group.flags.Set(SpringGroupFlag::ZeroSofteningTangent,
                    !frozen && material.flags.Has(MaterialFlag::ZeroSofteningTangent));

    const ConcreteParameters& concrete = material.concrete;
    const bool confined = group.flags.Has(SpringGroupFlag::Confined);
    // An unconfined group ignores the confinement passed in, which leaves its peak at the plain
    // strength and strain.
    const float q = confined ? confinement : 0;
    const float Sc = concrete.strength;
    // Turns a modulus (stress per strain) into a stiffness (force per deformation); the confined
    // slope below needs it too.
    const float modulusScale = scale.area / scale.length;

    ConcreteSpring spring{};
    spring.peak = Scaled({Sc + coefficients.alpha * q, concrete.peakStrain + coefficients.beta * q / Sc}, scale.area,
                         scale.length);
    SetRisingBranch(spring, material, material.youngModulus * modulusScale);
    SetUnloading(spring, material, material.youngModulus * modulusScale);
    // Without lateral stress the slope is passed as 0, which avoids the division by q and leaves
    // the material's own descent.
    SetSoftening(spring, confined ? concrete.confined : concrete.unconfined,
                 q != 0 ? -coefficients.gamma * Sc * Sc / q * modulusScale : 0);
    // A tensile strength of 0 leaves the cracking point and the end of tension at their initial
    // values.
    if (concrete.tensileStrength != 0) {
        spring.cracking = ElasticPoint(concrete.tensileStrength, material, scale);
        if (concrete.t0 != 1) spring.tensionEnd = concrete.t0 * spring.cracking.deformation;
    }
    group.concrete = spring;
}

}  // namespace

void SetMsSpringMaterials(SpringGroup& group, const MaterialRecord& material, float confinement,
                          const ConfinementCoefficients& coefficients, SpringScale scale) {
    // The model and modulus are set for each group, even one that is neither steel nor concrete.
    group.model = material.model;
    group.youngModulus = material.youngModulus;
    if (group.IsSteel()) {
        SetSteel(group, material, scale);
    } else if (group.IsConcrete()) {
        SetConcrete(group, material, confinement, coefficients, scale);
    }
}

SpringGroup SpringGroupOf(const FibreGroup& fibres, const MT_table& table, const ConfinementCoefficients& coefficients,
                          SpringScale scale) {
    SpringGroup group;
    // This assignment replaces all flags, so Confined is set after it, and both come before the
    // material, whose concrete branch reads Confined to choose the peak and the softening.
    group.flags = fibres.IsConcrete() ? SpringGroupFlag::Concrete : SpringGroupFlag::Steel;
    group.flags.Set(SpringGroupFlag::Confined, fibres.kind == FibreKind::ConfinedConcrete);
    group.springCount = static_cast<std::uint32_t>(fibres.positions.size());
    // The area of one fibre is stored as it is; it does not enter the skeleton, which is scaled by
    // `scale` alone.
    group.area = static_cast<float>(fibres.fibreArea);
    SetMsSpringMaterials(group, table.materials.at(fibres.materialId), fibres.confinement, coefficients, scale);
    return group;
}

}  // namespace kovra
