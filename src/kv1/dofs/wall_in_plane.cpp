#include "kv1/dofs/wall_in_plane.h"

#include <algorithm>

namespace kovra::kv1 {
namespace {

/// A translation is settled once the search has expressed it, or has to leave it as it is. Settled nodes fix their
/// lines, which settle further nodes; when nothing moves on, one more node is declared settled, and stays independent.
class InPlaneCoupler {
public:
    InPlaneCoupler(WallEquations& equations, const WallNetwork& network)
        : equations_(equations), model_(equations.CoupledModel()), network_(network) {
        for (const WallLine& line : network.lines) {
            pending_.push_back(&line);
            for (int node : line.nodes) {
                DofSet& settled = settled_[node];
                for (Dof dof : {Dof::TX, Dof::TY}) {
                    if (line.heading.InPlaneDofs().Has(dof) && !equations.IsOpen(node, dof)) settled.Set(dof);
                }
            }
        }
    }

    void Run() {
        while (!pending_.empty()) {
            bool progress = false;
            for (const WallLine* line : pending_) progress |= Advance(*line);
            std::erase_if(pending_,
                          [this](const WallLine* line) { return References(*line).size() == line->nodes.size(); });
            if (progress || pending_.empty() || SolveOneJunction()) continue;
            SettleOneNode(
                **std::ranges::max_element(pending_, {}, [](const WallLine* line) { return line->nodes.size(); }));
        }
    }

private:
    /// The translations that make up the motion along a line; of an oblique line in a plane model just one.
    DofSet LineDofs(const WallLine& line) const {
        if (!line.heading.oblique || model_.header.Is3D()) return line.heading.InPlaneDofs();
        return model_.header.DeformsInY() ? Dof::TY : Dof::TX;
    }

    /// The nodes whose motion along the line is settled.
    std::vector<int> References(const WallLine& line) const {
        std::vector<int> nodes = line.nodes;
        std::erase_if(nodes, [&](int node) { return !settled_.at(node).Has(LineDofs(line)); });
        return nodes;
    }

    /// Whether it settled any node.
    bool Advance(const WallLine& line) {
        const std::vector<int> references = References(line);
        if (references.empty()) return false;
        const DofSet dofs = LineDofs(line);
        bool progress = false;
        for (int node : line.nodes) {
            DofSet& settled = settled_[node];
            if (settled.Has(dofs)) continue;
            if (dofs != kHorizontalSet) {
                CoupleOnAxis(line, references, node, dofs.Has(Dof::TX) ? Dof::TX : Dof::TY);
            } else if (settled.Any()) {
                CoupleOblique(line, references, node, settled.Has(Dof::TX) ? Dof::TY : Dof::TX);
            } else if (!network_.IsJunction(node)) {
                CoupleOblique(line, references, node, kTranslations[line.heading.axis]);
            } else {
                continue;  // its other line needs one of its translations
            }
            settled.Set(dofs);
            progress = true;
        }
        return progress;
    }

    void CoupleOnAxis(const WallLine& line, const std::vector<int>& references, int node, Dof dof) {
        if (references.size() == 1) {
            equations_.Follow(node, dof, references.front());
        } else if (const auto terms = equations_.AlongLine(line, references, node, dof)) {
            equations_.Couple(node, dof, *terms);
        }
    }

    /// Expresses one translation so that dx·TX + dy·TY agrees with the references.
    void CoupleOblique(const WallLine& line, const std::vector<int>& references, int node, Dof dof) {
        const int axis = DofAxis(dof);
        if (!equations_.AreApart(line.nodes.front(), line.nodes.back(), axis)) return equations_.ReportFailure(line);
        const auto shares = equations_.AlongLine(line, references, node, dof);
        if (!shares) return;

        const Dof other = kTranslations[1 - axis];
        const double ratio = line.span[1 - axis] / line.span[axis];
        Terms terms;
        for (const Term& share : *shares) terms.insert(terms.end(), {share, {share.node, other, ratio * share.factor}});
        terms.push_back({node, other, -ratio});
        equations_.Couple(node, dof, terms);
    }

    bool IsFullySettled(int node) const { return settled_.at(node).Has(kHorizontalSet); }

    /// The fully settled node nearest before a node of the line, or else the first behind it.
    std::optional<int> AnchorNear(const WallLine& line, int node) const {
        std::optional<int> anchor;
        bool passed = false;
        for (int other : line.nodes) {
            passed |= other == node;
            if (passed && anchor) break;
            if (IsFullySettled(other)) anchor = other;
        }
        return anchor;
    }

    /// Fixes one node at which two oblique lines meet, each with a settled node.
    bool SolveOneJunction() {
        for (const WallLine* line : pending_) {
            const auto anchor = std::ranges::find_if(line->nodes, [this](int node) { return IsFullySettled(node); });
            if (!line->heading.oblique || anchor == line->nodes.end()) continue;
            for (int node : line->nodes) {
                if (settled_[node].None() && SolveJunction(*line, *anchor, node)) return true;
            }
        }
        return false;
    }

    bool SolveJunction(const WallLine& line, int anchor, int junction) {
        for (int index : network_.LinesAt(junction)) {
            const WallLine& other = network_.lines[index];
            const auto otherAnchor =
                &other != &line && other.heading.oblique ? AnchorNear(other, junction) : std::nullopt;
            if (!otherAnchor) continue;
            if (!CoupleToAnchors(junction, anchor, *otherAnchor)) equations_.ReportFailure(line);
            settled_[junction] = kHorizontalSet;
            return true;
        }
        return false;
    }

    /// Solves a·u = a·u(A) and b·u = b·u(B), where a and b lead from the anchors to the junction. False when the three
    /// nodes span no triangle.
    bool CoupleToAnchors(int junction, int anchorA, int anchorB) {
        const Vec3 point = model_.nodes[junction].position;
        const Vec3 a = point - model_.nodes[anchorA].position;
        const Vec3 b = point - model_.nodes[anchorB].position;
        const double determinant = CrossProduct(a, b).z;
        if (std::abs(determinant) <= model_.header.LengthTolerance() * std::max(PlanLength(a), PlanLength(b)))
            return false;

        const auto couple = [&](Dof dof, double shareOfA, double shareOfB) {
            equations_.Couple(junction, dof,
                              {{anchorB, Dof::TX, shareOfB * b.x},
                               {anchorB, Dof::TY, shareOfB * b.y},
                               {anchorA, Dof::TX, shareOfA * a.x},
                               {anchorA, Dof::TY, shareOfA * a.y}});
        };
        couple(Dof::TX, b.y / determinant, -a.y / determinant);
        couple(Dof::TY, -b.x / determinant, a.x / determinant);
        return true;
    }

    std::vector<int> NodesSettledIn(const WallLine& line, int directions) const {
        std::vector<int> nodes = line.nodes;
        std::erase_if(nodes, [&](int node) { return CountDofs(settled_.at(node)) != directions; });
        return nodes;
    }

    /// The first of the nodes that is an oblique junction; `otherwise` without one.
    template <typename Iterator>
    int PreferJunction(Iterator first, Iterator last, int otherwise) const {
        const auto found = std::find_if(first, last, [this](int node) { return network_.IsObliqueJunction(node); });
        return found == last ? otherwise : *found;
    }

    void SettleOneNode(const WallLine& line) {
        const std::vector<int> open = NodesSettledIn(line, 0);
        const std::vector<int> half = NodesSettledIn(line, 1);
        const DofSet dofs = line.heading.InPlaneDofs();
        if (!open.empty() && !NodesSettledIn(line, 2).empty()) {
            settled_[PreferJunction(open.begin(), open.end(), open.front())].Set(dofs.Has(Dof::TX) ? Dof::TX : Dof::TY);
        } else if (!half.empty()) {
            settled_[PreferJunction(half.rbegin(), half.rend(), half.front())].Set(dofs);
        } else {
            settled_[PreferJunction(open.begin(), open.end(), open.front())].Set(dofs);
        }
    }

    WallEquations& equations_;
    const Model& model_;
    const WallNetwork& network_;
    std::unordered_map<int, DofSet> settled_;
    std::vector<const WallLine*> pending_;
};

}  // namespace

void ResolveCoupledDofs(WallEquations& equations, const WallNetwork& network) {
    InPlaneCoupler(equations, network).Run();
}

}  // namespace kovra::kv1
