#pragma once

#include <array>
#include <string>

#include "main/elements/beam_draft.h"
#include "shared/geometry/line_members.h"

namespace kovra::app {

/// Pairs by plane (x-z, y-z), then by end.
template <typename T>
using ByPlaneAndEnd = std::array<std::array<T, 2>, 2>;

/// A column's values as its two pages show them: two bending planes, the multi-spring section model, separate shear
/// springs or the multiple shear springs, axial and torsion, their HDs, zones, end springs, offsets and options.
class ColumnDraft final : public ElementDraft<ColumnRecord> {
public:
    ColumnDraft(CKovraApp& app, RecordOpening opening);

    /// The flag word from the boxes, after every click: a release that the others exclude is unchecked again.
    void Recompute();
    Flags<ColumnFlag> Computed() const { return flags_; }
    bool Has(ColumnFlag flag) const { return flags_.Has(flag); }
    bool HasAny(Flags<ColumnFlag> flags) const { return flags_.HasAny(flags); }
    bool HasPlane(int plane) const { return flags_.HasAny(kColumnPlaneFlags[plane].bothFlexural); }
    /// Whether the "Shear MSS" field names an S-type HD or a U-type one; its caption follows.
    bool ShearFieldIsMss() const;

    // The dialog's own boxes.
    bool output = false;
    bool outputMs1 = false;
    bool outputMs2 = false;
    bool outputMss = false;
    std::array<bool, 2> symmetric{};  ///< by plane
    bool momentCurvature = false;
    bool multiSpring = false;   ///< "in MS model"
    bool biaxialShear = false;  ///< "In biaxial shear model"
    bool excluded = false;
    bool noInitialLoad = false;
    bool countsAsWall = false;  ///< "Shear F to wall-group"
    bool noStory = false;
    bool noSelfWeight = false;
    bool fullSpan = false;
    bool noShear = false;
    bool noAxial = false;
    bool noTorsion = false;

    // "General".
    std::array<std::string, 2> nodes;
    ByPlaneAndEnd<std::string> flexuralHd;
    std::string shearMssHd;  ///< of the multiple shear springs, or the x-z shear spring
    std::string shearYHd;
    std::string axialHd;
    std::string torsionHd;
    ByPlaneAndEnd<float> rigidZone{};    ///< lengths
    ByPlaneAndEnd<float> elasticZone{};  ///< lengths
    PrincipalAxisEntry principalAxis;
    std::array<std::string, 3> sections;
    float dampingRatio = 0;
    float shearSpanFactor = 0.5F;

    // "End-connection".
    ByPlaneAndEnd<bool> flexuralPin{};
    ByPlaneAndEnd<float> flexuralSpring{};  ///< stiffnesses
    ByPlaneAndEnd<bool> shearRoller{};
    ByPlaneAndEnd<float> shearSpring{};
    std::array<bool, 2> axialRoller{};
    std::array<float, 2> axialSpring{};
    std::array<bool, 2> torsionPin{};
    std::array<float, 2> torsionSpring{};
    std::array<Float3, 2> offsets{};

private:
    struct Releases {
        ByPlaneAndEnd<bool> shear;
        std::array<bool, 2> axial;
        std::array<bool, 2> torsion;
    };

    /// What the HD fields gave: a name that no HD has, and the HDs that do not fit their component.
    struct HdFindings {
        bool unknown = false;
        ByPlaneAndEnd<bool> flexural{};
        std::array<bool, 2> shear{};  ///< by plane
        bool axial = false;
        bool torsion = false;
        bool shearMissing = false;  ///< shear asked for, with no HD and no section
        bool unreadable = false;    ///< a name given that KV1 would not read as one: it cannot be kept

        bool Any() const;
    };

    /// Where the column stands: whether its nodes were understood, and what its line and its name give there.
    struct Placement {
        bool nodes = false;
        LineProblems problems;
        UnnamedFindings unnamed;
    };

    std::uint64_t OptionWords() const override;
    std::optional<ui::Findings> Build(ColumnRecord& working, ColumnData& data) override;
    /// The HDs of the fields, each of a component that the column has; `incomplete` where one is missing that no
    /// section stands for.
    HdFindings ReadHds(ColumnRecord& column, bool hasSection, bool& incomplete);
    /// The shear model and its HDs, from the two shear fields, on a column that asks for shear.
    void ReadShear(ColumnRecord& column, bool hasSection, HdFindings& found);
    /// The nodes, zones, offsets and axes, and the checks of the column's line between its nodes.
    Placement Place(ColumnRecord& column, ColumnData& data);
    /// What OK reports, in the dialog's order.
    ui::Findings FindingsOf(const HdFindings& found, const Placement& placed, bool incomplete, bool unknownSection,
                            bool noStiffness) const;
    void Complete(ColumnRecord& working, ColumnData& data, bool kept) override;
    void Load();
    Flags<ColumnExtraFlag> OptionWord() const;
    Flags<ColumnFlag> Compute(Releases& releases) const;

    Flags<ColumnFlag> flags_{};
    bool hdFindings_ = false;
    bool zeroSize_ = false;
};

}  // namespace kovra::app
