/*
 * Splits a line of load input into its targets and its values. LoadLineReader finds the kind by
 * keyword, selects the nodes or members named on the line, and remembers them for continuation
 * lines. ReadEntry and ReadAxialEntry then take the values behind given keys from the text, for
 * which the names of members have been removed.
 */
#include "kv1/loads/load_line.h"

#include <algorithm>
#include <numeric>

#include "shared/geometry/name_lists.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

std::string_view KeywordOfKind(LoadTarget kind) {
    switch (kind) {
        case LoadTarget::Floor: return "floor";
        case LoadTarget::Supernode: return "supernode";
        case LoadTarget::Node: return "node";
        case LoadTarget::ShearElement: return "shear";
        case LoadTarget::Isolator: return "isol";
        // Reached by the member kinds that have no case of their own; another kind without a case
        // would leave the optional empty.
        default: return InfoOf(*MemberKindOfLoad(kind)).word;
    }
}

bool ModelHasKind(const Model& model, LoadTarget kind) {
    bool has = true;
    // Floors and nodes count as present. A keyword of a member kind that the model lacks is passed
    // over, and the search goes on with the next kind.
    if (const auto members = MemberKindOfLoad(kind)) {
        VisitMemberArray(model, *members, [&](const auto& records) { has = !records.empty(); });
    }
    return has;
}

/// The keys of the rotations would be taken for names of supernodes.
std::string WithoutRotationKeys(std::string_view line) {
    std::string text(line);
    Scanner scanner(line);
    for (auto word = scanner.NextWord(); !word.empty(); word = scanner.NextWord()) {
        // Blanking the first letter is enough, "Rx" becomes " x", and keeps the length. The
        // scanner runs on the original line, so the offset of a word holds for the copy.
        if (word == "Rx" || word == "Ry" || word == "Rz") text[word.data() - line.data()] = ' ';
    }
    return text;
}

bool IsAllZero(const LoadEntry& entry) {
    return std::ranges::all_of(entry.values, [](float value) { return value == 0; });
}

}  // namespace

// The result refers to last_ and changes with the next call.
const LoadLine& LoadLineReader::Read(std::string_view line, const SectionReader& section) {
    const auto kind = KindOfLine(line);
    const bool continues = IsOneOf(CharAt(line, 0), "\\/") || section.IsLineIndentedByTab();
    last_.values = line;
    // A continuation line without a keyword keeps the kind and selection and brings new values.
    // Another line without a keyword clears both, so its loads cannot land on the targets of the
    // line before.
    if (kind || !continues) {
        last_.kind = kind;
        last_.selected.clear();
        if (kind) Select(line);
    }
    return last_;
}

std::optional<LoadTarget> LoadLineReader::KindOfLine(std::string_view line) const {
    for (LoadTarget kind : kinds_) {
        if (FindText(line, KeywordOfKind(kind)) && ModelHasKind(index_.IndexedModel(), kind)) return kind;
    }
    return std::nullopt;
}

void LoadLineReader::Select(std::string_view line) {
    if (last_.kind == LoadTarget::Node) {
        last_.selected = SelectNodes(index_, line).nodes;
    } else if (last_.kind == LoadTarget::Supernode) {
        last_.selected = SelectSupernodes(index_, WithoutRotationKeys(line)).nodes;
    } else if (const auto kind = MemberKindOfLoad(*last_.kind)) {
        // The keyword may be the beginning of a longer one: "isolation", "shear element", "beams".
        Scanner scanner(*FindText(line, KeywordOfKind(*last_.kind)));
        scanner.TakeWhile(IsLower);
        // Looks ahead on a copy, so that a word other than "element" stays in the text as a
        // possible member name.
        Scanner ahead = scanner;
        if (ahead.NextWord() == "element") scanner = ahead;

        const MemberSelection selection = members_.Select(*kind, scanner.Rest());
        last_.selected = selection.members;
        // Rest() is the tail of the line, so the difference in size is the part up to the
        // keyword's end: in "beams 3 M1=5" it is 12 - 7 = 5 characters, "beams". The blank keeps
        // it apart from what follows.
        last_.values = std::string(line.substr(0, line.size() - scanner.Rest().size())) + ' ';
        last_.values += selection.rest;
    }
}

// The key must not be empty, as its last character is looked at.
std::vector<float> FieldValues(std::string_view text, std::string_view key) {
    std::vector<float> values;
    while (const auto behind = FindText(text, key)) {
        text = *behind;
        // The key "M2" is not meant in the floor name "M2F".
        if (IsDigit(key.back()) && !IsOneOf(CharAt(text, 0), " \t=([{<|/")) continue;
        if (const auto value = ReadField(text, "\t")) values.push_back(*value);
    }
    return values;
}

std::optional<LoadEntry> ReadEntry(std::string_view text, LoadType type, std::span<const std::string_view> keys) {
    LoadEntry entry{.type = type};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // An empty key holds the place of a value that the kind does not have, since key i fills
        // value i.
        if (keys[i].empty()) continue;
        const std::vector<float> values = FieldValues(text, keys[i]);
        // Repeated keys add up: N1 given as 5 and again as 3 counts as 8. Values that cancel to
        // zero throughout give no entry.
        entry.values.at(i) = std::accumulate(values.begin(), values.end(), 0.0F);
    }
    return IsAllZero(entry) ? std::nullopt : std::optional(entry);
}

std::optional<LoadEntry> ReadAxialEntry(std::string_view text, LoadType type, std::span<const std::string_view> keys) {
    std::optional<LoadEntry> entry = ReadEntry(text, type, keys);
    if (const float both = ReadField(text, "\tN=").value_or(0); both != 0) {
        if (!entry) entry = LoadEntry{.type = type};
        // A value for both ends replaces those of the single ends: N1=3 with N=5 gives 5 and 5.
        entry->values[kEnd1] = entry->values[kEnd2] = both;
    }
    return entry;
}

}  // namespace kovra::kv1
