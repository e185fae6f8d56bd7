/*
 * Switches the DOFs of limited supports and gaps between fixed and free as displacements and
 * reactions change. An update first looks at the free DOFs, which may reach a stop, and then at
 * the held ones, whose reaction may pass a limit. The state lives in each record's flags and force
 * and in the DOF's `Fixed` flag; `Support` is only a short-lived view of them. `Changed` links the
 * steps: it marks a DOF fixed in this update, which keeps its reaction from being judged too early
 * and tells `MoveChangedSupports` what to take back to its stop.
 */
#include "kv2/analysis/limited_supports.h"

#include <algorithm>

#include "kv2/analysis/nodal_balance.h"

namespace kovra::kv2 {
namespace {

using enum SupportFlag;

// Assigning within this mask replaces both limit flags at once, so a support is never at both
// limits.
constexpr Flags<SupportFlag> kAtLimit{AtLower, AtUpper};

/// One support with its equation. [K] holds a gap's spring unless it is `SpringRemoved`.
class Support {
public:
    Support(const RunContext& run, LimitedSupportRecord& record)
        : run_(run), record_(record), equation_(record.dofNumber) {}

    bool IsHeld() const { return IsFixed(run_.model, equation_); }

    void Reset() {
        record_.force = record_.maxForce = record_.minForce = 0;
        record_.flags.Clear({Changed, AtLower, AtUpper, SpringRemoved});
        SetFixed(!record_.IsGap());
        // Gaps start open with their spring counted as acting, since `SpringRemoved` has just been
        // cleared.
        if (record_.IsGap()) return;
        // A support that cannot be without force starts on its limit.
        if (Has(LowerLimit) && record_.lowerForce > 0) {
            Release(AtLower);
        } else if (Has(UpperLimit) && record_.upperForce <= 0) {
            Release(AtUpper);
        } else {
            Stop();
        }
    }

    void UpdateFree() {
        if (record_.IsGap()) return UpdateOpenGap();
        // With a lower force of -10, an uplift of 12 needs a reaction of -12, so the support lets
        // go and the node rises under a steady -10. Once its displacement falls below 0 it is
        // back, and is fixed with no limit flag.
        if ((Displacement() < 0 && Has(AtLower)) || (Displacement() > 0 && Has(AtUpper))) Fix({});
    }

    void UpdateHeld() {
        const double reaction = -NetForce(run_, equation_);
        record_.force = static_cast<float>(reaction);
        if (record_.IsGap()) {
            // A gap opens in the opposite sense to a support. With a lower force of 0, a reaction
            // of +1 would mean that the stop pulls the node, so contact ends.
            if (Has(AtLower) && reaction > record_.lowerForce) Release(AtLower);
            if (Has(AtUpper) && reaction < record_.upperForce) Release(AtUpper);
        } else if (Has(LowerLimit) && reaction < record_.lowerForce) {
            Release(AtLower);
        } else if (Has(UpperLimit) && reaction > record_.upperForce) {
            Release(AtUpper);
        }
    }

    /// What takes a DOF that has just been fixed to its stop.
    double MovementToStop() const {
        if (!record_.IsGap()) return -Displacement();
        // With a lower gap of -2, a node that has moved to +2.5 needs -2.5 - (-2) = -0.5, which
        // leaves it at +2.
        return -double{Displacement()} - (Has(AtLower) ? record_.lowerGap : record_.upperGap);
    }

private:
    bool Has(SupportFlag flag) const { return record_.flags.Has(flag); }
    float Displacement() const { return run_.vectors.displacement[equation_]; }
    void SetFixed(bool fixed) { run_.model.dofFlags[equation_].Set(DofFlag::Fixed, fixed); }

    void Stop() { run_.vectors.velocity[equation_] = run_.vectors.acceleration[equation_] = 0.0; }

    /// Fixing or freeing a DOF changes its whole column of the factor matrix.
    void MarkColumn() { run_.model.dofFlags[run_.memory.matrices.stiffness.TopRow(equation_)].Set(DofFlag::Changed); }

    void Fix(Flags<SupportFlag> limit) {
        record_.flags.Assign(kAtLimit, limit);
        record_.flags.Set(Changed);
        SetFixed(true);
        Stop();
        MarkColumn();
    }

    void Release(SupportFlag limit) {
        record_.flags.Assign(kAtLimit, limit);
        // Replaces the reaction just measured, which lies beyond the limit, by the force that the
        // support can really give.
        record_.force = limit == AtLower ? record_.lowerForce : record_.upperForce;
        SetFixed(false);
        MarkColumn();
    }

    void SetSpring(bool acting) {
        // The comparison is true when the spring is already in the wanted state. Returning then
        // matters, because the stiffness is added to or taken from the diagonal in place and must
        // not be counted twice.
        if (record_.stiffness == 0 || acting != Has(SpringRemoved)) return;
        record_.flags.Set(SpringRemoved, !acting);
        run_.memory.matrices.stiffness.Diagonal(equation_) += acting ? record_.stiffness : -record_.stiffness;
        MarkColumn();
    }

    /// The limits are those of the support's movement against the node, and the spring acts only towards a limit.
    void UpdateOpenGap() {
        const float closure = -Displacement();
        // At exactly 0 neither side applies, and the spring stays as it was.
        if (closure != 0) SetSpring(Has(closure < 0 ? LowerLimit : UpperLimit));
        // A stiffness of 100 and a displacement of +0.02 give a force of -2, which pushes the node
        // back.
        record_.force = Has(SpringRemoved) ? 0 : record_.stiffness * closure;
        if (Has(LowerLimit) && closure < record_.lowerGap) Fix(AtLower);
        if (Has(UpperLimit) && closure > record_.upperGap) Fix(AtUpper);
    }

    const RunContext& run_;
    LimitedSupportRecord& record_;
    int equation_;
};

}  // namespace

// The states come first, because they decide which equations are cleared and which get a support
// force.
void ResetLimitedSupports(const RunContext& run) {
    for (LimitedSupportRecord& record : run.model.limitedSupports) Support(run, record).Reset();
    ApplyLimitedSupportForces(run);
}

void AddLimitedSupportStiffness(const RunContext& run, const SkylineMatrix& matrix) {
    for (const LimitedSupportRecord& record : run.model.limitedSupports) {
        if (!record.IsGap() || record.stiffness == 0 || record.flags.Has(SpringRemoved)) continue;
        // Adds without a check for earlier additions, so the matrix must be freshly formed.
        matrix.Diagonal(record.dofNumber) += record.stiffness;
        run.model.dofFlags[record.dofNumber].Set(DofFlag::Changed);
    }
}

void UpdateLimitedSupports(const RunContext& run) {
    // This half must come first: it clears the old `Changed` flags and sets the new ones that the
    // second half reads.
    UpdateLimitedSupportsDynamic(run);
    UpdateLimitedSupportForces(run);
}

void UpdateLimitedSupportsDynamic(const RunContext& run) {
    for (LimitedSupportRecord& record : run.model.limitedSupports) {
        record.flags.Clear(Changed);
        if (Support support(run, record); !support.IsHeld()) support.UpdateFree();
    }
}

void UpdateLimitedSupportForces(const RunContext& run) {
    for (LimitedSupportRecord& record : run.model.limitedSupports) {
        Support support(run, record);
        // A DOF fixed a moment ago is still beyond its stop, so its reaction says nothing yet
        // about release.
        if (support.IsHeld() && !record.flags.Has(Changed)) support.UpdateHeld();
        // The support's force is only one term of the equation: the others must be carried over with it.
        if (!support.IsHeld()) run.model.dofFlags[record.dofNumber].Set(DofFlag::ElementMark);
    }
}

void ApplyLimitedSupportForces(const RunContext& run) {
    for (const LimitedSupportRecord& record : run.model.limitedSupports) {
        double& unbalance = run.vectors.unbalance[record.dofNumber];
        // The force is added on top of what is there, so a second call on the same vector would
        // count it twice.
        unbalance = IsFixed(run.model, record.dofNumber) ? 0.0 : unbalance + record.force;
    }
}

bool AnySupportChanged(const Model& model) {
    // Releases do not count here, since `Release` leaves `Changed` alone.
    return std::ranges::any_of(model.limitedSupports, [](const auto& record) { return record.flags.Has(Changed); });
}

void MoveChangedSupports(const RunContext& run) {
    const SkylineMatrix& stiffness = run.memory.matrices.stiffness;
    for (LimitedSupportRecord& record : run.model.limitedSupports) {
        if (!record.flags.Has(Changed)) continue;
        const double movement = Support(run, record).MovementToStop();
        run.vectors.unbalance[record.dofNumber] = movement;
        // The movement is known in advance, so its effect on the free equations goes to the
        // right-hand side. A movement of -0.5 with a coupling of 40 adds 20 to that row. The
        // support's own row is fixed and keeps the movement.
        for (int row = stiffness.TopRow(record.dofNumber); row < run.Header().independentDofCount; ++row) {
            if (!IsFixed(run.model, row))
                run.vectors.unbalance[row] -= movement * stiffness.Entry(row, record.dofNumber);
        }
    }
}

}  // namespace kovra::kv2
