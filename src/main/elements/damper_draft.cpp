/*
 * Turns a stored damper group, a head record with its sub-element records behind it, into editable
 * field values and writes them back as such a group. Load fills the fields from the records,
 * Reflag brings them in line with the chosen type, and Computed derives the flag word from them.
 * Build checks the fields and fills a working head, Complete settles its final type and counts,
 * and Store puts the head and the records of GroupOf into the model. These three steps share
 * stored_, the sub-elements to be written, which Build sets and Complete may still empty, so they
 * must run in that order.
 */
#include "main/elements/damper_draft.h"

#include <algorithm>
#include <cmath>

#include "main/elements/device_draft.h"
#include "main/model/gravity.h"
#include "main/model/model_edits.h"
#include "shared/geometry/device_geometry.h"
#include "shared/hysteresis/member_components.h"
#include "shared/names/member_name_rules.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using enum DeviceFlag;

// The order must follow the enumerators of DamperDirection: Load casts an index of this array to a
// direction, and Computed casts a direction back to an index. TZ, for example, is index 2 in both.
constexpr std::array<DeviceFlag, 6> kComponentFlags{TX, TY, TZ, RX, RY, RZ};

// The words that the dashpot field shows for the types whose HDs lie in their sub-elements.
constexpr std::string_view kMultiDirectionWord = "MDD";
constexpr std::string_view kCompositeWord = "Composite";

// A dashpot has no bit of its own: the empty set stands for it, here as in the kind of a
// sub-element.
constexpr Flags<DeviceFlag> TypeFlags(DamperType type) {
    switch (type) {
        case DamperType::Dashpot: return {};
        case DamperType::Spring: return SpringType;
        case DamperType::Maxwell: return Maxwell;
        case DamperType::Voigt: return Voigt;
        case DamperType::Composite: return Composite;
        case DamperType::Mass: return MassDamper;
        case DamperType::MultiDirection: return MultiDirection;
    }
    return {};
}

// For a composite damper this field is the spring in series with the branches. It stays in the
// head record, while the branches lie in the sub-elements, so the dashpot field has only a word to
// show.
bool HasSpringField(DamperType type) {
    return type == DamperType::Spring || type == DamperType::Maxwell || type == DamperType::Voigt ||
           type == DamperType::Composite;
}

bool HasDashpotField(DamperType type) {
    return type == DamperType::Dashpot || type == DamperType::Maxwell || type == DamperType::Voigt ||
           type == DamperType::Mass;
}

/// The component that a reference of a damper with these flags serves.
HdComponent UseOf(Flags<DeviceFlag> flags, bool spring) {
    // The probe carries the direction flags and at most one type bit, so that one reference is
    // asked about at a time. A Maxwell damper is asked as a plain spring for its spring and as a
    // plain dashpot for its dashpot.
    DamperRecord probe{};
    probe.flags = DeviceFlags(flags.Without(TypeBits) |
                              (flags.Has(MultiDirection) ? Flags(MultiDirection) : Flags<DeviceFlag>{}) |
                              (spring ? Flags(SpringType) : Flags<DeviceFlag>{}));
    // A multi-direction damper's records hold their one HD as a spring's.
    const ComponentRef& ref = spring || flags.Has(MultiDirection) ? probe.spring : probe.dashpot;
    const std::optional<HdComponent> served = ServedComponent(probe, ref);
    // Flags that give no component fall back to translation, so callers get a use to check an HD
    // against in every case.
    return served.value_or(spring ? HdComponent::Translation : HdComponent::TranslationalDamping);
}

/// The sub-element that a record of a damper's group holds.
DamperSubElement SubElementOf(const DamperRecord& record) {
    // The kind keeps two bits only, and with neither set the entry is a dashpot.
    DamperSubElement entry{.kind = Flags<DeviceFlag>(record.flags) & Flags<DeviceFlag>{SpringType, Maxwell}};
    // A multi-direction record keeps its one HD in the spring reference even when it is a dashpot,
    // so SpringType decides which field of the entry receives it. GroupOf and Complete write it
    // the same way.
    if (record.Type() == DamperType::MultiDirection) {
        (record.flags.Has(SpringType) ? entry.spring : entry.dashpot) = record.spring.hd;
        entry.angle = record.angle;
    } else {
        entry.spring = record.spring.hd;
        entry.dashpot = record.dashpot.hd;
    }
    return entry;
}

/// A damper opens on its head, whichever of its records was chosen.
RecordOpening HeadOpening(const Model& model, RecordOpening opening) {
    // Walks back over sub-elements to the record that leads them: with a head at 4 and
    // sub-elements at 5 and 6, index 6 gives 4. Index 0 and an index beyond the array come back
    // unchanged.
    const auto head = [&](std::int32_t index) {
        while (index > 0 && index < std::ssize(model.dampers) && model.dampers[index].IsSubElement()) --index;
        return index;
    };
    if (opening.mode == RecordOpening::Mode::Add) {
        // Only the source moves to its head when adding; the index stays, since it is the place
        // where Store inserts the new group.
        if (opening.source) opening.source = head(*opening.source);
    } else {
        opening.index = head(opening.index);
    }
    return opening;
}

}  // namespace

DamperDraft::DamperDraft(CKovraApp& app, RecordOpening opening)
    : ElementDraft(app, HeadOpening(app.store.model, opening)) {
    if (HasSource()) Load();
    // Must follow Load, which sets the type. Otherwise the first Reflag would see a change of
    // meaning and untick the rotation box of a loaded multi-direction damper.
    checkedIsRotation_ = IsMultiDirection();
    TakeSnapshot();
}

float DamperDraft::Gravity() const {
    return EffectiveGravity(model().header);
}

void DamperDraft::Load() {
    const DamperRecord& head = source_;
    const DeviceData& data = sourceData_;
    const Flags<DeviceFlag> stored = head.flags;
    type = head.Type();
    if (stored.Has(LocalSystem)) coordSystem = data.coordSystem;
    nodes[kEnd1] = NodeText(head.nodes[kEnd1]);
    if (!stored.Has(OneNode)) nodes[kEnd2] = NodeText(head.nodes[kEnd2]);

    // The group's records lie behind the head, as many as it says, in the array as far as it goes.
    const std::span<const DamperRecord> members = Members();
    const std::int32_t at = opening_.Source().value_or(0);
    if (type == DamperType::Composite || type == DamperType::MultiDirection) {
        // A composite head is no branch itself, while a multi-direction head is also the first
        // sub-damper. With the head at 4 and a count of 3, the first reads records 5 to 7 and the
        // second 4 to 6.
        const std::int32_t begin = type == DamperType::Composite ? at + 1 : at;
        const std::int32_t count = std::min(head.SubCount(), kMaxDamperSubElements);
        for (std::int32_t k = begin; k < begin + count && k < std::ssize(members); ++k) {
            // Stops at the first record that is not a sub-element, so a count that is too large
            // does not pull in the next damper. The head is exempt because it does not carry that
            // flag.
            if (k != at && !members[k].IsSubElement()) break;
            subElements.push_back(SubElementOf(k == at ? head : members[k]));
        }
    }

    if (type == DamperType::MultiDirection) {
        dashpotHd = kMultiDirectionWord;
        checked = stored.Has(WithRotation);
        vector = data.multiDirection.across;
    } else {
        if (type == DamperType::Composite) dashpotHd = kCompositeWord;
        if (HasDashpotField(type)) dashpotHd = HdText(head.dashpot.hd);
        checked = stored.Has(Reversed);
    }
    if (HasSpringField(type)) springHd = HdText(head.spring.hd);

    if (stored.Has(AcrossLine)) {
        direction = DamperDirection::SN;
        vector = data.acrossLine.direction;
        location = data.acrossLine.splitLength;
    } else if (stored.Has(AlongLine)) {
        direction = DamperDirection::TN;
    } else if (stored.Has(AboutLine)) {
        direction = DamperDirection::RN;
    } else if (type != DamperType::MultiDirection) {
        // Runs from last to first, so the earliest component wins if several flags are set: TX and
        // RZ together give TX. With none set, the direction keeps its default.
        for (std::size_t k = kComponentFlags.size(); k-- > 0;) {
            if (stored.Has(kComponentFlags[k])) direction = static_cast<DamperDirection>(k);
        }
    }
    if (type == DamperType::Mass) {
        asWeight = stored.Has(GivenAsWeight);
        // The record holds a mass in both cases, and only the field shows a weight. With a gravity
        // of 9.8, a stored mass of 2 shows as 19.6, and Complete divides it back to 2.
        mass = asWeight ? head.mass * Gravity() : head.mass;
    }
    factor = head.factor != 0 ? head.factor : 1.0F;
    if (stored.Has(EndOffsets)) offsets = data.endOffsets.offsets;
    output = stored.Has(Output);
    excluded = stored.Has(SwitchedOff);
}

// Gives the direction that the type accepts without changing the field; Reflag writes it back. A
// multi-direction damper has none, as its axes come from the vector and the angles.
std::optional<DamperDirection> DamperDraft::TakenDirection() const {
    if (type == DamperType::MultiDirection) return std::nullopt;
    using enum DamperDirection;
    const bool rnTaken = type != DamperType::Maxwell && type != DamperType::Voigt && type != DamperType::Composite;
    // A mass damper takes the three translations and TN, so RN or RX becomes TN. For Maxwell,
    // Voigt and composite dampers the next step turns RN into TZ instead.
    if (type == DamperType::Mass && direction != TX && direction != TY && direction != TZ && direction != TN) return TN;
    if (direction == RN && !rnTaken) return TZ;
    return direction;
}

Flags<DeviceFlag> DamperDraft::Computed() const {
    Flags<DeviceFlag> flags = TypeFlags(type);
    // Uses the accepted direction rather than the field, so the flags fit the type even before
    // Reflag has run.
    if (const std::optional<DamperDirection> taken = TakenDirection()) {
        switch (*taken) {
            case DamperDirection::TN: flags.Set(AlongLine); break;
            case DamperDirection::RN: flags.Set(AboutLine); break;
            case DamperDirection::SN: flags.Set(AcrossLine); break;
            default: flags.Set(kComponentFlags[static_cast<std::size_t>(*taken)]); break;
        }
        // Reversal and the local system belong to the six axis components. For a direction given
        // by the line, a ticked box or a chosen system sets no flag.
        if (!flags.HasAny(LineDirections)) {
            flags.Set(Reversed, checked);
            flags.Set(LocalSystem, coordSystem != 0);
        }
        if (type == DamperType::Mass) flags.Set(GivenAsWeight, asWeight);
    } else {
        flags.Set(WithRotation, checked);
    }
    flags.Set(SwitchedOff, excluded);
    flags.Set(Output, output);
    return flags;
}

void DamperDraft::Reflag() {
    // A multi-direction damper leaves the field as it is, so the earlier direction is there again
    // when the type is changed back.
    if (const std::optional<DamperDirection> taken = TakenDirection()) direction = *taken;
    // The words are display text, not HD names. Left in the field after a change from Composite to
    // Maxwell, "Composite" would be read by Build as a name and reported as an invalid dashpot HD.
    if ((dashpotHd == kMultiDirectionWord && type != DamperType::MultiDirection) ||
        (dashpotHd == kCompositeWord && type != DamperType::Composite)) {
        dashpotHd.clear();
    }
    // One box is "Including rotation effect" of a multi-direction damper and "Minus direction" of any other: ticked
    // for rotation, it would make the damper one of one node.
    if (checkedIsRotation_ != IsMultiDirection()) checked = false;
    checkedIsRotation_ = IsMultiDirection();
}

std::string_view DamperDraft::CheckText() const {
    return IsMultiDirection() ? "Including rotation effect" : "Minus direction";
}

bool DamperDraft::HasSeriesSpring() const {
    return !IsMultiDirection() && !Trim(springHd).empty();
}

HdComponent DamperDraft::SpringUse() const {
    return UseOf(Computed(), true);
}

HdComponent DamperDraft::DashpotUse() const {
    return UseOf(Computed(), false);
}

std::uint64_t DamperDraft::OptionWords() const {
    return Computed().ToWord();
}

std::optional<ui::Findings> DamperDraft::Build(DamperRecord& damper, DeviceData& data) {
    Flags<DeviceFlag> flags = Computed();
    const bool hasSubElements = type == DamperType::Composite || type == DamperType::MultiDirection;
    // A working copy: Build and Simplify may empty it while the user's list stays as entered.
    // Types without sub-elements get an empty list, so entries left from another type are not
    // written.
    stored_ = hasSubElements ? subElements : std::vector<DamperSubElement>{};

    bool missingHd = false;
    bool unknownHd = false;
    // A multi-direction damper of one sub-damper along its line is that sub-damper along the line.
    if (type == DamperType::MultiDirection && stored_.size() == 1 && stored_.front().angle == 0) {
        const DamperSubElement& only = stored_.front();
        // The type field still says multi-direction, so the HD fields are not read below and these
        // two HDs stay. A spring at angle 0 ends with SpringType and AlongLine.
        flags = flags.Without({MultiDirection, WithRotation}) | only.kind | AlongLine;
        damper.spring.hd = only.spring;
        damper.dashpot.hd = only.dashpot;
        // Cleared only after the last use of the entry, which is a reference into this vector.
        stored_.clear();
    }
    // Read from the flags and not from the type, because a single sub-damper along the line has
    // just lost this bit.
    const bool multiDirection = flags.Has(MultiDirection);
    if (multiDirection && stored_.empty()) missingHd = true;
    // A sub-damper's record holds one HD: the spring of a spring and dashpot in series, left by the branches of a
    // composite damper, would be lost.
    const bool seriesSubDamper = multiDirection && std::ranges::any_of(stored_, [](const DamperSubElement& entry) {
                                     return entry.HasSpring() && entry.HasDashpot();
                                 });
    const DeviceEnds ends = ReadDeviceEnds(*this, nodes, flags);

    bool badSpring = false;
    bool badDashpot = false;
    // Reads one HD field. A blank one counts as missing only where it is required, a name must
    // begin with U, and a name without an HD is unknown. An HD that exists but serves another
    // component is taken out of the record again.
    const auto take = [&](const std::string& text, ComponentRef& ref, HdComponent use, bool& invalid, bool required) {
        const std::string_view trimmed = Trim(std::string_view(text).substr(0, kMaxHdNameLength));
        if (trimmed.empty()) {
            missingHd |= required;
        } else if (trimmed.front() != 'U') {
            invalid = true;
        } else if (ref.hd = HdOf(trimmed); ref.hd == kNoHd) {
            unknownHd = true;
        } else if (!HdFits(ref.hd, use)) {
            invalid = true;
            ref.hd = kNoHd;
        }
    };
    // Maxwell and Voigt dampers need both HDs, and a spring damper needs its spring. A mass damper
    // may go without a dashpot HD.
    const bool series = type == DamperType::Maxwell || type == DamperType::Voigt;
    if (HasSpringField(type)) {
        take(springHd, damper.spring, UseOf(flags, true), badSpring, series || type == DamperType::Spring);
    }
    if (HasDashpotField(type)) take(dashpotHd, damper.dashpot, UseOf(flags, false), badDashpot, series);
    // A dashpot may be kept without its HD, but KV1 leaves such a damper out of the analysis: the user is asked.
    const bool noDashpotHd = type == DamperType::Dashpot && !excluded && Trim(dashpotHd).empty();
    // The text is tested as well as the HD: a name that failed above also leaves no HD, but it has
    // its own finding and is not missing.
    if (type == DamperType::Composite && damper.spring.hd == kNoHd && Trim(springHd).empty() && stored_.empty()) {
        missingHd = true;
    }

    DeviceOrientationFindings found;
    UnnamedFindings unnamed;
    DeviceFlags device(flags);
    // The node values exist only when both ends were understood. Otherwise orientation and naming
    // are skipped, and their findings stay empty.
    if (!ends.bad) {
        damper.nodes = {*ends.node1, *ends.node2};
        const kovra::EndOffsets& endOffsets = SetEndOffsets(offsets, device, data);
        if (multiDirection) {
            const std::optional<Vec3> unit = NormalizeVector(Vec3(vector));
            found.badVector = !unit;
            if (unit) {
                data.multiDirection.across = Narrow(*unit);
                const DeviceOrientation axes =
                    DamperLocalAxes(model(), *ends.node1, *ends.node2, data.multiDirection, endOffsets);
                found.badVector = axes.problems.Has(DeviceProblem::BadVector);
                // Reported only when the vector is good, so that one bad vector does not give two
                // messages.
                found.badComponent = !axes.HasDirection() && !found.badVector;
                // Without the rotation effect, only the translations among the components found
                // are kept.
                device.SetDofs(axes.components & (flags.Has(WithRotation) ? kSixDofSet : kTranslationSet));
            }
        } else {
            found = OrientDevice(model(), *ends.node1, *ends.node2, {vector, location}, coordSystem, device, data);
        }
        // Set before the naming check, which takes the record with its flags. The assignment after
        // this block serves the case of bad ends.
        damper.flags = device;
        unnamed = CheckUnnamed(damper);
    }
    damper.flags = device;

    ui::Findings findings(std::string(TextsOf(kKind).heading));
    if (ends.bad) findings.Add("\ninvalid element-end node!");
    if (unknownHd) findings.Add("\ninvalid/undefined HD name!");
    if (missingHd) findings.Add("\nmissing HD name!");
    if (noDashpotHd) findings.Add("\nmissing HD name!", false);
    if (badSpring) findings.Add("\ninvalid spring HD!");
    if (badDashpot) findings.Add("\ninvalid dashpot HD!");
    if (seriesSubDamper) findings.Add("\na sub-damper is a spring or a dashpot!");
    if (found.badLocation) findings.Add("\ninvalid shear damper location!");
    if (found.badVector) findings.Add("\ninvalid direction vector!");
    if (found.badComponent) findings.Add("\ninvalid element component!");
    // A warning that the dialog would show only as it closes: it is asked here, to be kept.
    if (found.noDeformation) findings.Add("\nElement no deformation!", false);
    if (unnamed.namedNode) findings.Add(std::string(kNameForNamedNode), false);
    if (unnamed.overlapped) findings.Add(std::string(kNameForOverlap), false);
    if (type == DamperType::Mass && mass == 0) findings.Add("\nMass damper requires mass or weight!", false);
    return findings;
}

// Reduces a composite damper to a plain type where one describes it. The entries of stored_ are
// parallel branches and the head's spring is in series with them all. One branch alone gives its
// own kind, a spring beside a dashpot gives Voigt, the series spring alone gives a spring, and
// that spring with one dashpot gives Maxwell. Anything else stays composite.
void DamperDraft::Simplify(DamperRecord& head) {
    head.flags.Clear({TypeBits, HasDashpotPart, HasSpringPart, HasMaxwellPart});
    // The parameters are taken by value on purpose: callers pass parts of stored_ and of the head,
    // which the body overwrites or clears. With the list empty, GroupOf yields no records behind
    // the head.
    const auto take = [&](Flags<DeviceFlag> kind, std::int32_t spring, std::int32_t dashpot) {
        head.flags |= kind;
        head.spring.hd = spring;
        head.dashpot.hd = dashpot;
        stored_.clear();
    };
    const bool outer = head.spring.hd != kNoHd;
    const std::size_t n = stored_.size();
    if (!outer && n == 1) return take(stored_[0].kind, stored_[0].spring, stored_[0].dashpot);
    if (!outer && n == 2 && stored_[0].kind != stored_[1].kind && !stored_[0].kind.Has(Maxwell) &&
        !stored_[1].kind.Has(Maxwell)) {
        // The kinds differ and neither is Maxwell, so one is a spring and the other a dashpot, in
        // whichever order they were entered.
        const DamperSubElement& spring = stored_[0].HasSpring() ? stored_[0] : stored_[1];
        const DamperSubElement& dashpot = stored_[0].HasSpring() ? stored_[1] : stored_[0];
        return take(Voigt, spring.spring, dashpot.dashpot);
    }
    if (outer && n == 0) return take(SpringType, head.spring.hd, kNoHd);
    if (outer && n == 1 && stored_[0].kind.None()) return take(Maxwell, head.spring.hd, stored_[0].dashpot);
    head.flags.Set(Composite);
    for (const DamperSubElement& entry : stored_) {
        // Records which kinds of branch occur, not how many. Two springs and a dashpot set
        // HasSpringPart and HasDashpotPart, and the count becomes 3.
        head.flags.Set(entry.kind.Has(Maxwell)      ? HasMaxwellPart
                       : entry.kind.Has(SpringType) ? HasSpringPart
                                                    : HasDashpotPart);
    }
    head.SubCount() = static_cast<std::int32_t>(n);
}

void DamperDraft::Complete(DamperRecord& head, DeviceData&, bool) {
    // A factor of 1 is stored as 0, which Load shows as 1 again.
    head.factor = factor == 1.0F ? 0 : factor;
    // The sign is dropped, and a weight becomes a mass before it is stored.
    if (head.Type() == DamperType::Mass) head.mass = std::abs(mass) / (asWeight ? Gravity() : 1.0F);
    if (head.Type() == DamperType::Composite) Simplify(head);
    if (head.Type() == DamperType::MultiDirection) {
        for (const DamperSubElement& entry : stored_)
            head.flags.Set(entry.HasSpring() ? HasSpringPart : HasDashpotPart);
        // Needs at least one entry; Build reports an empty list as a missing HD.
        const DamperSubElement& first = stored_.front();
        head.flags.Set(SpringType, first.kind.Has(SpringType));
        head.spring.hd = first.kind.Has(SpringType) ? first.spring : first.dashpot;
        head.angle = first.angle;
        // The count includes the head, which holds the first sub-damper. Three entries at 0, 45
        // and 90 give a head at 0 with a count of 3, and GroupOf adds the two records for 45 and
        // 90.
        head.SubCount() = static_cast<std::int32_t>(stored_.size());
    }
}

std::vector<DamperRecord> DamperDraft::GroupOf(const DamperRecord& head) const {
    std::vector<DamperRecord> group;
    const bool multiDirection = head.Type() == DamperType::MultiDirection;
    // The first entry of a multi-direction damper is already in the head, so the records behind it
    // start with the second.
    for (std::size_t k = multiDirection ? 1 : 0; k < stored_.size(); ++k) {
        const DamperSubElement& entry = stored_[k];
        DamperRecord record = head;
        record.flags.Set(SubElement);
        record.groupEnergy = 0;
        // The copy brings the head's dashpot along. A multi-direction record sets only its spring
        // reference below, so the dashpot must be emptied here.
        record.dashpot = {};
        if (multiDirection) {
            record.flags.Set(SpringType, entry.kind.Has(SpringType));
            record.spring = {entry.kind.Has(SpringType) ? entry.spring : entry.dashpot};
            record.angle = entry.angle;
        } else {
            record.flags.Clear({Composite, HasSpringPart, HasMaxwellPart});
            record.flags |= entry.kind;
            record.spring = {entry.spring};
            record.dashpot = {entry.dashpot};
        }
        group.push_back(record);
    }
    return group;
}

bool DamperDraft::Store(DamperRecord& head, const DeviceData& data) {
    Model& model = app_.store.model;
    std::vector<DamperRecord> group{head};
    const std::vector<DamperRecord> behind = GroupOf(head);
    group.insert(group.end(), behind.begin(), behind.end());
    try {
        // Room for the group is made before the model changes, so a failure here returns false
        // with the dampers as they were.
        model.dampers.reserve(model.dampers.size() + group.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Works on the copies in the group, so the caller's head stays as it was.
    for (DamperRecord& record : group) StampHdComponents(model.hdTable, record);
    if (opening_.mode == RecordOpening::Mode::Edit) {
        ReplaceDamper(model, opening_.index, group, data);
    } else {
        // The group goes in as a block at the index. With three records inserted at 4, the dampers
        // to renumber start at 7.
        InsertDamper(model, opening_.index, group, data);
        // The unnamed dampers behind it are known by their positions, which have moved.
        RenumberUnnamed(std::span(model.dampers), opening_.index + static_cast<std::int32_t>(group.size()));
    }
    return true;
}

}  // namespace kovra::app
