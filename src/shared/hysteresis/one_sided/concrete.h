#pragma once

#include "formats/hd/concrete_states.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/hd/one_sided_models.h"
#include "shared/hysteresis/one_sided/concrete_law.h"
#include "shared/hysteresis/rule.h"

// Concrete with a memory, as an axial member (AC2) or as a material (CS2, CS3, CS4); concrete_law.h has its skeleton.
//
// From compression it unloads along a straight line to zero force. Concrete that is still whole then heads for the
// cracking point; any other is slack. Tension softening unloads with k0, and reloads towards the point where tension
// ends. Back in compression, the force rises with the unloading slope until it meets the reloading line, which runs
// from the gap that the cracks have left to the last reversal on the skeleton.
namespace kovra {

HdInitBits Init_AC2(const Ac2Hd& hd, Ac2State& state);
void Rule_AC2(const Ac2Hd& hd, Ac2State& state, const RuleInput& input);

void Rule_CS2(const SpringGroup& group, Cs2State& state, const RuleInput& input);
void Rule_CS3(const SpringGroup& group, Cs3State& state, const RuleInput& input);
void Rule_CS4(const SpringGroup& group, Cs4State& state, const RuleInput& input);

/// The same rules on a law made once for the springs of a group: `ConcreteLaw::Of` their group and their k0.
void AdvanceConcrete(const ConcreteLaw& law, Cs2State& state, const RuleInput& input);
void AdvanceConcrete(const ConcreteLaw& law, Cs3State& state, const RuleInput& input);
void AdvanceConcrete(const ConcreteLaw& law, Cs4State& state, const RuleInput& input);

}  // namespace kovra
