#include "kv1/members/device_placement.h"
#include "kv1/members/member_fields.h"
#include "kv1/members/member_readers.h"
#include "shared/text/keyword_search.h"

// A damper's line is that of a spring, with these in place of the one HD name:
//
//   U1   or   C(U1)           dashpot              C(U1 U2)         Maxwell: dashpot U1 in series with spring U2
//   S(U1)                     spring               C(U1) S(U2)      Voigt
//   M=2.5   or   W=24.5       mass damper, with an optional C(U1)
//   U1 C(U2) S(U3) C(U4 U5)   composite: parallel sub-elements, behind the optional outer spring U1
//   C(U1, 30) S(U2, -30) x(1 0 0)   multi-direction: sub-elements with their angles, and the vector of their plane
//
// "factor=" enlarges the deformation. A damper whose parts make no sense is kept, but switched off, and the message
// names it.
namespace kovra::kv1 {
namespace {

using enum DeviceFlag;

constexpr float kMaxEnlargingFactor = 10;

/// A spring, a dashpot, or the two in series.
struct Unit {
    std::int32_t spring = 0;
    std::int32_t dashpot = 0;
    std::optional<float> angle{};

    Flags<DeviceFlag> Type() const {
        if (spring == 0) return {};
        return dashpot == 0 ? SpringType : Maxwell;
    }
    DeviceFlag PartFlag() const { return spring == 0 ? HasDashpotPart : dashpot == 0 ? HasSpringPart : HasMaxwellPart; }
};

struct Parts {
    std::int32_t outerSpring = 0;
    std::vector<Unit> units;
    bool proper = true;
};

/// A damper's head and the sub-elements that get records of their own.
struct DamperDraft {
    DamperRecord head{};
    std::vector<Unit> subElements{};
};

/// The text before the first "C(" or "S(", which alone may hold a bare HD name.
std::string_view BeforeGroups(std::string_view text) {
    for (Scanner scanner(text); !scanner.AtEnd();) {
        const std::string_view word = scanner.NextWord();
        if ((word == "C" || word == "S") && scanner.TakeOperator('(')) return {text.begin(), word.begin()};
    }
    return text;
}

Parts ReadParts(MemberLine& line) {
    Parts parts;
    for (const HdGroup& group : line.HdGroups("CS")) {
        const bool isSpring = group.key == 'S';
        if (group.hds.empty() || group.hds.size() > (isSpring ? 1U : 2U) || std::ranges::count(group.hds, 0) != 0) {
            parts.proper = false;
            continue;
        }
        const std::int32_t seriesSpring = group.hds.size() == 2 ? group.hds[1] : 0;
        parts.units.push_back(isSpring ? Unit{group.hds[0], 0, group.value}
                                       : Unit{seriesSpring, group.hds[0], group.value});
    }

    const std::int32_t bare = line.Hd(BeforeGroups(line.Text()), "U");
    if (!parts.units.empty()) {
        parts.outerSpring = bare;
    } else if (bare != 0) {
        parts.units.push_back(FindKeyword(line.Text(), "spring") ? Unit{.spring = bare} : Unit{.dashpot = bare});
    }
    // The report shows the outer spring as "S(U1) + ...".
    if (bare == 0 && parts.units.size() > 1 && parts.units[0].Type() == SpringType && line.Has(") +")) {
        parts.outerSpring = parts.units[0].spring;
        parts.units.erase(parts.units.begin());
    }
    return parts;
}

void SetSimple(DamperRecord& damper, Flags<DeviceFlag> type, std::int32_t spring, std::int32_t dashpot) {
    damper.flags |= type;
    damper.spring.hd = spring;
    damper.dashpot.hd = dashpot;
}

// The builders return whether the parts suit the type.

bool BuildMassDamper(const Parts& parts, DamperRecord& head) {
    SetSimple(head, MassDamper, 0, parts.units.empty() ? 0 : parts.units[0].dashpot);
    return parts.outerSpring == 0 && (parts.units.empty() || (parts.units.size() == 1 && parts.units[0].spring == 0));
}

/// Every record has its one HD as its spring's, whatever its type.
void SetDirectionUnit(DamperRecord& record, const Unit& unit) {
    record.flags.Set(SpringType, unit.dashpot == 0);
    record.spring.hd = unit.dashpot == 0 ? unit.spring : unit.dashpot;
    record.angle = unit.angle.value_or(0);
}

bool BuildMultiDirection(const MemberLine& line, const Parts& parts, DamperDraft& draft) {
    DamperRecord& head = draft.head;
    head.flags.Set(MultiDirection);
    head.flags.Set(WithRotation, !line.Has(kNoRotationSwitch));
    for (const Unit& unit : parts.units) head.flags.Set(unit.dashpot == 0 ? HasSpringPart : HasDashpotPart);
    SetDirectionUnit(head, parts.units.front());
    head.SubCount() = static_cast<std::int32_t>(parts.units.size());
    draft.subElements.assign(parts.units.begin() + 1, parts.units.end());
    return parts.outerSpring == 0 &&
           std::ranges::none_of(parts.units, [](const Unit& unit) { return unit.Type() == Maxwell; });
}

/// Takes the simplest type that the parts amount to.
bool BuildOneDirection(const Parts& parts, DamperDraft& draft) {
    DamperRecord& head = draft.head;
    const std::vector<Unit>& units = parts.units;
    if (units.empty()) return false;
    Flags<DeviceFlag> kinds;
    for (const Unit& unit : units) kinds.Set(unit.PartFlag());

    const Unit& first = units.front();
    const Unit& last = units.back();
    if (parts.outerSpring == 0 && units.size() == 1) {
        SetSimple(head, first.Type(), first.spring, first.dashpot);
    } else if (parts.outerSpring == 0 && units.size() == 2 && kinds == Flags{HasSpringPart, HasDashpotPart}) {
        SetSimple(head, Voigt, std::max(first.spring, last.spring), std::max(first.dashpot, last.dashpot));
    } else if (units.size() == 1 && kinds == HasDashpotPart) {
        SetSimple(head, Maxwell, parts.outerSpring, first.dashpot);
    } else {
        head.flags |= kinds | Composite;
        head.spring.hd = parts.outerSpring;
        head.SubCount() = static_cast<std::int32_t>(units.size());
        draft.subElements = units;
    }
    return true;
}

/// Whether the line is that of a mass damper.
bool ReadMass(const MemberLine& line, float gravity, DamperRecord& head) {
    if (const auto weight = line.Keyed("W", 1, line.Scale().force); !weight.empty()) {
        head.flags.Set(GivenAsWeight);
        head.mass = gravity > 0 ? std::abs(weight[0]) / gravity : 0;
        return true;
    }
    const std::vector<float> mass = line.Keyed("M", 1, line.Scale().ForcePerLength());
    head.mass = std::abs(FirstOr(mass));
    return !mass.empty();
}

float ReadEnlargingFactor(MemberLine& line) {
    const float factor = FirstOr(line.Keyed("factor", 1));
    if (factor >= 0 && factor <= kMaxEnlargingFactor) return factor == 1 ? 0 : factor;
    line.Report(Kv1Message::BadEnlargingFactor);
    return 0;
}

DamperDraft ReadProperties(MemberLine& line, float gravity) {
    DamperDraft draft;
    DamperRecord& head = draft.head;
    head.flags = line.Switches(kDamperSwitches);
    head.factor = ReadEnlargingFactor(line);
    const auto switchOff = [&](Kv1Message reason) {
        line.ReportEach(reason);
        head.flags.Set(SwitchedOff);
    };

    Parts parts = ReadParts(line);
    if (parts.units.size() > kMaxDamperSubElements) {
        switchOff(Kv1Message::TooManyDamperSubElements);
        parts.units.resize(kMaxDamperSubElements);
    }
    if (ReadMass(line, gravity, head)) {
        parts.proper &= BuildMassDamper(parts, head);
        if (head.mass == 0) switchOff(Kv1Message::MassDamperZeroMass);
    } else if (std::ranges::any_of(parts.units, [](const Unit& unit) { return unit.angle.has_value(); })) {
        parts.proper &= BuildMultiDirection(line, parts, draft);
    } else {
        parts.proper &= BuildOneDirection(parts, draft);
    }
    if (!parts.proper) switchOff(Kv1Message::ImproperDamperHd);
    return draft;
}

DamperRecord SubElementOf(const DamperRecord& head, const Unit& unit) {
    DamperRecord record = head;
    record.flags.Set(SubElement);
    record.groupEnergy = 0;
    record.dashpot = {};
    if (head.Type() == DamperType::MultiDirection) {
        SetDirectionUnit(record, unit);
    } else {
        record.flags.Clear({Composite, HasSpringPart, HasMaxwellPart});
        SetSimple(record, unit.Type(), unit.spring, unit.dashpot);
    }
    return record;
}

void ReadDampers(Model& model, MemberLine& line) {
    auto [head, subElements] = ReadProperties(line, model.header.gravity);
    for (const PlacedDevice& device : PlaceDevices(model, line, head.flags)) {
        if (device.flags.Has({MassDamper, AcrossLine})) {
            line.Report(Kv1Message::MassDamperComponent);
            return;
        }
        // The mass is read, and acts, as a translational one: no rotation can use it.
        if (device.flags.Has(MassDamper) && device.flags.HasAny({Rotations, AboutLine})) {
            line.Report(Kv1Message::InvalidComponent);
            return;
        }
        head.name = device.place.name;
        head.nodes = device.place.nodes;
        head.flags = device.flags;
        if (!line.Store(model.dampers, head, device.data)) return;
        const DamperRecord stored = model.dampers.back();
        for (const Unit& unit : subElements) model.dampers.push_back(SubElementOf(stored, unit));
    }
}

}  // namespace

void ReadDamperData(MemberInput& input, SectionReader section) {
    ReadMemberLines(input, section, MemberKind::Damper, {},
                    [&](MemberLine& line) { ReadDampers(input.context.model, line); });
}

}  // namespace kovra::kv1
