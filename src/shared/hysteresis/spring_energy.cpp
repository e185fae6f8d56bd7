#include "shared/hysteresis/spring_energy.h"

#include "shared/hysteresis/stored_energy.h"

namespace kovra {

void AddWork(const UniaxialComponent& component, EnergyOf what) {
    if (component.hd.Components().HasAny(HdComponent::Damping)) return;
    HdStateRecord& state = component.state;
    const float before = what == EnergyOf::Step ? state.energy : 0.0f;
    if (!StoredEnergy(component, state.energy)) state.energy = before + WorkOf(state, what);
    CommitPoint(state);
}

void AddRingSpringWork(HdModel model, HdStateRecord& spring, EnergyOf what) {
    if (model == HdModel::SLD) {
        // Its rule keeps the friction work and the elastic energy in these two words.
        spring.energy = spring.committedForce + spring.initialStiffness;
    } else {
        AddWork(spring, what);
    }
}

}  // namespace kovra
