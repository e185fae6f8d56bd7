#pragma once

#include <array>
#include <string>

#include "main/elements/element_draft.h"
#include "main/hd/hd_choice.h"

namespace kovra::app {

/// The directions of a spring, in the order of its radio buttons.
enum class SpringDirection { TX, TY, TZ, RX, RY, RZ, TN, RN, SN };

/// A spring's values as its dialog shows them: one or two nodes, a direction, a stiffness HD, damping, the shear
/// spring's direction and location, and end offsets.
class SpringDraft final : public ElementDraft<SpringRecord> {
public:
    SpringDraft(CKovraApp& app, RecordOpening opening);

    /// The flag word as the boxes give it, after every click.
    Flags<DeviceFlag> Computed() const;
    bool Has(DeviceFlag flag) const { return Computed().Has(flag); }
    bool HasLineDirection() const { return Computed().HasAny(DeviceFlag::LineDirections); }
    bool HasCoordSystems() const { return model().coordSystems.size() > 1; }
    /// Whether the node 2 field holds a name.
    bool HasNode2() const;
    /// The component that the HD list offers, OK checks and stamps, and KV1 reads: translational or rotational
    /// stiffness.
    kovra::HdComponent HdUse() const;
    /// A click on a direction or on "Minus direction": the HD list changes with the kind of stiffness, and then has
    /// nothing chosen.
    void Reflag();

    std::array<std::string, 2> nodes;
    SpringDirection direction = SpringDirection::TZ;
    bool minus = false;
    HdChoice hd;
    int coordSystem = 0;
    float damping = 0;
    bool inCoefficient = false;
    Float3 shearVector{1, 0, 0};
    float shearLocation = 0;
    std::array<Float3, 2> offsets{};

    bool excluded = false;
    bool noInitialLoad = false;
    bool noStory = false;
    bool damper = false;
    bool output = false;

private:
    std::uint64_t OptionWords() const override;
    std::optional<ui::Findings> Build(SpringRecord& working, DeviceData& data) override;
    void Complete(SpringRecord& working, DeviceData& data, bool kept) override;
    void Load();

    kovra::HdComponent listed_ = kovra::HdComponent::Translation;  ///< what the HD list offers now
};

}  // namespace kovra::app
