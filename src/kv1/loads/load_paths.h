#pragma once

#include <functional>
#include <vector>

#include "formats/member_kinds.h"
#include "formats/model.h"

namespace kovra::kv1 {

/// Whether the member is part of the structure that the initial load acts on.
template <MemberRecord Member>
bool TakesInitialLoad(const ModelHeader& header, const Member& member) {
    return IsActive(member) && (!SkipsInitialLoad(member) || header.Has(AnalysisFlag::IncludeI0));
}

/// A member that can take a vertical load from one node down to others, or into the ground.
struct Carrier {
    struct Foot {
        int node{};
        double share = 1;
    };

    MemberKind kind{};
    int index{};
    double stiffness{};        ///< axial, times `steepness`
    std::vector<Foot> feet{};  ///< none: it stands on the ground
    double steepness = 1;      ///< the vertical part of its axis
    double sense = -1;         ///< the sign of its force under an upward load: -1 where compression is positive
    int pair = kPairX;         ///< of a shear element: whose axial spring it is
};

/// For each node, the members below it.
using LoadPaths = std::vector<std::vector<Carrier>>;

/// The members must be initialised.
LoadPaths FindLoadPaths(const Model& model);

/// Takes upward-positive node loads down from the highest node, sharing each among the node's carriers as their
/// stiffnesses: `carry(node, carrier, share)`. Returns the loads that reached a node with nothing below it.
std::vector<double> TakeDown(const Model& model, const LoadPaths& paths, std::vector<double> loads,
                             const std::function<void(int, const Carrier&, double)>& carry);

}  // namespace kovra::kv1
