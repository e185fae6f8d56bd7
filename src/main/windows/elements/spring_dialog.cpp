/*
 * Builds and runs the dialog that edits one spring record. The form is tied to a SpringDraft owned
 * by the dialog, and most fields report a change through Edited, while the direction and its sign
 * go through the draft's Reflag. Which fields are open follows from the draft's flags, chiefly
 * Reversed and AcrossLine, and from whether the direction is taken from the element's line. The
 * stiffness list is a combo box managed by hand, because its entries can change while the dialog
 * is open.
 */
#include <QComboBox>
#include <QSignalBlocker>

#include "main/elements/spring_draft.h"
#include "main/windows/elements/device_dialog.h"
#include "main/windows/elements/element_dialogs.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using enum DeviceFlag;

constexpr std::array<std::string_view, 3> kAxes{"X", "Y", "Z"};

class CSpringDlg final : public DeviceDialog<SpringRecord> {
public:
    CSpringDlg(CKovraApp& app, RecordOpening opening, QWidget* parent)
        : DeviceDialog(app, draft_, parent), draft_(app, opening) {
        const auto edit = [this] { Edited(); };
        // Used for the node fields and for the three directions that run along or across the line
        // between the nodes, so that both follow the same rule.
        const auto twoNodes = [this] { return !draft_.Has(Reversed); };
        ui::Form& body = BeginBody(draft_.nodes, draft_.NodeNameLength(), twoNodes);

        body.Row("Element damping").Number(draft_.damping, 0.0F, 0.5F).OnChange(edit);
        // The two radio buttons share one bool: this one stands for false and the next for true,
        // so exactly one of them matches the draft.
        body.Radio("in factor", ui::Option(draft_.inCoefficient, false)).OnChange(edit);
        body.Radio("in coefficient", ui::Option(draft_.inCoefficient, true)).OnChange(edit);

        AddComponentGroup(body, twoNodes);

        ui::Form shear = body.Row().Group("Shear spring");
        body.Span(2);
        // The direction vector, like the shear spring location further up, counts only for a
        // spring across the line, so its three fields open under that flag alone.
        const auto across = [this] { return draft_.Has(AcrossLine); };
        shear.Row().Label("direction vector");
        for (int axis = 0; axis < 3; ++axis) {
            shear.Label(kAxes[axis])
                .Number(draft_.shearVector[axis])
                .Named("Shear " + std::string(kAxes[axis]))
                .OnChange(edit)
                .EnabledWhen(across);
        }

        AddEndOffsetGroup(body, draft_.offsets, [this] { return !draft_.Has(Reversed) && draft_.HasNode2(); });

        ui::Form options = body.Row().Box();
        body.Span(2);
        options.Row().Check("Excluded in calculation", draft_.excluded);
        options.Check("No contribution to initial load", draft_.noInitialLoad);
        options.Row().Check("Non-relevant to story", draft_.noStory).EnabledWhen([this] { return draft_.HasFloors(); });
        options.Check("F-D hysteresis damper", draft_.damper);
        options.Row().Check("Output", draft_.output);
    }

private:
    void AddComponentGroup(ui::Form& body, const std::function<bool()>& twoNodes) {
        ui::Form component = body.Row().Group("Element component");
        body.Span(2);
        const auto reflag = [this] { draft_.Reflag(); };
        // The sign can be chosen only while the direction is not that of the line.
        component.Row()
            .Check("Minus direction", draft_.minus)
            .OnChange(reflag)
            .EnabledWhen([this] { return !draft_.HasLineDirection(); })
            .Span(3);
        // The position in this array is cast to SpringDirection below, so the order must match the
        // values of that enum. Adding or moving a label here without the enum would store a
        // different direction from the one shown.
        constexpr std::array<std::string_view, 9> kDirections{
            "TX", "TY", "TZ", "RX", "RY", "RZ", "TN (translation N1-N2)", "RN (rotation N1-N2)", "SN (shear spring)"};
        for (int k = 0; k < 9; ++k) {
            // Starts a new row at 0, 3 and 6, which gives translations, rotations and line
            // directions a row each.
            if (k % 3 == 0) component.Row();
            component.Radio(kDirections[k], ui::Option(draft_.direction, static_cast<SpringDirection>(k)))
                .OnChange(reflag);
            // Entries 6 to 8 (TN, RN, SN) refer to the line N1-N2 and so need two nodes. The
            // condition applies to the radio button just added, so it has to follow it directly.
            if (k >= 6) component.EnabledWhen(twoNodes);
        }

        auto* list = new QComboBox;
        list->setObjectName("Spring stiffness");
        // The list is also the context object of the connection, so the closure is dropped
        // together with the list.
        QObject::connect(list, &QComboBox::currentIndexChanged, list, [this](int row) {
            draft_.hd.row = row;
            Edited();
        });
        component.Row("Spring stiffness")
            .Widget(list, false,
                    [this, list] {
                        // Clearing a combo box moves its index to -1 and adding the first item
                        // moves it to 0. Without the blocker each of these would reach the handler
                        // above and overwrite the row kept in the draft before it is restored
                        // below.
                        const QSignalBlocker quiet(list);
                        // The items are rebuilt only when the draft's entries differ from those
                        // last shown; otherwise only the current row is set.
                        if (shownHds_ != draft_.hd.list.entries) {
                            list->clear();
                            for (const std::string& entry : draft_.hd.list.entries) list->addItem(ui::ToQt(entry));
                            shownHds_ = draft_.hd.list.entries;
                        }
                        list->setCurrentIndex(draft_.hd.row);
                    })
            .Span(2);
        component.Row("Coordinate system")
            .Choice(draft_.coordSystem, FillCoordSystemCombo(draft_.model(), draft_.coordSystem).entries)
            .Named("Coordinate system")
            .OnChange([this] { Edited(); })
            .EnabledWhen([this] { return draft_.HasCoordSystems() && !draft_.HasLineDirection(); })
            .Span(2);
        component.Row("Shear spring location")
            .Number(draft_.shearLocation)
            .OnChange([this] { Edited(); })
            .EnabledWhen([this] { return draft_.Has(AcrossLine); })
            .Span(2);
    }

    SpringDraft draft_;
    // The entries now in the stiffness list, kept to tell whether it must be refilled. It starts
    // empty, like the new combo box, so the two agree from the start.
    std::vector<std::string> shownHds_;
};

}  // namespace

bool EditSpring(CKovraApp& app, RecordOpening opening, QWidget* parent) {
    CSpringDlg dialog(app, opening, parent);
    return dialog.Run();
}

}  // namespace kovra::app
