/*
 * Ties vertical motion and tilt along walls to a few independent nodes by adding linear equations
 * through the shared WallEquations. One coupler works through whole lines, where each finished
 * line may give its neighbours the two settled nodes they need. When nothing moves any more, it
 * picks a line and frees its ends to be independent. The other handles mid nodes between corners
 * and passes over nodes already in the settled set, so that set has to be filled before it runs.
 * Rotations are then written in terms of TZ at the line ends.
 */
#include "kv1/dofs/wall_vertical.h"

#include <algorithm>

#include "kv1/dofs/line_slopes.h"

namespace kovra::kv1 {
namespace {

/// Two settled nodes fix a line, and with it the nodes at which other lines meet it. When no line has two, the ends of
/// one are declared settled, and so stay independent.
class VerticalCoupler {
public:
    VerticalCoupler(WallEquations& equations, const WallNetwork& network, std::set<int>& settled)
        : equations_(equations), model_(equations.CoupledModel()), network_(network), settled_(settled) {
        // Pointers into network.lines are kept, so the network must outlive this object and its
        // lines must not move.
        for (const WallLine& line : network.lines) {
            pending_.push_back(&line);
            for (int node : line.nodes) {
                // A node that copies another or is not open in TZ gets no equation here, yet it
                // can serve as a reference from the start.
                if (IsIdentical(node) || !equations.IsOpen(node, Dof::TZ)) settled.insert(node);
            }
        }
    }

    void Run() {
        for (;;) {
            // Passes repeat because a line finished in one pass can supply the second reference of
            // another. TryToFinish reads settled_ but not pending_, which is being rearranged
            // meanwhile.
            while (std::erase_if(pending_, [this](const WallLine* line) { return TryToFinish(*line); }) > 0) {
            }
            if (pending_.empty()) return;
            const WallLine* line = ChooseLine();
            // With every remaining line hanging on others there is no start. The first is reported
            // and the rest stay pending, their open nodes unsettled.
            if (line == nullptr) return equations_.ReportFailure(*pending_.front());
            SettleEnds(*line);
        }
    }

private:
    bool IsSettled(int node) const { return settled_.contains(node); }
    bool IsIdentical(int node) const { return model_.nodes[node].dofWord.Identical().Has(Dof::TZ); }

    /// The nodes of a line, less those that only repeat another of its nodes.
    std::vector<int> OwnNodes(const WallLine& line) const {
        std::vector<int> nodes = line.nodes;
        // A copy and its master share one TZ. Counted apart, they would pass for two references
        // although they fix no slope.
        std::erase_if(nodes, [&](int node) {
            return IsIdentical(node) && std::ranges::count(line.nodes, model_.nodes[node].MasterNode(Dof::TZ)) > 0;
        });
        return nodes;
    }

    std::vector<int> References(const WallLine& line) const {
        std::vector<int> nodes = OwnNodes(line);
        std::erase_if(nodes, [this](int node) { return !IsSettled(node); });
        return nodes;
    }

    bool TryToFinish(const WallLine& line) {
        // Taken once, before the loop, so nodes coupled below do not become references of their
        // own line. The count is therefore the same for each node, and a false result has changed
        // nothing.
        const std::vector<int> references = References(line);
        for (int node : line.nodes) {
            if (IsSettled(node)) continue;
            if (references.size() < 2) return false;
            if (const auto terms = equations_.AlongLine(line, references, node, Dof::TZ)) {
                equations_.Couple(node, Dof::TZ, *terms);
            }
            // Settled even when AlongLine yields no terms; otherwise the line would stay pending
            // for good.
            settled_.insert(node);
        }
        return true;
    }

    /// Whether settling the line takes nothing away from the lines that it meets.
    bool StandsAlone(const WallLine& line) const {
        // Settled nodes count as 0, since nothing is taken from other lines there. Inside the line
        // one passing line is accepted, at its ends none.
        const auto passing = [this](int node) { return IsSettled(node) ? 0 : network_.PassingLines(node); };
        return passing(line.nodes.front()) == 0 && passing(line.nodes.back()) == 0 &&
               std::ranges::none_of(line.nodes, [&](int node) { return passing(node) > 1; });
    }

    /// Whether both ends rest on other lines in the same way: each on one, or each on a crossing.
    bool HangsOnOthers(const WallLine& line) const {
        // Capped at 2, so ends with 2 and 3 passing lines count as alike, while 1 and 2 do not.
        const auto carriers = [this](int node) { return std::min(network_.PassingLines(node), 2); };
        return carriers(line.nodes.front()) > 0 && carriers(line.nodes.front()) == carriers(line.nodes.back());
    }

    const WallLine* ChooseLine() const {
        const WallLine* longest = nullptr;
        for (const WallLine* line : pending_) {
            // The first line that stands alone wins at once. Otherwise the one with the most nodes
            // is taken, and the strict comparison lets the earlier win a tie.
            if (StandsAlone(*line)) return line;
            if (!HangsOnOthers(*line) && (longest == nullptr || line->nodes.size() > longest->nodes.size()))
                longest = line;
        }
        return longest;
    }

    /// Beside a settled node inside the line, the farther end is enough.
    void SettleEnds(const WallLine& line) {
        const std::vector<int> nodes = OwnNodes(line);
        // Holds at most one node here, because a line with two references would have been finished
        // before Run came to choose.
        const std::vector<int> references = References(line);
        const int first = nodes.front();
        const int last = nodes.back();
        // With no reference, or one that is itself an end, settling both ends gives the line its
        // two references.
        if (references.empty() || references[0] == first || references[0] == last) {
            settled_.insert({first, last});
            return;
        }
        const auto coordinate = [&](int node) { return model_.nodes[node].position[line.heading.axis]; };
        const float inside = coordinate(references[0]);
        // Ends at 0 and 10 with the settled node at 3 give 3 > 7, which is false, so the end at 10
        // is settled. A tie also takes the last node. The nodes must run in ascending order along
        // the axis.
        settled_.insert(inside - coordinate(first) > coordinate(last) - inside ? first : last);
    }

    WallEquations& equations_;
    const Model& model_;
    const WallNetwork& network_;
    std::set<int>& settled_;
    std::vector<const WallLine*> pending_;
};

/// A mid node waits until the corners that it lies between are no waiting mid nodes themselves.
class MidNodeCoupler {
public:
    MidNodeCoupler(WallEquations& equations, std::span<const WallSide> sides, const std::set<int>& settled)
        : equations_(equations) {
        for (const WallSide& side : sides) {
            for (int node : side.MidNodes()) {
                // Collected from all sides, including those left out of sides_ below. A node that
                // finds no usable side there stays waiting and is returned as failed.
                if (!settled.contains(node) && equations.IsOpen(node, Dof::TZ)) waiting_.insert(node);
            }
            const WallRecord& wall = *side.wall;
            const bool hasMidNodes = wall.midNodeCounts[kEnd1] + wall.midNodeCounts[kEnd2] > 0;
            if (hasMidNodes && !wall.flags.HasAny({WallFlag::Continued, WallFlag::Rigid})) sides_.push_back(side);
        }
        // The map holds indices into sides_, so it is built only once that list is complete.
        sidesByNode_ = SidesByNode(sides_);
    }

    std::set<int> Run() {
        // Erasing from a set removes each node as soon as it is coupled, so later nodes of the
        // same pass can already use it as a corner. Mid nodes that wait for each other remain.
        while (std::erase_if(waiting_, [this](int node) { return TryToCouple(node); }) > 0) {
        }
        return waiting_;
    }

private:
    static bool RunAlike(const WallHeading& a, const WallHeading& b) {
        constexpr double kLeastCosine = 0.95;
        // The absolute value lets opposite directions count as alike. For unit vectors 0.95 allows
        // about 18 degrees.
        return a.axis == b.axis && a.oblique == b.oblique && std::abs(Dot(a.direction, b.direction)) >= kLeastCosine;
    }

    /// The corner at one end of the first of the sides or, while that is waiting, of a later one that runs alike.
    std::optional<int> UsableCorner(std::span<const int> sides, int end) const {
        for (int index : sides) {
            const WallSide& side = sides_[index];
            if (RunAlike(side.heading, sides_[sides.front()].heading) && !waiting_.contains(side.Corner(end))) {
                return side.Corner(end);
            }
        }
        return std::nullopt;
    }

    bool TryToCouple(int node) {
        // Each side leads in turn. The two corners may come from different sides, provided that
        // both run like the leading one.
        for (std::span<const int> sides = sidesByNode_[node]; !sides.empty(); sides = sides.subspan(1)) {
            const int axis = sides_[sides.front()].heading.axis;
            const auto left = UsableCorner(sides, kEnd1);
            const auto right = UsableCorner(sides, kEnd2);
            // Corners at the same coordinate along the axis leave nothing to interpolate over, so
            // the next side is tried.
            if (!left || !right || !equations_.AreApart(*left, *right, axis)) continue;
            equations_.Couple(node, Dof::TZ,
                              LinearBetween(equations_.CoupledModel(), node, Dof::TZ, *left, *right, axis));
            return true;
        }
        return false;
    }

    WallEquations& equations_;
    std::vector<WallSide> sides_;
    std::unordered_map<int, std::vector<int>> sidesByNode_;
    std::set<int> waiting_;
};

/// The lines at a node that have a length, those along the axes first.
std::vector<const WallLine*> SlopedLinesAt(WallEquations& equations, const WallNetwork& network, int node) {
    std::vector<const WallLine*> lines;
    for (int index : network.LinesAt(node)) {
        const WallLine& line = network.lines[index];
        if (equations.AreApart(line.nodes.front(), line.nodes.back(), line.heading.axis)) {
            lines.push_back(&line);
        } else {
            equations.ReportFailure(line);
        }
    }
    // Stable, so within each group the order of the network decides which two lines CoupleToPlane
    // gets.
    std::ranges::stable_partition(lines, [](const WallLine* line) { return !line->heading.oblique; });
    return lines;
}

/// Solves rise = RX·dy − RY·dx of both lines for the two rotations.
void CoupleToPlane(WallEquations& equations, int node, const WallLine& p, const WallLine& q) {
    constexpr double kLeastSine = 0.001;
    // Twice the area that the spans enclose in plan, with the sign of q × p. For p = (4, 0) and q
    // = (0, 5) it is -20, which gives RX = rise of q / 5 and RY = -rise of p / 4.
    const double determinant = CrossProduct(q.span, p.span).z;
    // Nearly parallel lines, below about 0.06 degrees, would make the factors explode. Neither
    // rotation is coupled then.
    if (std::abs(determinant) < kLeastSine * Length(p.span) * Length(q.span)) return equations.ReportFailure(q);
    for (Dof rotation : {Dof::RX, Dof::RY}) {
        const double perRiseOfP = q.span[DofAxis(rotation)] / determinant;
        const double perRiseOfQ = -p.span[DofAxis(rotation)] / determinant;
        equations.Couple(node, rotation,
                         {{q.nodes.front(), Dof::TZ, -perRiseOfQ},
                          {q.nodes.back(), Dof::TZ, perRiseOfQ},
                          {p.nodes.front(), Dof::TZ, -perRiseOfP},
                          {p.nodes.back(), Dof::TZ, perRiseOfP}});
    }
}

}  // namespace

void CoupleWallLineTZ(WallEquations& equations, const WallNetwork& network, std::set<int>& settled) {
    VerticalCoupler(equations, network, settled).Run();
}

std::set<int> CoupleMidNodeTZ(WallEquations& equations, std::span<const WallSide> sides, const std::set<int>& settled) {
    return MidNodeCoupler(equations, sides, settled).Run();
}

void CoupleRigidWallRotations(WallEquations& equations, const WallNetwork& network) {
    std::set<int> nodes;
    for (const WallLine& line : network.lines) nodes.insert(line.nodes.begin(), line.nodes.end());
    for (int node : nodes) {
        const std::vector<const WallLine*> lines = SlopedLinesAt(equations, network, node);
        // Two lines fix the plane, so further ones are not consulted. A single line fixes only the
        // tilt along itself, and the other rotation is left alone.
        if (lines.size() > 1) {
            CoupleToPlane(equations, node, *lines[0], *lines[1]);
        } else if (lines.size() == 1) {
            const WallLine& line = *lines[0];
            const int axis = line.heading.axis;
            equations.Couple(node, TiltOfAxis(axis),
                             LineTilt(node, line.nodes.front(), line.nodes.back(), line.span, axis));
        }
    }
}

}  // namespace kovra::kv1
