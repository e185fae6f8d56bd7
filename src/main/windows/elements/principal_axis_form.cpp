/*
 * Adds the controls for a principal axis, given either as a vector or as an angle, to a page owned
 * by the caller. The boxes and the enabling conditions all look at the one `mode` of the entry,
 * which keeps them in step. The closures hold the entry by reference, so it must outlive the form.
 */
#include "main/windows/elements/principal_axis_form.h"

namespace kovra::app {
namespace {

// Presents one value of `mode` as a box of its own. Since the mode holds a single value, at most
// one of the boxes reads as ticked: with VectorY the other two read false. Ticking and unticking
// both go through Choose, which gets the option and the new state.
ui::Binding<bool> AxisMode(PrincipalAxisEntry& entry, PrincipalAxisOption option) {
    return {[&entry, option] { return entry.mode == option; }, [&entry, option](bool on) { entry.Choose(option, on); }};
}

}  // namespace

void AddPrincipalAxisGroup(ui::Form& page, PrincipalAxisEntry& entry, const std::function<void()>& marked) {
    using enum PrincipalAxisOption;
    ui::Form axis = page.Row().Group("Principal axis ");
    axis.Row().Check("x-axis vector", AxisMode(entry, VectorX)).OnChange(marked);
    axis.Check("y-axis vector", AxisMode(entry, VectorY)).OnChange(marked);
    // A value counts only under its mode, so its field opens with the mode: nothing typed is held unwritten.
    const auto byVector = [&entry] { return entry.mode == VectorX || entry.mode == VectorY; };
    axis.Row("Vx").Number(entry.vector[0]).OnChange(marked).EnabledWhen(byVector);
    axis.Label("Vy").Number(entry.vector[1]).OnChange(marked).EnabledWhen(byVector);
    axis.Label("Vz").Number(entry.vector[2]).OnChange(marked).EnabledWhen(byVector);
    axis.Row().Check("Rotation angle", AxisMode(entry, Angle)).OnChange(marked);
    // The range stops just short of a full turn, because 360 degrees would be the same direction
    // as 0.
    axis.Number(entry.angle, 0.0F, 359.99F).Named("(deg)").OnChange(marked).EnabledWhen([&entry] {
        return entry.mode == Angle;
    });
    axis.Label("(deg)");
}

}  // namespace kovra::app
