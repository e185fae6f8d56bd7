/*
 * Turns the states of a ring's springs into what the ring shows as a whole: its matrix, resultant
 * force, energy and state bits. StoreMatrix keeps a stiffness for a ring driven by deformation and
 * a flexibility for one driven by forces, which IncrementTowards multiplies by the missing force.
 * In a step, SpringIncrement shares out the ring's increment, the springs follow their rule, and
 * SumSpringForces and FormIsolatorMatrix gather the results. Springs of a strain-dependent ring
 * share one set of parameters, while those of other rings get forces and stiffness by direction.
 */
#include "shared/hysteresis/isolator.h"

#include <cmath>
#include <string>

namespace kovra {
namespace {

constexpr double kSmallestDeterminant = 1e-12;

// The sum is symmetric, so one xy term serves both off-diagonal places.
IsolatorMatrix SumSpringStiffnesses(const IsolatorComponent& isolator) {
    IsolatorMatrix sum;
    const auto directions = SpringDirections(isolator.hd);
    for (int i = 0; i < isolator.SpringCount(); ++i) {
        const double stiffness = isolator.Spring(i).stiffness;
        sum.xx += stiffness * directions[i].cosSquared;
        sum.yy += stiffness * directions[i].sinSquared;
        sum.xy += stiffness * directions[i].sinCos;
    }
    return sum;
}

bool StoreMatrix(const IsolatorComponent& isolator, const IsolatorMatrix& k) {
    IsolatorHead& head = isolator.head;
    if (isolator.hd.SpringModel() == HdModel::SLD && !head.IsForceDriven()) {
        head.isolatorMatrix = k;  // its springs work on displacement, those of the rubbers on strain
    } else if (!head.IsForceDriven()) {
        head.isolatorMatrix = {k.xx / head.height, k.yy / head.height, k.xy / head.height};
    } else {
        // Inverts the symmetric 2×2 matrix. With xx = yy = 4 and xy = 0 the determinant is 16 and
        // both flexibilities are 0.25. A determinant that is negative or almost 0 is refused
        // before the head is touched.
        const double determinant = k.xx * k.yy - k.xy * k.xy;
        if (determinant < kSmallestDeterminant) return false;
        head.isolatorMatrix = {k.yy / determinant, k.xx / determinant, -k.xy / determinant};
    }
    return true;
}

// The springs are all equal, so the matrix needs no summing: 8 springs of stiffness 3 give 8 / 2 ·
// 3 = 12 on both axes. The count is halved as an integer and therefore has to be even.
void InitBearingSprings(const IsolatorComponent& isolator) {
    const float stiffness = HdAs<BearingHd>(isolator.hd).springStiffness;
    for (int i = 0; i < isolator.SpringCount(); ++i) {
        InitSpring(isolator.hd.SpringModel(), HdParameters(isolator.hd), isolator.Spring(i), isolator.head.hdOffset,
                   stiffness);
    }
    // Σcos² = Σsin² = n/2 and Σsin·cos = 0.
    const double ringStiffness = isolator.SpringCount() / 2 * double{stiffness};
    const IsolatorMatrix matrix{ringStiffness, ringStiffness, 0};
    if (isolator.hd.SpringModel() == HdModel::SLD) {
        isolator.head.isolatorMatrix = matrix;
    } else {
        StoreMatrix(isolator, matrix);
    }
}

void InitUniaxialSprings(const IsolatorComponent& isolator) {
    ShearSpringParameters parameters(isolator.hd);
    const auto directions = SpringDirections(isolator.hd);
    for (int i = 0; i < isolator.SpringCount(); ++i) {
        HdStateRecord& spring = isolator.Spring(i);
        // A uniaxial spring refers to the rule block inside the ring's record, not to the start of
        // that record.
        spring.hdOffset = isolator.head.hdOffset + RuleBlockOffset(isolator.hd);
        spring.initialStiffness = parameters.InitialStiffness(directions[i]);
        ResetSpring(isolator.hd.SpringModel(), parameters.For(directions[i]), spring);
    }
    // Reads the springs' tangents, so it has to follow the reset of them all.
    FormIsolatorMatrix(isolator);
}

}  // namespace

bool DescendsSoftlyInRing(HdModel model) {
    using enum HdModel;
    return IsOneOf(model, CL2, DTN, CP4, OO4, PO4, EL2, EL3, KV4, RO2, RO3);
}

double IsolatorEnergy(const IsolatorComponent& isolator) {
    double energy = 0;
    for (int i = 0; i < isolator.SpringCount(); ++i) energy += isolator.Spring(i).energy;
    return energy;
}

Flags<IsolatorStateBit> IsolatorStateBits(const IsolatorComponent& isolator) {
    // One spring with a bit is enough to give it to the whole ring.
    Flags<HdFlag> any;
    for (int i = 0; i < isolator.SpringCount(); ++i) any |= isolator.Spring(i).flags;

    Flags<IsolatorStateBit> bits;
    if (isolator.hd.IsStrainDependent()) {
        const bool sliding = isolator.hd.SpringModel() == HdModel::SLD;
        bits.Set(IsolatorStateBit::BeyondLimit, any.HasAny(sliding ? HdFlag::SlidingBeyondLimit : HdFlag::Ultimate));
    } else {
        bits.Set(IsolatorStateBit::Cracked, any.HasAny(HdFlag::Crack));
        bits.Set(IsolatorStateBit::Yielded, any.HasAny(HdFlag::Yield));
    }
    return bits;
}

float ResultantDeformation(const IsolatorComponent& isolator) {
    if (isolator.SpringCount() == 0) return 0;
    const float y = isolator.SpringCount() > 1 ? isolator.YSpring().deformation : 0.0f;
    return std::hypot(isolator.XSpring().deformation, y);
}

ShearSpringParameters::ShearSpringParameters(const HdRecord& hd) : hd_(hd) {
    // The block stays at its default here, since For hands out the record itself for such a ring.
    if (hd.IsStrainDependent()) return;
    block_ = ReadRuleBlock(hd);
    const HdModel model = hd.SpringModel();
    if (DescendsSoftlyInRing(model)) block_.hdFlags.Set(HdRecordFlag::SoftDescent);
    // One ultimate force could not serve springs of different strengths.
    if (IsOneOf(model, HdModel::CP4, HdModel::OO4, HdModel::PO4, HdModel::KV4)) {
        block_.hdFlags.Set(HdRecordFlag::UltimateAsRatio);
    }
}

// Overwrites the forces in the one shared block, which is why an earlier result does not outlast
// the next call. With a sine part of 20 and a base of 100, the spring on the x axis (sine 0) gets
// 100 and the one on the y axis (sine 1) gets 120.
HdParameters ShearSpringParameters::For(const SpringDirection& direction) {
    if (hd_.IsStrainDependent()) return HdParameters(hd_);
    const auto& ring = HdAs<ShearSpringHd>(hd_);
    for (Side side : kSides) {
        block_.crackForce[side] = ring.sineCrackForce[side] * direction.sin + ring.baseCrackForce[side];
        block_.yieldForce[side] = ring.sineYieldForce[side] * direction.sin + ring.baseYieldForce[side];
    }
    return HdParameters(block_);
}

float ShearSpringParameters::InitialStiffness(const SpringDirection& direction) const {
    if (hd_.IsStrainDependent()) return HdAs<BearingHd>(hd_).springStiffness;
    const auto& ring = HdAs<ShearSpringHd>(hd_);
    return ring.sineStiffness * direction.sin + ring.baseStiffness;
}

UniaxialHdBuffer SpringRuleView(const HdRecord& ring, const SpringDirection& direction) {
    if (ring.IsStrainDependent()) return {};
    ShearSpringParameters parameters(ring);
    // Copied out, because the parameters refer to a block that ends with this function.
    UniaxialHdBuffer view = parameters.For(direction).As<UniaxialHdBuffer>();
    view.initialStiffness = parameters.InitialStiffness(direction);
    // The ring's name, read as a U-type record's whatever the rule block holds in its name bytes.
    std::string name(ring.name.View());
    if (!name.empty()) name[0] = static_cast<char>(HdKind::Uniaxial);
    view.name.Assign(name);
    return view;
}

void InitShearSprings(const IsolatorComponent& isolator) {
    if (isolator.hd.IsStrainDependent()) {
        InitBearingSprings(isolator);
    } else {
        InitUniaxialSprings(isolator);
    }
}

bool FormIsolatorMatrix(const IsolatorComponent& isolator) {
    return StoreMatrix(isolator, SumSpringStiffnesses(isolator));
}

RingVector IncrementTowards(const IsolatorHead& head, RingVector targetForce) {
    const IsolatorMatrix f = head.isolatorMatrix;
    // Measured from the forces last summed into the head, so what the previous step left over is
    // made up in this one. A target of 10 against 6 in x, with a flexibility of 0.25 and no
    // coupling, gives an increment of 1.
    const double x = targetForce.x - head.forceX.value;
    const double y = targetForce.y - head.forceY.value;
    return {f.xx * x + f.xy * y, f.yy * y + f.xy * x};
}

float SpringIncrement(const HdRecord& hd, int index, RingVector increment) {
    // The springs on the axes take their increments exactly: the stored cosine of 90° is not quite 0.
    if (index == 0) return static_cast<float>(increment.x);
    // Of 8 springs, number 4 stands at 4·π/8 = 90° and takes y alone, while number 2 at 45° takes
    // about 0.707 · (x + y).
    if (index == hd.SpringCount() / 2) return static_cast<float>(increment.y);
    const SpringDirection& direction = SpringDirections(hd)[index];
    return static_cast<float>(direction.cos * increment.x + direction.sin * increment.y);
}

// Projects with the same directions that shared out the increment. The sums run in double and are
// narrowed to float once, at the end.
void SumSpringForces(const IsolatorComponent& isolator) {
    RingVector sum;
    const auto directions = SpringDirections(isolator.hd);
    for (int i = 0; i < isolator.SpringCount(); ++i) {
        const double force = isolator.Spring(i).force;
        sum.x += force * directions[i].cos;
        sum.y += force * directions[i].sin;
    }
    isolator.head.forceX.value = static_cast<float>(sum.x);
    isolator.head.forceY.value = static_cast<float>(sum.y);
}

}  // namespace kovra
