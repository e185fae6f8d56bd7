/*
 * Turns the groups of values on a load line into load entries. For members, each pair of type and
 * direction letters goes to `FillTerm`, which reads the values and hands them to the filler for
 * that type; for nodes, the opening words are searched for and `SpreadLoad` builds the entry. A
 * group that makes no sense is noted by its opening letters or word, and reading goes on after it.
 */
#include "kv1/loads/load_terms.h"

#include <cmath>
#include <optional>

#include "shared/text/characters.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

using Values = std::vector<float>;

// Each of these fills in a term from as many values as were given, and tells whether they make sense.

bool FillPoint(const Values& v, PointLoad& load) {
    if (v.size() != 2) return false;
    load = {v[0], v[1]};
    return load.start >= 0 && load.value != 0;
}

bool FillTriangles(const Values& v, TriangleLoad& load) {
    // The meaning of a value depends on how many there are: "5 2" is an intensity of 5 with a
    // force of 2, while "2 5 1" is a start of 2, an intensity of 5 and an end of 1.
    if (v.size() == 1) load = {.intensity = v[0]};
    if (v.size() == 2) load = {.intensity = v[0], .force = v[1]};
    if (v.size() == 3) load = {.start = v[0], .intensity = v[1], .end = v[2]};
    if (v.size() == 4) load = {v[0], v[1], v[2], v[3]};
    return load.start >= 0 && load.end >= 0 && (load.intensity != 0 || load.force != 0);
}

bool FillTrapezoid(const Values& v, TrapezoidLoad& load) {
    if (v.size() == 1) load = {.intensity = v[0]};
    if (v.size() == 2) load = {.intensity = v[0], .ramp = v[1]};
    if (v.size() == 3) load = {.start = v[0], .intensity = v[1], .end = v[2]};
    if (v.size() == 4) load = {v[0], v[1], v[2], v[3]};
    // Unlike triangles, a trapezoid has no separate force that could stand in for a zero
    // intensity.
    return load.start >= 0 && load.end >= 0 && load.ramp >= 0 && load.intensity != 0;
}

bool FillLinear(const Values& v, LinearLoad& load) {
    // A single value is both first and last, so "3" gives 3 at both ends, and "2 6" gives 2 and 6.
    if (v.size() == 1 || v.size() == 2) load = {.intensity1 = v.front(), .intensity2 = v.back()};
    if (v.size() == 3) load = {v[0], v[1], v[1], v[2]};
    // The fifth and sixth values are the ramps, each 0 when it is not given.
    if (v.size() >= 4) load = {v[0], v[1], v[2], v[3], v.size() > 4 ? v[4] : 0, v.size() > 5 ? v[5] : 0};
    return load.start >= 0 && load.end >= 0 && load.ramp1 >= 0 && load.ramp2 >= 0 &&
           (load.intensity1 != 0 || load.intensity2 != 0);
}

/// `text` is what follows the two letters.
bool FillTerm(std::string_view text, LoadEntry& term) {
    switch (term.type) {
        case LoadType::Triangles:
            text = SkipAnyOf(text, kBlanks);
            term.variant = CharAt(text, 0);
            // The order matters: the variant must be stored before `PanelCount` is asked, and the
            // digit test keeps `substr(1)` from an empty text, on which it would throw.
            return IsDigit(term.variant) && term.PanelCount() > 0 &&
                   FillTriangles(ReadFieldPattern(text.substr(1), "4\t"), term.As<TriangleLoad>());
        case LoadType::Trapezoid: return FillTrapezoid(ReadFieldPattern(text, "4\t"), term.As<TrapezoidLoad>());
        case LoadType::Linear: {
            auto& load = term.As<LinearLoad>();
            const bool valid = FillLinear(ReadFieldPattern(text, "6\t"), load);
            // Decided by the values and not by their number, so ramps that are written out as 0
            // also give the short form.
            if (load.ramp1 == 0 && load.ramp2 == 0) term.variant = LoadEntry::kShortLinearForm;
            return valid;
        }
        default: return FillPoint(ReadFieldPattern(text, "2\t"), term.As<PointLoad>());
    }
}

/// The values are the intensity and either the sides and centre of a rectangle, or the two ends of a line.
std::optional<LoadEntry> SpreadLoad(LoadType type, Values v) {
    // An area can do without its centre, which `resize` then fills with zeros: "5 2 3" is a
    // rectangle of 2 by 3 centred on the node with an intensity of -5. A line needs all five
    // values.
    const bool complete = type == LoadType::Area ? v.size() >= 3 && v[1] != 0 && v[2] != 0 : v.size() == 5;
    if (!complete || v[0] == 0) return std::nullopt;
    v.resize(5);
    LoadEntry entry{.type = type};
    auto& load = entry.As<NodeSpreadLoad>();
    load = {.x1 = v[1], .y1 = v[2], .intensity = -std::abs(v[0]), .x2 = v[3], .y2 = v[4]};
    if (type == LoadType::Line) load.lineLength = std::hypot(load.x2 - load.x1, load.y2 - load.y1);
    return entry;
}

}  // namespace

bool BeginsLoadTerm(std::string_view text) {
    return IsOneOf(CharAt(text, 0), "ACJLT") && IsOneOf(CharAt(text, 1), "xyzXYZ");
}

LoadTerms ParseMemberLoadTerms(std::string_view line) {
    LoadTerms terms;
    // Moves on by one character even after a good term; its digits and brackets cannot begin
    // another. Member names must be gone from the line by now, as their letters could.
    for (; !line.empty(); line.remove_prefix(1)) {
        if (!BeginsLoadTerm(line)) continue;
        LoadEntry term{.type = static_cast<LoadType>(line[0]), .direction = line[1]};
        if (FillTerm(line.substr(2), term)) {
            terms.entries.push_back(term);
        } else {
            terms.malformed.emplace_back(line.substr(0, 2));
        }
    }
    return terms;
}

LoadTerms ParseNodeDistributedLoads(std::string_view line) {
    LoadTerms terms;
    for (const auto& [type, word] : {std::pair(LoadType::Area, "area("), std::pair(LoadType::Line, "line(")}) {
        for (auto text = FindText(line, word); text; text = FindText(*text, word)) {
            if (const auto entry = SpreadLoad(type, ReadFieldPattern(*text, "5\t"))) {
                terms.entries.push_back(*entry);
            } else {
                terms.malformed.emplace_back(word);
            }
        }
    }
    return terms;
}

}  // namespace kovra::kv1
