#include "main/source_writer/keeping/internal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "formats/model.h"
#include "shared/geometry/name_lists.h"
#include "shared/geometry/structure_index.h"
#include "shared/text/exact_number_text.h"
#include "shared/text/text_edit.h"
#include "shared/units/exact_scale.h"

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

/// The weight line `f` with the edit of the nodes it names made in its words: where it names no node that kept its
/// weights, no other line names one of them, and the weights of each changed alike in the line's words.
std::optional<std::string> AllAlike(const Lines& file, const std::vector<LineInfo>& lines, int f,
                                    const WeightRecords& paired, const Lines& base, const Lines& now,
                                    const Grid& grid) {
    std::vector<WordChange> changes;
    for (int r = 0; r < std::ssize(base); ++r) {
        const LineInfo& record = paired.records[r];
        if (IsComment(record.text)) continue;
        const std::optional<GridNode> node = GridNodeOf(record);
        const std::optional<bool> names = NamesNode(lines[f], record, node, grid);
        if (!names) return std::nullopt;
        if (!*names) continue;
        if (!paired.changed[r] || paired.nowOf[r] < 0) return std::nullopt;
        for (int other = 0; other < std::ssize(lines); ++other) {
            if (other != f && !IsComment(lines[other].text) &&
                NamesNode(lines[other], record, node, grid).value_or(true))
                return std::nullopt;
        }
        changes.push_back({base[static_cast<std::size_t>(r)], now[paired.nowOf[r]]});
    }
    return changes.empty() ? std::nullopt : SaidInWords(file[f], changes);
}

/// The factor of each kind of value of a weight line, by the letter of its key: the weights (W, Wx, Wy, Wz) and the
/// inertias (J, Jx, Jy, Jz).
using Factors = std::map<char, double>;

/// The relative difference within which two factors of the change of one line's records are one: what the digits of
/// a composed value leave of a factor that a change of units applied in single precision.
constexpr double kSameFactor = kFilePrecision;

bool SameFactors(const Factors& a, const Factors& b) {
    return std::ranges::equal(a, b, [](const auto& x, const auto& y) {
        return x.first == y.first && std::abs(x.second - y.second) <= kSameFactor * std::abs(y.second);
    });
}

/// The key and value of a word "W=108".
std::optional<std::pair<std::string_view, double>> ValueOf(std::string_view word) {
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    double value = 0;
    const std::string_view text = word.substr(equals + 1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return std::pair{word.substr(0, equals), value};
}

/// Adds the factor of one value to those of its kind; false where the kind has another.
bool AddFactor(Factors& factors, char kind, double factor) {
    const auto [at, added] = factors.emplace(kind, factor);
    return added || std::abs(at->second - factor) <= kSameFactor * std::abs(factor);
}

/// The factors by which a record's change multiplies its values, the same for each kind; nothing where it changes
/// anything else.
std::optional<Factors> FactorsOf(std::string_view before, std::string_view after) {
    const LineInfo from = InfoOf(before, Form::Records);
    const LineInfo to = InfoOf(after, Form::Records);
    if (from.words.size() != to.words.size()) return std::nullopt;
    Factors factors;
    for (std::size_t w = 0; w < from.words.size(); ++w) {
        const auto a = ValueOf(from.words[w]);
        const auto b = ValueOf(to.words[w]);
        if (!a || !b) {
            if (!SameWord(from.words[w], to.words[w])) return std::nullopt;
            continue;
        }
        if (a->first != b->first) return std::nullopt;
        if (a->second == 0 || b->second == 0) {
            if (a->second != b->second) return std::nullopt;
            continue;
        }
        if (!AddFactor(factors, a->first.front(), b->second / a->second)) return std::nullopt;
    }
    return factors;
}

/// The weights and the inertias that KV1 reads from a weight line, along each axis: a common value other than zero
/// stands for all three.
using ReadValues = std::array<std::array<float, 3>, 2>;

ReadValues ValuesOf(std::string_view line) {
    std::array<std::array<std::optional<float>, 4>, 2> given{};
    for (const std::string_view word : InfoOf(line, Form::Records).words) {
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals > 2) continue;
        const char letter = word.front();
        if (letter != 'W' && letter != 'J') continue;
        const std::size_t slot = equals == 1 ? 0 : std::string_view("xyz").find(word[1]) + 1;
        if (slot > 3) continue;
        float value = 0;
        const std::string_view text = word.substr(equals + 1);
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) continue;
        given[letter == 'W' ? 0 : 1][slot] = value;
    }
    ReadValues values{};
    for (std::size_t kind = 0; kind < values.size(); ++kind) {
        const std::optional<float> common = given[kind][0];
        for (std::size_t axis = 0; axis < 3; ++axis) {
            values[kind][axis] = common.value_or(0) != 0 ? *common : given[kind][axis + 1].value_or(0);
        }
    }
    return values;
}

std::string ScaledLine(std::string_view line, const Factors& factors);

/// Of each node, the weights and inertias that KV1 adds up from the lines, each naming its nodes as KV1 reads them.
using SummedValues = std::vector<std::array<std::array<double, 3>, 2>>;

SummedValues SummedWeights(const Lines& body, const StructureIndex& index, std::size_t nodes) {
    SummedValues sums(nodes);
    for (const std::string& line : body) {
        if (IsComment(line)) continue;
        const std::string_view data = WithoutComment(Trimmed(line));
        const ReadValues values = ValuesOf(data);
        for (const int node : SelectNodes(index, data)) {
            for (std::size_t kind = 0; kind < values.size(); ++kind) {
                for (std::size_t axis = 0; axis < 3; ++axis) sums[node][kind][axis] += values[kind][axis];
            }
        }
    }
    return sums;
}

/// The line with the value of its one weight or inertia word replaced; nothing for a line of other values than one.
std::optional<std::string> WithValue(std::string_view line, float value) {
    const std::vector<Word> words = WordsOf(line);
    std::optional<std::string> text;
    for (const Word w : words) {
        const std::string_view word = line.substr(w.begin, w.end - w.begin);
        const auto keyed = ValueOf(word);
        if (!keyed || keyed->second == 0) continue;
        if (text) return std::nullopt;
        text = std::string(line);
        text->replace(w.begin, w.end - w.begin, FormatExactNumber(std::string(keyed->first) + "=", value));
    }
    return text;
}

/// The one value of a line, as KV1 reads it.
std::optional<float> OneValueOf(std::string_view line) {
    std::optional<float> one;
    for (const std::string_view word : InfoOf(line, Form::Records).words) {
        const auto keyed = ValueOf(word);
        if (!keyed || keyed->second == 0) continue;
        if (one) return std::nullopt;
        one = static_cast<float>(keyed->second);
    }
    return one;
}

/// Which records of the weights a line names, and which lines name a record.
struct NamedNodes {
    std::vector<std::vector<int>> nodesOf;  ///< of each line, the records it names
    std::vector<std::vector<int>> linesOf;  ///< of each record, the lines that name it
    std::vector<bool> known;                ///< of each line, whether each record could be told named or not
};

/// A line names a record where it cannot be told otherwise; it is then not known.
NamedNodes NodesNamed(const std::vector<LineInfo>& lines, const WeightRecords& paired, const Lines& base,
                      const Grid& grid) {
    NamedNodes named{std::vector<std::vector<int>>(lines.size()), std::vector<std::vector<int>>(base.size()),
                     std::vector<bool>(lines.size(), true)};
    for (int r = 0; r < std::ssize(base); ++r) {
        const LineInfo& record = paired.records[r];
        if (IsComment(record.text)) continue;
        const std::optional<GridNode> node = GridNodeOf(record);
        for (int f = 0; f < std::ssize(lines); ++f) {
            if (IsComment(lines[f].text)) continue;
            const std::optional<bool> names = NamesNode(lines[f], record, node, grid);
            if (!names) named.known[f] = false;
            if (!names.value_or(true)) continue;
            named.nodesOf[f].push_back(r);
            named.linesOf[r].push_back(f);
        }
    }
    return named;
}

/// The factors by which a change of units takes the values of a line: where every node it names changed by one factor
/// of each kind, and each of its values is of a kind that changed. The nodes tell the kinds that changed; the change
/// of units, by how much.
std::optional<Factors> FactorsOfLine(const LineInfo& line, const std::vector<int>& nodes, const WeightRecords& paired,
                                     const Lines& base, const Lines& now, ExactUnitScale change) {
    Factors factors;
    for (const int r : nodes) {
        const int n = paired.nowOf[r];
        const std::optional<Factors> own =
            paired.changed[r] && n >= 0 ? FactorsOf(base[static_cast<std::size_t>(r)], now[n]) : std::nullopt;
        const bool alike = own && std::ranges::all_of(*own, [&factors](const auto& kind) {
                               return AddFactor(factors, kind.first, kind.second);
                           });
        if (!alike) return std::nullopt;
    }
    for (const std::string_view word : line.words) {
        const auto value = ValueOf(word);
        if (value && value->second != 0 && !factors.contains(value->first.front())) return std::nullopt;
    }
    if (factors.empty()) return std::nullopt;
    for (auto& [kind, factor] : factors) {
        if (kind == 'W') factor = change.force;
        if (kind == 'J') factor = change.ForceTimesArea();
    }
    return factors;
}

/// Leaves unscaled, until none is left, each line that names a node which another line names unscaled or by other
/// factors: their sums would not change as the node's values did.
void KeepOnlyShared(std::vector<std::optional<Factors>>& scaled, const NamedNodes& named) {
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t f = 0; f < scaled.size(); ++f) {
            if (!scaled[f]) continue;
            const bool shared = std::ranges::all_of(named.nodesOf[f], [&](int r) {
                return std::ranges::all_of(named.linesOf[r],
                                           [&](int g) { return scaled[g] && SameFactors(*scaled[g], *scaled[f]); });
            });
            if (!shared) {
                scaled[f].reset();
                changed = true;
            }
        }
    }
}

/// The scaled texts of the lines, held against the nodes' values that KV1 sums from them.
class ScaledSums {
public:
    ScaledSums(std::vector<std::optional<std::string>> texts, const NamedNodes& named, const WeightRecords& paired,
               const Lines& now)
        : texts_(std::move(texts)), named_(named), paired_(paired), now_(now), nudged_(texts_.size(), false) {}

    /// Until each node's sum holds: the last of several lines of a node nudged where that gives its value, else the
    /// sum let stand where it agrees to the file's precision, else every line of the node given way.
    void SettleSums() {
        for (bool changed = true; changed;) {
            changed = false;
            for (int r = 0; r < std::ssize(named_.linesOf) && !changed; ++r) {
                const std::vector<int>& lines = named_.linesOf[r];
                if (lines.empty() || !texts_[lines.front()] || SumIsHeld(r)) continue;
                const int last = lines.back();
                if (lines.size() > 1 && texts_[last] && !nudged_[last]) {
                    nudged_[last] = true;
                    if (Nudge(last)) {
                        changed = true;
                        continue;
                    }
                }
                // A line of several values has no one word to nudge.
                if (SumAgrees(r)) continue;
                for (const int g : lines) texts_[g].reset();
                changed = true;
            }
        }
    }

    /// A line that adds to others may be written with fewer digits than its product where the sums stay.
    void ShortenAddedLines() {
        for (const std::vector<int>& lines : named_.linesOf) {
            const int last = lines.empty() ? -1 : lines.back();
            if (lines.size() > 1 && texts_[last] && !nudged_[last]) {
                nudged_[last] = true;
                Nudge(last);
            }
        }
    }

    std::vector<std::optional<std::string>> Texts() && { return std::move(texts_); }

private:
    /// What KV1 reads for the node from the lines that name it; nothing while one of them gives way.
    std::optional<ReadValues> SumOf(int r) const {
        ReadValues sum{};
        for (const int g : named_.linesOf[r]) {
            if (!texts_[g]) return std::nullopt;
            const ReadValues read = ValuesOf(*texts_[g]);
            for (std::size_t kind = 0; kind < sum.size(); ++kind) {
                for (std::size_t axis = 0; axis < 3; ++axis) {
                    sum[kind][axis] = static_cast<float>(double{sum[kind][axis]} + double{read[kind][axis]});
                }
            }
        }
        return sum;
    }

    ReadValues Held(int r) const { return ValuesOf(now_[paired_.nowOf[r]]); }

    bool SumIsHeld(int r) const { return SumOf(r) == Held(r); }

    /// The node's value and the sum of its lines may part by the rounding of the float sums, which KV1 makes in the
    /// units of either file: they are one value to the digits that the file's values carry.
    bool SumAgrees(int r) const {
        const std::optional<ReadValues> sum = SumOf(r);
        if (!sum) return false;
        const ReadValues held = Held(r);
        for (std::size_t kind = 0; kind < held.size(); ++kind) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const double value = held[kind][axis];
                if (std::abs((*sum)[kind][axis] - value) > kFilePrecision * std::abs(value)) return false;
            }
        }
        return true;
    }

    /// Of the product and the floats next to it, the one of the fewest digits that gives each node of the line its
    /// value; the nearest of those as short. Whether there is one.
    bool Nudge(int g) {
        const std::optional<float> product = OneValueOf(*texts_[g]);
        if (!product) return false;
        constexpr int kMostSteps = 8;
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        const auto allHeld = [this, g] {
            return std::ranges::all_of(named_.nodesOf[g], [this](int r) { return SumIsHeld(r); });
        };
        const std::string kept = *texts_[g];
        std::optional<std::string> best;
        if (allHeld()) best = kept;
        float below = *product;
        float above = *product;
        for (int step = 0; step < kMostSteps; ++step) {
            below = std::nextafter(below, -kInfinity);
            above = std::nextafter(above, kInfinity);
            for (const float candidate : {below, above}) {
                texts_[g] = WithValue(kept, candidate);
                if (texts_[g] && allHeld() && (!best || texts_[g]->size() < best->size())) best = texts_[g];
            }
        }
        texts_[g] = best ? *best : kept;
        return best.has_value();
    }

    std::vector<std::optional<std::string>> texts_;
    const NamedNodes& named_;
    const WeightRecords& paired_;
    const Lines& now_;
    std::vector<bool> nudged_;
};

/// KV1 adds the weights of every line that names a node. Where a change of units changed the values of every node
/// that some lines name by one factor of each kind, and every line that names one of those nodes names only such nodes,
/// each of those lines takes the change as its values times the factors: their sums then change by them as the nodes'
/// values did. Each sum is the node's value to the last digit where it can be: a line that adds to others may take the
/// float next to its product, of the fewest digits that give every node it names its value. Where none does, the lines
/// stay while each sum agrees with the node's value to the file's precision; else the lines of the node give way. The
/// lines that take the change so, as they are then written; nothing for the others.
std::vector<std::optional<std::string>> ScaledLines(const std::vector<LineInfo>& lines, const WeightRecords& paired,
                                                    const Lines& base, const Lines& now, const Grid& grid,
                                                    ExactUnitScale change) {
    const NamedNodes named = NodesNamed(lines, paired, base, grid);
    std::vector<std::optional<Factors>> scaled(lines.size());
    for (std::size_t f = 0; f < lines.size(); ++f) {
        if (named.known[f] && !named.nodesOf[f].empty())
            scaled[f] = FactorsOfLine(lines[f], named.nodesOf[f], paired, base, now, change);
    }
    KeepOnlyShared(scaled, named);
    std::vector<std::optional<std::string>> texts(lines.size());
    for (std::size_t f = 0; f < lines.size(); ++f) {
        if (scaled[f]) texts[f] = ScaledLine(lines[f].text, *scaled[f]);
    }
    ScaledSums sums(std::move(texts), named, paired, now);
    sums.SettleSums();
    sums.ShortenAddedLines();
    return std::move(sums).Texts();
}

/// The weight line with each of its values times the factor of its kind, of the fewest digits that the way back takes
/// home.
std::string ScaledLine(std::string_view line, const Factors& factors) {
    std::string text(line);
    const std::vector<Word> words = WordsOf(line);
    for (auto w = words.rbegin(); w != words.rend(); ++w) {
        const std::string_view word = line.substr(w->begin, w->end - w->begin);
        const auto value = ValueOf(word);
        if (!value || value->second == 0) continue;
        const double factor = factors.at(value->first.front());
        text.replace(w->begin, w->end - w->begin,
                     FormatExactNumber(std::string(value->first) + "=",
                                       ConvertedValue(static_cast<float>(value->second), factor)));
    }
    return text;
}

}  // namespace

bool GivesWeightsOf(const Lines& body, const Lines& now, const Model& model) {
    StructureIndex index(model);
    index.SetNameSystem(model.frames.empty() && std::ranges::any_of(model.StructuralNodes(), &NodeRecord::HasOwnName));
    index.Rebuild();
    const SummedValues given = SummedWeights(body, index, model.nodes.size());
    const SummedValues wanted = SummedWeights(now, index, model.nodes.size());
    for (std::size_t node = 0; node < given.size(); ++node) {
        for (std::size_t kind = 0; kind < given[node].size(); ++kind) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const double a = given[node][kind][axis];
                const double b = wanted[node][kind][axis];
                if (std::abs(a - b) > kFilePrecision * std::max(std::abs(a), std::abs(b))) return false;
            }
        }
    }
    return true;
}

std::optional<Lines> MergedWeights(const Lines& file, const Lines& base, const Lines& now, const Orders& orders,
                                   const Grid& grid, std::optional<std::pair<UnitPair, UnitPair>> byUnits) {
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
    const std::vector<std::optional<std::string>> scaled =
        byUnits ? ScaledLines(lines, paired, base, now, grid, ExactUnitScale::Between(byUnits->first, byUnits->second))
                : std::vector<std::optional<std::string>>(lines.size());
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
        if (const std::optional<std::string> said = AllAlike(file, lines, f, paired, base, now, grid)) {
            merged.push_back(*said);
            continue;
        }
        if (scaled[f]) {
            merged.push_back(*scaled[f]);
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
