/*
 * Computes the force along a damper's line from its motion, with one law for each way in which
 * springs, dashpots and masses can be joined. `Advance` moves the units and writes force or
 * deformation into the records; `UpdateExtremes` and `AccumulateEnergy` read what it left there,
 * so they belong after it. Parts with an inner node stay out of the matrix forces and hand over
 * their changes through `TakeLoadChange`. The laws keep references to the records and to the
 * hysteresis states, which must outlive them.
 */
#include "kv2/elements/damper/damper_law.h"

#include <type_traits>
#include <vector>

#include "formats/hd/device_blocks.h"

namespace kovra::kv2 {
namespace {

// A part that the type does not use gets an empty reference, whatever the record holds in its
// place. A mass is left with its dashpot alone, and only the Maxwell type asks for a series unit.
DamperUnit UnitOf(HdStateManager& hysteresis, const DamperRecord& record) {
    const DamperType type = record.Type();
    const bool hasSpring = type != DamperType::Dashpot && type != DamperType::Mass;
    return {hysteresis, hasSpring ? record.spring : ComponentRef{},
            type != DamperType::Spring ? record.dashpot : ComponentRef{}, type == DamperType::Maxwell};
}

// What `value` means depends on the law: the deformation of a dashpot, Maxwell unit, mass or first
// sub-element, but the force of a Voigt unit or a composite's head. The extremes are of the same
// quantity.
void WidenValue(DamperRecord& record) {
    Widen(record.value, record.valueMax, record.valueMin);
}

/// A Maxwell unit has its spring at end 1 and its dashpot at end 2.
std::array<double, 2> TakeMaxwellChange(const DamperUnit& unit, DamperRecord& record) {
    // Units in parallel are in the matrices, so they have no load to hand over.
    if (!unit.inSeries) return {};
    // Taking a change also moves the bookmark: with 10 noted and a force of 12 the result is 2,
    // and a second call without an update gives 0. The spring's bookmark is in the record, the
    // dashpot's in its own state.
    return {TakeChange(unit.spring.Force(), record.lastForce),
            TakeChange(unit.dashpot.Force(), unit.dashpot.AppliedForce())};
}

/// A dashpot, a spring or a Voigt unit.
class ParallelLaw final : public DamperLaw {
public:
    ParallelLaw(HdStateManager& hysteresis, DamperRecord& record)
        : record_(record), unit_(UnitOf(hysteresis, record)) {}

    double Force() const override { return unit_.Force(); }
    std::optional<double> Stiffness() const override {
        return unit_.spring.IsPresent() ? std::optional(unit_.Stiffness()) : std::nullopt;
    }
    double Coefficient() const override { return unit_.Coefficient(); }

    DamperEvents Advance(const DamperMotion& motion, const StepClock& clock) override {
        const DamperEvents events = unit_.Advance(motion.increment, clock, motion.velocity).events;
        // A lone dashpot has no spring state to tell its deformation, so the record sums it up. A
        // Voigt unit reads it from its spring, which leaves `value` free for the total force.
        if (record_.Type() == DamperType::Dashpot) Accumulate(record_.value, motion.increment);
        if (record_.Type() == DamperType::Voigt) record_.value = static_cast<float>(Force());
        return events;
    }
    void UpdateExtremes() override { WidenValue(record_); }
    void AccumulateEnergy(DeviceEnergies& energies, double timeStep) override {
        // For a Voigt unit `value` is a force and must not be used as the deformation here.
        const float deformation = unit_.spring.IsPresent() ? unit_.spring.State().deformation : record_.value;
        energies.damperInDamping += unit_.AccumulateEnergy(deformation, timeStep);
    }

private:
    DamperRecord& record_;
    DamperUnit unit_;
};

// A spring and a dashpot in series, which act wholly as a load. Stiffness and coefficient keep the
// defaults of the base, so nothing of this damper enters the matrices.
class MaxwellLaw final : public DamperLaw {
public:
    MaxwellLaw(HdStateManager& hysteresis, DamperRecord& record)
        : record_(record),
          unit_(UnitOf(hysteresis, record)),
          block_(hysteresis.Block<MaxwellDashpotBlock>(BlockBefore<MaxwellDashpotBlock>(record.dashpot.state))) {}

    double Force() const override { return unit_.Force(); }
    double MatrixForce() const override { return 0.0; }
    std::array<double, 2> TakeLoadChange() override { return TakeMaxwellChange(unit_, record_); }

    DamperEvents Advance(const DamperMotion& motion, const StepClock& clock) override {
        Accumulate(record_.value, motion.increment);
        // The velocity is not passed on, since it belongs to the whole unit; the dashpot's follows
        // from its share of the increment.
        return unit_.Advance(motion.increment, clock).events;
    }
    void UpdateExtremes() override {
        WidenValue(record_);
        // The dashpot's deformation is what the spring leaves of the whole: 0.03 in all with 0.01
        // in the spring makes 0.02.
        Widen(record_.value - unit_.spring.State().deformation, block_.maxDeformation, block_.minDeformation);
    }
    void AccumulateEnergy(DeviceEnergies& energies, double timeStep) override {
        energies.damperAsLoad += unit_.AccumulateEnergy(record_.value, timeStep);
    }

private:
    DamperRecord& record_;
    DamperUnit unit_;
    MaxwellDashpotBlock& block_;
};

/// A mass that resists the relative acceleration of the ends, with an optional dashpot beside it.
class MassLaw final : public DamperLaw {
public:
    MassLaw(HdStateManager& hysteresis, DamperRecord& record)
        : record_(record), unit_(UnitOf(hysteresis, record)), block_(hysteresis.Block<MassBlock>(record.MassState())) {}

    // This is the total that the last `Advance` stored, with the dashpot's force in it.
    double Force() const override { return block_.force.value; }
    double Coefficient() const override { return unit_.Coefficient(); }
    double Mass() const override { return record_.mass; }

    DamperEvents Advance(const DamperMotion& motion, const StepClock& clock) override {
        const DamperEvents events = unit_.Advance(motion.increment, clock, motion.velocity).events;
        Accumulate(record_.value, motion.increment);
        block_.acceleration = static_cast<float>(motion.acceleration);
        // The inertia force is kept apart from the total because its work is summed separately. A
        // mass of 2 at an acceleration of 3 gives 6; with 1.5 from the dashpot the total is 7.5.
        block_.inertiaForce = static_cast<float>(Mass() * motion.acceleration);
        block_.force.value = static_cast<float>(block_.inertiaForce + unit_.Force());
        return events;
    }
    void UpdateExtremes() override {
        WidenValue(record_);
        block_.force.UpdateExtremes();
        Widen(block_.inertiaForce, block_.maxInertiaForce, block_.minInertiaForce);
        Widen(block_.acceleration, block_.maxAcceleration, block_.minAcceleration);
    }
    void AccumulateEnergy(DeviceEnergies& energies, double timeStep) override {
        // The binding refers to the block, so both values move on to this step for the next call.
        // Inertia forces of 4 and then 6, over a deformation from 0.10 to 0.12, add 5 * 0.02 =
        // 0.1. The dashpot's work is added by its unit and would count twice if the total force
        // were used.
        auto& [previousForce, previousDeformation] = block_.previous;
        const double meanForce = (double{previousForce} + block_.inertiaForce) / 2.0;
        Accumulate(block_.energy, meanForce * TakeChange(record_.value, previousDeformation));
        previousForce = block_.inertiaForce;
        energies.damperInDamping += block_.energy + unit_.AccumulateEnergy(record_.value, timeStep);
    }

private:
    DamperRecord& record_;
    DamperUnit unit_;
    MassBlock& block_;
};

/// Parallel sub-elements between the two ends. The head holds their force, the first of them their deformation.
class CompositeLaw : public DamperLaw {
public:
    // The head is not a unit itself. `units_[i]` belongs to `parts_[i]`, and there must be at
    // least one part, because the first holds the common deformation.
    CompositeLaw(HdStateManager& hysteresis, std::span<DamperRecord> records)
        : head_(records.front()), parts_(records.subspan(1)) {
        for (const DamperRecord& part : parts_) units_.push_back(UnitOf(hysteresis, part));
    }

    double Force() const override { return head_.value; }
    double MatrixForce() const override {
        return Sum([](const DamperUnit& unit) { return unit.inSeries ? 0.0 : unit.Force(); });
    }
    std::optional<double> Stiffness() const override {
        // Without a spring part the answer is none, not a stiffness of 0.
        if (!head_.flags.Has(DamperFlag::HasSpringPart)) return std::nullopt;
        return Sum([](const DamperUnit& unit) { return unit.Stiffness(); });
    }
    double Coefficient() const override {
        return Sum([](const DamperUnit& unit) { return unit.Coefficient(); });
    }
    // Only the series units contribute; the bookmark of each spring is in the record of its own
    // sub-element.
    std::array<double, 2> TakeLoadChange() override {
        std::array<double, 2> sum{};
        for (std::size_t i = 0; i < units_.size(); ++i) {
            const std::array<double, 2> change = TakeMaxwellChange(units_[i], parts_[i]);
            for (int end : kBothEnds) sum[end] += change[end];
        }
        return sum;
    }

    DamperEvents Advance(const DamperMotion& motion, const StepClock& clock) override {
        return AdvanceUnits(motion.increment, clock, motion.velocity);
    }
    void UpdateExtremes() override {
        WidenValue(head_);
        WidenValue(FirstPart());
    }
    void AccumulateEnergy(DeviceEnergies& energies, double timeStep) override {
        double total = 0.0;
        for (const DamperUnit& unit : units_) {
            // Parallel parts share one deformation, so the first part's value serves them all. The
            // energies are parted by the way each unit reaches the structure, while the records
            // get the sum of both.
            const double energy = unit.AccumulateEnergy(FirstPart().value, timeStep);
            (unit.inSeries ? energies.damperAsLoad : energies.damperInDamping) += energy;
            total += energy;
        }
        FirstPart().groupEnergy = static_cast<float>(total);
    }

protected:
    DamperRecord& Head() const { return head_; }
    DamperRecord& FirstPart() const { return parts_.front(); }

    // Serves for numbers as well as force lines; it starts from a zero value and needs only `+` of
    // the type.
    template <typename Term>
    std::invoke_result_t<Term, const DamperUnit&> Sum(Term term) const {
        std::invoke_result_t<Term, const DamperUnit&> sum{};
        for (const DamperUnit& unit : units_) sum = sum + term(unit);
        return sum;
    }

    DamperEvents AdvanceUnits(double deformation, const StepClock& clock, std::optional<double> velocity) {
        DamperEvents events;
        for (const DamperUnit& unit : units_) events |= unit.Advance(deformation, clock, velocity).events;
        Accumulate(FirstPart().value, deformation);
        // `Force` returns this stored sum, so it must be formed after all units have moved.
        head_.value = static_cast<float>(Sum([](const DamperUnit& unit) { return unit.Force(); }));
        return events;
    }

private:
    DamperRecord& head_;
    std::span<DamperRecord> parts_;
    std::vector<DamperUnit> units_;
};

/// The sub-elements at end 2, in series with an outer spring at end 1. With any dashpot among them the whole damper
/// acts as a load; springs alone go into [K].
class BracedCompositeLaw final : public CompositeLaw {
public:
    // The base is built first, which lets the initialisers here read the head. Its spring is the
    // outer one.
    BracedCompositeLaw(HdStateManager& hysteresis, std::span<DamperRecord> records)
        : CompositeLaw(hysteresis, records),
          outer_(hysteresis, Head().spring, true),
          actsAsLoad_(Head().flags.HasAny({DamperFlag::HasDashpotPart, DamperFlag::HasMaxwellPart})) {}

    double MatrixForce() const override { return actsAsLoad_ ? 0.0 : Force(); }
    std::optional<double> Stiffness() const override {
        if (actsAsLoad_) return std::nullopt;
        // Only the slope of the series line is used: an outer 300 with inner springs of 60 and 40
        // gives 100 * 300 / 400 = 75.
        return SeriesOf(LineOf(outer_), Sum([](const DamperUnit& unit) { return LineOf(unit.spring); })).stiffness;
    }
    double Coefficient() const override { return 0.0; }
    std::array<double, 2> TakeLoadChange() override {
        if (!actsAsLoad_) return {};
        // End 1 feels the outer spring and end 2 the sum of the sub-elements. The first part's
        // `lastForce` is free for the outer spring because this override never takes the changes
        // of single Maxwell units.
        return {TakeChange(outer_.Force(), FirstPart().lastForce), TakeChange(Force(), Head().lastForce)};
    }

    DamperEvents Advance(const DamperMotion& motion, const StepClock& clock) override {
        // The inner line must be taken before anything moves, as it starts from the present
        // forces. A Maxwell sub-element enters with the line of its own series and splits its
        // share again when it advances.
        const ForceLine inner = Sum([&](const DamperUnit& unit) { return unit.Linearise(clock); });
        const double share = InnerShare(LineOf(outer_), inner, motion.increment);
        const bool outerChanged = outer_.Deform(motion.increment - share, 0.0).stiffnessChanged;
        // The inner node's velocity is not that of the ends, so the dashpots derive theirs from
        // the share.
        const bool innerChanged = AdvanceUnits(share, clock, std::nullopt).stiffnessChanged;
        if (actsAsLoad_) return {};
        // The inner node makes up now for what the last update left unbalanced, which [K] does not foresee.
        return {.stiffnessChanged = outerChanged || innerChanged, .unbalanced = true};
    }
    void AccumulateEnergy(DeviceEnergies& energies, double timeStep) override {
        // The base sorts energy by unit, but this damper belongs to one kind as a whole. A local
        // sum gathers both kinds before they are booked together with the outer spring's.
        DeviceEnergies inner;
        CompositeLaw::AccumulateEnergy(inner, timeStep);
        (actsAsLoad_ ? energies.damperAsLoad : energies.damperInDamping) +=
            outer_.Energy() + inner.damperAsLoad + inner.damperInDamping;
    }

private:
    MemberSpring outer_;
    bool actsAsLoad_;
};

}  // namespace

// Only composites use the records after the head. A composite whose head has a spring of its own
// is a braced one; dashpots, springs and Voigt units take the default.
std::unique_ptr<DamperLaw> MakeDamperLaw(HdStateManager& hysteresis, std::span<DamperRecord> records) {
    DamperRecord& head = records.front();
    switch (head.Type()) {
        case DamperType::Mass: return std::make_unique<MassLaw>(hysteresis, head);
        case DamperType::Maxwell: return std::make_unique<MaxwellLaw>(hysteresis, head);
        case DamperType::Composite:
            if (head.spring.hd != kNoHd) return std::make_unique<BracedCompositeLaw>(hysteresis, records);
            return std::make_unique<CompositeLaw>(hysteresis, records);
        default: return std::make_unique<ParallelLaw>(hysteresis, head);
    }
}

}  // namespace kovra::kv2
