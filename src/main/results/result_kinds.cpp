/*
 * Decides which result tables a model has and how many rows they hold. One static table pairs a
 * kind with its list text and a test on the model header; ListedKinds walks it in order, and
 * ItemCount asks it first, so that a kind left out of the list also counts 0 rows. The counts come
 * from the header, except for support reactions, which are counted over the nodes.
 */
#include "main/results/result_kinds.h"

#include <algorithm>
#include <functional>

#include "main/model/member_counts.h"

namespace kovra::app {
namespace {

using enum ResultTextKind;

std::uint32_t CodeOf(ResultTextKind kind) {
    return static_cast<std::uint32_t>(kind);
}

// Any number can be cast, known or not. A code that no row of KindTable carries fails IsListed, so
// ItemCount gives 0 for it.
ResultTextKind KindOfCode(std::uint32_t code) {
    return static_cast<ResultTextKind>(code);
}

// Goes from member kind through its data kind to the text kind; ElementKindOf takes the same path
// backwards.
ResultTextKind MemberTable(MemberKind kind) {
    return MemberTextKind(InfoOf(kind).dataKind);
}

// A dynamic model still at step 0 has no velocities or accelerations to list, so both conditions
// are needed.
bool HasMotion(const ModelHeader& header) {
    return header.IsDynamic() && header.currentStep != 0;
}
bool HasFloors(const ModelHeader& header) {
    return header.floorCount > 0;
}
bool HasStories(const ModelHeader& header) {
    return header.floorCount > 0 && header.storyCount > 0;
}
// The kind is captured by value because the returned test is kept in the static table, long after
// this call has ended.
std::function<bool(const ModelHeader&)> HasMembers(MemberKind kind) {
    return [kind](const ModelHeader& header) { return MemberCount(header.memberCounts, kind) > 0; };
}

struct KindRow {
    ResultTextKind kind;
    std::string_view text;  ///< in the kind list
    std::function<bool(const ModelHeader&)> listed;
};

// The order of the rows is the order of the window's list. A new kind needs a row here, or
// IsListed refuses it and ItemCount returns 0.
const std::vector<KindRow>& KindTable() {
    using H = const ModelHeader&;
    using enum MemberKind;
    // Built at the first call and kept until the program ends, so the references handed out stay
    // valid. The texts are literals, which lets ListedKinds pass on views of them.
    static const std::vector<KindRow> kRows{
        {Modes, "Mode period", HasModeRecords},
        {FloorForce, "Floor lateral force", HasFloors},
        {FloorMoment, "Floor overturn-moment", HasFloors},
        {FloorDisplacement, "Floor displacement", HasFloors},
        {FloorAcceleration, "Floor acceleration", [](H h) { return HasFloors(h) && HasMotion(h); }},
        {FloorVelocity, "Floor velocity", [](H h) { return HasFloors(h) && HasMotion(h); }},
        {FloorTorsion, "Floor torional results", HasFloors},
        {FloorSpecific, "Floor results sp-direction", [](H h) { return HasFloors(h) && h.HasSpecificDirection(); }},
        {StoryEccentricity, "Story eccentricity",
         [](H h) { return HasStories(h) && h.Has(StatusFlag::EccentricityWritten); }},
        {StoryShear, "Story shear force", HasStories},
        {StoryDrift, "Interstory center D", HasStories},
        {StoryShearAngle, "Interstory shear D", HasStories},
        {StoryRotation, "Interstory rotation", HasStories},
        {StoryMoment, "Story overturn-moment", HasStories},
        {StoryMemberDrift, "Element maximum drift", [](H h) { return HasStories(h) && h.Has(OutputFlag::Emd); }},
        {StoryNcDrift, "Interstory NC D", [](H h) { return HasStories(h) && h.Has(OutputFlag::Ncd); }},
        {StoryPDelta, "P-Delta shear force",
         [](H h) {
             // Either of the two P-Delta flags is enough.
             return HasStories(h) &&
                    h.analysisWord.HasAny({AnalysisFlag::PDeltaEquivalent, AnalysisFlag::PDeltaEquilibrium});
         }},
        {StoryTorsion, "Story torional results", HasStories},
        {StorySpecific, "Story results sp-direction", [](H h) { return HasStories(h) && h.HasSpecificDirection(); }},
        {SupernodeDisplacement, "Supernode displacement", [](H h) { return h.supernodeCount > 0; }},
        {SupernodeAcceleration, "Supernode acceleration", [](H h) { return h.supernodeCount > 0 && HasMotion(h); }},
        {SupernodeVelocity, "Supernode velocity", [](H h) { return h.supernodeCount > 0 && HasMotion(h); }},
        {NodeDisplacement, "Node displacement", [](H) { return true; }},
        {NodeAcceleration, "Node acceleration", HasMotion},
        {NodeVelocity, "Node velocity", HasMotion},
        {Reactions, "Support reactions", [](H h) { return h.prescribedDofCount > 0 || h.limitedSupportCount > 0; }},
        {MemberTable(Beam), "Beam element results", HasMembers(Beam)},
        {MemberTable(Column), "Column element results", HasMembers(Column)},
        {MemberTable(Wall), "Wall element results", HasMembers(Wall)},
        {MemberTable(ShearElement), "Shear element results", HasMembers(ShearElement)},
        {MemberTable(Link), "Link element results", HasMembers(Link)},
        {MemberTable(Cable), "Cable element results", HasMembers(Cable)},
        {MemberTable(Spring), "Spring element results", HasMembers(Spring)},
        {MemberTable(Isolator), "Isolator results", HasMembers(Isolator)},
        {MemberTable(Damper), "Damping element results", HasMembers(Damper)},
        {MemberTable(Toggle), "Toggle element results", HasMembers(Toggle)},
        {MemberTable(Panel), "Panel element results", HasMembers(Panel)},
    };
    return kRows;
}

// False both for a kind whose test fails and for one that has no row at all.
bool IsListed(const ModelHeader& header, ResultTextKind kind) {
    return std::ranges::any_of(KindTable(), [&](const KindRow& row) { return row.kind == kind && row.listed(header); });
}

/// A story table whose max~min values are angles alone.
}  // namespace

bool HasModeRecords(const ModelHeader& header) {
    using enum StatusFlag;
    // The modes of a single stage suffice; the other two may be absent.
    return header.statusWord.HasAny({ModesOfStage0, ModesOfStage1, ModesOfStage2});
}

std::optional<MemberKind> ElementKindOf(ResultTextKind kind) {
    // Tables of floors, stories, nodes and the like have no data kind of members and end here with
    // nothing.
    const std::optional<DataKind> members = MembersOf(kind);
    if (!members) return std::nullopt;
    return MemberKindOf(*members);
}

// ReportTable searches the report by other heads for these two, so changing to or from one of them
// means a new scan.
bool HasOwnSections(ResultTextKind kind) {
    return kind == Modes || kind == StoryEccentricity;
}

std::vector<TextKind> ListedKinds(const ModelHeader& header) {
    std::vector<TextKind> kinds;
    for (const KindRow& row : KindTable()) {
        if (row.listed(header)) kinds.push_back({CodeOf(row.kind), row.text});
    }
    return kinds;
}

std::int32_t ItemCount(const Model& model, std::uint32_t code) {
    const ModelHeader& h = model.header;
    const ResultTextKind kind = KindOfCode(code);
    // This gate comes before the counts: node accelerations of a dynamic model at step 0 give 0
    // here, although the model has nodes. ReportTable::Show relies on that 0 to fall back to node
    // displacements.
    if (!IsListed(h, kind)) return 0;
    if (kind == Modes) return h.modeCount;
    // Three rows for a story: 10 stories give 30. It stands before the IsStoryTable test, whose
    // branch would return the plain story count.
    if (kind == StoryEccentricity) return 3 * h.storyCount;
    if (IsFloorTable(kind)) return h.floorCount;
    if (IsStoryTable(kind)) return h.storyCount;
    if (IsSupernodeQuantity(kind)) return h.supernodeCount;
    if (IsNodeQuantity(kind)) return h.structuralNodeCount;
    if (kind == Reactions) {
        // Counts nodes, not DOFs. The union of prescribed and limited DOFs makes a node with three
        // prescribed and one limited count once.
        return static_cast<std::int32_t>(std::ranges::count_if(model.nodes, [](const NodeRecord& node) {
            return (node.dofWord.Prescribed() | node.LimitedDofs()).Any();
        }));
    }
    const std::optional<MemberKind> member = ElementKindOf(kind);
    return member ? MemberCount(h.memberCounts, *member) : 0;
}

}  // namespace kovra::app
