/*
 * Builds two dialogs for pushover control data, each over its own draft whose fields the controls
 * change directly. Conditions on the draft enable or disable single fields, and a disabled field
 * keeps its value. The drafts are committed from Finish.
 */
#include "main/windows/control/pushover_dialogs.h"

#include <QLabel>
#include <QSlider>

namespace kovra::app {

CPushoverDlg::CPushoverDlg(CKovraApp& app, QWidget* parent)
    : FormDialog("KOVRA - Static pushover analysis control", parent), draft_(app) {
    ui::Form& form = Body();
    ui::Form speed = form.Row().Group("Speed of pushover analysis");
    form.Span(3);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName("speed");
    slider->setRange(0, 100);
    // Set before the signal is connected, so filling the slider does not write back into the
    // draft. QSlider limits the value to its range: 120 would be shown at 100, while the draft
    // keeps 120 until the slider is moved.
    slider->setValue(draft_.speedPosition);
    connect(slider, &QSlider::valueChanged, this, [this](int position) { draft_.speedPosition = position; });
    // Position 0 stands at Fast and 100 at Slow, so a larger speedPosition means a slower
    // analysis.
    speed.Row().Label("Fast").Widget(slider).Span(2).Label("Slow");

    form.Row().Check("Modifying load pattern after", draft_.modifiesPattern);
    // The field holds the divisor, not the ratio: an entry of 4 means stiffness reduced to less
    // than 1/4.
    form.Label("stiffness reduced to less than 1/")
        .OptionalNumber(draft_.divisor, 0.0, 65535.0)
        .Named("pattern divisor")
        .Width(3)
        .EnabledWhen([this] { return draft_.modifiesPattern; });
    // The general load pattern gives the load its direction, so the angle is then kept but not used.
    form.Row("Loading direction in").OptionalNumber(draft_.direction).Width(15).Named("direction").EnabledWhen([this] {
        // Both parts are needed: a stored usesGeneralPattern that may not be used at present must
        // not lock the angle.
        return !(draft_.MayUseGeneralPattern() && draft_.usesGeneralPattern);
    });
    form.Label("(deg)");
    form.Row().Check("Using general load pattern", draft_.usesGeneralPattern).Span(3).EnabledWhen([this] {
        return draft_.MayUseGeneralPattern();
    });
}

CModeLoadPushoverDlg::CModeLoadPushoverDlg(CKovraApp& app, QWidget* parent)
    : FormDialog("KOVRA - Mode-Load Pushover Control", parent, QDialogButtonBox::Ok), draft_(app) {
    ui::Form& form = Body();
    ui::Form steps = form.Row().Group("Loading step control");
    steps.Row("Elastic limit in base shear factor, Be = ")
        .Number(draft_.be, ui::Admitting(draft_.be, 0.0F, 0.3F))
        .Named("Be");
    // The only one of the three limits with a lower bound above zero: 0.0001, where Be and dB are
    // given 0.
    steps.Row("Elastic load step increment, dBe =")
        .Number(draft_.dBe, ui::Admitting(draft_.dBe, 0.0001F, 0.1F))
        .Named("dBe");
    steps.Row("Nonlinear load step increment, dB =")
        .Number(draft_.dB, ui::Admitting(draft_.dB, 0.0F, 0.01F))
        .Named("dB");
    steps.Row().Label("(Load step in base shear factor increment)").Span(2);
    ui::Form mode = form.Row().Group("Load mode control");
    mode.Row().Radio("Always mode-based load", draft_.alwaysModeBased);
    // The inverse of the button above on the same flag: choosing this one stores false in
    // alwaysModeBased.
    mode.Row().Radio("Displacement-based load after elastic limit Be",
                     {[this] { return !draft_.alwaysModeBased; }, [this](bool on) { draft_.alwaysModeBased = !on; }});
    ui::Form direction = form.Row().Box();
    // The choice is kept as a position in this list, +X being 0 and -Y being 3, so reordering the
    // texts would change what a stored sense means.
    direction.Row("Loading in").Choice(draft_.sense, {"+X", "+Y", "-X", "-Y"}).Named("Loading in");
    direction.Label("-direction");
}

}  // namespace kovra::app
