#pragma once

#include <cstdint>
#include <string>

#include "main/app/kovra_app.h"
#include "ui/findings.h"

// The drafts of the concrete and the steel dialog: one material record shown in the units of the material table,
// checked and corrected at OK, and handed back in the model's units. The table window places the record.

namespace kovra::app {

inline constexpr std::string_view kSureToCancelQuestion = "Data has been changed!\nSure to cancel?";

/// Where the edited record goes: over the record at `index`, before it, or behind the last.
enum class SlotMode { Edit, Insert, Append };
struct MaterialSlot {
    int index = 0;  ///< in the table's list of the record's kind of list; the count when appending
    SlotMode mode = SlotMode::Edit;
};

/// The bits of what a check of the parameters did.
enum class ParameterCheck : std::uint32_t {
    Replaced = 0x1,       ///< "Some improper parameter replaced!"
    Excessive = 0x2,      ///< "Excessive parameters!"
    Defaulted = 0x8,      ///< "Default value applied!"
    NotAcceptable = 0x40  ///< "Data not acceptable!": cannot be written
};

/// The parameters of a concrete as the dialog shows them; stresses in the table's units, 0 for a Gc not given.
struct ConcreteValues {
    float Ec = 0, Gc = 0, Sc = 0, e0 = 0, v = 0, St = 0, t0 = 0, r = 0, u = 0, rc = 0, uc = 0, tc = 0, tu = 0, p1 = 0,
          p2 = 0;
};

/// `model` is one of CE2 to CS4; the defaults and the units are those of the table.
Flags<ParameterCheck> CheckConcreteParameters(HdModel model, ConcreteValues& values, float defaultEc, float defaultSc,
                                              UnitPair tableUnits);

struct SteelValues {
    float Es = 0, Gs = 0, Ss = 0, Sy = 0, SyT = 0, B = 0, BT = 0, h = 0, hT = 0, v = 0, vT = 0, k = 0, kT = 0, p1 = 0,
          p2 = 0, p3 = 0;
};

Flags<ParameterCheck> CheckSteelParameters(HdModel model, SteelValues& values, float defaultEs, float defaultSy);

/// The units in which the record dialogs show the table, "(Unit: N, mm)".
std::string TableUnitText(const CKovraApp& app);
std::string TableUnitText(UnitPair units);

/// The text of the question that follows a check that found something: keep or edit, or discard or edit.
std::string ParameterCheckText(Flags<ParameterCheck> found);

/// What the two material drafts share: the ID, the model, the change mark and the end of OK.
class MaterialDraftBase {
public:
    /// `start` is the record as the dialog opens on it, in the model's units.
    MaterialDraftBase(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start);

    std::string Caption() const;
    /// The unit line, "(Unit: N, mm)".
    std::string UnitText() const;
    /// The message of a bad ID; empty when it is good. A good ID other than the record's counts as a change.
    std::string CheckId();
    /// The record written by an accepted OK.
    const MaterialRecord& Result() const { return result_; }
    /// The list's entries: "CE2" to "CS4", or "SSC" to "SR4".
    std::vector<std::string> ModelCodes() const;
    HdModel Model() const { return static_cast<HdModel>(FirstModel() + modelIndex); }
    bool Is(std::initializer_list<HdModel> models) const;

    std::string id;
    int modelIndex = 0;  ///< in `ModelCodes`
    bool changed = false;
    std::string message;

protected:
    char Kind() const { return start_.KindLetter(); }
    int FirstModel() const { return Kind() == kSteelLetter ? 0 : static_cast<int>(HdModel::CE2); }
    /// A stored stress in the table's units.
    float Shown(float stress) const;
    /// A stress for the record: the stored one while the shown value is what it was shown as.
    float StoredStress(float shown, float stored) const;
    /// Asks about what the check found; Stay, Unchanged (discarded), or Written to go on.
    ui::CommitResult AskAboutCheck(Flags<ParameterCheck> found) const;

    CKovraApp& app_;
    MaterialSlot slot_;
    MaterialRecord start_;
    MaterialRecord result_;
    UnitPair tableUnits_;
    double toTable_;  ///< of a stress, from the model's units, exact
    double toModel_;
    double fromNewtonMillimetre_;
};

class ConcreteDraft final : public MaterialDraftBase {
public:
    enum class Option { StepDown, ReloadDecay, NegativeStiffness };

    ConcreteDraft(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start);

    /// After a choice in the model list: the new model's defaults, the typed values kept.
    void ChangeModel(int index);
    /// The option buttons mean nothing without a descending branch.
    bool OptionsEnabled() const { return !(values.r >= 1 && values.rc >= 1); }
    bool PeakStrainEnabled() const { return !Is({HdModel::CE2, HdModel::CS2}); }
    bool NuEnabled() const { return Is({HdModel::CE3, HdModel::CS3}); }
    bool CrackParametersEnabled() const { return Is({HdModel::CS3, HdModel::CS4}); }
    bool GammaEnabled() const { return Is({HdModel::CS2, HdModel::CS3, HdModel::CS4}); }

    ui::CommitResult Commit();
    /// Writes the ID, the model, the option and the values as they stand into the record that `Result` gives, in
    /// the model's units. OK does so once the check has run and the user has kept what it found.
    void Store();

    ConcreteValues values;
    Option option = Option::NegativeStiffness;

    float DefaultEc() const { return defaultEc_; }

private:
    Flags<MaterialFlag> OptionFlags() const;

    float defaultEc_;
    float defaultSc_;
    Option startOption_ = Option::NegativeStiffness;
};

class SteelDraft final : public MaterialDraftBase {
public:
    SteelDraft(CKovraApp& app, MaterialSlot slot, const MaterialRecord& start);

    void ChangeModel(int index);
    /// "Ultimate point" and "Strain factor" for SSC, SST and SR4, else "Stiffness degrading" and "k-parameter".
    std::string GroupTitle() const;
    std::string StrainFactorTitle() const;
    bool CompressionEnabled() const { return Model() != HdModel::SST; }
    bool TensionEnabled() const { return Model() != HdModel::SSC; }
    bool BetaEnabled() const { return !Is({HdModel::SSC, HdModel::SST}); }
    bool HardeningEnabled() const { return Is({HdModel::SSC, HdModel::SR4}); }
    bool HardeningTensionEnabled() const { return Is({HdModel::SST, HdModel::SR4}); }
    bool P1Enabled() const { return Model() != HdModel::SE3; }
    bool P2Enabled() const { return Is({HdModel::SS3, HdModel::SR3, HdModel::SR4}); }
    bool P3Enabled() const { return Is({HdModel::SS3, HdModel::SR4}); }

    ui::CommitResult Commit();
    /// Writes the ID, the model and the values as they stand into the record that `Result` gives, in the model's
    /// units. OK does so once the check has run and the user has kept what it found.
    void Store();

    SteelValues values;

private:
    float defaultEs_;
    float defaultSy_;
    SteelValues loaded_;  ///< the values as the record gave them
};

}  // namespace kovra::app
