#pragma once

#include <array>
#include <string>

#include "main/elements/element_draft.h"
#include "shared/geometry/wall_geometry.h"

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
    /// What the HD fields gave: a name that no HD has, and the HDs that do not fit their component.
    struct HdFindings {
        bool unknown = false;
        bool unreadable = false;        ///< a name given that KV1 would not read as one
        std::array<bool, 4> invalid{};  ///< base, top, shear, axial

        bool Any() const;
    };
    /// Where the wall stands: whether its corners were understood, and what its place gives.
    struct Placement {
        bool nodes = false;
        WallProblems problems;
        UnnamedFindings unnamed;
        bool offGrid = false;  ///< corners that the wall's line, by N1 and N4, cannot name
    };

    std::uint64_t OptionWords() const override { return Computed().ToWord(); }
    std::optional<ui::Findings> Build(WallRecord& working, WallData& data) override;
    /// The base, middle and top sections: those missing take one that is given. Whether a name given is no section's.
    bool ReadSections(WallRecord& wall) const;
    /// The HDs of the fields, each a U-type name of a record of its component; `incomplete` where one is missing
    /// with no base section.
    HdFindings ReadHds(WallRecord& wall, bool& incomplete);
    /// The corners, sizes and zones, and the checks of the wall's place.
    Placement Place(WallRecord& wall, WallData& data);
    /// What OK reports, in the dialog's order.
    ui::Findings FindingsOf(const HdFindings& found, const Placement& placed, bool incomplete,
                            bool unknownSection) const;
    void Complete(WallRecord& working, WallData& data, bool kept) override;
    void Load();

    bool hdFindings_ = false;
};

}  // namespace kovra::app
