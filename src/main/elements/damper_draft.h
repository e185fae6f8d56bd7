#pragma once

#include <array>
#include <string>
#include <vector>

#include "main/elements/element_draft.h"

namespace kovra::app {

/// The directions of a damper other than a multi-direction one, in the order of its radio buttons.
enum class DamperDirection { TX, TY, TZ, RX, RY, RZ, TN, RN, SN };

/// A parallel branch of a composite damper, or a sub-damper of a multi-direction damper.
struct DamperSubElement {
    /// None: a dashpot alone; `SpringType`: a spring alone; `Maxwell`: a spring and a dashpot in series.
    Flags<DeviceFlag> kind;
    std::int32_t spring = kNoHd;
    std::int32_t dashpot = kNoHd;
    float angle = 0;  ///< of a sub-damper, in degrees from the line from node 1 to node 2

    bool HasSpring() const { return kind.HasAny({DeviceFlag::SpringType, DeviceFlag::Maxwell}); }
    bool HasDashpot() const { return !kind.Has(DeviceFlag::SpringType); }
    bool operator==(const DamperSubElement&) const = default;
};

/// A damper's values as its dialog shows them: one or two nodes, a direction, one of seven types with its HDs, the
/// sub-elements of a composite or multi-direction damper, the enlarging factor, the vector of a shear or
/// multi-direction damper, the mass of a mass damper, and end offsets. A damper may take several records: the draft
/// opens on its first, and stores the whole group in the place of the old one.
class DamperDraft final : public ElementDraft<DamperRecord> {
public:
    DamperDraft(CKovraApp& app, RecordOpening opening);

    /// The flag word as the controls give it, after every click.
    Flags<DeviceFlag> Computed() const;
    bool Has(DeviceFlag flag) const { return Computed().Has(flag); }
    bool HasAny(Flags<DeviceFlag> flags) const { return Computed().HasAny(flags); }
    /// A click on a direction, a type, the check box, "M" or "W": a direction that the type cannot take gives way to
    /// the one that it takes, the dashpot field drops the word that stood for a type no longer chosen, and the check
    /// box is cleared where the type gives it the other meaning.
    void Reflag();

    bool IsMultiDirection() const { return type == DamperType::MultiDirection; }
    bool HasCoordSystems() const { return model().coordSystems.size() > 1; }
    /// What the check box says: "Minus direction", or "Including rotation effect" for a multi-direction damper.
    std::string_view CheckText() const;
    /// Whether the sub-element dialog draws an outer spring: a composite damper with a spring HD typed.
    bool HasSeriesSpring() const;

    /// The components that the HDs of a spring and of a dashpot serve in the damper as its controls stand; the
    /// lists, the check at OK, the stamp and KV1 take them from one rule.
    HdComponent SpringUse() const;
    HdComponent DashpotUse() const;

    /// The mass that a weight of the model's gravity stands for.
    float Gravity() const;

    std::array<std::string, 2> nodes;
    DamperDirection direction = DamperDirection::TZ;
    /// "Minus direction"; of a multi-direction damper "Including rotation effect".
    bool checked = false;
    DamperType type = DamperType::Dashpot;
    std::string springHd;
    std::string dashpotHd;
    float factor = 1;
    Float3 vector{1, 0, 0};
    float location = 0;  ///< of a shear damper along its line; 0 stands for the middle
    int coordSystem = 0;
    bool asWeight = false;  ///< "W": the mass is given as a weight
    float mass = 0;
    std::array<Float3, 2> offsets{};
    bool output = false;
    bool excluded = false;
    /// Of a composite or multi-direction damper; edited by the sub-element dialog.
    std::vector<DamperSubElement> subElements;

private:
    std::uint64_t OptionWords() const override;
    std::optional<ui::Findings> Build(DamperRecord& working, DeviceData& data) override;
    void Complete(DamperRecord& working, DeviceData& data, bool kept) override;
    bool Store(DamperRecord& working, const DeviceData& data) override;
    void Load();
    /// The direction that OK takes for the type chosen.
    std::optional<DamperDirection> TakenDirection() const;
    /// Composite: the type that the outer spring and the branches amount to.
    void Simplify(DamperRecord& head);
    /// The records behind the head.
    std::vector<DamperRecord> GroupOf(const DamperRecord& head) const;

    /// What the working record is made of at OK: the sub-elements that keep records of their own.
    std::vector<DamperSubElement> stored_;
    /// Whether `checked` is "Including rotation effect", as the type of the last click made it.
    bool checkedIsRotation_ = false;
};

}  // namespace kovra::app
