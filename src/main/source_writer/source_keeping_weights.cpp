#include "main/source_writer/source_keeping_internal.h"

#include <array>
#include <functional>
#include <map>

namespace kovra::app::keeping {
namespace {

/// Whether `word` may name the location word `named`. Where it cannot be told, it may: a line that names a record is
/// never missed.
bool MayName(std::string_view word, std::string_view named, const Orders& orders) {
    if (SameWord(word, named)) return true;
    const bool listed = word.find_first_of("&|") != std::string_view::npos;
    const std::size_t span = word.find_first_of(":~");
    if (listed && span != std::string_view::npos) return true;
    if (listed) {
        for (std::string_view rest = word; !rest.empty();) {
            const std::size_t end = std::min(rest.find_first_of("&|"), rest.size());
            if (SameWord(rest.substr(0, end), named)) return true;
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        return false;
    }
    if (span == std::string_view::npos) return false;
    const std::string_view from = word.substr(0, span);
    const std::string_view to = word.substr(span + 1);
    for (const Lines& order : orders) {
        const auto at = [&order](std::string_view name) {
            return std::ranges::find_if(order, [name](const std::string& n) { return SameWord(n, name); }) -
                   order.begin();
        };
        const auto a = at(from);
        const auto b = at(to);
        const auto n = at(named);
        const auto size = std::ssize(order);
        if (a < size && b < size && n < size) return std::min(a, b) <= n && n <= std::max(a, b);
    }
    return true;
}

std::vector<std::string_view> LocationOf(const LineInfo& info) {
    std::vector<std::string_view> words;
    for (const std::string_view word : info.words) {
        if (word.find('=') == std::string_view::npos) words.push_back(word);
    }
    return words;
}

bool MayLocate(const LineInfo& line, const LineInfo& record, const Orders& orders) {
    if (IsComment(line.text) || IsComment(record.text)) return false;
    const std::vector<std::string_view> at = LocationOf(line);
    const std::vector<std::string_view> named = LocationOf(record);
    if (at.size() != named.size()) return true;
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (!MayName(at[i], named[i], orders)) return false;
    }
    return true;
}

/// The weight records as read and as now, paired by their locations; the records that came follow those that were
/// read.
struct WeightRecords {
    std::vector<LineInfo> records;
    std::vector<int> nowOf;     ///< the record's line as now, or -1 where it went
    std::vector<bool> changed;  ///< edited, come or gone
};

std::string LocationKey(const LineInfo& info) {
    std::string key;
    for (const std::string_view word : LocationOf(info)) key.append(SameForm(word)).append(" ");
    return key;
}

WeightRecords PairedWeights(const Lines& base, const Lines& now) {
    WeightRecords paired{InfosOf(base, Form::Records), {}, {}};
    std::vector<LineInfo>& records = paired.records;
    const std::vector<LineInfo> nowInfo = InfosOf(now, Form::Records);
    std::map<std::string, int> recordAt;
    for (int r = 0; r < std::ssize(records); ++r) {
        if (IsComment(records[r].text)) continue;
        recordAt[LocationKey(records[r])] = r;
    }
    paired.nowOf.assign(records.size(), -1);
    for (int n = 0; n < std::ssize(nowInfo); ++n) {
        if (IsComment(nowInfo[n].text)) continue;
        const auto found = recordAt.find(LocationKey(nowInfo[n]));
        if (found != recordAt.end()) {
            paired.nowOf[found->second] = n;
        } else {
            records.push_back(nowInfo[n]);
            paired.nowOf.push_back(n);
        }
    }
    for (int r = 0; r < std::ssize(records); ++r) {
        const bool wasRead = r < std::ssize(base);
        const int n = paired.nowOf[r];
        paired.changed.push_back(!IsComment(records[r].text) &&
                                 (!wasRead || n < 0 || now[n] != base[static_cast<std::size_t>(r)]));
    }
    return paired;
}

/// The lines that name an edited node, and with them every line that names a node that one of them names, giving
/// way to a line per node they name: what is left where the lines cannot be cut around the edited nodes.
std::optional<Lines> SpreadWeights(const Lines& file, const Lines& base, const Lines& now, const Orders& orders,
                                   const WeightRecords& paired) {
    const std::vector<LineInfo> lines = InfosOf(file, Form::Records);
    const std::vector<LineInfo>& records = paired.records;
    std::vector<bool> givesWay(lines.size(), false);
    std::vector<bool> rewritten(records.size(), false);
    std::vector<int> pending;
    for (int r = 0; r < std::ssize(records); ++r) {
        if (paired.changed[r]) pending.push_back(r);
    }
    while (!pending.empty()) {
        const int r = pending.back();
        pending.pop_back();
        if (rewritten[r]) continue;
        rewritten[r] = true;
        bool named = false;
        for (int f = 0; f < std::ssize(lines); ++f) {
            if (!MayLocate(lines[f], records[r], orders)) continue;
            named = true;
            if (givesWay[f]) continue;
            givesWay[f] = true;
            for (int other = 0; other < std::ssize(records); ++other) {
                if (!rewritten[other] && MayLocate(lines[f], records[other], orders)) pending.push_back(other);
            }
        }
        if (!named && r < std::ssize(base)) return std::nullopt;
    }
    Lines merged;
    std::vector<bool> written(records.size(), false);
    const auto write = [&](int r) {
        if (written[r]) return;
        written[r] = true;
        if (paired.nowOf[r] >= 0) merged.push_back(now[paired.nowOf[r]]);
    };
    for (int f = 0; f < std::ssize(lines); ++f) {
        if (!givesWay[f]) {
            merged.push_back(file[f]);
            continue;
        }
        for (int r = 0; r < std::ssize(records); ++r) {
            if (rewritten[r] && MayLocate(lines[f], records[r], orders)) write(r);
        }
    }
    for (int r = 0; r < std::ssize(records); ++r) {
        if (rewritten[r]) write(r);
    }
    return merged;
}

/// A node of the frame grid by the names of its floor and frames; nothing for a node of its own name.
using GridNode = std::array<std::string_view, 3>;

std::optional<GridNode> GridNodeOf(const LineInfo& record) {
    GridNode node;
    int given = 0;
    for (const std::string_view word : LocationOf(record)) {
        const auto location = ParseLocationWord(word);
        if (!location || location->join != 0) return std::nullopt;
        node[static_cast<std::size_t>(location->axis)] = location->first;
        ++given;
    }
    return given == 3 ? std::optional(node) : std::nullopt;
}

/// Whether the weight line names the node as KV1 selects nodes; nothing where it cannot be told.
std::optional<bool> NamesNode(const LineInfo& line, const LineInfo& record, const std::optional<GridNode>& node,
                              const Grid& grid) {
    const std::vector<std::string_view> at = LocationOf(line);
    const std::vector<std::string_view> named = LocationOf(record);
    if (!node) {
        // KV1 selects a node of its own name by that name alone: a line of floors and frames alone never names it.
        if (std::ranges::all_of(at, [](std::string_view w) { return ParseLocationWord(w).has_value(); })) return false;
        if (std::ranges::any_of(at, [](std::string_view w) { return w.find_first_of("&|~:-") != w.npos; }))
            return std::nullopt;
        return std::ranges::equal(at, named, SameWord);
    }
    std::array<bool, 3> given{};
    bool names = true;
    for (const std::string_view word : at) {
        const auto location = ParseLocationWord(word);
        if (!location || location->join == '-') return std::nullopt;
        const auto selected = grid.Select(*location);
        const auto axis = static_cast<std::size_t>(location->axis);
        if (!selected || given[axis]) return std::nullopt;
        given[axis] = true;
        names = names && std::ranges::find(*selected, grid.Find(location->axis, (*node)[axis])) != selected->end();
    }
    if (!std::ranges::all_of(given, std::identity())) return std::nullopt;
    return names;
}

/// The lines in place of a weight line that names edited nodes: boxes of the nodes it names but those.
std::optional<Lines> CutAround(std::string_view line, const std::vector<GridNode>& nodes, const Grid& grid) {
    const auto cut = RangeCut::Of(line, grid);
    if (!cut) return std::nullopt;
    std::vector<Point> holes;
    for (const GridNode& node : nodes) {
        Point& hole = holes.emplace_back();
        for (const RangeCut::Range& range : cut->ranges) {
            const int at = grid.Find(range.location.axis, node[static_cast<std::size_t>(range.location.axis)]);
            hole.push_back(static_cast<int>(std::ranges::find(range.selected, at) - range.selected.begin()));
        }
    }
    return cut->LinesWithout(holes, grid);
}

}  // namespace

std::optional<Lines> MergedWeights(const Lines& file, const Lines& base, const Lines& now, const Orders& orders,
                                   const Grid& grid) {
    const std::vector<LineInfo> lines = InfosOf(file, Form::Records);
    const WeightRecords paired = PairedWeights(base, now);
    const auto records = std::ssize(paired.records);
    // The edited nodes that each line names, and the lines that name each edited node.
    std::vector<std::vector<int>> namedBy(lines.size());
    std::vector<std::vector<int>> linesOf(paired.records.size());
    std::vector<std::optional<GridNode>> nodes(paired.records.size());
    for (int r = 0; r < records; ++r) {
        if (!paired.changed[r]) continue;
        nodes[r] = GridNodeOf(paired.records[r]);
        for (int f = 0; f < std::ssize(lines); ++f) {
            if (IsComment(lines[f].text)) continue;
            const std::optional<bool> names = NamesNode(lines[f], paired.records[r], nodes[r], grid);
            if (!names) return SpreadWeights(file, base, now, orders, paired);
            if (!*names) continue;
            namedBy[f].push_back(r);
            linesOf[r].push_back(f);
        }
        // Read from no line of the file: where it came from cannot be told.
        if (linesOf[r].empty() && r < std::ssize(base)) return SpreadWeights(file, base, now, orders, paired);
    }
    const auto nowLine = [&](int r) { return paired.nowOf[r] < 0 ? Lines{} : Lines{now[paired.nowOf[r]]}; };
    Lines merged;
    for (int f = 0; f < std::ssize(lines); ++f) {
        if (namedBy[f].empty()) {
            merged.push_back(file[f]);
            continue;
        }
        const int first = namedBy[f].front();
        const bool ranged = std::ranges::any_of(LocationOf(lines[f]),
                                                [](std::string_view w) { return w.find_first_of("&|~:") != w.npos; });
        if (!ranged && namedBy[f].size() == 1 && linesOf[first].size() == 1 && paired.nowOf[first] >= 0) {
            // The node's own line takes the edit in its words.
            merged.push_back(MergeLine(file[f], base[static_cast<std::size_t>(first)], now[paired.nowOf[first]]));
            continue;
        }
        std::vector<GridNode> holes;
        for (const int r : namedBy[f]) {
            if (!nodes[r]) return SpreadWeights(file, base, now, orders, paired);
            holes.push_back(*nodes[r]);
        }
        const std::optional<Lines> cut = CutAround(file[f], holes, grid);
        if (!cut) return SpreadWeights(file, base, now, orders, paired);
        Append(merged, *cut);
        // Behind the last line that named it, the node's line of its own.
        for (const int r : namedBy[f]) {
            if (linesOf[r].back() == f) Append(merged, nowLine(r));
        }
    }
    // A node that no line named has a line of its own at the end.
    for (int r = static_cast<int>(base.size()); r < records; ++r) Append(merged, nowLine(r));
    return merged;
}

}  // namespace kovra::app::keeping
