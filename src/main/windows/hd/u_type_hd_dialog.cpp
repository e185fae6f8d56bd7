/*
 * Builds the U-type dialog and the small SGA dialog that it opens. One draft holds the working
 * values; entries, captions and boxes read it through callbacks and hand edits back to it, so a
 * change of model needs no new form. OK validates the draft in the shared base and then moves the
 * focus to the field at fault. The SGA dialog edits a copy of the cycle values and gives it back
 * to the same draft, so its changes still wait for the outer dialog's OK.
 */
#include <QCheckBox>
#include <QSignalBlocker>
#include <limits>

#include "main/hd/hd_u_type_draft.h"
#include "main/windows/hd/hd_dialogs.h"
#include "main/windows/hd/hd_record_dialog.h"
#include "ui/form_dialog.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

using F = HdField;

// The fields are floats but the form works in doubles. Keeping entries within the finite range of
// float makes the narrowing in FieldBinding well defined.
constexpr ui::NumberRange kAnyNumber{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), false};

// Joins a float field to a form entry of doubles. The binding keeps a reference, so the values
// must outlive the form. Storing rounds to float: 0.1 typed in reads back as about 0.100000001.
ui::Binding<double> FieldBinding(HdFieldValues& fields, F field) {
    return {[&fields, field] { return double{fields[field]}; },
            [&fields, field](double value) { fields[field] = static_cast<float>(value); }};
}

/// The name by which tests find an entry: its default label, in Latin letters.
std::string FieldName(F field) {
    // The names follow the order of HdField, whose value is the index: the enumerator with value 0
    // gives "K0". An enumerator put in the middle needs its name at the same place, or all later
    // entries get the wrong one.
    constexpr std::string_view kNames[]{"K0",   "Fc",    "Fc'", "Fy", "Fy'",   "alpha",  "alpha'",
                                        "beta", "beta'", "U",   "U'", "gamma", "gamma'", "p1",
                                        "p2",   "p3",    "p4",  "p5", "p6",    "p7",     "p8"};
    return std::string(kNames[static_cast<std::size_t>(field)]);
}

/// "KOVRA - Parameters for Advanced Soil Model  SGA": the cycle fields of SGA and its S-N relation, on the
/// U-type dialog's working values.
class CSgaParamDlg final : public ui::FormDialog {
public:
    CSgaParamDlg(UTypeHdDraft& owner, QWidget* parent)
        : FormDialog("KOVRA - Parameters for Advanced Soil Model  SGA", parent),
          owner_(owner),
          cycles_(owner.Cycles()) {
        ui::Form& body = Body();
        body.Row().Label("Parameters for evaluating the number of equivalent loading cycles").Span(2);
        ui::Form values = body.Row().Box();
        values.Row("ks").Number(cycles_.ks).Named("ks");
        values.Label("f0").Number(cycles_.f0).Named("f0");
        values.Row("S1").Number(cycles_.s1).Named("S1");
        values.Label("n0").Number(cycles_.n0).Named("n0");
        values.Row("Sc").Number(cycles_.sc).Named("Sc");
        ui::Form relation = body.Box();
        // Both radio buttons are bound to the same flag, one standing for true and the other for
        // false, so choosing one clears the other.
        relation.Row().Radio("Log(S)-Log(N) relation", ui::Option(cycles_.logLog, true));
        relation.Row().Radio("S-Log(N) relation", ui::Option(cycles_.logLog, false));
    }

private:
    // Hands over all cycle values at once. Until then the edits stay in cycles_, so leaving the
    // dialog without OK does not touch the owner.
    bool Commit() override {
        owner_.SetCycles(cycles_);
        return true;
    }

    UTypeHdDraft& owner_;
    UTypeHdDraft::SgaCycles cycles_;
};

// The dialog of a U-type record. Its constructor adds the sections from top to bottom, so the
// order of the calls is the order on the screen.
class CUTypeHdDlg final : public HdRecordDialog<UTypeHdDraft> {
public:
    CUTypeHdDlg(CKovraApp& app, HdRecordBuffer& record, QWidget* parent)
        : HdRecordDialog(app, record, "u-type hd", parent) {
        ui::Form& body = Body();
        AddHead(body);
        AddStrengths(body);
        AddFactors(body);
        AddParameters(body);
        AddOptions(body);
        ShowDialogNote("");
    }

private:
    void AddHead(ui::Form& body) {
        AddName(body);
        // ChangeModel returns the text for the message line, so a remark on the new model appears
        // as soon as it is chosen.
        body.Label("HN").Choice(draft_.listIndex, UTypeHdDraft::ModelList()).Named("HN").OnChange([this] {
            ShowDialogMessage(draft_.ChangeModel());
        });
        AddUnitNote(body);
    }

    ui::CommitResult Finish() override {
        // The base must run first: its validation is what sets the message and the field at fault.
        // The focus moves only when the dialog stays open and the draft names a field, which is
        // found by the object name that AddField gave it.
        const ui::CommitResult result = HdRecordDialog::Finish();
        if (result == ui::CommitResult::Stay && draft_.faultField) FocusField(ui::ToQt(FieldName(*draft_.faultField)));
        return result;
    }

    /// An entry with the label of its model, which marks the record changed.
    void AddField(ui::Form& form, F field) {
        form.Label([this, field] { return draft_.Label(field); });
        form.Number(FieldBinding(draft_.fields, field), kAnyNumber)
            .Named(FieldName(field))
            .OnChange([this] { draft_.FieldChanged(); })
            .EnabledWhen([this, field] { return draft_.Enabled(field); });
        // The crack strengths have a further step that waits until the entry is left, so it does
        // not act on a half-typed number.
        if (field == F::Fc || field == F::FcPrime) form.OnLeave([this] { draft_.LeaveCrackStrength(); });
    }

    ui::Form& Caption(ui::Form& form, HdCaption caption) {
        return form.Note([this, caption] { return draft_.CaptionOf(caption); });
    }

    void AddStrengths(ui::Form& body) {
        ui::Form group = body.Row().Group([this] { return draft_.CaptionOf(HdCaption::StrengthGroup); });
        body.Span(3);
        group.Row();
        AddField(group, F::K0);
        // The grid has seven columns: one for the sign, then a label and a number for each of
        // three strengths. Hence the skipped cell and the captions two columns wide.
        group.Row().Skip();
        Caption(group, HdCaption::CrackStrength).Span(2);
        Caption(group, HdCaption::YieldStrength).Span(2);
        Caption(group, HdCaption::Ultimate).Span(2);
        group.Row().Label("+");
        for (F field : {F::Fc, F::Fy, F::U}) AddField(group, field);
        group.Row().Label("-");
        for (F field : {F::FcPrime, F::FyPrime, F::UPrime}) AddField(group, field);
    }

    void AddFactors(ui::Form& body) {
        ui::Form group = body.Row().Group([this] { return draft_.CaptionOf(HdCaption::StiffnessGroup); });
        body.Span(3);
        // Alpha and beta take two columns each, label and number, so skipping four puts the
        // caption over gamma.
        group.Row().Skip(4);
        Caption(group, HdCaption::UltimateFactor).Span(2);
        group.Row();
        for (F field : {F::Alpha, F::Beta, F::Gamma}) AddField(group, field);
        group.Row();
        for (F field : {F::AlphaPrime, F::BetaPrime, F::GammaPrime}) AddField(group, field);
    }

    void AddParameters(ui::Form& body) {
        ui::Form group = body.Row().Box();
        body.Span(3);
        constexpr F kParameters[]{F::P1, F::P2, F::P3, F::P4, F::P5, F::P6, F::P7, F::P8};
        for (int k = 0; k < 8; ++k) {
            // Starts a new row at k = 0 and k = 4, which gives P1 to P4 above P5 to P8.
            if (k % 4 == 0) group.Row();
            AddField(group, kParameters[k]);
        }
    }

    /// A box whose caption follows the model; a click is handed to the draft.
    void AddBox(ui::Form& form, UTypeBox box, std::string_view name) {
        auto* check = new QCheckBox;
        check->setObjectName(ui::ToQt(name));
        // Qt emits clicked for the user's action but not for setChecked, so the refresh below
        // cannot come back here as a click. Refresh() then shows what the draft made of the click,
        // on this box and on others that depend on it.
        connect(check, &QCheckBox::clicked, this, [this, box](bool checked) {
            draft_.Click(box, checked);
            Refresh();
        });
        form.Widget(check, false, [this, check, box] {
            // Writing the state would still emit toggled; the blocker keeps the refresh silent.
            const QSignalBlocker quiet(check);
            check->setText(ui::ToQt(draft_.BoxCaption(box)));
            check->setChecked(draft_.Checked(box));
        });
        form.EnabledWhen([this, box] { return draft_.Enabled(box); });
        if (box == UTypeBox::StepDown) form.VisibleWhen([this] { return draft_.ShowsStepDown(); });
    }

    void AddOptions(ui::Form& body) {
        ui::Form boxes = body.Row().Box();
        body.Span(3);
        boxes.Row();
        AddBox(boxes, UTypeBox::Deficient, "Deficient HD");
        AddBox(boxes, UTypeBox::Option, "Ductility to crack-point");
        AddBox(boxes, UTypeBox::StepDown, "Step-down");
        boxes.Row();
        AddBox(boxes, UTypeBox::InputA, "Input A,A'");
        AddBox(boxes, UTypeBox::InputB, "Input B,B'");
        boxes.Choice(draft_.nmCurve, {"N-M bilinear", "Upper linear", "N-M parabola"}).Named("N-M").VisibleWhen([this] {
            return draft_.ShowsNmList();
        });
        boxes
            .Button("NEC parameter",
                    [this] {
                        // The inner dialog writes to this dialog's draft, so the form is refreshed
                        // when it closes, whether or not it was confirmed.
                        CSgaParamDlg cycles(draft_, this);
                        cycles.Run();
                        Refresh();
                    })
            .VisibleWhen([this] { return draft_.ShowsNecButton(); });
    }
};

}  // namespace

bool EditUTypeHd(CKovraApp& app, HdRecordBuffer& record, QWidget* parent) {
    CUTypeHdDlg dialog(app, record, parent);
    return dialog.Run();
}

}  // namespace kovra::app
