/*
 * Cuts a source text into sections and answers the questions that keeping a file's own wording
 * raises about them. Split yields the head, the numbered sections and the tail; the ids it gives
 * are what Find, FormOf, ContinuationMarks and OrdersOf go by, so a lookup needs the id with its
 * "#" and number. Further functions compare the units that titles name, rescale the values of
 * event lines when the head's units change, and move lines between static and dynamic events. They
 * hold no state between calls.
 */
#include "main/source_writer/keeping/internal.h"
#include "main/source_writer/keeping/keeping.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>

#include <fmt/format.h>

#include "formats/source_keywords.h"
#include "shared/control/control_rows.h"
#include "shared/text/exact_number_text.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"
#include "shared/units/exact_scale.h"
#include "shared/units/unit_text.h"

namespace kovra::app::keeping {
namespace {

// Cuts off the first two characters, lowers the rest up to the first comma and joins its words
// with one blank each, so spacing, case and units do not change the id. The trimmed title must
// have at least two characters, or substr throws.
std::string SectionId(std::string_view title) {
    const std::string name = Lower(Trimmed(title).substr(2));
    const std::string_view words = std::string_view(name).substr(0, name.find(','));
    std::string id;
    for (const Word word : WordsOf(words))
        id.append(id.empty() ? "" : " ").append(words.substr(word.begin, word.end - word.begin));
    // Whatever else an event's title says, its id is the bare "event"; the number that Split
    // appends tells the events apart.
    return id.find("event") != std::string::npos ? "event" : id;
}

}  // namespace

// The lines behind a section's closing "//" belong to no body: they wait in `pending` and become
// the lead of the next title, or the tail where no title follows.
SplitText Split(std::string_view text) {
    SplitText split;
    split.endsWithBreak = text.ends_with('\n');
    if (split.endsWithBreak) text.remove_suffix(1);
    Lines lines;
    // The second condition lets an empty text run once, which gives one empty line.
    while (!text.empty() || lines.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Bodies hold no carriage return, so files with either kind of line break compare alike.
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        // The last line has no break behind it: without the minimum, the prefix would be one
        // character longer than the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (end == text.size() && text.empty()) break;
    }
    Section* current = &split.head;
    Lines pending;
    bool closed = false;
    for (std::string& line : lines) {
        if (IsTitle(line)) {
            // Braces evaluate from left to right, so SectionId reads the line before it is moved
            // away.
            split.sections.push_back({SectionId(line), std::move(pending), std::move(line), {}, std::nullopt});
            pending.clear();
            current = &split.sections.back();
            closed = false;
        } else if (closed) {
            pending.push_back(std::move(line));
        } else if (current != &split.head && Trimmed(line) == "//") {
            // A "//" in the head is plain text, and a second one behind a closed section goes to
            // `pending`.
            current->close = std::move(line);
            closed = true;
        } else {
            current->body.push_back(std::move(line));
        }
    }
    split.tail = std::move(pending);
    std::map<std::string, int> seen;
    // Numbers count from 0 for each id: two events become "event#0" and "event#1". The count is
    // looked up by the id as it is before the number is appended.
    for (Section& section : split.sections) section.id += '#' + std::to_string(seen[section.id]++);
    return split;
}

// The pointer leads into `split`, so it holds no longer than that object and its sections stay as
// they are. Null where no section has the id.
const Section* Find(const SplitText& split, const std::string& id) {
    const auto found = std::ranges::find(split.sections, id, &Section::id);
    return found == split.sections.end() ? nullptr : &*found;
}

// The id, the lead and the closing line do not count: a section that was renumbered, or has other
// comments before its title, is still equal.
bool operator==(const Section& a, const Section& b) {
    return a.title == b.title && a.body == b.body;
}

// The "#" in each prefix makes it match the whole name: "beam#0" is a member section, "beam
// section#0" is not. Ids that match nothing here are records.
Form FormOf(const std::string& id) {
    constexpr std::array<std::string_view, 9> kMemberSections{
        "beam#", "column#", "wall#", "shear element#", "link#", "cable#", "spring#", "isolator#", "panel#"};
    if (id.starts_with("analysis control data#")) return Form::Control;
    if (id.starts_with("event#")) return Form::Keywords;
    if (std::ranges::any_of(kMemberSections, [&id](std::string_view kind) { return id.starts_with(kind); }))
        return Form::Members;
    return id.starts_with("hd#") ? Form::NamedOnce : Form::Records;
}

// Not every member section has marks: links, cables, springs, isolators and panels get none, and
// shear elements just the backslash.
std::string_view ContinuationMarks(const std::string& id) {
    if (id.starts_with("beam#") || id.starts_with("column#") || id.starts_with("wall#")) return "/\\";
    if (id.starts_with("shear element#")) return "\\";
    return {};
}

/// ", unit(kN m)" of a title.
std::string UnitsOf(std::string_view title) {
    const std::size_t comma = title.find(',');
    return comma == std::string_view::npos ? std::string() : Lower(Trimmed(title.substr(comma)));
}

// The composed title's own units, not the head's, are handed to the reading of the file's title;
// NamesUnitsOf reads both titles against the head instead.
bool InUnitsOf(std::string_view fileTitle, std::string_view composedTitle) {
    const UnitPair model = UnitsNamedIn(composedTitle, {});
    return UnitsNamedIn(fileTitle, model) == model;
}

// Follows is tested first and wins where both tests hold. OwnUnits means that the title reads the
// same under the old head and the new one; Mixed, that its reading shifts with the head. With
// equal heads, Mixed cannot come out.
UnitChange UnitChangeOf(std::string_view fileTitle, std::string_view baseTitle, UnitPair head, UnitPair newHead) {
    const UnitPair read = UnitsNamedIn(fileTitle, head);
    if (read == UnitsNamedIn(baseTitle, head)) return UnitChange::Follows;
    return read == UnitsNamedIn(fileTitle, newHead) ? UnitChange::OwnUnits : UnitChange::Mixed;
}

bool NamesUnitsOf(std::string_view title, std::string_view composedTitle, UnitPair head) {
    return UnitsNamedIn(title, head) == UnitsNamedIn(composedTitle, head);
}

// The view is of the lead's literal, not of `line`, so it outlives the line. It is empty where
// there is no lead, and removing its size then removes nothing.
std::string_view KindLeadOf(std::string_view line) {
    for (const bool isStatic : {true, false}) {
        if (line.starts_with(KeptForOtherKind(isStatic))) return KeptForOtherKind(isStatic);
    }
    return {};
}

namespace {

// Reads "U12 -3.5 +2 1e3" as -3.5, 2 and 1000.
std::vector<double> NumbersOf(std::string_view line) {
    std::vector<double> numbers;
    // isalpha and isdigit are undefined for negative values, hence the casts. isDigit also checks
    // the end, since it is asked about the character behind a sign or point.
    const auto isLetter = [&line](std::size_t at) { return std::isalpha(static_cast<unsigned char>(line[at])) != 0; };
    const auto isDigit = [&line](std::size_t at) {
        return at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) != 0;
    };
    for (std::size_t at = 0; at < line.size();) {
        if (isLetter(at)) {
            // A name such as "U12" or "TX" holds no number.
            while (at < line.size() && (isLetter(at) || isDigit(at) || line[at] == '_')) ++at;
            continue;
        }
        const bool starts =
            isDigit(at) || (std::string_view("+-.").find(line[at]) != std::string_view::npos && isDigit(at + 1));
        if (!starts) {
            ++at;
            continue;
        }
        double value = 0;
        // from_chars takes a minus but refuses a leading plus.
        const char* begin = line.data() + at + (line[at] == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
        // A number beyond the range of double, such as "1e999", adds no value; the step forward
        // keeps the loop from standing still.
        if (error != std::errc()) {
            ++at;
            continue;
        }
        numbers.push_back(value);
        at = static_cast<std::size_t>(end - line.data());
    }
    return numbers;
}

}  // namespace

// Words are not compared, just the count and order of the numbers. Comparing as float lets 0.1 and
// 0.10000000001 pass as one value.
bool NamesSameValues(std::string_view a, std::string_view b) {
    const std::vector<double> first = NumbersOf(a);
    const std::vector<double> second = NumbersOf(b);
    return std::ranges::equal(first, second,
                              [](double x, double y) { return static_cast<float>(x) == static_cast<float>(y); });
}

// The lead comes off before the comment test, so a line kept for the other kind is judged by what
// stands behind it.
std::string_view ValuesInUnitsOf(std::string_view line) {
    line = Trimmed(line);
    line.remove_prefix(KindLeadOf(line).size());
    if (IsComment(line)) return {};
    // As KV1 tells them: a value behind "destination", or behind the words of the peak displacement.
    if (ReadField(line, "\adestination")) return "destination";
    return ReadField(line, kPeakDisplacementField) ? "peak displacement" : "";
}

// Composes the old and the new values in the same wording and has MergeLine carry the difference
// into the line. Nothing comes back where the line has neither value, or not exactly one
// destination keyword.
std::optional<std::string> ValuesInUnits(std::string_view line, UnitPair head, UnitPair newHead) {
    const ExactUnitScale s = ExactUnitScale::Between(head, newHead);
    // The product is taken in double and rounded to float once.
    const auto scaled = [](float value, double scale) { return static_cast<float>(value * scale); };
    if (ValuesInUnitsOf(line) == "peak displacement") {
        const float peak = *ReadField(line, kPeakDisplacementField);
        const auto composed = [](float value) { return FormatExactNumber("peak displacement ", value); };
        return MergeLine(line, composed(peak), composed(scaled(peak, s.length)));
    }
    const std::optional<float> value = ReadField(line, "\adestination");
    if (!value) return std::nullopt;
    // KV1 takes the kind of a destination from the one keyword of its line, and refuses a line that names two.
    const SourceKeyword<ControlLetter>* kind = nullptr;
    for (const auto& keyword : kDestinationKeywords) {
        if (!Contains(line, keyword.sought)) continue;
        if (kind != nullptr) return std::nullopt;
        kind = &keyword;
    }
    if (kind == nullptr) return std::nullopt;
    // With a length scale of 100, a displacement of 0.5 with increment 0.25 becomes 50 and 25.
    // Kinds other than force and displacement keep their numbers.
    const double scale = kind->flag == ControlLetter::Force          ? s.force
                         : kind->flag == ControlLetter::Displacement ? s.length
                                                                     : 1.0;
    // An absent increment counts as 0, which scaling leaves at 0, so both composed texts agree on
    // it.
    const float increment = ReadField(line, "\aincrement").value_or(0);
    const auto composed = [kind](float to, float by) {
        return fmt::format("destination {}{}", kind->written, FormatExactNumbers("{} increment {}", {to, by}));
    };
    return MergeLine(line, composed(*value, increment), composed(scaled(*value, scale), scaled(increment, scale)));
}

bool IsStaticTitle(std::string_view title) {
    return Lower(title).find("static") != std::string::npos;
}

/// What an event of one kind keeps of an event of the other: KV1 must not read it there, since motion records make a
/// static event dynamic, and a dynamic event takes it back as it was.
std::string_view KeptForOtherKind(bool isStatic) {
    // `isStatic` is the kind of the event that holds the line, so a static event carries the
    // "dynamic only" lines.
    return isStatic ? "/*dynamic only: " : "/*static only: ";
}

Lines TakenBack(const Lines& body, bool isStatic) {
    const std::string_view lead = KeptForOtherKind(!isStatic);
    Lines lines = body;
    for (std::string& line : lines) {
        if (line.starts_with(lead)) line.erase(0, lead.size());
    }
    return lines;
}

// `more` must not be `lines` itself: insert does not allow a range of its own container.
void Append(Lines& lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// Writes the parts in the order in which Split read them; the id is derived from the title and is
// not written.
void AppendWhole(Lines& lines, const Section& section) {
    Append(lines, section.lead);
    lines.push_back(section.title);
    Append(lines, section.body);
    if (section.close) lines.push_back(*section.close);
}

// A floor or frame section without data lines still gives an empty entry, so entries keep step
// with those sections. The first word stays whole: "X1(LC1) 0" gives "X1(LC1)", where GridLineOf
// takes the system off.
Orders OrdersOf(const SplitText& text) {
    Orders orders;
    for (const Section& section : text.sections) {
        if (!section.id.starts_with("floor#") && !section.id.starts_with("frame#")) continue;
        Lines& order = orders.emplace_back();
        for (const std::string& line : section.body) {
            const std::vector<Word> words = WordsOf(line);
            if (!IsComment(line) && !words.empty())
                order.push_back(line.substr(words.front().begin, words.front().end - words.front().begin));
        }
    }
    return orders;
}

}  // namespace kovra::app::keeping

namespace kovra::app {

// Looks at the first control section alone; without one the answer is false. `split` must stay
// alive while `control` points into it.
bool GivesGravity(std::string_view file) {
    const keeping::SplitText split = keeping::Split(file);
    const keeping::Section* control = keeping::Find(split, "analysis control data#0");
    if (control == nullptr) return false;
    return std::ranges::any_of(control->body, [](const std::string& line) {
        return !keeping::IsComment(line) && Holds(ControlRow::Gravity, line);
    });
}

}  // namespace kovra::app
