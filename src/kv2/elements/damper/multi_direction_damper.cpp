/*
 * Springs and dashpots, each at its own angle in one plane, act together as one damper with two
 * deformations, along the line between its ends and across it. An update resolves the nodal motion
 * into these two, gives each part its share by angle, and sums the parts' forces and tangents back
 * into a pair and a 2 by 2 matrix. Only stiffness differences reach [K], and the force change
 * waits for AddDamperForces.
 */
#include "formats/hd/device_blocks.h"
#include "kv2/elements/axial/action_line.h"
#include "kv2/elements/damper/damper.h"

namespace kovra::kv2 {
namespace {

constexpr std::size_t kAlong = 0;
constexpr std::size_t kAcross = 1;

// Both lines share the ends, and only the one across takes the lever. The factor multiplies the
// lever as well as the directions, which keeps rotation and translation in proportion.
std::array<ActionLine, 2> LinesOf(const ElementContext& context, const DamperRecord& head) {
    const DeviceData data = context.model.elementData.Read(head);
    const MemberEnds ends = EndsOfDevice(context, head.nodes, data);
    const MultiDirectionAxes& axes = data.multiDirection;
    const double factor = EnlargingFactor(head);
    const Vec3 lever = head.flags.Has(DamperFlag::WithRotation) ? factor * Vec3(axes.lever) : Vec3{};
    return {ActionLine(context, ends, {factor * Vec3(axes.along), {}, true}),
            ActionLine(context, ends, {factor * Vec3(axes.across), {lever, lever}, true})};
}

/// Springs and dashpots at angles in a plane. With z the motion along the line between the ends and x that across it,
/// the one at the angle α deforms by z·cos α + x·sin α.
class MultiDirectionDamper final : public Damper {
public:
    // The parts refer to the model's records rather than copy them, so the records must stay in
    // place while the damper lives. The span may not be empty.
    MultiDirectionDamper(const ElementContext& context, std::span<DamperRecord> records)
        : context_(context),
          records_(records),
          lines_(LinesOf(context, records.front())),
          rows_{lines_[kAlong].Deformation(), lines_[kAcross].Deformation()} {
        for (DamperRecord& record : records) {
            const bool isSpring = record.flags.Has(DamperFlag::SpringType);
            // A record describes one component, which becomes either the spring or the dashpot of
            // its unit; the empty reference leaves the other absent.
            const DamperUnit unit(context.hysteresis, isSpring ? record.spring : ComponentRef{},
                                  isSpring ? ComponentRef{} : record.spring, false);
            parts_.push_back({record, unit});
        }
        if (records.size() > 1) block_ = &context.hysteresis.Block<MultiDamperBlock>(records[1].MultiDirectionState());
    }

    void AssembleInitialStiffness() const override {
        if (records_.front().flags.Has(DamperFlag::HasSpringPart)) AddStiffness(Matrix(&DamperUnit::Stiffness));
    }

    void UpdateStates(const StepClock& clock) override {
        const SmallVector<2> increment = Deformations(rows_, context_.vectors.increment);
        const SmallVector<2> velocity = Deformations(rows_, context_.vectors.velocity);
        // The old stiffness and forces are taken before any part advances, as both are summed from
        // the parts' current states.
        const SmallMatrix<2> stiffness = Matrix(&DamperUnit::Stiffness);
        const SmallVector<2> before = Forces();

        DamperEvents events;
        for (const Part& part : parts_) {
            events |= part.unit.Advance(part.ShareOf(increment), clock, part.ShareOf(velocity)).events;
            // A dashpot's total deformation is kept in its record, where AccumulateEnergy reads it
            // later.
            if (part.unit.dashpot.IsPresent()) Accumulate(part.record.value, part.ShareOf(increment));
        }
        const SmallVector<2> forces = Forces();
        forceChange_ = {forces[kAlong] - before[kAlong], forces[kAcross] - before[kAcross]};
        if (block_) Record(increment, forces);

        if (events.stiffnessChanged) AddStiffness(Matrix(&DamperUnit::Stiffness) - stiffness);
        if (events.coefficientChanged) Mark(DofFlag::Changed);
        if (events.unbalanced) Mark(DofFlag::ElementMark);
    }

    void AddDamperForces(NodalForces& forces, DamperForces which) override {
        forces.Add(rows_, which == DamperForces::Total ? Forces() : forceChange_);
        forceChange_ = {};
    }

    void AddDampingTerms(const TermSink& sink, const DamperTermFactors& factors) const override {
        if (factors.damping == 0.0) return;
        context_.assembler.Add(sink, rows_, factors.damping * Matrix(&DamperUnit::Coefficient));
    }

    void UpdateExtremes() override {
        if (!block_) return;
        for (Tracked* value : {&block_->forceZ, &block_->forceX, &block_->deformationZ, &block_->deformationX}) {
            value->UpdateExtremes();
        }
    }

    // Each call adds the step's work of the dashpots again, so it may run only once in a step.
    void AccumulateEnergy(DeviceEnergies& energies) override {
        double total = 0.0;
        for (const Part& part : parts_)
            total += part.unit.AccumulateEnergy(part.record.value, context_.Header().timeStep);
        if (records_.size() > 1) records_[1].groupEnergy = static_cast<float>(total);
        energies.damperInDamping += total;
    }

    Vec3 UpperForce() const override {
        const SmallVector<2> forces = Forces();
        return lines_[kAlong].UpperForce(forces[kAlong]) + lines_[kAcross].UpperForce(forces[kAcross]);
    }

private:
    struct Part {
        DamperRecord& record;
        DamperUnit unit;

        // With cos α = 0.6 and sin α = 0.8, a motion of 10 along and 5 across deforms the part by
        // 6 + 4 = 10.
        double ShareOf(const SmallVector<2>& motion) const {
            return record.cosAngle * motion[kAlong] + record.sinAngle * motion[kAcross];
        }
    };

    // Force is resolved with the same cosine and sine as motion, so the work agrees: 100 in a part
    // at 0.6 and 0.8 gives 60 along and 80 across, and 60·10 + 80·5 equals 100·10.
    SmallVector<2> Forces() const {
        SmallVector<2> sum{};
        for (const Part& part : parts_) {
            sum[kAlong] += part.record.cosAngle * part.unit.Force();
            sum[kAcross] += part.record.sinAngle * part.unit.Force();
        }
        return sum;
    }

    // The member pointer lets one loop form the stiffness or the damping matrix. A coefficient of
    // 100 at 0.6 and 0.8 adds 36, 48, 48 and 64.
    SmallMatrix<2> Matrix(double (DamperUnit::*coefficient)() const) const {
        SmallMatrix<2> sum;
        for (const Part& part : parts_) {
            const double c = part.record.cosAngle;
            const double s = part.record.sinAngle;
            sum = sum + (part.unit.*coefficient)() * SmallMatrix<2>{c * c, c * s, c * s, s * s};
        }
        return sum;
    }

    void AddStiffness(const SmallMatrix<2>& stiffness) const {
        context_.assembler.AddStiffness(rows_, stiffness);
        Mark(DofFlag::Changed);
    }

    void Mark(DofFlag mark) const {
        // Both lines have the same ends, so one call covers the nodes, and the other line needs
        // only its gradient marked.
        MarkDamperDofs(context_.assembler, lines_[kAcross], records_.front().flags, mark);
        context_.assembler.MarkDofs(lines_[kAlong].Deformation(), mark);
    }

    // Deformations grow by increments while forces are overwritten, because the parts already hold
    // whole forces. The caller checks that there is a block.
    void Record(const SmallVector<2>& increment, const SmallVector<2>& forces) const {
        Accumulate(block_->deformationZ.value, increment[kAlong]);
        Accumulate(block_->deformationX.value, increment[kAcross]);
        block_->forceZ.value = static_cast<float>(forces[kAlong]);
        block_->forceX.value = static_cast<float>(forces[kAcross]);
    }

    const ElementContext& context_;
    std::span<DamperRecord> records_;
    std::array<ActionLine, 2> lines_;
    Kinematics<2> rows_;
    std::vector<Part> parts_;
    MultiDamperBlock* block_ = nullptr;  ///< a damper of one record has none
    SmallVector<2> forceChange_{};
};

}  // namespace

std::unique_ptr<Damper> MakeMultiDirectionDamper(const ElementContext& context, std::span<DamperRecord> records) {
    return std::make_unique<MultiDirectionDamper>(context, records);
}

}  // namespace kovra::kv2
