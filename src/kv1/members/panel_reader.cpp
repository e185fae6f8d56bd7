/*
 * Reads the lines of joint panels and stores one panel for each node a line selects. A line's
 * properties are read first: switches, shear springs per plane, damping, size and offset. The same
 * record is then stored at the selected nodes, and each of these gains the panel's degrees of
 * freedom. A list of occupied nodes is shared by all lines of the section, so a second panel at a
 * node is reported instead of stored.
 */
#include "kv1/members/member_fields.h"
#include "kv1/members/member_readers.h"
#include "shared/geometry/joint_panels.h"
#include "shared/text/keyword_search.h"

// A panel's line: "X1~X3 Y1 2F D(0.6, 0.6, 0.8) offset(0, 0, -0.1) SxU1 SyU2 (LC1)". "SU1" serves both planes. With
// a section, the planes that name no HD are built from it, and "x-z" or "y-z" keeps that plane alone.
namespace kovra::kv1 {
namespace {

using enum PanelFlag;

void ReadPlanes(MemberLine& line, PanelRecord& panel) {
    constexpr std::array<std::string_view, 2> kPrefixes{"xU", "yU"};
    panel.section = line.SectionIn(line.Text()).value_or(0);
    const auto isNamed = [&](int plane) { return FindKeyword(line.Text(), kColumnPlaneWords[plane].only).has_value(); };
    for (int plane : kBothPlanes) {
        // A plane is skipped when the other one alone is named: with "x-z" the y plane keeps its
        // empty spring. With neither or both named, both planes are read.
        if (!isNamed(plane) && (isNamed(kPlaneX) || isNamed(kPlaneY))) continue;
        ComponentRef& spring = panel.shear[plane];
        spring.hd = line.Hd(kPrefixes[plane]);
        // An HD given for this plane wins. ReadComponent runs only when there is none, so it
        // cannot replace the HD just read.
        panel.flags.Set(PanelShearFlag(plane), spring.hd != 0 || line.ReadComponent(spring, "SU", panel.section != 0));
    }
    // One plane with a spring is enough for a usable panel.
    if (panel.flags.HasAny(Shear)) return;
    line.Report(Kv1Message::SectionOrHdRequired);
    panel.flags.Set(Faulty);
}

/// The node must stay inside the box.
void ReadOffset(MemberLine& line, PanelRecord& panel, double tolerance) {
    const std::vector<Float3> offsets = line.Offsets();
    // A missing or all-zero offset leaves OffsetGiven unset, so the report prints none.
    if (offsets.empty() || !AnyNonZero(offsets.front())) return;
    if (!OffsetInsidePanel(panel.size, offsets.front(), tolerance)) {
        line.Report(Kv1Message::PanelOffsetTooLarge);
        return;
    }
    panel.offset = offsets.front();
    panel.flags.Set(OffsetGiven);
}

/// What follows the size may hold numbers, and names that end like a floor's.
NodeSelection ReadNodes(const MemberLine& line) {
    // Without "D(" find returns npos and the whole text is searched at once. The second search
    // runs only if the first selected nothing and met no error.
    const std::string_view text = line.Text();
    const NodeSelection leading = SelectNodes(line.Index(), text.substr(0, text.find("D(")));
    return leading || leading.error ? leading : SelectNodes(line.Index(), text);
}

void ReadPanels(Model& model, MemberLine& line, std::vector<bool>& hasPanel) {
    const double tolerance = model.header.LengthTolerance();
    PanelRecord panel;
    panel.flags = line.Switches(kPanelSwitches);
    ReadPlanes(line, panel);
    ReadMemberDamping(line, panel);
    panel.coordSystem = static_cast<std::uint16_t>(line.CoordSystem());
    panel.size = Padded<3>(line.Keyed("D", 3, line.Scale().length));
    // The sign of a size is ignored, but a panel thinner than the tolerance in one direction is
    // dropped. The size must be final before ReadOffset compares the offset with it.
    for (float& size : panel.size) size = std::abs(size);
    if (std::ranges::min(panel.size) < tolerance) {
        line.Report(Kv1Message::ElementSize);
        return;
    }
    ReadOffset(line, panel, tolerance);

    const NodeSelection nodes = ReadNodes(line);
    if (!nodes) line.Report(Kv1Message::InvalidElementLocation);
    for (int node : nodes) {
        panel.node = node;
        // The first panel keeps the node. A node counts as taken only after Store succeeds, so a
        // rejected panel does not block a later one.
        if (hasPanel[node]) {
            line.Report(Kv1Message::PanelOverlapped);
        } else if (line.Store(model.panels, panel)) {
            hasPanel[node] = true;
            model.nodes[node].dofWord.Add(DofKind::Free, PanelDofs(model, panel));
        }
    }
}

}  // namespace

void ReadPanelData(MemberInput& input, SectionReader section) {
    Model& model = input.context.model;
    model.header.memberSectionUnits.panel.units = section.Units();
    // Indexed by node, so the model's nodes must be complete before this section is read.
    std::vector<bool> hasPanel(model.nodes.size());
    ReadMemberLines(
        input, section, MemberKind::Panel,
        [&](std::string_view text) { return ReadDampingLine(text, model.header.elementDamping.panel); },
        [&](MemberLine& line) { ReadPanels(model, line, hasPanel); });
}

}  // namespace kovra::kv1
