#include "main/source_writer/keeping/internal.h"

#include "shared/names/name_order.h"
#include "shared/names/structure_names.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>
#include <ranges>

namespace kovra::app::keeping {
namespace {

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::optional<Axis> AxisOf(std::string_view name) {
    if (IsFloorName(name)) return Axis::Floor;
    if (name.size() >= 2 && name[0] == 'X') return Axis::X;
    if (name.size() >= 2 && name[0] == 'Y') return Axis::Y;
    return std::nullopt;
}

/// The frame line's name and the coordinate system in parentheses behind it: "X1(LC1) 0".
GridLine GridLineOf(std::string_view line) {
    const std::vector<Word> words = WordsOf(line);
    if (words.empty()) return {};
    const std::string_view word = line.substr(words.front().begin, words.front().end - words.front().begin);
    const std::size_t open = word.find('(');
    if (open == std::string_view::npos) return {std::string(word), {}};
    const std::size_t close = word.find(')', open);
    return {std::string(word.substr(0, open)), std::string(word.substr(open + 1, close - open - 1))};
}

/// The boxes, in the order of the places, that cover the places from `from` to `to` (both included) of the grid of
/// `sizes`, taken in order with the last range running fastest; the ranges before `range` are those of `box`.
void CoverRun(const Point& from, const Point& to, const std::vector<int>& sizes, std::size_t range, Box& box,
              std::vector<Box>& boxes) {
    if (range == sizes.size()) return boxes.push_back(box);
    const auto lowestBehind = [&](const Point& point) {
        for (std::size_t r = range + 1; r < sizes.size(); ++r) {
            if (point[r] != 0) return false;
        }
        return true;
    };
    const auto highestBehind = [&](const Point& point) {
        for (std::size_t r = range + 1; r < sizes.size(); ++r) {
            if (point[r] != sizes[r] - 1) return false;
        }
        return true;
    };
    if (from[range] == to[range]) {
        box[range] = {from[range], from[range]};
        return CoverRun(from, to, sizes, range + 1, box, boxes);
    }
    int first = from[range];
    if (!lowestBehind(from)) {
        Point end = from;
        for (std::size_t r = range + 1; r < sizes.size(); ++r) end[r] = sizes[r] - 1;
        box[range] = {first, first};
        CoverRun(from, end, sizes, range + 1, box, boxes);
        ++first;
    }
    const int last = highestBehind(to) ? to[range] : to[range] - 1;
    if (first <= last) {
        Box whole = box;
        whole[range] = {first, last};
        for (std::size_t r = range + 1; r < sizes.size(); ++r) whole[r] = {0, sizes[r] - 1};
        boxes.push_back(whole);
    }
    if (!highestBehind(to)) {
        Point start = to;
        for (std::size_t r = range + 1; r < sizes.size(); ++r) start[r] = 0;
        box[range] = {to[range], to[range]};
        CoverRun(start, to, sizes, range + 1, box, boxes);
    }
}

Point PointAt(long index, const std::vector<int>& sizes) {
    Point point(sizes.size());
    for (std::size_t r = sizes.size(); r-- > 0;) {
        point[r] = static_cast<int>(index % sizes[r]);
        index /= sizes[r];
    }
    return point;
}

long IndexOf(const Point& point, const std::vector<int>& sizes) {
    long index = 0;
    for (std::size_t r = 0; r < sizes.size(); ++r) index = index * sizes[r] + point[r];
    return index;
}

}  // namespace

std::optional<LocationWord> ParseLocationWord(std::string_view word) {
    const std::size_t end = std::ranges::find_if_not(word, IsNameCharacter) - word.begin();
    LocationWord parsed{word.substr(0, end), word.substr(0, end), 0, Axis::Floor};
    const auto axis = AxisOf(parsed.first);
    if (!axis) return std::nullopt;
    parsed.axis = *axis;
    if (end == word.size()) return parsed;
    parsed.join = word[end];
    parsed.second = word.substr(end + 1);
    if (std::string_view("-&|~:").find(parsed.join) == std::string_view::npos || parsed.second.empty() ||
        !std::ranges::all_of(parsed.second, IsNameCharacter) || AxisOf(parsed.second) != axis) {
        return std::nullopt;
    }
    return parsed;
}

Grid GridOf(const SplitText& composed) {
    Grid grid;
    for (const Section& section : composed.sections) {
        const bool floors = section.id.starts_with("floor#");
        if (!floors && !section.id.starts_with("frame#")) continue;
        for (const std::string& line : section.body) {
            if (IsComment(line)) continue;
            (floors ? grid.floors : grid.frames).push_back(GridLineOf(line));
        }
    }
    return grid;
}

int Grid::Find(Axis axis, std::string_view name) const {
    const std::vector<GridLine>& lines = axis == Axis::Floor ? floors : frames;
    const auto found = std::ranges::find(lines, name, &GridLine::name);
    return found == lines.end() || AxisOf(name) != axis ? -1 : static_cast<int>(found - lines.begin());
}

std::optional<std::vector<int>> Grid::Select(const LocationWord& word) const {
    const int a = Find(word.axis, word.first);
    const int b = Find(word.axis, word.second);
    if (a < 0 || b < 0) return std::nullopt;
    if (a == b) return std::vector{a};
    if (word.join == '-' || word.join == '&') return std::vector{std::min(a, b), std::max(a, b)};
    const std::vector<GridLine>& lines = word.axis == Axis::Floor ? floors : frames;
    std::vector<int> selected;
    if (word.join == ':' && lines[a].system == lines[b].system) {
        for (int line = std::min(a, b); line <= std::max(a, b); ++line) {
            if (lines[line].system == lines[a].system) selected.push_back(line);
        }
        return selected;
    }
    // Every line from one name to the other by name.
    const auto names = NameRange::Between(word.first, word.second, NameRange::FinalF::Keep);
    if (!names) return std::nullopt;
    for (int i = 0; i < names->Count(); ++i) {
        if (const int line = Find(word.axis, names->Name(i)); line >= 0) selected.push_back(line);
    }
    std::ranges::sort(selected);
    return selected;
}

namespace {

/// The names of the floors or frames from one end of a word by place to the other, both included; nothing where the
/// grid lacks an end.
std::optional<std::vector<std::string_view>> NamesBetween(const LocationWord& word, const Grid& grid) {
    const int a = grid.Find(word.axis, word.first);
    const int b = grid.Find(word.axis, word.second);
    if (a < 0 || b < 0) return std::nullopt;
    const std::vector<GridLine>& lines = word.axis == Axis::Floor ? grid.floors : grid.frames;
    std::vector<std::string_view> names;
    if (word.join == ':') {
        const std::optional<std::vector<int>> selected = grid.Select(word);
        if (!selected) return std::nullopt;
        for (const int place : *selected) names.push_back(lines[static_cast<std::size_t>(place)].name);
        return names;
    }
    // "12F-RF" joins two floors next to each other: whatever lies between them now parts them.
    for (int place = std::min(a, b); place <= std::max(a, b); ++place)
        names.push_back(lines[static_cast<std::size_t>(place)].name);
    return names;
}

}  // namespace

bool NamesOtherPlaces(std::string_view line, const Grid& before, const Grid& now) {
    if (IsComment(line)) return false;
    for (const Word& at : WordsOf(line)) {
        std::string_view word = line.substr(at.begin, at.end - at.begin);
        // A member line that takes the properties of the one above begins with "/" or "\\".
        while (!word.empty() && (word.front() == '/' || word.front() == '\\')) word.remove_prefix(1);
        const std::optional<LocationWord> location = ParseLocationWord(word);
        if (!location || (location->join != ':' && location->join != '-')) continue;
        std::optional<std::vector<std::string_view>> then = NamesBetween(*location, before);
        if (!then) continue;
        // A floor or frame that is gone takes nothing from the others that the word names.
        std::erase_if(*then, [&](std::string_view name) { return now.Find(location->axis, name) < 0; });
        if (then != NamesBetween(*location, now)) return true;
    }
    return false;
}

std::optional<RangeCut> RangeCut::Of(std::string_view line, const Grid& grid) {
    RangeCut cut;
    cut.line = line;
    cut.words = WordsOf(line);
    for (std::size_t w = 0; w < cut.words.size(); ++w) {
        const std::string_view text = line.substr(cut.words[w].begin, cut.words[w].end - cut.words[w].begin);
        const auto word = ParseLocationWord(text);
        // A range of other names ("B2&B3") cannot be cut by the grid.
        if (!word && text.find_first_of("&|~:") != std::string_view::npos) return std::nullopt;
        if (!word || word->join == 0 || word->join == '-') continue;
        const auto selected = grid.Select(*word);
        if (!selected) return std::nullopt;
        cut.ranges.push_back({w, *word, *selected, false});
    }
    if (cut.ranges.size() > 3) return std::nullopt;
    return cut;
}

std::vector<int> RangeCut::Sizes() const {
    std::vector<int> sizes;
    for (const Range& range : ranges) sizes.push_back(static_cast<int>(range.selected.size()) - (range.chain ? 1 : 0));
    return sizes;
}

std::optional<std::string> RangeCut::Spelled(const Box& box, const Grid& grid) const {
    struct Replacement {
        Word place;
        std::string text;
    };
    std::vector<Replacement> replacements;
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const Range& range = ranges[r];
        const int first = box[r].first;
        const int last = box[r].last + (range.chain ? 1 : 0);
        if (first == 0 && last == std::ssize(range.selected) - 1) continue;
        const std::vector<GridLine>& lines = range.location.axis == Axis::Floor ? grid.floors : grid.frames;
        const std::string& a = lines[range.selected[first]].name;
        const std::string& b = lines[range.selected[last]].name;
        // The names in the order in which the file gives them.
        const bool downwards = grid.Find(range.location.axis, range.location.first) >
                               grid.Find(range.location.axis, range.location.second);
        const std::string spelled = first == last ? a
                                    : downwards   ? b + range.location.join + a
                                                  : a + range.location.join + b;
        const auto word = ParseLocationWord(spelled);
        const std::vector<int> wanted(range.selected.begin() + first, range.selected.begin() + last + 1);
        if (!word || grid.Select(*word) != wanted) return std::nullopt;
        replacements.push_back({words[range.word], spelled});
    }
    std::string text(line.substr(0, words.empty() ? line.size() : words.back().end));
    std::ranges::sort(replacements,
                      [](const Replacement& a, const Replacement& b) { return a.place.begin > b.place.begin; });
    for (const Replacement& replacement : replacements)
        text.replace(replacement.place.begin, replacement.place.end - replacement.place.begin, replacement.text);
    return text;
}

std::optional<Lines> RangeCut::LinesWithout(const std::vector<Point>& holes, const Grid& grid) const {
    Lines lines;
    for (const Box& box : BoxesWithout(holes)) {
        const auto spelled = Spelled(box, grid);
        if (!spelled) return std::nullopt;
        lines.push_back(*spelled);
    }
    if (!lines.empty() && !words.empty()) lines.front() += line.substr(words.back().end);
    return lines;
}

std::vector<Box> RangeCut::BoxesWithout(const std::vector<Point>& holes) const {
    const std::vector<int> sizes = Sizes();
    const long count = std::accumulate(sizes.begin(), sizes.end(), 1L, std::multiplies<>());
    std::vector<long> cuts;
    for (const Point& hole : holes) cuts.push_back(IndexOf(hole, sizes));
    std::ranges::sort(cuts);
    std::vector<Box> boxes;
    long from = 0;
    for (long cut = 0; cut <= std::ssize(cuts); ++cut) {
        const long to = cut < std::ssize(cuts) ? cuts[cut] : count;
        if (from < to) {
            Box box(sizes.size());
            CoverRun(PointAt(from, sizes), PointAt(to - 1, sizes), sizes, 0, box, boxes);
        }
        from = to + 1;
    }
    return boxes;
}

namespace {

/// The place among the range's selected floors or frames of the one of that name; -1 where it is not selected.
int PlaceIn(const RangeCut::Range& range, std::string_view name, const Grid& grid) {
    const auto found = std::ranges::find(range.selected, grid.Find(range.location.axis, name));
    return found == range.selected.end() ? -1 : static_cast<int>(found - range.selected.begin());
}

/// The place of a record along a range of the line: the floor or frame it names there, or, along a chain, the first
/// of the two next to each other that it joins; -1 where it is not on the range.
int PlaceOf(const RangeCut::Range& range, const LocationWord& word, const Grid& grid) {
    const int first = PlaceIn(range, word.first, grid);
    if (word.join == 0) return range.chain ? -1 : first;
    const int second = PlaceIn(range, word.second, grid);
    if (!range.chain || first < 0 || second < 0 || std::abs(first - second) != 1) return -1;
    return std::min(first, second);
}

std::vector<std::string_view> TextsOf(std::string_view text, const std::vector<Word>& words) {
    std::vector<std::string_view> texts;
    for (const Word w : words) texts.push_back(text.substr(w.begin, w.end - w.begin));
    return texts;
}

/// A record of a range line, its words, and for each word of the line the word of the record it names.
struct AlignedRecord {
    std::vector<std::string_view> words;
    std::vector<std::size_t> of;
};

std::optional<AlignedRecord> Aligned(const RangeCut& cut, std::string_view record, const Grid& grid,
                                     bool anyOrder = false) {
    AlignedRecord aligned{TextsOf(record, WordsOf(record)), {}};
    auto of = AlignWords(TextsOf(cut.line, cut.words), aligned.words, &grid, anyOrder);
    if (!of) return std::nullopt;
    aligned.of = std::move(*of);
    return aligned;
}

/// The places of the records along the ranges of the line, the ranges that chain marked; nothing where a record is
/// not on the ranges, or its other words are not the line's.
std::optional<std::vector<Point>> PlacesOf(RangeCut& cut, const std::vector<AlignedRecord>& records, const Grid& grid) {
    std::vector<Point> places;
    for (std::size_t i = 0; i < records.size(); ++i) {
        Point& place = places.emplace_back();
        for (RangeCut::Range& range : cut.ranges) {
            const auto word = ParseLocationWord(records[i].words[records[i].of[range.word]]);
            if (!word || word->axis != range.location.axis) return std::nullopt;
            if (i == 0) range.chain = word->join == '-';
            place.push_back(PlaceOf(range, *word, grid));
            if (place.back() < 0) return std::nullopt;
        }
    }
    return places;
}

/// The order of the ranges in which KV1's loops gave the records, the outermost first: the records are every place
/// of the grid, in the order of the places. Nothing where no order gives them so.
std::optional<std::vector<std::size_t>> LoopOrder(const std::vector<Point>& places, const std::vector<int>& sizes) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const long count = std::accumulate(sizes.begin(), sizes.end(), 1L, std::multiplies<>());
    if (std::ssize(places) != count) return std::nullopt;
    do {
        std::vector<int> ordered;
        for (const std::size_t r : order) ordered.push_back(sizes[r]);
        const bool inOrder = std::ranges::all_of(std::views::iota(0L, count), [&](long i) {
            const Point point = PointAt(i, ordered);
            for (std::size_t k = 0; k < order.size(); ++k) {
                if (places[static_cast<std::size_t>(i)][order[k]] != point[k]) return false;
            }
            return true;
        });
        if (inOrder) return order;
    } while (std::ranges::next_permutation(order).found);
    return std::nullopt;
}

/// The record in the spelling of its range line: the line with its ranges as the record names them.
std::string InLineSpelling(const RangeCut& cut, const AlignedRecord& record) {
    std::vector<std::size_t> ranged;
    for (const RangeCut::Range& range : cut.ranges) ranged.push_back(range.word);
    std::ranges::sort(ranged, std::greater<>());
    std::string text(cut.line.substr(0, cut.words.back().end));
    for (const std::size_t w : ranged) {
        text.replace(cut.words[w].begin, cut.words[w].end - cut.words[w].begin, record.words[record.of[w]]);
    }
    return text;
}

}  // namespace

std::optional<bool> Grid::Names(std::string_view rangeWord, std::string_view named) const {
    const auto range = ParseLocationWord(rangeWord);
    const auto word = ParseLocationWord(named);
    if (!range || !word || range->join == 0 || range->join == '-') return std::nullopt;
    // Floors name no frame, and frames of one direction none of the other.
    if (word->axis != range->axis) return false;
    const auto selected = Select(*range);
    if (!selected || (word->join != 0 && word->join != '-')) return std::nullopt;
    // "X1|X3" and "X1&X3" hold a member's ends on one line of the grid: they name no member from one to another.
    if (word->join == '-' && (range->join == '|' || range->join == '&')) return false;
    const RangeCut::Range asRange{0, *range, *selected, word->join == '-'};
    return PlaceOf(asRange, *word, *this) >= 0;
}

std::optional<Lines> CutRecordsOut(std::string_view line, const std::vector<std::string_view>& records,
                                   const Grid& grid) {
    auto cut = RangeCut::Of(line, grid);
    if (!cut) return std::nullopt;
    std::vector<Point> holes;
    for (const std::string_view record : records) {
        const auto aligned = Aligned(*cut, record, grid);
        if (!aligned && cut->words.size() != WordsOf(record).size()) return std::nullopt;
        const std::vector<std::string_view> words = TextsOf(record, WordsOf(record));
        Point& hole = holes.emplace_back();
        for (RangeCut::Range& range : cut->ranges) {
            // The loads of the record differ from the line's: only its place is aligned to the line.
            const auto word = ParseLocationWord(words[aligned ? aligned->of[range.word] : range.word]);
            if (!word || word->axis != range.location.axis) return std::nullopt;
            if (holes.size() == 1) range.chain = word->join == '-';
            hole.push_back(PlaceOf(range, *word, grid));
            if (hole.back() < 0) return std::nullopt;
        }
    }
    if (std::ranges::any_of(cut->Sizes(), [](int size) { return size < 1; })) return std::nullopt;
    return cut->LinesWithout(holes, grid);
}

std::optional<Lines> SplitRangeLine(std::string_view line, const std::vector<RangeRecord>& records, const Grid& grid,
                                    bool anyOrder) {
    auto cut = RangeCut::Of(line, grid);
    if (!cut || cut->ranges.empty() || records.empty()) return std::nullopt;
    std::vector<AlignedRecord> aligned;
    for (const RangeRecord& record : records) {
        auto one = Aligned(*cut, record.base, grid, anyOrder);
        if (!one) return std::nullopt;
        aligned.push_back(std::move(*one));
    }
    std::optional<std::vector<Point>> places = PlacesOf(*cut, aligned, grid);
    if (!places) return std::nullopt;
    const std::vector<int> sizes = cut->Sizes();
    if (std::ranges::any_of(sizes, [](int size) { return size < 1; })) return std::nullopt;
    const auto order = LoopOrder(*places, sizes);
    if (!order) return std::nullopt;

    std::vector<RangeCut::Range> ranges;
    for (const std::size_t r : *order) ranges.push_back(cut->ranges[r]);
    cut->ranges = std::move(ranges);
    std::vector<Point> holes;
    std::vector<std::size_t> edited;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].now && *records[i].now == records[i].base) continue;
        Point hole;
        for (const std::size_t r : *order) hole.push_back((*places)[i][r]);
        holes.push_back(std::move(hole));
        edited.push_back(i);
    }
    Lines lines;
    const std::vector<int> loopSizes = cut->Sizes();
    std::size_t next = 0;
    // The edited records before the place `index` have their lines there.
    const auto editedBefore = [&](long index) {
        for (; next < edited.size() && IndexOf(holes[next], loopSizes) < index; ++next) {
            const RangeRecord& record = records[edited[next]];
            if (!record.now) continue;
            const std::string spelled = InLineSpelling(*cut, aligned[edited[next]]);
            lines.push_back(anyOrder ? MergeMemberLine(spelled, record.base, *record.now)
                                     : MergeLine(spelled, record.base, *record.now));
        }
    };
    for (const Box& box : cut->BoxesWithout(holes)) {
        Point first;
        for (const Interval& interval : box) first.push_back(interval.first);
        editedBefore(IndexOf(first, loopSizes));
        const auto spelled = cut->Spelled(box, grid);
        if (!spelled) return std::nullopt;
        lines.push_back(*spelled);
    }
    editedBefore(std::numeric_limits<long>::max());
    // A comment behind the line's data stays behind the first of its lines.
    if (!lines.empty()) lines.front() += line.substr(cut->words.back().end);
    return lines;
}

}  // namespace kovra::app::keeping
