/*
 * Reads elastic stiffnesses of member components from the linked HD table and, for
 * InitialStiffness, from the state memory. The functions for pairs share AtBothEnds, which settles
 * what an end without HD gets.
 */
#include "kv1/loads/member_stiffness.h"

#include "formats/hd/multi_spring_record.h"

namespace kovra::kv1 {
namespace {

template <typename ValueOfHd>
std::array<double, 2> AtBothEnds(const std::array<ComponentRef, 2>& components, ValueOfHd valueOf) {
    std::array<double, 2> values{};
    for (int end : kBothEnds) {
        // An end without HD borrows from the other: if only end 2 has one, both values come from
        // it. If neither has, both stay 0.
        const std::int32_t hd = components[end].hd != kNoHd ? components[end].hd : components[1 - end].hd;
        if (hd != kNoHd) values[end] = valueOf(hd);
    }
    return values;
}

const MultiSpringHead& SectionHd(const Model& model, std::int32_t hd) {
    return RecordAt<MultiSpringHead>(model.hdTable.Data(), hd);
}

}  // namespace

double InitialStiffness(const Model& model, const ComponentRef& component) {
    // The state is read only when there is an HD; a component without one needs no valid state.
    return component.hd == kNoHd ? 0 : RecordAt<HdStateRecord>(model.hdStates, component.state).initialStiffness;
}

std::array<double, 2> SpringRigidities(const Model& model, const std::array<ComponentRef, 2>& springs) {
    return AtBothEnds(springs,
                      [&](std::int32_t hd) { return HdAs<UniaxialHd>(model.hdTable.At(hd)).initialStiffness; });
}

std::array<double, 2> SectionRigidities(const Model& model, const std::array<ComponentRef, 2>& sections, int plane) {
    // Plane x bends about the y axis.
    return AtBothEnds(sections, [&](std::int32_t hd) {
        return plane == kPlaneX ? SectionHd(model, hd).EIy : SectionHd(model, hd).EIx;
    });
}

double SectionAxialRigidity(const Model& model, const std::array<ComponentRef, 2>& sections) {
    const auto rigidities = AtBothEnds(sections, [&](std::int32_t hd) { return SectionHd(model, hd).EA; });
    // With an HD at one end only, both values are equal and the mean is that section's EA.
    return (rigidities[kEnd1] + rigidities[kEnd2]) / 2;
}

}  // namespace kovra::kv1
