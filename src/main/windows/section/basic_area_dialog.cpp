/*
 * Edits one basic area of a section on a form whose captions, enabling and check marks are read
 * back from a working draft. Number and name fields are bound to the draft's values, while the
 * shape list, the toggles and the pickers change it through its methods and then call Refresh,
 * because one choice can alter other fields. OK and Cancel both ask the draft for a verdict and
 * pass it to End, which shows the message or keeps the accepted edit for the caller.
 */
#include "main/windows/section/basic_area_dialog.h"

#include <fmt/format.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <limits>
#include <string>

#include "main/windows/dialogs/small_dialogs.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

// Rebar leaves the switch to share the final return, which also gives a value outside the
// enumeration a defined result.
ItemKind ListOf(AreaPickList list) {
    switch (list) {
        case AreaPickList::Concrete: return ItemKind::Concrete;
        case AreaPickList::Steel: return ItemKind::Steel;
        case AreaPickList::SteelShape: return ItemKind::SteelShape;
        case AreaPickList::Rebar: break;
    }
    return ItemKind::Rebar;
}

/// A length converted to the display unit, with the six significant digits of a float: 100 mm, not 99.99999. An
/// untouched field keeps the stored value all the same.
double Shown(float value) {
    // Rounding goes through text: 1234567 becomes 1.23457e+06 and reads back as 1234570.
    return std::stod(fmt::format("{:.6g}", value));
}

}  // namespace

CBasicAreaDlg::CBasicAreaDlg(CKovraApp& app, const Section& section, std::size_t area, QWidget* parent)
    : FormDialog("", parent),
      app_(app),
      draft_(app.store.Table(), app.store.model.sectionData.head, app.Header().Units(), section, area) {
    setObjectName("basic area");
    setWindowTitle(ui::ToQt(draft_.Title()));
    ui::Form& body = Body();
    // The shape list and the unit keep together at the left, above the two columns.
    auto* top = new QWidget;
    auto* line = new QHBoxLayout(top);
    line->setContentsMargins({});
    auto* shapes = new QComboBox;
    shapes->setObjectName("shape");
    for (std::string_view name : kAreaShapeNames) shapes->addItem(ui::ToQt(name));
    auto* unit = new QLabel(ui::ToQt(draft_.UnitText()));
    unit->setObjectName("unit");
    line->addWidget(new QLabel(ui::ToQt(draft_.Caption(AreaControl::ShapeList))));
    line->addWidget(shapes);
    line->addSpacing(12);
    line->addWidget(unit);
    line->addStretch(1);
    // Runs when the form reads its values. Without the blocker, setting the index would emit
    // currentIndexChanged and so choose the shape and refresh again from inside a refresh.
    body.Row().Widget(top, false, [this, shapes] {
        const QSignalBlocker quiet(shapes);
        shapes->setCurrentIndex(draft_.ShapeIndex());
    });
    // Connected after the list is filled: the first addItem moves the index from -1 to 0 and emits
    // this signal, which would otherwise choose shape 0 in the draft during construction.
    connect(shapes, &QComboBox::currentIndexChanged, this, [this](int index) {
        draft_.ChooseShape(index);
        Refresh();
    });

    ui::Form columns = body.Row().Box();
    ui::Form left = columns.Row().Box();
    ui::Form right = columns.Box();
    ui::Form materials = left.Row().Group("Materials");
    AddMaterials(materials);
    ui::Form sizes = left.Row().Group("Sizes");
    AddSizes(sizes);
    // This title is a function, unlike those of the other groups, so that it can change with the
    // draft.
    ui::Form place = left.Row().Group([this] { return draft_.Caption(AreaControl::CoordinateGroup); });
    AddPlace(place);
    ui::Form bars = right.Row().Group("Longitudinal Rebar");
    AddBars(bars);
    ui::Form hoops = right.Row().Group("Hoop data for RC area");
    AddHoops(hoops);
}

void CBasicAreaDlg::AddMaterials(ui::Form& form) {
    AddName(form, AreaName::Concrete, AreaControl::Concrete, AreaControl::Concrete, "concrete");
    AddName(form, AreaName::Steel, AreaControl::Steel, AreaControl::Steel, "steel");
    AddName(form, AreaName::Steel2, AreaControl::Steel2, AreaControl::Steel2, "steel 2");
}

void CBasicAreaDlg::AddSizes(ui::Form& form) {
    AddNumber(form, AreaControl::B, draft_.values.B, "B");
    AddNumber(form, AreaControl::D, draft_.values.D, "D");
    AddNumber(form, AreaControl::Tf, draft_.values.tf, "tf");
    AddNumber(form, AreaControl::Tw, draft_.values.tw, "tw");
    AddNumber(form, AreaControl::B2, draft_.values.B2, "B2");
}

void CBasicAreaDlg::AddPlace(ui::Form& form) {
    AddNumber(form, AreaControl::X0, draft_.values.x0, "x0");
    AddNumber(form, AreaControl::Y0, draft_.values.y0, "y0");
    AddNumber(form, AreaControl::Rotation, draft_.values.rotation, "rotation");
}

void CBasicAreaDlg::AddBars(ui::Form& form) {
    AddName(form, AreaName::RebarMaterial, AreaControl::RebarMaterial, AreaControl::RebarMaterial, "rebar material");
    AddName(form, AreaName::Rebar, AreaControl::Rebar, AreaControl::Rebar, "rebar");
    // The button and the field have separate controls here, so each can be enabled on its own; the
    // other names use one control for both.
    AddName(form, AreaName::Rebar2, AreaControl::Rebar2Picker, AreaControl::Rebar2, "rebar 2");
    AddName(form, AreaName::MidRebar, AreaControl::MidRebar, AreaControl::MidRebar, "mid rebar");
    form.Row();
    AddToggle(form, new QCheckBox, AreaControl::RectangleRebar, "rectangle rebar");
    ui::Form arrangement = form.Row().Box();
    form.Span(2);
    arrangement.Row();
    AddToggle(arrangement, new QRadioButton, AreaControl::FirstArrangement, "arrangement 1");
    AddToggle(arrangement, new QRadioButton, AreaControl::SecondArrangement, "arrangement 2");
    arrangement.Row();
    AddToggle(arrangement, new QRadioButton, AreaControl::ThirdArrangement, "arrangement 3");
    AddToggle(arrangement, new QRadioButton, AreaControl::FourthArrangement, "arrangement 4");
    AddNumber(form, AreaControl::N1, draft_.values.n1, "N1");
    AddNumber(form, AreaControl::N2, draft_.values.n2, "N2");
    AddNumber(form, AreaControl::N3, draft_.values.n3, "N3");
    AddNumber(form, AreaControl::N4, draft_.values.n4, "N4");
    AddNumber(form, AreaControl::Rx, draft_.values.Rx, "Rx");
    AddNumber(form, AreaControl::Ry, draft_.values.Ry, "Ry");
}

void CBasicAreaDlg::AddHoops(ui::Form& form) {
    AddName(form, AreaName::HoopMaterial, AreaControl::HoopMaterial, AreaControl::HoopMaterial, "hoop material");
    AddName(form, AreaName::HoopBar, AreaControl::HoopBar, AreaControl::HoopBar, "hoop bar");
    AddNumber(form, AreaControl::HoopSpacing, draft_.values.hoopSpacing, "hoop spacing");
    form.Row();
    AddToggle(form, new QCheckBox, AreaControl::BarsInConfinement, "bars in confinement");
    form.Row();
    AddToggle(form, new QCheckBox, AreaControl::ConfinedCore, "confined core");
    form.Row();
    AddToggle(form, new QCheckBox, AreaControl::DiamondHoop, "diamond hoop");
    AddToggle(form, new QCheckBox, AreaControl::CircularHoop, "circular hoop");
    ui::Form ties = form.Row().Box();
    form.Span(2);
    // The two tie counts share one row, so they are built here and not by AddNumber, which starts
    // a new row for each number. Their captions are read once, while the enabling is asked of the
    // draft again.
    ties.Row().Label(draft_.Caption(AreaControl::TiesX));
    ties.Number(draft_.values.tiesX, 0u, kMostAreaCount).Named("ties x").EnabledWhen([this] {
        return draft_.Enabled(AreaControl::TiesX);
    });
    ties.Label(draft_.Caption(AreaControl::TiesY));
    ties.Number(draft_.values.tiesY, 0u, kMostAreaCount).Named("ties y").EnabledWhen([this] {
        return draft_.Enabled(AreaControl::TiesY);
    });
}

void CBasicAreaDlg::AddName(ui::Form& form, AreaName field, AreaControl button, AreaControl control,
                            std::string_view name) {
    auto* picker = new QPushButton;
    // Push buttons in a QDialog are auto-default, so Enter could otherwise open a pick list
    // instead of going to the dialog's default button.
    picker->setAutoDefault(false);
    picker->setObjectName(ui::ToQt(name) + " picker");
    connect(picker, &QPushButton::clicked, this, [this, field] { Pick(field); });
    form.Row()
        .Widget(picker, false, [this, picker, button] { picker->setText(ui::ToQt(draft_.Caption(button))); })
        .EnabledWhen([this, button] { return draft_.Enabled(button); });
    // End looks up the refused field here to give it the focus. Its at() throws for a missing
    // entry, so a name field has to be added through this method.
    nameFields_[field] = ui::ToQt(name);
    form.Text(draft_.Name(field), BasicAreaDraft::NameLimit(field))
        .Named(name)
        .EnabledWhen([this, control] { return draft_.Enabled(control); })
        .OnLeave([this, field] { LeaveName(field); });
}

// The form keeps a reference to value, so it must be a member that lives as long as the dialog, as
// draft_.values does, and not a local. The object names derive from name: "B" gives the field "B"
// and the label "B label".
template <typename T>
void CBasicAreaDlg::AddNumber(ui::Form& form, AreaControl control, T& value, std::string_view name) {
    form.Row().Label([this, control] { return draft_.Caption(control); }).Named(std::string(name) + " label");
    if constexpr (std::integral<T>) {
        form.Number(value, 0u, kMostAreaCount);
    } else {
        // The form works in double and the draft in float. The range is that of float, so a typed
        // 1e39 is outside it and never reaches the cast, where its result would be undefined.
        form.Number({[&value] { return Shown(value); }, [&value](double typed) { value = static_cast<float>(typed); }},
                    ui::NumberRange{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(), false});
    }
    form.Named(name).EnabledWhen([this, control] { return draft_.Enabled(control); });
}

void CBasicAreaDlg::AddToggle(ui::Form& form, QAbstractButton* button, AreaControl control, std::string_view name) {
    button->setObjectName(ui::ToQt(name));
    // The working kind says which of them is on, not the box that they are in.
    button->setAutoExclusive(false);
    form.Widget(button, false,
                [this, button, control] {
                    const QSignalBlocker quiet(button);
                    button->setText(ui::ToQt(draft_.Caption(control)));
                    button->setChecked(draft_.Checked(control));
                })
        .EnabledWhen([this, control] { return draft_.Enabled(control); });
    // Since the buttons are not exclusive, a click on a radio button that is already on arrives as
    // false. The draft decides what that means, and Refresh sets the marks again from Checked,
    // also on the buttons that were not clicked.
    connect(button, &QAbstractButton::clicked, this, [this, control](bool on) {
        draft_.SetChecked(control, on);
        Refresh();
    });
}

// Offers the list that the draft assigns to this field, with the present name as the current one.
// Leaving the list without a choice keeps the draft as it was; a chosen name goes into the draft
// and reaches the field through Refresh.
void CBasicAreaDlg::Pick(AreaName field) {
    const std::string current = draft_.Name(field);
    const ItemQuery query{.kind = ListOf(draft_.PickList(field)), .currentName = current};
    CSelectItemDlg list(ListItemChoices(app_.store.model, app_.store.Table(), query), this);
    if (!list.Run()) return;
    draft_.Picked(field, list.Chosen().name);
    Refresh();
}

// messageOf_ ties the message line to one field. If the steel name was refused, leaving a sound
// concrete name keeps the message, and leaving the steel field once its name is sound clears it.
void CBasicAreaDlg::LeaveName(AreaName field) {
    if (const std::optional<std::string> fault = draft_.LeaveName(field)) {
        ShowDialogMessage(*fault);
        messageOf_ = field;
    } else if (messageOf_ == field) {
        // The name that was refused is sound now.
        ShowDialogNote("");
        messageOf_.reset();
    }
}

ui::CommitResult CBasicAreaDlg::End(AreaCheck check) {
    if (check.result == ui::CommitResult::Stay && !check.message.empty()) {
        ShowDialogMessage(check.message);
        // This message belongs to the check of the whole area, so no field owns it and LeaveName
        // will not clear it when a sound name is left.
        messageOf_.reset();
        if (check.refusedName) FocusField(nameFields_.at(*check.refusedName));
    }
    // The edit is taken before the dialog closes, since the caller reads it through Edit
    // afterwards. A Written result without an edit leaves edit_ unchanged.
    if (check.result == ui::CommitResult::Written && check.edit) edit_ = std::move(*check.edit);
    return check.result;
}

ui::CommitResult CBasicAreaDlg::Finish() {
    return End(draft_.Ok(app_.prompter));
}

// Closes in two cases: Written with sound entries accepts, and Unchanged rejects. Otherwise the
// dialog stays open and shows the draft again, also when the draft accepted the edit but
// CheckEntries refused a field. The calls name QDialog because a plain reject() would call this
// method again without end.
void CBasicAreaDlg::reject() {
    const ui::CommitResult result = End(draft_.Cancel(app_.prompter));
    // Saving on the way out takes only what the fields hold as sound numbers.
    if (result == ui::CommitResult::Written && CheckEntries()) return QDialog::accept();
    if (result == ui::CommitResult::Unchanged) return QDialog::reject();
    Refresh();
}

}  // namespace kovra::app
