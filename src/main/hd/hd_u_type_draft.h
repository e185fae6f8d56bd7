#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/hd/hd_codec.h"
#include "formats/hd/shear_spring_record.h"
#include "main/app/kovra_app.h"
#include "main/hd/hd_dialog_head.h"
#include "main/hd/hd_u_type_rules.h"
#include "ui/findings.h"

// The U-type HD dialog without its widgets: the model list, the entries, which of them are enabled and how they are
// labelled for the model and the flags, the handlers of the boxes, and the checks and the store of OK. It works on
// the caller's copy of the record and writes it only when OK is accepted.

namespace kovra::app {

inline constexpr std::string_view kUTypeHdCaption = "KOVRA - U-type HD data dialog";
inline constexpr std::string_view kNewUTypeHdCaption = "KOVRA - Adding new U-type HD";
inline constexpr std::string_view kInvalidHn = "Invalid HN!";

/// The check boxes and lists of the dialog beside the entries.
enum class UTypeBox {
    Deficient,  ///< "Deficient HD", for SGA "Side shear"
    Option,     ///< "Ductility to crack-point" and the other captions of the model option
    InputA,     ///< "Input A,B", for SHD and SRO "Input strain"
    InputB,     ///< "Input B,B'"
    StepDown,   ///< "Step-down"
};

class UTypeHdDraft {
public:
    /// The record is the caller's work copy of a U-type record, which OK rewrites.
    UTypeHdDraft(CKovraApp& app, HdRecordBuffer& record);

    std::string_view Caption() const;
    std::string UnitText() const { return HdUnitText(units_); }
    /// The 63 codes of the model list; "AF2" has no model.
    static const std::vector<std::string>& ModelList();

    // The labels and captions of the current model.
    std::string Label(HdField field) const;
    std::string CaptionOf(HdCaption caption) const;
    std::string BoxCaption(UTypeBox box) const;

    // Which controls are enabled and shown, by the model, the working flags and the entries.
    bool Enabled(HdField field) const;
    bool Enabled(UTypeBox box) const;
    bool Checked(UTypeBox box) const;
    bool ShowsNecButton() const { return model == HdModel::SGA; }
    bool ShowsNmList() const { return IsOneOf(model, HdModel::AM1, HdModel::AM2); }
    bool ShowsStepDown() const { return !IsOneOf(model, HdModel::AM1, HdModel::AM2, HdModel::SGA); }

    // The handlers. Each returns the message for the message line, empty when there is none.
    std::string CheckName();
    /// The model of the list's selection, or the message that refuses it; the working model is set when it is taken.
    std::string CheckModelOptions();
    /// After the user chose another entry of the model list.
    std::string ChangeModel();
    void Click(UTypeBox box, bool checked);
    /// After the user changed an entry.
    void FieldChanged();
    /// Fc or Fc' was left: SGA keeps its side shear only while both are non-zero.
    void LeaveCrackStrength();
    /// "NEC parameter": the cycle fields of SGA and its S-N relation.
    struct SgaCycles {
        float ks, s1, sc, f0, n0;
        bool logLog;
    };
    SgaCycles Cycles() const;
    /// OK of the SGA parameter dialog: the relation always, the values and the changed mark when one differs.
    void SetCycles(const SgaCycles& cycles);

    /// OK: stays, ends with the record written, or ends as cancelled with nothing written.
    ui::CommitResult Validate(ui::Prompter& prompter, std::string& message);

    // What the controls are bound to.
    std::string name;
    int listIndex = 0;  ///< of the model list: may show a model that was refused
    int nmCurve = 2;    ///< "N-M bilinear", "Upper linear", "N-M parabola"
    HdFieldValues fields;
    HdModel model{};
    Flags<HdRecordFlag> flags;
    bool changed = false;
    /// After a refusal that Validate sends back to editing: the entry that its first finding is made of, when the
    /// finding names none itself (K0 of "Invalid stiffness K0!", λ of "Parameter nE out of range!").
    std::optional<HdField> faultField;

private:
    /// The entries that the enabling rules read: after a model change the repaired ones, until the next edit.
    const HdFieldValues& RuleFields() const { return repaired_ ? *repaired_ : fields; }
    bool Flag(HdRecordFlag flag) const { return flags.Has(flag); }
    /// The record as OK would store it with these entries.
    UniaxialHdBuffer Stored(const HdFieldValues& values) const;
    bool StoresFinite(const HdFieldValues& values) const;
    void Store(const HdFieldValues& values);
    void SideShear(bool checked);
    HdFieldValues WithSidesWithoutCurveKept(const HdFieldValues& values) const;

    CKovraApp& app_;
    HdRecordBuffer& record_;
    UnitPair units_;
    bool stepDownBox_ = false;
    std::optional<HdFieldValues> repaired_;
    HdFieldValues loaded_;  ///< the entries as the record gave them
};

/// The entry of the model list that names the model.
int ModelListIndex(HdModel model);
/// The model of an entry; none for "AF2".
std::optional<HdModel> ModelOfListIndex(int index);

}  // namespace kovra::app
