/*
 * Turns the data lines of links and cables into records of the model. The two entry points at the
 * end give ReadMemberLines one callback for damping lines, which fill the section's default in the
 * header, and one for member lines. A link line is read once and then stored for every place it
 * names, while a cable line yields at most one cable through a run of nodes.
 */
#include "kv1/members/member_fields.h"
#include "kv1/members/member_locations.h"
#include "kv1/members/member_readers.h"
#include "shared/geometry/joint_panels.h"

// The members with one axial spring: links and cables.
namespace kovra::kv1 {
namespace {

constexpr auto kLinkProblemMessages = std::to_array<ProblemMessage<LinkProblem>>({
    {LinkProblem::Size, Kv1Message::ElementSize},
    {LinkProblem::NegativeAxis, Kv1Message::NegativeAxisDirection},
    {LinkProblem::InsideRigidBody, Kv1Message::ElementInRigidBody},
});

void ReadLinks(Model& model, MemberLine& line) {
    LinkRecord link;
    LinkData data;
    link.flags = line.Switches(kLinkSwitches);
    link.section = line.SectionIn(line.Text()).value_or(0);
    // The message is queued before the loop because Store writes it, once under the title of each
    // link. An undefined section gives 0 and so counts as none here.
    if (!line.ReadComponent(link.axial, "U", link.section != 0)) line.ReportEach(Kv1Message::SectionOrHdRequired);
    ReadMemberDamping(line, link);
    link.rigidZones = ReadRigidZones(line);
    link.flags.Set(LinkFlag::EndOffsets, ReadEndOffsets(line, data.endOffsets));

    for (const Place<2>& place : LocateLineMembers(line)) {
        link.name = place.name;
        link.nodes = place.nodes;
        SetPanelZones(model, link, data);
        line.Report(LinkGeometry(model, link, data), kLinkProblemMessages);
        line.Store(model.links, link, data);
    }
}

void ReadCable(Model& model, MemberLine& line) {
    CableRecord cable;
    cable.flags = line.Switches(kCableSwitches);
    if (!line.ReadComponent(cable.axial, "U", false)) line.Report(Kv1Message::HdNameRequired);
    ReadMemberDamping(line, cable);

    const std::optional<NodeRun> run = LocateNodeRun(line, kMinCableNodes);
    if (!run) return;
    cable.name = run->name;
    CableData data{.nodes = run->nodes};
    // Were the limit 5, a run of nodes 1 to 7 would lose its fifth and sixth and keep 1 2 3 4 7.
    if (data.nodes.size() > kMaxCableNodes) {
        // The cable keeps its anchorage.
        data.nodes.erase(data.nodes.begin() + kMaxCableNodes - 1, data.nodes.end() - 1);
        line.Report(Kv1Message::TooManyCableNodes);
    }
    // A cable that fails this check is reported but still stored, as links are.
    if (!CableGeometry(model, cable, data)) line.Report(Kv1Message::ElementSize);
    line.Store(model.cables, cable, data);
}

}  // namespace

void ReadLinkData(MemberInput& input, SectionReader section) {
    Model& model = input.context.model;
    model.header.memberSectionUnits.link.units = section.Units();
    ReadMemberLines(
        input, section, MemberKind::Link,
        [&](std::string_view text) { return ReadDampingLine(text, model.header.elementDamping.link); },
        [&](MemberLine& line) { ReadLinks(model, line); });
}

void ReadCableData(MemberInput& input, SectionReader section) {
    Model& model = input.context.model;
    ReadMemberLines(
        input, section, MemberKind::Cable,
        [&](std::string_view text) { return ReadDampingLine(text, model.header.elementDamping.cable); },
        [&](MemberLine& line) { ReadCable(model, line); });
}

}  // namespace kovra::kv1
