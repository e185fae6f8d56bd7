#pragma once

#include <optional>
#include <string>

#include "main/materials/material_dialog_drafts.h"
#include "shared/units/exact_scale.h"

// The drafts of the rebar and the structural steel dialog: one record shown in the units of the material table and
// handed back in the model's units, untouched values as they were stored.

namespace kovra::app {

class RebarDraft {
public:
    /// `start` is the record as the dialog opens on it, in the model's units.
    RebarDraft(CKovraApp& app, MaterialSlot slot, const RebarRecord& start);

    std::string Caption() const;
    std::string UnitText() const;
    /// The message of a bad ID; empty when it is good.
    std::string CheckId();
    ui::CommitResult Commit();
    const RebarRecord& Result() const { return result_; }

    std::string id;
    float diameter = 0;
    float area = 0;
    float unitWeight = 0;
    bool changed = false;
    std::string message;
    /// As the structural steel's: "Diameter" or "Area".
    std::string faultField;

private:
    CKovraApp& app_;
    MaterialSlot slot_;
    RebarRecord start_;
    RebarRecord result_;
    ExactUnitScale toModel_;
};

/// What the sizes of a rolled shape give, of plates with the root fillets: the area always, the second moments of
/// the shapes symmetric about that axis (Ix of H, I and C; Iy of H). A check of typed values, not a replacement.
struct ShapeEstimate {
    double area = 0;
    std::optional<double> Ix, Iy;
};
ShapeEstimate EstimateShape(char letter, double B, double H, double tf, double tw, double r);

class SteelShapeDraft {
public:
    /// Shown in `units`, by default the table's.
    SteelShapeDraft(CKovraApp& app, MaterialSlot slot, const SteelShapeRecord& start,
                    std::optional<UnitPair> units = std::nullopt);

    std::string Caption() const;
    std::string UnitText() const;
    /// The second letter of the trimmed name.
    char ShapeLetter() const;
    bool WebEnabled() const;
    bool CentroidXEnabled() const;
    bool CentroidYEnabled() const;
    std::string CheckName();
    ui::CommitResult Commit();
    const SteelShapeRecord& Result() const { return result_; }

    std::string name;
    float B = 0, H = 0, tf = 0, tw = 0, r = 0, w = 0, A = 0, Ix = 0, Iy = 0, x0 = 0, y0 = 0;
    bool changed = false;
    std::string message;
    /// Of a commit that stays over a value: the label of its field ("B", "A"), for the user to retype it.
    std::string faultField;

private:
    /// Asks when A, Ix or Iy lies far from what the sizes give: Written to go on, Stay back to editing.
    ui::CommitResult AskAboutProperties();

    CKovraApp& app_;
    MaterialSlot slot_;
    SteelShapeRecord start_;
    SteelShapeRecord result_;
    UnitPair units_;
    ExactUnitScale toModel_;
};

}  // namespace kovra::app
