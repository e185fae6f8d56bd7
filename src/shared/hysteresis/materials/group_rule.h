#pragma once

#include <bit>
#include <cstdint>

#include "shared/hysteresis/elastic/materials.h"
#include "shared/hysteresis/materials/steel.h"
#include "shared/hysteresis/model_table.h"
#include "shared/hysteresis/one_sided/concrete.h"
#include "shared/hysteresis/peak/peak_rules.h"

// The rule of a group of springs, which share their material: `rule(state, input)` advances one spring of the group
// by the same function as its model's row in the table does, with what the springs share made once.

namespace kovra {

template <typename State, void (*Rule)(const SpringGroup&, State&, const RuleInput&)>
class MaterialRule {
public:
    explicit MaterialRule(const SpringGroup& group) : group_(group) {}
    void operator()(HdStateRecord& state, const RuleInput& input) const { Rule(group_, StateAs<State>(state), input); }

private:
    const SpringGroup& group_;
};

/// Concrete's law follows from the group and the spring's k0, which the springs of a group share as well; a spring
/// with a k0 of its own gets a law of its own.
template <typename State, void (*Advance)(const ConcreteLaw&, State&, const RuleInput&)>
class ConcreteRule {
public:
    explicit ConcreteRule(const SpringGroup& group) : group_(group) {}
    void operator()(HdStateRecord& state, const RuleInput& input) {
        const std::uint32_t stiffness = std::bit_cast<std::uint32_t>(state.initialStiffness);
        if (!built_ || stiffness != lawStiffness_) {
            law_ = ConcreteLaw::Of(group_, state.initialStiffness);
            lawStiffness_ = stiffness;
            built_ = true;
        }
        Advance(law_, StateAs<State>(state), input);
    }

private:
    const SpringGroup& group_;
    ConcreteLaw law_;
    std::uint32_t lawStiffness_ = 0;  ///< the bits of the k0 that `law_` was made for
    bool built_ = false;
};

/// A model outside the materials, which a checked record never holds: its row's rule.
class TableRule {
public:
    explicit TableRule(const SpringGroup& group) : group_(group), advance_(RowOf(group.model).functions.advance) {}
    void operator()(HdStateRecord& state, const RuleInput& input) const {
        if (advance_) advance_(HdParameters(group_), state, input);
    }

private:
    const SpringGroup& group_;
    decltype(ModelFunctions::advance) advance_;
};

/// Calls `visit(rule)` with the rule of the group's model, so that each model gets a loop of its own.
template <typename Visitor>
void VisitGroupRule(const SpringGroup& group, Visitor&& visit) {
    const auto with = [&visit]<typename Rule>(Rule rule) { visit(rule); };
    switch (group.model) {
        using enum HdModel;
        case SSC: return with(MaterialRule<OneSidedBarState, Rule_SSC>(group));
        case SST: return with(MaterialRule<OneSidedBarState, Rule_SST>(group));
        case SE3: return with(MaterialRule<HdStateRecord, Rule_SE3>(group));
        case SS3: return with(MaterialRule<Ss3State, Rule_SS3>(group));
        case SR3: return with(MaterialRule<Sr3State, Rule_SR3>(group));
        case SR4: return with(MaterialRule<Sr4State, Rule_SR4>(group));
        case CE2:
        case CE3:
        case CE4: return with(ConcreteRule<HdStateRecord, AdvanceElasticConcrete>(group));
        case CS2: return with(ConcreteRule<Cs2State, AdvanceConcrete>(group));
        case CS3: return with(ConcreteRule<Cs3State, AdvanceConcrete>(group));
        case CS4: return with(ConcreteRule<Cs4State, AdvanceConcrete>(group));
        default: return with(TableRule(group));
    }
}

}  // namespace kovra
