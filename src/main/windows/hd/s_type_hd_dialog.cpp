/*
 * Builds the two shear-spring dialogs and runs them for a caller's record. Both bind their entries
 * straight to a draft, and the shared base validates that draft on OK. Labels, enabling and
 * visibility are given as callbacks into the draft, so one fixed set of entries serves several
 * models. The constructors therefore only lay out the form, while the rules of the models stay in
 * the drafts.
 */
#include <optional>

#include "main/hd/hd_s_type_draft.h"
#include "main/hd/hd_strain_s_type_draft.h"
#include "main/windows/hd/hd_dialogs.h"
#include "main/windows/hd/hd_record_dialog.h"

namespace kovra::app {
namespace {

/// The ring of shear springs of one uniaxial model.
class CSTypeHdDlg final : public HdRecordDialog<STypeHdDraft> {
public:
    CSTypeHdDlg(CKovraApp& app, HdRecordBuffer& record, QWidget* parent)
        : HdRecordDialog(app, record, "s-type hd", parent) {
        // The strengths are bound straight to the draft's array, which cannot notice a write, so
        // each entry has to report its edit through this flag.
        const auto edit = [this] { draft_.changed = true; };
        ui::Form& body = Body();
        AddName(body);
        // A new model can alter which entries apply and how they are labelled, so the draft is
        // told of the choice at once and not on OK.
        body.Label("HN").Choice(draft_.modelIndex, STypeHdDraft::ModelList()).Named("HN").OnChange([this] {
            draft_.ChangeModel();
        });
        body.Row("No.of spring").Number(draft_.springCount, kMinShearSprings, kMaxShearSprings).Named("No.of spring");
        AddUnitNote(body);

        ui::Form stiffness = body.Row().Group("Stiffness and stiffness factor");
        // The span is set on the body, not on the new group: it widens the group's cell in the
        // outer form, while the rows inside keep their own columns.
        body.Span(4);
        stiffness.Row();
        AddField(stiffness, SField::GAx);
        AddField(stiffness, SField::GAy);
        stiffness.Row();
        for (SField field : {SField::A, SField::APrime, SField::B, SField::BPrime}) AddField(stiffness, field);

        ui::Form strength = body.Row().Group("Shear strength");
        body.Span(4);
        // The skipped cell stands over the row names X and Y, so that the four titles line up with
        // the four number columns.
        strength.Row().Skip();
        for (std::string_view title : {"+crack", "-crack", "+yielding", "-yielding"}) strength.Label(title);
        for (int direction = 0; direction < 2; ++direction) {
            // The array is indexed by direction, then entry, in the order of the titles above.
            // Direction 1 with entry 2 is the +yielding strength of Y and gets the object name
            // "Y3".
            const std::string row = direction == 0 ? "X" : "Y";
            strength.Row(row);
            for (int entry = 0; entry < 4; ++entry) {
                // StrengthEnabled takes the column alone, so the X and Y entries of one title are
                // enabled or disabled together.
                strength.Number(draft_.strengths[static_cast<std::size_t>(direction)][static_cast<std::size_t>(entry)])
                    .Named(row + std::to_string(entry + 1))
                    .OnChange(edit)
                    .EnabledWhen([this, entry] { return draft_.StrengthEnabled(entry); });
            }
        }

        ui::Form parameters = body.Row().Group("H-parameters");
        body.Span(4);
        parameters.Row();
        for (SField field : {SField::P1, SField::P2, SField::P3}) AddField(parameters, field);
        parameters.Row();
        for (SField field : {SField::E, SField::M, SField::D, SField::L}) AddField(parameters, field);
        ShowDialogNote("");
    }

private:
    // Adds a label and its number entry. The field's enumerator value is the index into
    // draft_.values, so the order of SField and the array must agree. The label is a callback
    // because its text depends on the draft's present state.
    void AddField(ui::Form& form, SField field) {
        form.Label([this, field] { return draft_.Label(field); });
        form.Number(draft_.values[static_cast<std::size_t>(field)])
            .Named(STypeHdDraft::FieldName(field))
            .OnChange([this] { draft_.changed = true; })
            .EnabledWhen([this, field] { return draft_.Enabled(field); });
    }
};

/// The springs of a base isolator: the rubber layout, or that of the sliding bearing.
class CStrainSTypeHdDlg final : public HdRecordDialog<StrainSTypeHdDraft> {
public:
    CStrainSTypeHdDlg(CKovraApp& app, HdRecordBuffer& record, QWidget* parent)
        : HdRecordDialog(app, record, "strain s-type hd", parent) {
        using B = BField;
        ui::Form& body = Body();
        AddName(body);
        body.Label("HN").Choice(draft_.modelIndex, StrainSTypeHdDraft::ModelList()).Named("HN");
        body.Row("No.of spring").Number(draft_.springCount, kMinShearSprings, kMaxShearSprings).Named("No.of spring");
        AddUnitNote(body);

        // The group captions are callbacks too, since the rubber and the sliding layout use the
        // same groups under different texts.
        ui::Form properties = body.Row().Group([this] { return draft_.Text(BText::PropertiesGroup); });
        body.Span(4);
        properties.Row().Note([this] { return draft_.Text(BText::AreaText); });
        AddField(properties, BText::AreaLabel, B::Area, "Ar");
        properties.Row().Skip();
        properties.Label("Tr =");
        // The empty label tells AddField to add none, because the fixed "Tr =" has just been
        // placed in front of the entry.
        AddField(properties, {}, B::Thickness, "Tr");
        properties.Row().Skip();
        AddField(properties, BText::StrainLabel, B::Strain, "re");

        ui::Form characteristic = body.Row().Group([this] { return draft_.Text(BText::CharacteristicGroup); });
        // Kp stands for the whole group here: when the draft does not show that field, the frame
        // goes as well and leaves no empty box behind. The choice text and the loading check below
        // follow the same test.
        body.Span(4).VisibleWhen([this] { return draft_.Shown(B::Kp); });
        characteristic.Row();
        AddField(characteristic, BText::KpLabel, B::Kp, "Kp");
        AddField(characteristic, BText::QdLabel, B::Qd, "Qd");

        ui::Form range = body.Row().Group([this] { return draft_.Text(BText::RangeGroup); });
        body.Span(4);
        // Each row joins an explaining text with the label and the field of its entry. kNames runs
        // parallel to this table, so a row added or moved here needs the same change there: k = 1
        // pairs Sigma2Text, Sigma2Label and B::Sigma2 with "sigma2".
        const std::pair<BText, std::pair<BText, B>> kRows[]{{BText::FirstText, {BText::FirstLabel, B::First}},
                                                            {BText::Sigma2Text, {BText::Sigma2Label, B::Sigma2}},
                                                            {BText::SecondText, {BText::SecondLabel, B::Second}},
                                                            {BText::ThirdText, {BText::ThirdLabel, B::Third}}};
        const char* kNames[]{"first", "sigma2", "second", "third"};
        for (std::size_t k = 0; k < 4; ++k) {
            const auto& [text, cell] = kRows[k];
            // The callback copies the text's key. A reference would dangle, as kRows is gone when
            // the constructor returns while the form keeps the callback.
            range.Row().Note([this, text] { return draft_.Text(text); });
            AddField(range, cell.first, cell.second, kNames[k]);
        }

        ui::Form parameters = body.Row().Group([this] { return draft_.Text(BText::ParameterGroup); });
        body.Span(4);
        parameters.Row();
        AddField(parameters, BText::P1Label, B::P1, "p1");
        AddField(parameters, BText::P2Label, B::P2, "p2");
        AddField(parameters, BText::P3Label, B::P3, "p3");

        body.Row().Note([this] { return draft_.Text(BText::ChoiceText); }).VisibleWhen([this] {
            return draft_.Shown(B::Kp);
        });
        // The check and the list below never show together: the check needs a layout that is not
        // sliding, the list one that is.
        body.Check("loading within -re~re", draft_.bilinearWithinElastic).VisibleWhen([this] {
            return !draft_.Sliding() && draft_.Shown(B::Kp);
        });
        body.Choice(draft_.slidingIndex, StrainSTypeHdDraft::SlidingList())
            .Named("Sliding model")
            .VisibleWhen([this] { return draft_.Sliding(); })
            .Span(2);
        ShowDialogNote("");
    }

private:
    /// An entry with its label, which may follow the layout; none for a label of its own row.
    void AddField(ui::Form& form, std::optional<BText> label, BField field, std::string_view name) {
        // The label is copied out of the optional for the callback, which outlives this call's
        // arguments.
        if (label) form.Label([this, text = *label] { return draft_.Text(text); });
        // Enabled and Shown are separate questions to the draft: an entry can stay visible but
        // closed to input, or vanish from the layout. As in the other dialog, the enumerator value
        // is the index into the values.
        form.Number(draft_.values[static_cast<std::size_t>(field)])
            .Named(name)
            .OnChange([this] { draft_.changed = true; })
            .EnabledWhen([this, field] { return draft_.Enabled(field); })
            .VisibleWhen([this, field] { return draft_.Shown(field); });
    }
};

}  // namespace

bool EditSTypeHd(CKovraApp& app, HdRecordBuffer& record, QWidget* parent) {
    // The dialog lives for this call alone. It holds references to the app and works on a draft
    // made from the record, so both must outlast Run().
    CSTypeHdDlg dialog(app, record, parent);
    return dialog.Run();
}

bool EditStrainSTypeHd(CKovraApp& app, HdRecordBuffer& record, QWidget* parent) {
    CStrainSTypeHdDlg dialog(app, record, parent);
    return dialog.Run();
}

}  // namespace kovra::app
