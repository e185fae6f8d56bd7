#include "kv1/members/member_fields.h"
#include "kv1/members/member_locations.h"
#include "kv1/members/member_readers.h"
#include "shared/geometry/toggle_geometry.h"

// A toggle's line: "T1 N1 N2 N3 C(U1) A(U2) L=3.2 W=5". The damper is a dashpot "C(U1)", a Maxwell unit "C(U1 U2)"
// or a Voigt unit "C(U1) S(U2)"; "A(" names the HD of the arms and, for an inner link "r(length angle)", that of its
// joint spring. Each "offset(x y z)" belongs to the next node.
namespace kovra::kv1 {
namespace {

using enum ToggleFlag;

// The angle between arm 1 and the inner link, in degrees.
constexpr float kDefaultLinkAngle = 65;
constexpr float kMinLinkAngle = 45;
constexpr float kMaxLinkAngle = 90;

constexpr auto kToggleProblemMessages = std::to_array<ProblemMessage<ToggleProblem>>({
    {ToggleProblem::NotInVerticalPlane, Kv1Message::ToggleNotVertical},
    {ToggleProblem::ImproperLocation, Kv1Message::ElementSize},
});

void ReadDimensions(const MemberLine& line, ToggleRecord& toggle) {
    const UnitScale scale = line.Scale();
    const std::vector<float> link = line.Keyed("r", 2);
    toggle.linkLength = std::abs(FirstOr(link)) * scale.length;
    toggle.linkAngle = link.size() == 2 ? link[1] : kDefaultLinkAngle;
    toggle.armLength = FirstOr(line.Keyed("L", 1), FirstOr(line.Keyed("La", 1))) * scale.length;
    toggle.weight = FirstOr(line.Keyed("W", 1, scale.force));

    std::vector<Float3> offsets = line.Offsets();
    offsets.resize(toggle.offsets.size());
    std::ranges::copy(offsets, toggle.offsets.begin());
}

void ReadHds(MemberLine& line, ToggleRecord& toggle) {
    for (HdGroup& group : line.HdGroups("CSA")) {
        const bool hasSecond = group.hds.size() > 1;
        group.hds.resize(2);
        if (group.key == 'A') {
            toggle.arm1.hd = group.hds[0];
            if (toggle.HasInnerLink()) toggle.joint.hd = group.hds[1];
            continue;
        }
        if (group.key == 'C') toggle.dashpot.hd = group.hds[0];
        if (group.key == 'C' && !hasSecond) continue;
        if (toggle.flags.HasAny(Spring)) {
            line.Report(Kv1Message::ImproperDamperHd);
        } else {
            toggle.flags.Set(group.key == 'C' ? Maxwell : Voigt);
            toggle.spring.hd = group.hds[group.key == 'C' ? 1 : 0];
        }
    }
    if (LacksAnyHd(toggle)) line.Report(Kv1Message::HdNameRequired);
}

void ReadToggle(Model& model, MemberLine& line) {
    ToggleRecord toggle;
    toggle.flags = line.Switches(kToggleSwitches);
    ReadDimensions(line, toggle);
    ReadHds(line, toggle);

    const std::optional<NodeRun> run = LocateNodeRun(line, toggle.nodes.size());
    if (!run) return;
    if (run->nodes.size() > toggle.nodes.size()) line.Report(Kv1Message::OneElementPerLine);
    toggle.name = run->name;
    std::copy_n(run->nodes.begin(), toggle.nodes.size(), toggle.nodes.begin());

    ToggleProblems problems = ToggleGeometry(model, toggle);
    if (toggle.HasInnerLink() && (toggle.linkAngle < kMinLinkAngle || toggle.linkAngle > kMaxLinkAngle)) {
        problems.Set(ToggleProblem::ImproperLocation);
        toggle.flags.Set(Faulty);
    }
    line.Report(problems, kToggleProblemMessages);
    line.Store(model.toggles, toggle);
}

}  // namespace

void ReadToggleData(MemberInput& input, SectionReader section) {
    ReadMemberLines(input, section, MemberKind::Toggle, {},
                    [&](MemberLine& line) { ReadToggle(input.context.model, line); });
}

}  // namespace kovra::kv1
