/*
 * Lists the springs and dashpots that a member record has, each entry holding a pointer into the
 * record and the data from which its HD is named and built. Small builders fill in what is common
 * to a kind of spring; the ComponentsOf overloads choose builders by the member's flags and then
 * adjust single fields. Entries follow the order of the member's states, so moving a push_back
 * changes which state goes with which spring. Because of the pointers, a list is usable only while
 * its record stays in place.
 */
#include "shared/hysteresis/member_components.h"

#include <algorithm>

namespace kovra {
namespace {

using enum HdComponent;
using Components = std::vector<MemberComponent>;

constexpr std::array kEndSections{kSectionEnd1, kSectionEnd2};
// The shared prefix is the same at both ends, but HDs of the member's own need "Ub-" and "Ut-", or
// the two ends would ask for the same name.
constexpr std::array<HdPrefix, 2> kBendingPrefixes{{{"Ub-", "Ub-"}, {"Ub-", "Ut-"}}};  // by end
constexpr HdPrefix kShearPrefix{"Us-", "Us-"};

std::int32_t SectionOf(const auto& member, int place) {
    return HasSection(member) ? member.sections[place] : 0;
}

MemberComponent AxialSpring(ComponentRef& ref, std::int32_t section) {
    return {.ref = &ref, .serves = Axial, .section = section, .prefix = {"Ua-", "Ua-"}};
}

// Only the shared prefix is given, because ownHd stays Never here.
MemberComponent TorsionSpring(auto& member) {
    return {.ref = &member.torsion, .serves = Torsion, .section = SectionOf(member, kSectionMiddle), .prefix = {"Uj-"}};
}

/// Without an axial spring there is no axial force that could make the spring differ from member to member.
MemberComponent BendingSpring(const auto& member, ComponentRef& ref, int end, bool hasAxialForce) {
    return {.ref = &ref,
            .serves = BendingXz,
            .section = SectionOf(member, kEndSections[end]),
            .prefix = kBendingPrefixes[end],
            .ownHd = hasAxialForce ? OwnHd::IfBuiltForLoad : OwnHd::Never,
            .end = end,
            .axialForce = static_cast<float>(member.prepared.initialAxialForce[end])};
}

// The axial force is taken at end 2 alone. The length is the shear span: a ratio of 0.5 and a
// clear length of 3 give 1.5. Callers overwrite the fields in which their spring differs.
MemberComponent ShearSpring(const auto& member, ComponentRef& ref, float clearLength) {
    return {.ref = &ref,
            .serves = ShearX,
            .section = SectionOf(member, kSectionMiddle),
            .prefix = kShearPrefix,
            .ownHd = OwnHd::IfBuiltForLoad,
            .end = kEnd2,
            .axialForce = static_cast<float>(member.prepared.initialAxialForce[kEnd2]),
            .length = member.ssRatio * clearLength};
}

// End 2 takes "Mt-" only if its section differs from that of end 1; with equal sections both ends
// have "Ms-". The lengths may come in either order: {3, 2.5} gives a length of 2.5 and a
// greatestLength of 3.
MemberComponent MultiSpringEnd(const auto& member, ComponentRef& ref, int end, std::array<float, 2> lengths) {
    const std::int32_t section = SectionOf(member, kEndSections[end]);
    return {.ref = &ref,
            .kind = HdKind::MultiSpring,
            .section = section,
            .prefix = {"Ms-", section == member.sections[kSectionEnd1] ? "Ms-" : "Mt-"},
            .ownHd = OwnHd::IfHingeNotAbsolute,
            .end = end,
            .length = std::ranges::min(lengths),
            .greatestLength = std::ranges::max(lengths)};
}

// The prefix set by BendingSpring must be saved in bothAxesPrefix before the one for the plane
// replaces it. At the second end and in the second plane, bothAxesPrefix is {"Ub-", "Ut-"} and
// prefix is {"Uy-", "Uty"}.
MemberComponent ColumnBendingSpring(ColumnRecord& column, int plane, int end) {
    constexpr HdPrefix kPrefixes[2][2] = {{{"Ub-", "Ubx"}, {"Uy-", "Uby"}}, {{"Ub-", "Utx"}, {"Uy-", "Uty"}}};
    auto spring = BendingSpring(column, column.Flexural(plane, end), end, column.flags.Has(ColumnFlag::Axial));
    spring.serves = plane == kPlaneX ? BendingXz : BendingYz;
    spring.bothAxesPrefix = spring.prefix;
    spring.prefix = kPrefixes[end][plane];
    return spring;
}

void AddColumnShear(Components& components, ColumnRecord& column) {
    // One ring stands for both directions, so the early return keeps the uniaxial springs out even
    // if their flag is set too. The ring still carries ShearX from ShearSpring, but `serves` has a
    // meaning only for uniaxial HDs.
    if (column.flags.Has(ColumnFlag::BiaxialShear)) {
        auto& ring = components.emplace_back(ShearSpring(column, column.BiaxialShear(), column.meanClearLength));
        ring.kind = HdKind::ShearSprings;
        ring.prefix = {.own = "Ss-"};
        ring.ownHd = OwnHd::Always;
        return;
    }
    for (int plane : kBothPlanes) {
        if (!column.flags.Has(ColumnFlag::UniaxialShear) || !column.HasPlane(plane)) continue;
        auto& spring = components.emplace_back(ShearSpring(column, column.shear[plane], column.clearLength[plane]));
        spring.serves = plane == kPlaneX ? ShearX : ShearY;
        spring.prefix = plane == kPlaneX ? HdPrefix{"Us-", "Usx"} : HdPrefix{"Uv-", "Usy"};
        spring.bothAxesPrefix = kShearPrefix;
    }
}

// A device with none of these bits counts as rotational in the overloads for springs and dampers.
bool Translates(DeviceFlags flags) {
    return flags.HasAny(DeviceFlag::Translational);
}

}  // namespace

Components ComponentsOf(BeamRecord& beam) {
    Components components;
    const bool hasAxial = beam.flags.Has(BeamFlag::Axial);
    for (int end : kBothEnds) {
        if (beam.HasFlexural(end)) components.push_back(BendingSpring(beam, beam.flexural[end], end, hasAxial));
    }
    if (beam.flags.Has(BeamFlag::Shear)) components.push_back(ShearSpring(beam, beam.shear, beam.clearLength));
    if (hasAxial) components.push_back(AxialSpring(beam.axial, SectionOf(beam, kSectionMiddle)));
    if (beam.flags.Has(BeamFlag::Torsion)) components.push_back(TorsionSpring(beam));
    return components;
}

Components ComponentsOf(ColumnRecord& column) {
    Components components;
    if (column.flags.Has(ColumnFlag::Torsion)) components.push_back(TorsionSpring(column));
    for (int end : kBothEnds) {
        // Multi-spring ends replace the bending springs of both planes, without a look at
        // HasFlexural.
        if (column.flags.Has(ColumnFlag::MultiSpring)) {
            components.push_back(MultiSpringEnd(column, column.Section(end), end, column.innerLength));
            continue;
        }
        for (int plane : kBothPlanes) {
            if (column.HasFlexural(plane, end)) components.push_back(ColumnBendingSpring(column, plane, end));
        }
    }
    AddColumnShear(components, column);
    if (column.flags.Has(ColumnFlag::Axial)) {
        components.push_back(AxialSpring(column.axial, SectionOf(column, kSectionMiddle)));
    }
    return components;
}

Components ComponentsOf(WallRecord& wall) {
    Components components;
    const bool multiSpring = wall.flags.Has(WallFlag::MultiSpring);
    for (int end : kBothEnds) {
        ComponentRef& ref = wall.flexural[end];
        components.push_back(multiSpring ? MultiSpringEnd(wall, ref, end, {wall.clearHeight, wall.clearHeight})
                                         : BendingSpring(wall, ref, end, true));
    }
    const auto [width, height] = wall.perforation;
    // The reference from emplace_back may dangle once the vector grows, so the shear spring must
    // be finished before the axial one is appended. An opening 1.5 high in a clear height of 3 has
    // a ratio of 0.5; a clear height of 0 gives 0 instead of a division by zero.
    auto& shear = components.emplace_back(ShearSpring(wall, wall.shear, wall.clearHeight));
    shear.opening = {width, wall.clearHeight > 0 ? height / wall.clearHeight : 0};
    // Shear needs an HD of its own only if the opening has both dimensions, while for the axial
    // spring below the width alone decides.
    if (width != 0 && height != 0) shear.ownHd = OwnHd::Always;
    if (!multiSpring) {
        auto& axial = components.emplace_back(AxialSpring(wall.axial, SectionOf(wall, kSectionMiddle)));
        axial.opening.width = width;
        if (width != 0) axial.ownHd = OwnHd::Always;
    }
    return components;
}

Components ComponentsOf(ShearElementRecord& element) {
    Components components;
    for (int pair : kBothPairs) {
        // Pair X is built for initialForceZ and the height, the other pair for initialForceX and
        // the length. Both serve ShearX, so `end` and the own prefix tell them apart.
        const bool x = pair == kPairX;
        const bool hasAxial = element.flags.Has(AxialSpringFlag(pair));
        components.push_back({.ref = &element.shear[pair],
                              .serves = ShearX,
                              .section = element.sections[pair],
                              .prefix = {"Us-", x ? "Usx" : "Usz"},
                              .ownHd = hasAxial ? OwnHd::IfBuiltForLoad : OwnHd::Never,
                              .end = pair,
                              .axialForce = x ? element.prepared.initialForceZ : element.prepared.initialForceX,
                              .length = element.ssRatio * (x ? element.height : element.length)});
        if (hasAxial) components.emplace_back(AxialSpring(element.Axial(pair), element.sections[pair])).end = pair;
    }
    return components;
}

Components ComponentsOf(LinkRecord& link) {
    MemberComponent spring = AxialSpring(link.axial, link.section);
    spring.ownHd = OwnHd::IfBuckling;
    spring.length = link.clearLength;
    return {spring};
}

Components ComponentsOf(CableRecord& cable) {
    return {{&cable.axial, Axial}};
}

Components ComponentsOf(SpringRecord& spring) {
    return {{&spring.spring, Translates(spring.flags) ? Translation : Rotation}};
}

Components ComponentsOf(IsolatorRecord& isolator) {
    return {{&isolator.axial, Translation}, {.ref = &isolator.shear, .kind = HdKind::ShearSprings}};
}

Components ComponentsOf(DamperRecord& damper) {
    const bool translates = Translates(damper.flags);
    const MemberComponent spring{&damper.spring, translates ? Translation : Rotation};
    const MemberComponent dashpot{&damper.dashpot, translates ? TranslationalDamping : RotationalDamping};
    // Maxwell lists its dashpot first, Voigt its spring. MultiDirection leaves the switch and gets
    // a single entry, which refers to damper.spring even when it serves as translational damping.
    switch (damper.Type()) {
        case DamperType::Dashpot:
        case DamperType::Mass: return {dashpot};
        case DamperType::Spring:
        case DamperType::Composite: return {spring};
        case DamperType::Maxwell: return {dashpot, spring};
        case DamperType::Voigt: return {spring, dashpot};
        case DamperType::MultiDirection: break;
    }
    return {{&damper.spring, damper.flags.Has(DeviceFlag::SpringType) ? Translation : TranslationalDamping}};
}

Components ComponentsOf(ToggleRecord& toggle) {
    Components components{{&toggle.dashpot, TranslationalDamping}};
    if (toggle.flags.HasAny(ToggleFlag::Spring)) components.push_back({&toggle.spring, Translation});
    components.push_back({&toggle.arm1, Axial});
    if (toggle.HasInnerLink()) components.push_back({&toggle.joint, BendingXz});
    return components;
}

Components ComponentsOf(PanelRecord& panel) {
    Components components;
    for (int plane : kBothPlanes) {
        if (!panel.flags.Has(PanelShearFlag(plane))) continue;
        components.push_back({.ref = &panel.shear[plane],
                              .serves = plane == kPlaneX ? PanelX : PanelY,
                              .section = panel.section,
                              .prefix = {.own = plane == kPlaneX ? "Up-" : "Uq-"},
                              .ownHd = OwnHd::Always,
                              .length = panel.size.back()});
    }
    return components;
}

Flags<HdComponent> ComponentFamily(HdComponent component) {
    // The first family that contains the component wins; a component in none of the three comes
    // back unchanged.
    for (const HdComponent family : {Bending, Shear, Panel}) {
        if (Flags(family).Has(component)) return family;
    }
    return component;
}

}  // namespace kovra
