#pragma once

#include <string_view>

#include "formats/hd/hd_state_memory.h"
#include "formats/members/sub_records.h"
#include "formats/results/report_titles.h"
#include "kv2/output/table_text.h"

namespace kovra {
class HdStateManager;
}

namespace kovra::kv2 {

/// One result of a member, with what each view shows of it.
struct Response {
    float current{};
    float max{};
    float min{};
    float extreme{};

    /// Its extreme is the one of larger magnitude, on a tie the maximum.
    static Response Of(float current, float max, float min) { return {current, max, min, -max > min ? min : max}; }
    static Response Of(const Tracked& value) { return Of(value.value, value.max, value.min); }
    static Response Of(const TrackedValue& value) { return Of(value.current, value.max, value.min); }
    static Response Force(const HdStateRecord& state) { return Of(state.force, state.maxForce, state.minForce); }
    static Response Deformation(const HdStateRecord& state) {
        return Of(state.deformation, state.maxDeformation, state.minDeformation);
    }
    /// The force beside `Deformation`: both extremes are from one side.
    static Response PairedForce(const HdStateRecord& state) { return Force(state).OnSideOf(Deformation(state)); }

    Response Negated() const { return {-current, -min, -max, -extreme}; }
    Response Shifted(float offset) const { return Of(current + offset, max + offset, min + offset); }
    /// With the extreme of the side on which `other` has its own.
    Response OnSideOf(const Response& other) const { return WithExtreme(-other.max > other.min ? min : max); }
    Response WithExtreme(float value) const { return {current, max, min, value}; }
};

/// A component whose ductility a row shows.
struct DuctilitySource {
    ComponentRef component{};  ///< without an HD there is nothing to show
    bool negated = false;
    int ringPlane = kNoRing;  ///< of a ring of shear springs: the plane of the spring that is meant

    static constexpr int kNoRing = -1;
};

/// The cells of the element tables in one view.
class ElementCells {
public:
    ElementCells(const HdStateManager& states, TableView view, bool withDuctilities, TableText& text)
        : states_(states), view_(view), withDuctilities_(withDuctilities), text_(text) {}

    /// The number, or "max~min"; a value that never changes is never shown as a range.
    void Value(const Response& response, bool isConstant = false);
    void Cell(const Response& response);

    /// The ductility and the state's letter; no cell at all while the component has no letter. The label may be empty.
    void DuctilityCell(std::string_view label, const DuctilitySource& source);
    /// The line of a multi-spring section: its axial force, curvature, yielded steel and strains, all as ratios.
    void SectionInfoLine(const ComponentRef& section);

private:
    void BeginDuctility(std::string_view label);
    void DuctilityValue(float ductility, char letter);
    void UniaxialDuctility(std::string_view label, const DuctilitySource& source);
    void RingDuctility(std::string_view label, const DuctilitySource& source);
    void BearingStrain(std::string_view label, HdModel model, const HdStateRecord& spring);
    void FlexuralDuctility(const SectionHead& head);
    void Letter(char letter);

    const HdStateManager& states_;
    TableView view_;
    bool withDuctilities_;
    TableText& text_;
};

}  // namespace kovra::kv2
