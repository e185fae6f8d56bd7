#pragma once

#include <optional>

#include "formats/hd/turning_point_models.h"

namespace kovra {

/// The points at which reloading lines were interrupted, each with its line. A side holds two, outer and inner; a
/// third of either side goes into the overflow slot, which lasts only until the force changes its sign.
class TurningPointMemory {
public:
    TurningPointMemory(HdStateRecord& state, TurningPointLoop& loop) : flags_(state.flags), loop_(loop) {}

    /// The outermost loop begins on this side.
    void SetNearSide(Side side) { flags_.Set(kNearSideIsNegative, side == Side::Negative); }
    bool IsNear(Side side) const { return flags_.Has(kNearSideIsNegative) == (side == Side::Negative); }

    TurningSlot Outer(Side side) const { return IsNear(side) ? TurningSlot::Near1 : TurningSlot::Far1; }
    TurningSlot Inner(Side side) const { return IsNear(side) ? TurningSlot::Near2 : TurningSlot::Far2; }
    bool Holds(TurningSlot slot) const { return flags_.Has(SlotBit(slot)); }

    /// The side's latest turning point, the overflow aside.
    std::optional<TurningSlot> Latest(Side side) const {
        if (Holds(Inner(side))) return Inner(side);
        return Holds(Outer(side)) ? std::optional(Outer(side)) : std::nullopt;
    }
    TurningSlot NextFree(Side side) const {
        if (!Holds(Outer(side))) return Outer(side);
        return Holds(Inner(side)) ? TurningSlot::Overflow : Inner(side);
    }

    float Deformation(TurningSlot slot) const { return loop_.TurningDeformation(slot); }
    SavedLine InterruptedLine(TurningSlot slot) const { return loop_.InterruptedLine(slot); }
    HdPoint Point(TurningSlot slot) const {
        const SavedLine line = InterruptedLine(slot);
        return {(Deformation(slot) - line.zero) * line.stiffness, Deformation(slot)};
    }

    void Remember(TurningSlot slot, float deformation, SavedLine line) {
        flags_.Set(SlotBit(slot));
        loop_.InterruptedLine(slot) = line;
        if (slot != TurningSlot::Overflow) loop_.TurningDeformation(slot) = deformation;
    }

    void Forget(TurningSlot slot) { flags_.Clear(SlotBit(slot)); }
    /// Forgets a turning point together with the one on the other side that closes its loop.
    void ForgetLoop(TurningSlot slot) {
        Forget(slot);
        if (slot < TurningSlot::Near2) Forget(Next(slot));
    }
    /// Forgets a turning point and all that are nested in it, the overflow aside.
    void ForgetFrom(TurningSlot slot) {
        for (; slot < TurningSlot::Overflow; slot = Next(slot)) Forget(slot);
    }

private:
    static TurningSlot Next(TurningSlot slot) { return static_cast<TurningSlot>(static_cast<int>(slot) + 1); }

    Flags<HdFlag>& flags_;
    TurningPointLoop& loop_;
};

}  // namespace kovra
