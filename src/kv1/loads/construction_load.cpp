/*
 * Takes vertical node loads down to the ground as initial forces in the members that carry them.
 * The constructor finds the load paths, drops the carriers that do not count, spreads support from
 * the grounded nodes and logs what stays out. TakeDownConstructionLoad then empties the vertical
 * totals of the supported nodes, hands the loads to the load paths, and puts back what is left
 * over. For each share a ShareCarrier writes the member's force and adjusts the load vector.
 */
#include "kv1/loads/construction_load.h"

#include <algorithm>

#include "kv1/loads/line_member_load.h"
#include "kv1/loads/member_loads.h"
#include "shared/geometry/directions.h"
#include "shared/names/member_names.h"

namespace kovra::kv1 {
namespace {

/// One steep restraint holds a node up, and so do two that slope.
constexpr int kFullSupport = 2;

// The sign does not matter: 0.95 counts 2, -0.7 counts 1 and 0.1 nothing, so two axes at 0.7 reach
// kFullSupport together and one alone does not.
int SupportOfAxis(double vertical) {
    return std::abs(vertical) > 0.9 ? kFullSupport : std::abs(vertical) > 0.15 ? 1 : 0;
}

bool IsUpright(const ShearElementRecord& element) {
    return !element.flags.HasAny({ShearElementFlag::NormalZ, ShearElementFlag::LocalAxes});
}

/// Columns, walls and springs to the ground may lean; the others must be plumb.
bool CarriesDuringErection(const Model& model, const Carrier& carrier) {
    if (carrier.kind == MemberKind::ShearElement) return IsUpright(model.shearElements[carrier.index]);
    return carrier.kind == MemberKind::Column || carrier.feet.empty() || carrier.steepness > 1 - kDirectionTolerance;
}

bool IsOnGround(const Model& model, const NodeRecord& node, const std::vector<Carrier>& carriers) {
    int support = 0;
    for (Dof dof : kTranslations) {
        if (node.dofWord.Prescribed().Has(dof)) support += SupportOfAxis(TranslationAxis(model, node, dof).z);
    }
    // A TZ marked identical is judged by the dof whose number it bears: if that one is prescribed,
    // the node counts as held without any further support.
    if (node.translationSystem == 0 && node.dofWord.Identical().Has(Dof::TZ) &&
        model.dofFlags.at(node.dofNumbers[Dof::TZ]).Has(DofFlag::Prescribed)) {
        return true;
    }
    for (const Carrier& carrier : carriers) {
        if (carrier.feet.empty()) support += SupportOfAxis(carrier.steepness);
    }
    return support >= kFullSupport;
}

bool MovesVertically(const Model& model, const NodeRecord& node) {
    return std::ranges::any_of(kTranslations, [&](Dof dof) {
        return node.dofWord.Free().Has(dof) && TranslationAxis(model, node, dof).z != 0;
    });
}

/// Turns the share of a node's load that one carrier takes into fixed-end forces.
///
/// The share leaves the total load at the node and arrives at the feet, and the member's action on its nodes is added
/// there. For a plumb member the two cancel; what is left of a leaning one is a load on the structure. The moments
/// that come only from the member's standing beside its nodes are not: they are balanced in the direct loads.
class ShareCarrier {
public:
    ShareCarrier(const Model& model, LoadVector& vector, int node, const Carrier& carrier, double share)
        : model_(model), vector_(vector), node_(node), carrier_(carrier), share_(share) {}

    void Carry() {
        switch (carrier_.kind) {
            case MemberKind::Wall: return CarryByWall();
            case MemberKind::ShearElement: return CarryByShearElement();
            case MemberKind::Spring: return CarryBySpring();
            case MemberKind::Isolator: return Accumulate(vector_.Members().isolators[carrier_.index].axial, -share_);
            default: return CarryByLineMember();
        }
    }

private:
    // With sign 1, a share of -100 on two feet of 0.5 each adds -100 at the node and +50 at each
    // foot; sign -1 does the reverse. The sum is zero as long as the foot shares add up to 1.
    void AddTransfer(LoadPart part, double sign) {
        vector_.AddNodeForces(part, node_, NodeForce::Vertical(sign * share_));
        for (const Carrier::Foot& foot : carrier_.feet) {
            vector_.AddNodeForces(part, foot.node, NodeForce::Vertical(-sign * share_ * foot.share));
        }
    }

    // The copy of the end leaves out the offset, so the force acts at the node itself and the
    // total gets no moment from the offset. The direct loads get that moment with its sign turned,
    // which balances it there.
    void AddEndAction(const MemberEnd& end, const NodeForce& load) {
        const MemberEnd atNode{.node = end.node, .panelFactor = end.panelFactor};
        vector_.AddAtMemberEnd(LoadPart::Total, atNode, load);
        vector_.AddAtMemberEnd(LoadPart::Direct, atNode, {{}, -CrossProduct(end.offset, load.force)});
    }

    // Only the horizontal corner loads reach the total. The vertical ones go to the direct loads
    // with their signs turned, along with the reversed transfer, because share and corner loads
    // may act on different vertical lines and so leave a couple.
    void AddCornerActions(const std::array<std::int32_t, 4>& nodes, const std::array<Vec3, 4>& loads) {
        AddTransfer(LoadPart::Direct, -1);
        for (int corner = 0; corner < 4; ++corner) {
            vector_.AddNodeForces(LoadPart::Direct, nodes[corner], NodeForce::Vertical(-loads[corner].z));
            vector_.AddNodeForces(LoadPart::Total, nodes[corner], {{loads[corner].x, loads[corner].y, 0}});
        }
    }

    void CarryByLineMember() {
        const LineMember member = DescribeLineMember(model_, carrier_.kind, carrier_.index);
        const int loadedEnd = member.ends[kEnd1].node == node_ ? kEnd1 : kEnd2;
        const auto loads = LineMemberLoad(member).CarryThrough({0, 0, share_}, loadedEnd, vector_.Members());
        AddTransfer(LoadPart::Total, 1);
        for (int end : kBothEnds) AddEndAction(member.ends[end], loads[end]);
    }

    void CarryBySpring() {
        const double force = carrier_.sense * share_;
        Accumulate(vector_.Members().springs[carrier_.index], force);
        AddTransfer(LoadPart::Total, 1);
        for (const SpringEnd& end : SpringEnds(model_, model_.springs[carrier_.index])) {
            AddEndAction(end.attachment, force * end.unitLoad);
        }
    }

    void CarryByWall() {
        const WallRecord& wall = model_.walls[carrier_.index];
        const bool inclined = wall.flags.Has(WallFlag::Inclined);
        // The force runs along the wall, so its vertical part must equal the share: -100 on an
        // inclined wall of steepness 0.8 gives 125, and 0.8 of that is 100 again.
        const auto force =
            static_cast<float>(-share_ / (inclined ? model_.elementData.Read(wall).localAxes.Steepness() : 1));
        for (float& stored : vector_.Members().walls[carrier_.index].initialAxial) stored += force;
        AddCornerActions(wall.nodes, WallCornerLoads(model_, wall, {.nb = force, .nt = force}));
    }

    void CarryByShearElement() {
        const ShearElementRecord& element = model_.shearElements[carrier_.index];
        Accumulate(vector_.Members().shearElements[carrier_.index], -share_);
        // The share is split between left and right, and the other two corners get the opposite,
        // so the four loads add up to nothing.
        const Vec3 left(0, 0, share_ * element.coefficients.oneMinusM);
        const Vec3 right(0, 0, share_ * element.coefficients.m);
        AddCornerActions(element.nodes, {left, right, -left, -right});
    }

    const Model& model_;
    LoadVector& vector_;
    int node_;
    const Carrier& carrier_;
    double share_;
};

}  // namespace

ConstructionLoad::ConstructionLoad(const Model& model, MessageLog& log)
    : model_(model), paths_(FindLoadPaths(model)), supported_(model.nodes.size()) {
    // Barred carriers must go before the marking, or nodes would count as supported through them.
    // Carriers with an unsupported foot can be told only after it. Erasing during the marking
    // would also upset the carrier pointers it holds.
    for (auto& carriers : paths_) {
        std::erase_if(carriers, [&](const Carrier& carrier) { return !CarriesDuringErection(model, carrier); });
    }
    MarkSupportedNodes();
    for (auto& carriers : paths_) {
        std::erase_if(carriers, [&](const Carrier& carrier) { return !StandsOnSupported(carrier); });
    }
    WarnOfUnsupported(log);
}

bool ConstructionLoad::StandsOnSupported(const Carrier& carrier) const {
    return std::ranges::all_of(carrier.feet, [&](const Carrier::Foot& foot) { return supported_[foot.node]; });
}

void ConstructionLoad::MarkSupportedNodes() {
    std::vector<std::vector<std::pair<int, const Carrier*>>> standingOn(paths_.size());
    std::vector<int> reached;
    for (int node = 0; node < model_.header.structuralNodeCount; ++node) {
        for (const Carrier& carrier : paths_[node]) {
            for (const Carrier::Foot& foot : carrier.feet) standingOn[foot.node].emplace_back(node, &carrier);
        }
        if (IsOnGround(model_, model_.nodes[node], paths_[node])) reached.push_back(node);
    }
    // Support spreads from the ground up. A carrier is tested each time one of its feet is marked
    // and passes with the last: with feet A and B, marking A does nothing yet, and marking B then
    // reaches the node above. One passing carrier is enough for a node.
    while (!reached.empty()) {
        const int node = reached.back();
        reached.pop_back();
        // A node can be queued several times, through several carriers; this test lets it be
        // handled once, which also ends the loop.
        if (supported_[node]) continue;
        supported_[node] = true;
        for (const auto& [upper, carrier] : standingOn[node]) {
            if (StandsOnSupported(*carrier)) reached.push_back(upper);
        }
    }
}

void ConstructionLoad::WarnOfUnsupported(MessageLog& log) const {
    const auto hangs = [&](const auto& member) {
        return TakesInitialLoad(model_.header, member) &&
               !(supported_[member.nodes[kLowerLeft]] && supported_[member.nodes[kLowerRight]]);
    };
    for (const WallRecord& wall : model_.walls) {
        if (hangs(wall)) log.PrintMessage(Kv1Message::UnsuitableForConstructionLoad, WallName(model_, wall));
    }
    for (const ShearElementRecord& element : model_.shearElements) {
        // Elements that are not upright get no warning of their own, as they were never accepted
        // as carriers.
        if (!hangs(element) || !IsUpright(element) || !element.HasAxial(kPairX)) continue;
        log.PrintMessage(Kv1Message::UnsuitableForConstructionLoad, ShearElementName(model_, element));
    }
    std::string nodes;
    for (int node = 0; node < model_.header.structuralNodeCount; ++node) {
        if (supported_[node] || !MovesVertically(model_, model_.nodes[node])) continue;
        nodes += NodeName(model_, node, NameStyle::BlankFields);
    }
    if (nodes.empty()) return;
    log.PrintMessage(Kv1Message::NodesUnavailableForConstructionLoad);
    log.PrintText(nodes);
}

void ConstructionLoad::TakeDownConstructionLoad(LoadVector& vector) const {
    std::vector<double> loads(model_.nodes.size());
    // Every load is read before the first share is carried, because carrying adds member actions
    // to the same totals and these must not be taken down as loads. Unsupported nodes keep their
    // total and enter with 0.
    for (int node = 0; node < std::ssize(loads); ++node) {
        if (!supported_[node]) continue;
        loads[node] = vector.TotalForceAt(model_.nodes[node]).z;
        vector.AddNodeForces(LoadPart::Total, node, NodeForce::Vertical(-loads[node]));
    }
    loads = TakeDown(model_, paths_, std::move(loads), [&](int node, const Carrier& carrier, double share) {
        ShareCarrier(model_, vector, node, carrier, share).Carry();
    });
    // What no member could take stays an ordinary load; at a support that comes to nothing.
    for (int node = 0; node < std::ssize(loads); ++node) {
        vector.AddNodeForces(LoadPart::Total, node, NodeForce::Vertical(loads[node]));
    }
}

}  // namespace kovra::kv1
