#pragma once

#include <array>
#include <string>

#include "main/elements/element_draft.h"

namespace kovra::app {

/// A wall's values as its dialog shows them: four corners, HDs or sections, deformation mode, zones and options.
class WallDraft final : public ElementDraft<WallRecord> {
public:
    WallDraft(CKovraApp& app, RecordOpening opening);

    /// The option bits of the check boxes and radio buttons, as stored: "Symmetrical moment" counts only without
    /// the moment-curvature relation, the MS idealization and the base pin.
    Flags<WallFlag> Computed() const;
    bool SymmetricAllowed() const;
    bool Has(WallFlag flag) const { return options.Has(flag); }

    /// The boxes and radio buttons, each by its bit.
    Flags<WallFlag> options{};

    std::array<std::string, 4> nodes;       ///< N1 lower left, N2 lower right, N3 upper left, N4 upper right
    std::array<std::string, 2> flexuralHd;  ///< base, top
    std::string shearHd;
    std::string axialHd;
    std::array<std::string, 3> sections;  ///< base, middle, top
    float axialOffset = 0;                ///< L0
    float shearSpanFactor = 0.5F;
    float dampingRatio = 0;
    float midNodeCosine = 0.98F;
    std::array<float, 2> rigidZone{};  ///< base, top, as lengths
    std::array<float, 2> perforation{};

private:
    std::uint64_t OptionWords() const override { return Computed().ToWord(); }
    std::optional<ui::Findings> Build(WallRecord& working, WallData& data) override;
    void Complete(WallRecord& working, WallData& data, bool kept) override;
    void Load();

    bool hdFindings_ = false;
};

}  // namespace kovra::app
