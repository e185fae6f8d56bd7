/*
 * A one-direction damper is split into a line, which turns nodal motion into one deformation and a
 * force back into nodal forces, and a law, which holds the states. An update projects the run
 * vectors on the line's gradient, advances the law and passes on only what changed: a stiffness
 * difference, marks on degrees of freedom, and a force change kept until AddDamperForces collects
 * it. The marking functions also serve the multi-direction damper.
 */
#include "kv2/elements/axial/action_line.h"
#include "kv2/elements/damper/damper.h"
#include "kv2/elements/damper/damper_law.h"

namespace kovra::kv2 {
namespace {

/// The rotations that move the point at the end of `arm`.
DofSet RotationsReachedBy(const Vec3& arm) {
    // An arm of length 2 along Z gives RX and RY but not RZ, because turning about Z leaves a
    // point on that axis where it is.
    DofSet reached;
    reached.Set(Dof::RX, arm.y != 0.0 || arm.z != 0.0);
    reached.Set(Dof::RY, arm.x != 0.0 || arm.z != 0.0);
    reached.Set(Dof::RZ, arm.x != 0.0 || arm.y != 0.0);
    return reached;
}

DofSet RotationsOf(const Vec3& vector) {
    DofSet set;
    for (Dof component : kRotations) set.Set(component, vector[DofAxis(component)] != 0.0);
    return set;
}

/// A damper that acts in one direction: a line and a law.
class LineDamper final : public Damper {
public:
    LineDamper(const ElementContext& context, const DamperRecord& head, std::unique_ptr<DamperLaw> law)
        : context_(context),
          line_(LineOfDevice(context, head.flags, head.nodes, context.model.elementData.Read(head),
                             EnlargingFactor(head))),
          law_(std::move(law)),
          flags_(head.flags) {}

    void AssembleInitialStiffness() const override {
        if (const std::optional<double> stiffness = law_->Stiffness()) line_.AddStiffness(*stiffness);
    }

    // Stiffness and force are read before Advance, which moves the states they come from. Only the
    // difference may go into the matrix, which already holds the old value: a drop from 100 to 40
    // adds -60.
    void UpdateStates(const StepClock& clock) override {
        const Gradient& g = line_.Deformation();
        const RunVectors& vectors = context_.vectors;
        const double stiffness = law_->Stiffness().value_or(0.0);
        const double force = law_->MatrixForce();

        const DamperEvents events =
            law_->Advance({g.Of(vectors.increment), g.Of(vectors.velocity), g.Of(vectors.acceleration)}, clock);
        // Overwritten at each update, so the change has to be collected before the next one.
        forceChange_ = law_->MatrixForce() - force;
        if (events.stiffnessChanged) line_.AddStiffness(law_->Stiffness().value_or(0.0) - stiffness);
        if (events.coefficientChanged) MarkDamperDofs(context_.assembler, line_, flags_, DofFlag::Changed);
        if (events.unbalanced) MarkDamperDofs(context_.assembler, line_, flags_, DofFlag::ElementMark);
    }

    void AddStepDamperForces(NodalForces& loads) override {
        const std::array<double, 2> change = law_->TakeLoadChange();
        for (int end : kBothEnds) loads.Add(line_.AtEnd(end), -change[end]);
    }

    // Either request clears the pending change: a total already contains it, and a later request
    // for the change would count it twice.
    void AddDamperForces(NodalForces& forces, DamperForces which) override {
        forces.Add(line_.Deformation(), which == DamperForces::Total ? law_->MatrixForce() : forceChange_);
        forceChange_ = 0.0;
    }

    void AddDampingTerms(const TermSink& sink, const DamperTermFactors& factors) const override {
        // Damping and mass act along the same gradient, so one sum serves both, and nothing
        // reaches the sink when it is 0.
        const double coefficient = factors.damping * law_->Coefficient() + factors.mass * law_->Mass();
        if (coefficient != 0.0) context_.assembler.Add(sink, line_.Deformation(), coefficient);
    }

    void UpdateExtremes() override { law_->UpdateExtremes(); }
    void AccumulateEnergy(DeviceEnergies& energies) override {
        law_->AccumulateEnergy(energies, context_.Header().timeStep);
    }

    Vec3 UpperForce() const override { return line_.UpperForce(law_->Force()); }
    double PDeltaCoefficient() const override { return line_.PDeltaCoefficient(law_->Force()); }

private:
    const ElementContext& context_;
    ActionLine line_;
    std::unique_ptr<DamperLaw> law_;
    DeviceFlags flags_;
    double forceChange_ = 0.0;
};

}  // namespace

// The cases are tried in order: line directions first, then the local system, then a single global
// component. The arm's rotations count only with EndOffsets.
DofSet DamperMarkedComponents(DeviceFlags flags, const Vec3& arm) {
    const DofSet components = flags.Dofs() & kSixDofSet;
    const DofSet armRotations = flags.Has(DamperFlag::EndOffsets) ? RotationsReachedBy(arm) : DofSet{};
    const bool multiDirection = flags.Has(DamperFlag::MultiDirection);
    if (multiDirection || flags.HasAny(DamperFlag::LineDirections)) {
        DofSet marked;
        if (multiDirection || flags.HasAny({DamperFlag::AlongLine, DamperFlag::AcrossLine}))
            marked |= (components & kTranslationSet) | armRotations;
        if (flags.HasAny({DamperFlag::AboutLine, DamperFlag::AcrossLine}) ||
            (multiDirection && flags.Has(DamperFlag::WithRotation)))
            marked |= components & kRotationSet;
        return marked;
    }
    // A local axis can have parts along all three global axes, so whole sets are marked whatever
    // components the flags name.
    if (flags.Has(DamperFlag::LocalSystem)) {
        if (flags.HasAny(DamperFlag::Translations)) return kTranslationSet | armRotations;
        return flags.HasAny(DamperFlag::Rotations) ? kRotationSet : DofSet{};
    }
    // One global component; an arm across a translation turns the node's rotations about the other two axes into it.
    if (!flags.HasAny(DamperFlag::Translations) || !flags.Has(DamperFlag::EndOffsets)) return components;
    // For a translation along X and the arm (0, 0, 2) the product is (0, 2, 0), which adds RY. An
    // arm along X gives zero and adds nothing.
    return components | RotationsOf(CrossProduct(arm, Vec3::Unit(DeviceSystemAxis(flags))));
}

void MarkDamperDofs(SkylineAssembler& assembler, const ActionLine& line, DeviceFlags flags, DofFlag mark) {
    assembler.MarkDofs(line.Deformation(), mark);
    for (int end : kBothEnds) {
        // A grounded line has no node at end 2 to mark.
        if (end == kEnd2 && line.IsGrounded()) break;
        const MemberEnd& memberEnd = line.Ends()[end];
        assembler.MarkDofs(memberEnd.Node(), DamperMarkedComponents(flags, memberEnd.Offset()), mark);
    }
}

std::unique_ptr<Damper> MakeLineDamper(const ElementContext& context, std::span<DamperRecord> records) {
    return std::make_unique<LineDamper>(context, records.front(), MakeDamperLaw(context.hysteresis, records));
}

}  // namespace kovra::kv2
