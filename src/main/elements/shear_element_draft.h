#pragma once

#include <array>
#include <optional>
#include <string>

#include "main/elements/element_draft.h"

namespace kovra::app {

/// A shear element's values as its dialog shows them: four corners, the springs of its x and z directions, each
/// from a section or an HD, their position, damping and options.
class ShearElementDraft final : public ElementDraft<ShearElementRecord> {
public:
    ShearElementDraft(CKovraApp& app, RecordOpening opening);

    /// Whether a direction's shear HD, and its axial HD, may be given: not with a section of the direction.
    bool ShearHdEnabled(int pair) const;
    bool AxialHdEnabled(int pair) const;

    /// The boxes, each by its bit; "No axial deformation" apart.
    Flags<ShearElementFlag> options{};
    bool noAxial = false;

    std::array<std::string, 4> nodes;     ///< N1 lower left, N2 lower right, N3 upper left, N4 upper right
    std::array<std::string, 2> shearHd;   ///< "Shear x-dir", "Shear z-dir"
    std::array<std::string, 2> axialHd;   ///< of each pair: "Axial z-dir" with the x shear, "Axial x-dir" with the z
    std::array<std::string, 2> sections;  ///< "Section-x", "Section-z"
    std::optional<float> springHeight;    ///< H0
    std::optional<float> springDistance;  ///< L0
    std::optional<float> dampingConstant;

private:
    std::uint64_t OptionWords() const override;
    std::optional<ui::Findings> Build(ShearElementRecord& working, ShearElementData& data) override;
    void Complete(ShearElementRecord& working, ShearElementData& data, bool kept) override;
    void Load();
};

}  // namespace kovra::app
