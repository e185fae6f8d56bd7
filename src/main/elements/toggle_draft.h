#pragma once

#include <array>
#include <optional>
#include <string>

#include "main/elements/element_draft.h"

namespace kovra::app {

enum class ToggleDamper { Maxwell, Voigt, Dashpot };

/// A toggle's values as its dialog shows them: three nodes with their offsets, the HDs of the damper and the arms, the
/// arm length, the inner link and angle, and the self-weight.
class ToggleDraft final : public ElementDraft<ToggleRecord> {
public:
    ToggleDraft(CKovraApp& app, RecordOpening opening);

    bool HasSpring() const { return damper != ToggleDamper::Dashpot; }
    bool HasInnerLink() const { return innerLink.value_or(0) != 0; }
    /// "(Unit: kN, m)".
    std::string UnitText() const;

    std::array<std::string, 3> nodes;
    std::array<std::array<std::optional<float>, 3>, 3> offsets{};  ///< by node, X Y Z; none for an empty field
    std::string damperHd;
    std::string springHd;
    std::string axialHd;
    std::string flexuralHd;
    ToggleDamper damper = ToggleDamper::Dashpot;
    float armLength = 1000;
    float innerAngle = 65;
    std::optional<float> innerLink;
    std::optional<float> selfWeight;

    bool arched = false;
    bool noNonlinearity = false;
    bool fixedArm = false;
    bool fixedDamper = false;
    bool output = false;
    bool excluded = false;

private:
    std::uint64_t OptionWords() const override;
    std::optional<ui::Findings> Build(ToggleRecord& working, NoElementData& data) override;
    void Complete(ToggleRecord& working, NoElementData& data, bool kept) override;
    Flags<ToggleFlag> Options() const;

    bool keepable_ = false;
};

}  // namespace kovra::app
