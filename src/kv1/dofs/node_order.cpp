/*
 * Searches for a node order with a small skyline by numbering the nodes backwards from several
 * start nodes and keeping the best result. `GivenNodeOrder` measures the model's own order and
 * sets the form that the search relies on, with isolated nodes in front and supports by falling
 * degree. `ImproveNodeOrder` then runs a fresh `Scheme` for each start, and each run gives up once
 * it can no longer beat the best size so far.
 */
#include "kv1/dofs/node_order.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <queue>
#include <utility>

namespace kovra::kv1 {
namespace {

// Neighbours at higher positions do not count: position 7 with neighbours at 3 and 9 gives 4, and
// with none below it gives 0. Every neighbour must have its position already.
std::int64_t Reach(int position, const std::vector<int>& neighbours, const std::vector<int>& positions) {
    int lowest = position;
    for (int neighbour : neighbours) lowest = std::min(lowest, positions[neighbour]);
    return position - lowest;
}

std::vector<int> Indices(std::size_t count) {
    std::vector<int> indices(count);
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

// The result refers to `neighbours`, which must outlive it.
auto DegreeIn(const Adjacency& neighbours) {
    return [&neighbours](int node) { return neighbours[node].size(); };
}

/// In node order.
std::vector<int> StartNodes(const NodeOrder& given, const Adjacency& neighbours, int schemeCount) {
    std::vector<int> others = Indices(neighbours.size());
    // Stable, so nodes of equal degree stay in node order.
    std::ranges::stable_sort(others, std::greater(), DegreeIn(neighbours));
    const std::size_t wanted = schemeCount == kTrialAndError ? neighbours.size() : schemeCount;
    std::vector<int> starts;
    std::vector<bool> taken(neighbours.size());
    // Supports take the places first, and `taken` keeps a support from being chosen again among
    // the others. Isolated nodes cannot start, as their positions are fixed at the front.
    for (const auto& candidates : {given.supports, others}) {
        for (int node : candidates) {
            if (starts.size() == wanted || taken[node] || neighbours[node].empty()) continue;
            starts.push_back(node);
            taken[node] = true;
        }
    }
    // Changes the order of the runs, not the choice. As a later run must be strictly better, the
    // lowest start node wins a tie.
    std::ranges::sort(starts);
    return starts;
}

/// Fills the positions from the last one down. Each node, as its turn comes, draws its unplaced neighbours to the
/// highest free positions, those first that have the most neighbours placed already.
class Scheme {
public:
    // Serves for one run: `Run` uses up the counters and moves the order out.
    Scheme(const NodeOrder& given, const Adjacency& neighbours)
        : neighbours_(neighbours),
          order_{given.nodes, given.supports},
          positions_(neighbours.size(), kUnplaced),
          placedNeighbours_(neighbours.size()),
          ranks_(neighbours.size(), kUnranked),
          lowest_(static_cast<int>(neighbours.size())) {
        // Stops at the first node with a neighbour, so it needs the isolated nodes at the front of
        // the given order.
        for (; isolated_ < lowest_ && neighbours[given.nodes[isolated_]].empty(); ++isolated_) {
            positions_[given.nodes[isolated_]] = isolated_;
        }
        // The supports' second positions lie above all nodes and are fixed from the start, so
        // their neighbours count them as placed.
        for (int support : given.supports) {
            for (int neighbour : neighbours[support]) ++placedNeighbours_[neighbour];
        }
    }

    /// Nothing as soon as the size reaches `sizeToBeat`.
    std::optional<NodeOrder> Run(int start, std::int64_t sizeToBeat, int number, MessageLog& log) {
        constexpr int kProgressInterval = 256;
        const int nodeCount = lowest_;
        Place(start);
        // With 10 nodes and 2 supports, positions 11 and 10 are the supports and 9 down to 0 the
        // nodes. The supports come first, and so draw their neighbours to high positions right
        // behind the start node.
        for (int position = nodeCount + static_cast<int>(order_.supports.size()) - 1; position >= isolated_;
             --position) {
            if (position % kProgressInterval == 0) {
                log.TellProgress(fmt::format("Renumbering scheme {}: {} ......", number, position));
            }
            // Everything placed has had its turn, so the remaining nodes are not connected to it.
            // The first of them starts the next part, at exactly this position.
            if (position < lowest_) Place(FirstUnplaced());
            const int node = position < nodeCount ? order_.nodes[position] : order_.supports[position - nodeCount];
            // Must come before `Reach`, which would take the -1 of an unplaced neighbour for the
            // lowest position.
            PlaceNeighboursOf(node);
            order_.size += Reach(position, neighbours_[node], positions_);
            // The size never shrinks, so a run that has reached the limit cannot win any more.
            if (order_.size >= sizeToBeat) return std::nullopt;
        }
        return std::move(order_);
    }

private:
    static constexpr int kUnplaced = -1;
    static constexpr int kUnranked = -1;

    // The index only moves forward, because a placed node stays placed. Needs at least one
    // unplaced node.
    int FirstUnplaced() {
        while (positions_[firstUnplaced_] != kUnplaced) ++firstUnplaced_;
        return firstUnplaced_;
    }

    void Place(int node) {
        positions_[node] = --lowest_;
        order_.nodes[lowest_] = node;
        for (int neighbour : neighbours_[node]) ++placedNeighbours_[neighbour];
    }

    void PlaceNeighboursOf(int node) {
        // A candidate is queued again whenever its count grows; ties go to the one that is listed first.
        std::priority_queue<std::pair<int, int>> queue;
        // The rank is negated because the queue gives out its largest pair: of (2, 0) and (2, -1)
        // it takes rank 0.
        const auto offer = [&](int candidate) { queue.emplace(placedNeighbours_[candidate], -ranks_[candidate]); };
        const std::vector<int>& candidates = neighbours_[node];
        for (int rank = 0; rank < std::ssize(candidates); ++rank) {
            if (positions_[candidates[rank]] != kUnplaced) continue;
            ranks_[candidates[rank]] = rank;
            offer(candidates[rank]);
        }
        while (!queue.empty()) {
            const int next = candidates[-queue.top().second];
            queue.pop();
            // An older entry of a candidate that was placed through a newer one with a higher
            // count.
            if (positions_[next] != kUnplaced) continue;
            Place(next);
            // Keeps the node from being offered again. As the queue runs empty, every candidate
            // gets here, and all ranks are cleared for the next call.
            ranks_[next] = kUnranked;
            for (int neighbour : neighbours_[next]) {
                if (ranks_[neighbour] != kUnranked) offer(neighbour);
            }
        }
    }

    const Adjacency& neighbours_;
    NodeOrder order_;
    std::vector<int> positions_;
    std::vector<int> placedNeighbours_;  ///< a support counts once more for its position at the end
    std::vector<int> ranks_;             ///< among the neighbours that are being placed
    int lowest_;                         ///< the lowest position that is filled
    int isolated_ = 0;                   ///< the positions below are those of the nodes without neighbours
    int firstUnplaced_ = 0;
};

}  // namespace

NodeOrder GivenNodeOrder(std::span<const NodeRecord> nodes, const Adjacency& neighbours) {
    const std::vector<int> indices = Indices(nodes.size());
    NodeOrder order{indices, {}};
    // Stable, so the connected nodes keep the model's order behind the isolated ones.
    std::ranges::stable_partition(order.nodes, [&](int node) { return neighbours[node].empty(); });
    for (int node : indices) {
        if (nodes[node].dofWord.Prescribed().Any()) order.supports.push_back(node);
        order.size += Reach(node, neighbours[node], indices);
    }
    int position = static_cast<int>(nodes.size());
    // Sorts by selection, the highest remaining degree first, and adds the reach of each support
    // at its position behind the nodes: with 10 nodes, the first stands at 10.
    for (auto next = order.supports.begin(); next != order.supports.end(); ++next) {
        std::iter_swap(next, std::ranges::max_element(next, order.supports.end(), {}, DegreeIn(neighbours)));
        order.size += Reach(position++, neighbours[*next], indices);
    }
    return order;
}

NodeOrder ImproveNodeOrder(const NodeOrder& given, const Adjacency& neighbours, int schemeCount, MessageLog& log) {
    NodeOrder best = given;
    int number = 0;
    for (int start : StartNodes(given, neighbours, schemeCount)) {
        if (auto better = Scheme(given, neighbours).Run(start, best.size, ++number, log)) best = std::move(*better);
    }
    return best;
}

}  // namespace kovra::kv1
