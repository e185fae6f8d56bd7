#pragma once

#include <array>
#include <string>

#include "main/elements/element_draft.h"

namespace kovra::app {

/// How a beam or column turns its section about its axis: by an angle, or by a vector in its local x-z or y-z plane.
struct PrincipalAxisEntry {
    PrincipalAxisOption mode = PrincipalAxisOption::None;
    float angle = 0;  ///< degrees, 0 to 359.99
    Float3 vector{};

    /// The three boxes exclude one another; clearing the checked one leaves none.
    void Choose(PrincipalAxisOption option, bool on) { mode = on ? option : PrincipalAxisOption::None; }
    void Load(const LocalAxesRecord& axes);
    void Store(LocalAxesRecord& axes) const;
};

/// A beam's values as its two pages show them: end nodes, HDs, sections, releases, end springs, zones and offsets.
class BeamDraft final : public ElementDraft<BeamRecord> {
public:
    BeamDraft(CKovraApp& app, RecordOpening opening);

    /// The flag word from the boxes, after every click: a release that the others exclude is unchecked again.
    void Recompute();
    Flags<BeamFlag> Computed() const { return flags_; }
    bool HasFlexural() const { return flags_.HasAny(BeamFlag::Flexural); }
    bool HasShearRoller() const { return flags_.HasAny(BeamFlag::ShearRollers); }

    // The dialog's own boxes.
    bool output = false;
    bool symmetric = false;
    bool momentCurvature = false;
    bool excluded = false;
    bool noStory = false;
    bool noShear = false;
    bool noAxial = false;
    bool noTorsion = false;
    bool noInitialLoad = false;
    bool fullSpan = false;  ///< "Rigid zone ineffective to axial and torsional deformation"
    bool noSelfWeight = false;
    bool clearSpanWeight = false;

    // "General".
    std::array<std::string, 2> nodes;
    std::array<std::string, 2> flexuralHd;
    std::string shearHd;
    std::string axialHd;
    std::string torsionHd;
    PrincipalAxisEntry principalAxis;
    std::array<std::string, 3> sections;  ///< end 1, middle, end 2
    float dampingRatio = 0;

    // "End-connection", each pair by end.
    std::array<bool, 2> bendingPin{};
    std::array<bool, 2> shearRoller{};
    std::array<bool, 2> axialRoller{};
    std::array<bool, 2> torsionPin{};
    std::array<float, 2> bendingSpring{};  ///< stiffnesses
    std::array<float, 2> shearSpring{};
    std::array<float, 2> axialSpring{};
    std::array<float, 2> torsionSpring{};
    std::array<float, 2> rigidZone{};    ///< lengths
    std::array<float, 2> elasticZone{};  ///< lengths
    std::array<Float3, 2> offsets{};
    float shearSpanFactor = 0.5F;

private:
    std::uint64_t OptionWords() const override;
    std::optional<ui::Findings> Build(BeamRecord& working, BeamData& data) override;
    void Complete(BeamRecord& working, BeamData& data, bool kept) override;
    void Load();
    Flags<BeamExtraFlag> OptionWord() const;
    /// Unchecks in the three pairs what the others exclude.
    Flags<BeamFlag> Compute(std::array<bool, 2>& shear, std::array<bool, 2>& axial, std::array<bool, 2>& torsion) const;

    Flags<BeamFlag> flags_{};
    bool hdFindings_ = false;
};

}  // namespace kovra::app
