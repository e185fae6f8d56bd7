/*
 * Moves a spring's values between its record and the dialog's fields, and keeps the offered HD
 * list in step with the chosen direction. Computed derives the flag word from the boxes and the
 * direction; the HD list, the option word and Build all start from it. listed_ remembers the
 * component that the list was last filled for. Build checks the HD against listed_, so Reflag has
 * to run after a change of direction and before Build.
 */
#include "main/elements/spring_draft.h"

#include <algorithm>

#include "main/elements/device_draft.h"

#include "shared/geometry/device_geometry.h"
#include "shared/hysteresis/member_components.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum DeviceFlag;

// In the order of SpringDirection, whose first six values are indexes into this table and are cast
// back from them in Load: RX is 3 in both.
constexpr std::array<DeviceFlag, 6> kComponentFlags{TX, TY, TZ, RX, RY, RZ};

/// The component that a spring of these flags gives its HD: the list, the stamp and KV1 take it from one rule.
HdComponent ServedBy(Flags<DeviceFlag> flags) {
    SpringRecord spring{};
    spring.flags = DeviceFlags(flags);
    return ServedComponent(spring, spring.spring).value_or(HdComponent::Translation);
}

}  // namespace

SpringDraft::SpringDraft(CKovraApp& app, RecordOpening opening) : ElementDraft(app, opening) {
    if (HasSource()) Load();
    // After Load, because the component follows from the loaded direction; the snapshot comes
    // last, when the list is filled too.
    listed_ = HdUse();
    hd.Fill(model(), Flags(listed_).ToWord(), HasSource() ? source_.spring.hd : kNoHd, false);
    TakeSnapshot();
}

void SpringDraft::Load() {
    const SpringRecord& spring = source_;
    const DeviceData& data = sourceData_;
    const Flags<DeviceFlag> stored = spring.flags;
    if (stored.Has(LocalSystem)) coordSystem = data.coordSystem;
    nodes[kEnd1] = NodeText(spring.nodes[kEnd1]);
    if (!stored.Has(OneNode)) nodes[kEnd2] = NodeText(spring.nodes[kEnd2]);
    // A nonzero ratio wins: 0.05 with a coefficient of 12 shows 0.05, 0 with 12 shows 12 as a
    // coefficient, and 0 with 0 shows a ratio of 0.
    inCoefficient = spring.dampingRatio == 0 && spring.dampingCoeff != 0;
    damping = inCoefficient ? spring.dampingCoeff : spring.dampingRatio;
    minus = stored.Has(Reversed);
    if (stored.Has(AcrossLine)) {
        direction = SpringDirection::SN;
        shearVector = data.acrossLine.direction;
        shearLocation = data.acrossLine.splitLength;
    } else if (stored.Has(AlongLine)) {
        direction = SpringDirection::TN;
    } else if (stored.Has(AboutLine)) {
        direction = SpringDirection::RN;
    } else {
        for (std::size_t k = 0; k < kComponentFlags.size(); ++k) {
            // With no component bit the default TZ stays; with several, the last in the table's
            // order is shown.
            if (stored.Has(kComponentFlags[k])) direction = static_cast<SpringDirection>(k);
        }
    }
    if (stored.Has(EndOffsets)) offsets = data.endOffsets.offsets;
    excluded = stored.Has(SwitchedOff);
    noInitialLoad = stored.Has(NoInitialLoad);
    noStory = stored.Has(NoStory);
    damper = stored.Has(ActsAsDamper);
    output = stored.Has(Output);
}

Flags<DeviceFlag> SpringDraft::Computed() const {
    Flags<DeviceFlag> flags;
    flags.Set(SwitchedOff, excluded);
    flags.Set(NoInitialLoad, noInitialLoad);
    flags.Set(ActsAsDamper, damper);
    flags.Set(NoStory, noStory);
    flags.Set(Output, output);
    switch (direction) {
        case SpringDirection::TN: flags.Set(AlongLine); break;
        case SpringDirection::RN: flags.Set(AboutLine); break;
        case SpringDirection::SN: flags.Set(AcrossLine); break;
        default: flags.Set(kComponentFlags[static_cast<std::size_t>(direction)]); break;
    }
    // A spring along, about or across its line takes neither the minus sign nor a coordinate
    // system: the fields may keep their values, but the bits are left out.
    if (!flags.HasAny(LineDirections)) {
        flags.Set(Reversed, minus);
        flags.Set(LocalSystem, coordSystem != 0);
    }
    return flags;
}

bool SpringDraft::HasNode2() const {
    return !Trim(nodes[kEnd2]).empty();
}

HdComponent SpringDraft::HdUse() const {
    return ServedBy(Computed());
}

void SpringDraft::Reflag() {
    // A click between directions of the same component ends here and keeps the chosen HD, which a
    // refill would drop.
    if (HdUse() == listed_) return;
    listed_ = HdUse();
    hd.Fill(model(), Flags(listed_).ToWord(), kNoHd, false);
}

std::uint64_t SpringDraft::OptionWords() const {
    return Computed().ToWord();
}

std::optional<ui::Findings> SpringDraft::Build(SpringRecord& spring, DeviceData& data) {
    Flags<DeviceFlag> flags = Computed();
    const DeviceEnds ends = ReadDeviceEnds(*this, nodes, flags);

    bool unknownHd = false;
    bool missingHd = false;
    bool unfitHd = false;
    if (const std::string chosen = hd.Chosen(); chosen.empty()) {
        missingHd = true;
    } else {
        spring.spring.hd = HdOf(chosen);
        unknownHd = spring.spring.hd == kNoHd;
        // An HD that exists but does not serve the listed component is reported apart from an
        // unknown name; neither is stored.
        if (!unknownHd && !HdFits(spring.spring.hd, listed_)) {
            unfitHd = true;
            spring.spring.hd = kNoHd;
        }
    }

    DeviceOrientationFindings found;
    UnnamedFindings unnamed;
    DeviceFlags device(flags);
    if (!ends.bad) {
        spring.nodes = {*ends.node1, *ends.node2};
        SetEndOffsets(offsets, device, data);
        found =
            OrientDevice(model(), *ends.node1, *ends.node2, {shearVector, shearLocation}, coordSystem, device, data);
        // Set before CheckUnnamed, which is given the whole spring. The assignment after the block
        // covers bad end nodes, where this one is skipped.
        spring.flags = device;
        unnamed = CheckUnnamed(spring);
    }
    spring.flags = device;

    ui::Findings findings(std::string(TextsOf(kKind).heading));
    if (ends.bad) findings.Add("\ninvalid element-end node!");
    if (unknownHd) findings.Add("\ninvalid/undefined HD name!", false);
    if (missingHd) findings.Add("\nmissing HD name!", false);
    if (unfitHd) findings.Add("\ninvalid HD!", false);
    if (found.badLocation) findings.Add("\ninvalid shear spring location!");
    if (found.badVector) findings.Add("\ninvalid direction vector!");
    if (found.noDeformation) findings.Add("\nelement no deformation!");
    if (found.badComponent) findings.Add("\ninvalid element component!");
    if (unnamed.namedNode) findings.Add("\nelement name reqiured for node in name!", false);
    if (unnamed.overlapped) findings.Add("\nelement name reqiured for overlapped element!", false);
    return findings;
}

// One field serves both forms of damping, and inCoefficient picks the target: 12 goes to
// dampingCoeff when it is set, 0.05 to dampingRatio when it is not.
void SpringDraft::Complete(SpringRecord& spring, DeviceData&, bool) {
    (inCoefficient ? spring.dampingCoeff : spring.dampingRatio) = damping;
}

}  // namespace kovra::app
