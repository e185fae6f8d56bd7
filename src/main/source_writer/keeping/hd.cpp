#include "main/source_writer/keeping/internal.h"

// The merge of an edit into a line of the HD section. KV1 reads such a line by the place of each value: the values
// behind the name and the model, then each group ("C(", "X(") by its letters as written, its values parted by blanks
// or commas, and the options ("/b"). Values that the line leaves out at the end of a run, or whole groups, are
// completed by the reader. So a line typed "S2 LRB 4 0.5 0.25 C(1000,50)" is the composition "S2 LRB 4 0.5 0.25 0.05
// C(1000.0 50.0 13.0) P(1.0 1.0)", and an edit of its Kp is one value changed in its place.
//
// Some completions copy a value typed into its group ("Y(300)" is "Y(300 -300)": one value for both sides), so a
// value left out whose number is one that the edit changes in its group is written out; otherwise the reader would
// copy the new value into it.
// Zeros are told apart by their group alone, as a 0 that the reader completes elsewhere ("P(0)") is its own.

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shared/text/exact_number_text.h"

namespace kovra::app::keeping {
namespace {

/// One value of an HD line: `key` is its group's letters (empty for the values behind the model, "/" and the word
/// for an option that stands alone), `index` its place in the group. KV1 tells the letters of a group, and an option,
/// as they are written: "a(" is not "A(", nor "/B" the option "/b".
struct HdValue {
    std::string key;
    int index = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::optional<float> number;
};

/// Where a group's values end, and how the line parts them.
struct HdGroup {
    std::size_t begin = 0;  ///< its letters
    std::size_t close = 0;  ///< its ")"
    std::string separator;  ///< what stands between its first two values; a blank where it holds fewer
    int count = 0;
};

struct HdLine {
    std::string_view text;
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    std::size_t modelBegin = 0;
    std::size_t modelEnd = 0;
    std::size_t dataEnd = 0;
    std::vector<HdValue> values;
    std::map<std::string, HdGroup> groups;
    std::vector<std::string> groupOrder;

    const HdValue* Find(const std::string& key, int index) const {
        const auto found =
            std::ranges::find_if(values, [&](const HdValue& v) { return v.key == key && v.index == index; });
        return found == values.end() ? nullptr : &*found;
    }
    std::string_view Of(const HdValue& v) const { return text.substr(v.begin, v.end - v.begin); }
    std::string_view Model() const { return text.substr(modelBegin, modelEnd - modelBegin); }
    /// The end of the values behind the model.
    std::size_t LeadingEnd() const {
        std::size_t end = modelEnd;
        for (const HdValue& v : values) {
            if (v.key.empty()) end = v.end;
        }
        return end;
    }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

/// The values of an HD line, up to a comment behind its data; nothing where the line holds what KV1 does not read
/// by place (a sum "1.2+0.3", a bracket left open, a group named twice).
std::optional<HdLine> HdLineOf(std::string_view text) {
    const std::vector<Word> words = WordsOf(text);
    if (words.size() < 2) return std::nullopt;
    HdLine line{.text = text,
                .nameBegin = words[0].begin,
                .nameEnd = words[0].end,
                .modelBegin = words[1].begin,
                .modelEnd = words[1].end,
                .dataEnd = words.back().end};
    if (text.substr(line.modelBegin, line.modelEnd - line.modelBegin).find_first_of("(),") != std::string_view::npos)
        return std::nullopt;
    std::string group;
    int leading = 0;
    const auto isDigit = [&](std::size_t at) {
        return at < line.dataEnd && std::isdigit(static_cast<unsigned char>(text[at]));
    };
    const auto isAt = [&](std::size_t at, char c) { return at < line.dataEnd && text[at] == c; };
    const auto wordEnd = [&](std::size_t at) {
        while (at < line.dataEnd && !IsBlank(text[at]) && text[at] != ')' && text[at] != '(') ++at;
        return at;
    };
    for (std::size_t at = line.modelEnd; at < line.dataEnd;) {
        const char c = text[at];
        if (IsBlank(c)) {
            ++at;
            continue;
        }
        HdGroup* open = group.empty() ? nullptr : &line.groups[group];
        if (c == ')') {
            if (open == nullptr) return std::nullopt;
            open->close = at++;
            group.clear();
            continue;
        }
        const bool sign = (c == '-' || c == '+') && (isDigit(at + 1) || (isAt(at + 1, '.') && isDigit(at + 2)));
        if (isDigit(at) || (c == '.' && isDigit(at + 1)) || sign) {
            float value = 0;
            const char* first = text.data() + at + (c == '+');
            const auto [stop, error] = std::from_chars(first, text.data() + line.dataEnd, value);
            const auto end = static_cast<std::size_t>(stop - text.data());
            if (error != std::errc() || (end < line.dataEnd && !IsBlank(text[end]) && text[end] != ')'))
                return std::nullopt;
            if (open != nullptr && open->count == 1) {
                const HdValue& previous = line.values.back();
                open->separator = std::string(text.substr(previous.end, at - previous.end));
            }
            line.values.push_back({group, open != nullptr ? open->count++ : leading++, at, end, value});
            at = end;
            continue;
        }
        std::size_t end = wordEnd(at);
        if (end == at) return std::nullopt;
        if (open == nullptr && end < line.dataEnd && text[end] == '(') {
            group = std::string(text.substr(at, end - at));
            if (line.groups.contains(group)) return std::nullopt;
            line.groups[group] = {.begin = at, .close = 0, .separator = " ", .count = 0};
            line.groupOrder.push_back(group);
            at = end + 1;
            continue;
        }
        // A word: an option standing alone, or a value in words ("/logS" of a group).
        const std::string word(text.substr(at, end - at));
        if (open != nullptr) {
            line.values.push_back({group, open->count++, at, end, std::nullopt});
        } else if (word.starts_with('/')) {
            line.values.push_back({word, 0, at, end, std::nullopt});
        } else {
            return std::nullopt;
        }
        at = end;
    }
    if (!group.empty()) return std::nullopt;
    return line;
}

bool SameValue(const HdLine& a, const HdValue& x, const HdLine& b, const HdValue& y) {
    if (x.number || y.number) return x.number && y.number && *x.number == *y.number;
    return a.Of(x) == b.Of(y);
}

/// The text of the typed value `typed` once its composition `was` is `is`. A value read as typed takes the composed
/// one, and one whose sign the reader settled the composed one with the sign typed. Another that the reader took
/// otherwise (a clamp, a stiffness it formed from two) a change of units converts by the ratio of its compositions,
/// and an edit cannot change: the line cannot say how the reader would take the new value.
std::optional<std::string> TypedValueNow(const HdValue& typed, const HdValue& was, const HdLine& after,
                                         const HdValue& is, bool byUnits) {
    const std::string composed(after.Of(is));
    if (!typed.number) return composed;
    if (!was.number || !is.number) return std::nullopt;
    const float value = *typed.number;
    const float read = *was.number;
    if (value == read) return composed;
    if (read != 0 && value == -read) {
        if (*is.number == 0) return composed;
        return composed.starts_with('-') ? composed.substr(1) : "-" + composed;
    }
    if (!byUnits || read == 0) return std::nullopt;
    return FormatExactNumber(static_cast<float>(double{value} * (double{*is.number} / double{read})));
}

bool IsOption(const HdValue& v) {
    return v.key.starts_with('/');
}

struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
    int order = 0;  ///< of insertions at one place, the earlier first
};

/// The text of the values `from` up to `to` of a group (or the values behind the model) of `after`, each behind the
/// separator but the first of a group, which stands right behind its bracket; nothing where `after` lacks one.
std::optional<std::string> ValuesOf(const HdLine& after, const std::string& key, int from, int to,
                                    std::string_view separator) {
    std::string text;
    for (int i = from; i <= to; ++i) {
        const HdValue* v = after.Find(key, i);
        if (v == nullptr) return std::nullopt;
        text.append(i == 0 && !key.empty() ? "" : separator).append(after.Of(*v));
    }
    return text;
}

std::string_view NameOf(const HdLine& line) {
    return line.text.substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

bool IsStrengthGroup(std::string_view key) {
    return key.size() == 2 && (key[0] == 'X' || key[0] == 'Y') && (key[1] == 'C' || key[1] == 'Y');
}

/// The line with the crack and yield pairs of a ring typed in groups of their own ("XC(", "XY(", "YC(", "YY("), which
/// KV1 reads in place of the composed "X(" and "Y(", taken as the values of those at their places. `axes` takes the
/// groups so placed, which the line cannot take a value of the composition's group into. Nothing where the composed
/// group has no place for them, or the line also gives an "X(" or a "Y(", which KV1 then passes over.
std::optional<HdLine> WithJoinedStrengths(HdLine line, const HdLine& before, std::string& axes) {
    const bool joined = std::ranges::any_of(line.groupOrder, IsStrengthGroup);
    if (!joined) return line;
    if (!NameOf(before).starts_with('S') || line.groups.contains("X") || line.groups.contains("Y")) return std::nullopt;
    for (HdValue& v : line.values) {
        if (!IsStrengthGroup(v.key)) continue;
        const std::string axis(1, v.key[0]);
        const auto composed = before.groups.find(axis);
        if (composed == before.groups.end()) return std::nullopt;
        const bool withCrack = composed->second.count == 4;
        if (v.index > 1 || (v.key[1] == 'C' && !withCrack)) return std::nullopt;
        if (v.key[1] == 'Y' && withCrack) v.index += 2;
        v.key = axis;
        if (axes.find(axis) == std::string::npos) axes += axis;
    }
    return line;
}

/// A value of a group, by its letters and its place there.
struct ValueAt {
    std::string_view key;
    int index;
};

/// A value that KV1 forms from others by a rule of its model where the line leaves it out. WP5 takes half the slope
/// after yield, the second of "W(", for the ratio after the ultimate point, the second of "U("; and for the force
/// factor of its second stretch, the second of "B(", 0.8 or half of one plus that of the first stretch, by the
/// first stretch's ratio: both of "A(". LY3 takes half the elastic range factor of a side, of "G(", for its slope
/// after yield, of "B(".
struct FormedValue {
    std::string_view model;
    ValueAt value;
    std::array<ValueAt, 2> from;
    int sources = 1;
};
constexpr FormedValue kFormedValues[] = {{"WP5", {"U", 1}, {{{"W", 1}}}},
                                         {"WP5", {"B", 1}, {{{"A", 0}, {"A", 1}}}, 2},
                                         {"LY3", {"B", 0}, {{{"G", 0}}}},
                                         {"LY3", {"B", 1}, {{{"G", 1}}}}};

/// Whether `v` of `after` is one that the line leaves out and KV1 forms from a value that the edit changes: it would
/// form it again from the new value, where the edit holds it as it was.
bool FormedFromChanged(const HdLine& before, const HdLine& after, const HdValue& v) {
    for (const FormedValue& formed : kFormedValues) {
        if (after.Model() != formed.model || v.key != formed.value.key || v.index != formed.value.index) continue;
        for (int i = 0; i < formed.sources; ++i) {
            const ValueAt from = formed.from[static_cast<std::size_t>(i)];
            const HdValue* was = before.Find(std::string(from.key), from.index);
            const HdValue* is = after.Find(std::string(from.key), from.index);
            if (was == nullptr || is == nullptr || !SameValue(before, *was, after, *is)) return true;
        }
    }
    return false;
}

/// RO4 without a hardening curve: the composition writes the curve's end as the segment's end ("G(" as "H("), which
/// KV1 reads as no curve, and KV1 forms the ultimate ratio "U(" from the segment, as the dialog does. Left out, they
/// stay out while the record has no curve.
struct SideValue {
    ValueAt value;
    ValueAt segmentEnd;
};
constexpr SideValue kWithoutCurve[] = {
    {{"G", 0}, {"H", 0}}, {{"G", 1}, {"H", 1}}, {{"U", 0}, {"H", 0}}, {{"U", 1}, {"H", 1}}};

/// Whether `v` of `after` is one of those, for a side without a curve.
bool WithoutCurve(const HdLine& after, const HdValue& v) {
    if (after.Model() != "RO4") return false;
    for (const SideValue& formed : kWithoutCurve) {
        if (v.key != formed.value.key || v.index != formed.value.index) continue;
        const HdValue* end = after.Find("G", formed.value.index);
        const HdValue* segmentEnd = after.Find(std::string(formed.segmentEnd.key), formed.segmentEnd.index);
        return end != nullptr && segmentEnd != nullptr && SameValue(after, *end, after, *segmentEnd);
    }
    return false;
}

/// A group that KV1 reads a single value of in another place than the first: VED's strain limits "H(", whose one
/// value is the upper limit. The line cannot hold the lower limit beside it by place, so an edit of the group writes
/// both.
struct LoneValue {
    std::string_view model;
    std::string_view key;
};
constexpr LoneValue kLoneValues[] = {{"VED", "H"}};

/// Whether the group `key` is the same in both compositions.
bool SameGroup(const HdLine& before, const HdLine& after, const std::string& key) {
    const auto was = before.groups.find(key);
    const auto is = after.groups.find(key);
    if (was == before.groups.end() || is == after.groups.end())
        return was == before.groups.end() && is == after.groups.end();
    if (was->second.count != is->second.count) return false;
    for (int i = 0; i < was->second.count; ++i) {
        const HdValue* x = before.Find(key, i);
        const HdValue* y = after.Find(key, i);
        if (x == nullptr || y == nullptr || !SameValue(before, *x, after, *y)) return false;
    }
    return true;
}

/// Whether the values that KV1 forms the stiffness ratio of a secant factor with, the strengths of "C(" and "Y("
/// and the ratio itself, are the same in both compositions.
bool SecantFactorStands(const HdLine& before, const HdLine& after) {
    return std::ranges::all_of(std::array<std::string, 3>{"C", "Y", "A"},
                               [&](const std::string& key) { return SameGroup(before, after, key); });
}

/// The line with a secant factor "a(" taken as the stiffness ratio "A(" of the compositions, which KV1 converts it
/// into with the strengths: A = (Fy - Fc)/(Fy/a - Fc). A change of units leaves the factor as typed, as it does the
/// ratio. Through an edit that leaves the strengths and the ratio, the factor still reads as the ratio held; through
/// another, KV1 would convert the factor with the new strengths, so the ratio held is written in its place.
/// `replaced` tells that. Nothing where the line gives both groups, which KV1 reads the ratio alone of.
std::optional<HdLine> WithSecantFactor(HdLine line, const HdLine& before, const HdLine& after, bool unitsOnly,
                                       bool& replaced) {
    replaced = false;
    const auto secant = line.groups.find("a");
    if (secant == line.groups.end()) return line;
    if (line.groups.contains("A") || before.groups.contains("a") || !before.groups.contains("A") ||
        !after.groups.contains("A"))
        return std::nullopt;
    line.groups.emplace("A", secant->second);
    line.groups.erase(secant);
    std::ranges::replace(line.groupOrder, std::string("a"), std::string("A"));
    for (HdValue& v : line.values) {
        if (v.key == "a") v.key = "A";
    }
    replaced = !unitsOnly && !SecantFactorStands(before, after);
    return line;
}

}  // namespace

std::optional<std::string> MergedHdLine(std::string_view text, std::string_view beforeText, std::string_view afterText,
                                        bool completedStay) {
    std::optional<HdLine> line = HdLineOf(text);
    const std::optional<HdLine> before = HdLineOf(beforeText);
    const std::optional<HdLine> after = HdLineOf(afterText);
    if (!line || !before || !after) return std::nullopt;
    std::string joinedAxes;
    line = WithJoinedStrengths(std::move(*line), *before, joinedAxes);
    if (!line) return std::nullopt;
    bool secantReplaced = false;
    line = WithSecantFactor(std::move(*line), *before, *after, completedStay, secantReplaced);
    if (!line) return std::nullopt;
    if (!SameWord(NameOf(*line), NameOf(*before)) || line->Model() != before->Model() ||
        before->Model() != after->Model())
        return std::nullopt;
    std::vector<Edit> edits;
    if (NameOf(*before) != NameOf(*after))
        edits.push_back({line->nameBegin, line->nameEnd, std::string(NameOf(*after))});
    // Groups written anew as composed: a secant factor replaced by the ratio held, and a group of one value that KV1
    // reads in another place than the first, once the edit changes it.
    std::set<std::string> rewritten;
    if (secantReplaced) rewritten.insert("A");
    for (const LoneValue& lone : kLoneValues) {
        const auto typed = line->groups.find(std::string(lone.key));
        if (after->Model() != lone.model || typed == line->groups.end() || typed->second.count != 1) continue;
        if (!SameGroup(*before, *after, typed->first)) rewritten.insert(typed->first);
    }
    for (const std::string& key : rewritten) {
        const HdGroup& typed = line->groups.at(key);
        const auto composed = after->groups.find(key);
        if (composed == after->groups.end()) return std::nullopt;
        const std::optional<std::string> held = ValuesOf(*after, key, 0, composed->second.count - 1, typed.separator);
        if (!held) return std::nullopt;
        edits.push_back({typed.begin, typed.close + 1, key + "(" + *held + ")"});
    }

    // The values that the line gives, in their places, and the numbers as read of those that the edit changes.
    std::map<std::string, std::set<float>> changedMagnitudes;  ///< by their groups
    std::set<std::string> changedZeros;                        ///< the groups
    for (const HdValue& v : line->values) {
        if (rewritten.contains(v.key)) continue;
        const HdValue* was = before->Find(v.key, v.index);
        const HdValue* is = after->Find(v.key, v.index);
        if (was == nullptr) {
            // An option that the composition does not write is one that the reader takes as nothing else.
            if (IsOption(v)) continue;
            return std::nullopt;
        }
        if (is == nullptr) {
            if (!IsOption(v)) return std::nullopt;
            std::size_t from = v.begin;
            while (from > 0 && (text[from - 1] == ' ' || text[from - 1] == '\t')) --from;
            edits.push_back({from, v.end, ""});
            continue;
        }
        if (SameValue(*before, *was, *after, *is)) continue;
        const std::optional<std::string> now = TypedValueNow(v, *was, *after, *is, completedStay);
        if (!now) return std::nullopt;
        edits.push_back({v.begin, v.end, *now});
        if (was->number && *was->number != 0) changedMagnitudes[v.key].insert(std::abs(*was->number));
        if (was->number && *was->number == 0) changedZeros.insert(v.key);
    }

    // The values that the line leaves to the reader stay left to it, unless the edit changes them or one that the
    // reader may have copied them from: then those in front of them in their group come too, as composed, since the
    // reader takes them by place.
    std::map<std::string, int> lastNeeded;
    std::vector<std::string> options;
    for (const HdValue& v : after->values) {
        if (rewritten.contains(v.key) || line->Find(v.key, v.index) != nullptr) continue;
        const HdValue* was = before->Find(v.key, v.index);
        if (completedStay && was != nullptr) continue;
        const bool copied = was != nullptr && was->number &&
                            (*was->number == 0 ? changedZeros.contains(v.key)
                                               : changedMagnitudes[v.key].contains(std::abs(*was->number)));
        if (was != nullptr && WithoutCurve(*after, v)) continue;
        const bool formed = FormedFromChanged(*before, *after, v);
        if (was != nullptr && SameValue(*before, *was, *after, v) && !copied && !formed) continue;
        if (IsOption(v)) {
            options.push_back(std::string(after->Of(v)));
        } else {
            lastNeeded[v.key] = std::max(lastNeeded.contains(v.key) ? lastNeeded[v.key] : 0, v.index);
        }
    }
    // A group that the edit brings, and the place of each group of `after` in the line: behind the last group in
    // front of it that the line has, else behind the values that follow the model.
    std::size_t place = line->LeadingEnd();
    int order = 0;
    for (const std::string& key : after->groupOrder) {
        const auto typed = line->groups.find(key);
        if (typed != line->groups.end()) {
            place = typed->second.close + 1;
            continue;
        }
        if (!lastNeeded.contains(key)) continue;
        if (joinedAxes.find(key) != std::string::npos) return std::nullopt;
        const HdGroup& group = after->groups.at(key);
        edits.push_back(
            {place, place, " " + std::string(afterText.substr(group.begin, group.close + 1 - group.begin)), order++});
        lastNeeded.erase(key);
    }
    for (const auto& [key, last] : lastNeeded) {
        if (key.empty()) {
            int typed = 0;
            for (const HdValue& v : line->values) typed += v.key.empty() ? 1 : 0;
            const std::optional<std::string> more = ValuesOf(*after, key, typed, last, " ");
            if (!more) return std::nullopt;
            edits.push_back({line->LeadingEnd(), line->LeadingEnd(), *more});
            continue;
        }
        const auto typed = line->groups.find(key);
        if (typed == line->groups.end()) return std::nullopt;
        const HdGroup& group = typed->second;
        const std::optional<std::string> more = ValuesOf(*after, key, group.count, last, group.separator);
        if (!more) return std::nullopt;
        edits.push_back({group.close, group.close, *more});
    }
    for (const std::string& option : options) edits.push_back({line->dataEnd, line->dataEnd, " " + option, order++});

    std::ranges::stable_sort(
        edits, [](const Edit& a, const Edit& b) { return a.begin != b.begin ? a.begin > b.begin : a.order > b.order; });
    std::string merged(text);
    for (const Edit& edit : edits) merged.replace(edit.begin, edit.end - edit.begin, edit.text);
    return merged;
}

std::string MergeHdLine(std::string_view line, std::string_view before, std::string_view after, bool unitsOnly) {
    if (line == before) return std::string(after);
    if (std::optional<std::string> merged = MergedHdLine(line, before, after, unitsOnly)) return std::move(*merged);
    return unitsOnly ? MergeLineInUnits(line, before, after) : MergeLine(line, before, after);
}

}  // namespace kovra::app::keeping
