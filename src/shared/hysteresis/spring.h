#pragma once

#include "formats/hd/shear_spring_record.h"
#include "platform/messages.h"
#include "shared/hysteresis/model_table.h"

// One spring of any model: what uniaxial components, the springs of a section and those of an isolator share.

namespace kovra {

/// k0 of a new uniaxial state: K0 over the divisor (unless that is 0), times the model's own factor if it has one.
float InitialStiffnessOf(const UniaxialHd& hd, float divisor);

/// Makes the state a virgin one of the model. It must have room for the model's words.
HdInitBits InitSpring(HdModel model, HdParameters hd, HdStateRecord& state, std::int32_t hdOffset,
                      float initialStiffness);

/// Makes a used state a virgin one again, with the k0 it has. Its energy and committed point stay.
void ResetSpring(HdModel model, HdParameters hd, HdStateRecord& state);

struct SpringEvents {
    bool stiffnessChanged{};  ///< or a corner was passed, so that the force is not what the old tangent predicted
    bool unbalanced{};        ///< the force follows a line whose slope is not the stiffness handed out

    void operator|=(SpringEvents other) {
        stiffnessChanged |= other.stiffnessChanged;
        unbalanced |= other.unbalanced;
    }
};

/// Advances a state by its model's rule, keeps its extremes and sends the trace line if the state asks for it.
/// An increment that reverses the travel since the `committed` state restarts from that state towards the same
/// target, so that the overshoot of an iteration leaves no loop behind. Either pointer may be null.
SpringEvents AdvanceSpring(HdModel model, HdParameters hd, HdStateRecord& state, const RuleInput& input,
                           const HdStateRecord* committed, const MessageSink* trace);

/// One state outside any store, for trying a model out.
class SingleSpring {
public:
    /// A virgin state of a whole U-type record, or of one spring of a strain-dependent S-type record.
    explicit SingleSpring(const HdRecord& hd);

    SpringEvents Advance(const RuleInput& input);
    const HdStateRecord& State() const { return state_; }

private:
    HdRecordBuffer hd_;
    HdModel model_;
    HdStateBuffer state_;
};

}  // namespace kovra
