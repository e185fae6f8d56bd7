#pragma once

#include "formats/hd/hd_state.h"

// The states of the concrete materials that have a memory. Their branches are `ConcreteBranch`.
namespace kovra {

struct Cs2State : HdStateRecord {
    HdPoint target{};  ///< of reloading in compression: the last reversal on the skeleton
    float unloadingStiffness{};
    float lineEnd{};   ///< where the current line meets the next; in tension softening, its slope
    float lineZero{};  ///< where it has zero stress
};
static_assert(sizeof(Cs2State) == 72);

struct Cs3State : HdStateRecord {
    HdPoint target{};
    float unloadingStiffness{};
    float gap{};  ///< the strain from which compression is carried again after cracking
    float lineZero{};
    float lineEnd{};
};
static_assert(sizeof(Cs3State) == 76);

struct Cs4State : Cs3State {
    float tangentZero{};  ///< where the tangent at the last reversal on the rising curve has zero stress
    float reserved80{};
};
static_assert(sizeof(Cs4State) == 84);

}  // namespace kovra
