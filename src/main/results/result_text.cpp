/*
 * Finds the sections of the text report that belong to a kind and keeps the table of one of them
 * for display. Scan records the head and byte offset of the matching sections and picks current_;
 * ReadTable is called after a change of kind_ or current_ to load the table. The damage filter is
 * then settled against the loaded rows, so it must come after the reading. Rows, Label and
 * ListFileText only read this state, and the filter never removes anything from rows_.
 */
#include "main/results/result_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "main/results/report_lines.h"
#include "main/results/table_titles.h"

namespace kovra::app {
namespace {

using enum ResultTextKind;

/// Of the rows that a damage filter passes, by filter.
constexpr std::array<std::string_view, 5> kFilterWords{"", "crack", "yield", "ultimate", "failure"};

std::uint32_t CodeOf(ResultTextKind kind) {
    return static_cast<std::uint32_t>(kind);
}

/// The substrings of the heads of the kind's sections: the initial one, a step or combination, the extremes and the
/// max~min responses.
using Keys = std::array<std::string_view, 4>;
Keys KeysOf(ResultTextKind kind, const ModelHeader& header) {
    if (kind == Modes) return {"MODE OF UNLOADED", "MODE BEFORE STEP", "MODE AT", "MODE AFTER STEP"};
    if (kind == StoryEccentricity) {
        return {"ECCENTRICITY OF UNLOADED", "ECCENTRICITY BEFORE STEP", "ECCENTRICITY AT", "ECCENTRICITY AFTER"};
    }
    // The position of a key in this array becomes Section::key, on which View, MoveTo and
    // SectionLabel depend, so the order of the four must stay. A fixed-load analysis is divided by
    // load combination instead of by step.
    return {"RESULTS UNDER INITIAL LOAD", header.IsFixedLoad() ? "Load combination " : " RESULTS AT STEP ",
            "EXTREME RESULTS", "MAX~MIN RESPONSES"};
}

}  // namespace

bool ReportTable::Show(std::uint32_t code) {
    // An unknown code, or a kind without items, counts 0 and turns into node displacements.
    kind_ = ItemCount(model_, code) != 0 ? static_cast<ResultTextKind>(code) : NodeDisplacement;
    filter_ = DamageFilter::None;
    if (!Scan()) return false;
    return ReadTable();
}

bool ReportTable::ChangeKind(std::uint32_t code) {
    const ResultTextKind kind = static_cast<ResultTextKind>(code);
    if (kind == kind_) return true;
    // Must be tested while kind_ still holds the old kind. All other kinds share the same keys, so
    // the sections found for one serve the next and the place in the report is kept.
    if (HasOwnSections(kind) || HasOwnSections(kind_)) return Show(code);
    kind_ = kind;
    if (sections_.empty()) {
        message_ = "No results or TRF-file access error!";
        return false;
    }
    const bool read = ReadTable();
    // Counts the rows just read, so it cannot move above ReadTable.
    filter_ = SettledFilter(filter_);
    return read;
}

bool ReportTable::MoveTo(Move move) {
    const int count = SectionCount();
    if (count < 2) {
        // A single section is no failure: the call returns true and leaves a message. Without
        // sections it returns false.
        message_ = count == 1 ? "No more results!" : "No results or TRF-file access error!";
        return count == 1;
    }
    if (move == Move::MaxMin && !hasMaxMin_) {
        message_ = "No extreme or max~min results!";
        return false;
    }
    if (move == Move::MaxMin && current_ == count - 1) return true;
    // With two sections any move goes to the other one. For MaxMin that is the last, as standing
    // there already has returned above.
    if (count == 2) {
        current_ = 1 - current_;
    } else if (move == Move::MaxMin) {
        current_ = count - 1;
    } else if (move == Move::Prior) {
        current_ = current_ == 0 ? count - 1 : current_ - 1;
    } else {
        current_ = current_ == count - 1 ? 0 : current_ + 1;
    }
    const bool read = ReadTable();
    // The filter carries over as far as the rows of the new section allow; there is no damage under the initial load.
    filter_ = sections_[current_].key == 0 ? DamageFilter::None : SettledFilter(filter_);
    return read;
}

void ReportTable::NextFilter() {
    // The modulus is the number of filter words, one for each DamageFilter state, so failed (4)
    // leads to (4 + 1) % 5 = 0, none.
    const auto next = static_cast<DamageFilter>((static_cast<int>(filter_) + 1) % kFilterWords.size());
    filter_ = SettledFilter(next);
}

// With 10 rows cracked, 4 yielded, 4 ultimate and 0 failed, cracked stays, as 10 differs from 4.
// Yielded moves on to ultimate, which holds the same 4 rows. Failed holds none and becomes no
// filter. The test for failed stops the loop before worse() could leave the enum.
DamageFilter ReportTable::SettledFilter(DamageFilter filter) const {
    if (!HasDamage() || Count(DamageFilter::Cracked) == 0) return DamageFilter::None;
    const auto worse = [](DamageFilter state) { return static_cast<DamageFilter>(static_cast<int>(state) + 1); };
    while (filter != DamageFilter::None && filter != DamageFilter::Failed && Count(filter) == Count(worse(filter))) {
        filter = worse(filter);
    }
    return filter != DamageFilter::None && Count(filter) == 0 ? DamageFilter::None : filter;
}

int ReportTable::Count(DamageFilter damage) const {
    if (damage == DamageFilter::None) return static_cast<int>(rows_.size());
    // Cumulative, because a row keeps only its worst state: a failed member also counts as
    // cracked. It counts over all rows, whatever the current filter.
    return static_cast<int>(
        std::ranges::count_if(rows_, [damage](const TableRow& row) { return row.damage >= damage; }));
}

// Damage exists only for member tables of a nonlinear analysis that is not of fixed loads; dampers
// and toggles are excluded.
bool ReportTable::HasDamage() const {
    const std::optional<MemberKind> member = ElementKindOf(kind_);
    return member && !model_.header.IsFixedLoad() && model_.header.IsNonlinear() && member != MemberKind::Damper &&
           member != MemberKind::Toggle;
}

// The pointers lead into rows_ and become invalid when OpenReport clears it.
std::vector<const TableRow*> ReportTable::Rows() const {
    std::vector<const TableRow*> rows;
    for (const TableRow& row : rows_) {
        if (filter_ == DamageFilter::None || row.damage >= filter_) rows.push_back(&row);
    }
    return rows;
}

bool ReportTable::IsModeOrEccentricity() const {
    return HasOwnSections(kind_);
}

TableView ReportTable::View() const {
    if (current_ < 0) return TableView::Step;
    const int key = sections_[current_].key;
    // The initial section (0) and a step or combination (1) share the step view.
    return key == 3 ? TableView::MaxMin : key == 2 ? TableView::Extreme : TableView::Step;
}

bool ReportTable::OpenReport(std::ifstream& report) {
    // Cleared before opening, so after a failure HasTable is false and no rows of the former table
    // remain.
    tableFound_ = false;
    heads_.clear();
    rows_.clear();
    // Binary mode keeps carriage returns in the lines, so that Scan can add up true byte offsets.
    report.open(path_, std::ios::binary);
    if (!report) message_ = "Internal TRF-file access error!";
    return report.is_open();
}

bool ReportTable::Scan() {
    sections_.clear();
    current_ = -1;
    hasMaxMin_ = hasInitial_ = false;
    std::ifstream report;
    if (!OpenReport(report)) return false;
    const Keys keys = KeysOf(kind_, model_.header);
    const bool others = !IsModeOrEccentricity();
    std::string line;
    std::int64_t offset = 0;
    int preferred = -1;
    while (std::getline(report, line)) {
        const std::int64_t start = offset;
        // Adds 1 for the newline that getline drops. It must precede the removal of the carriage
        // return, which is a byte of the file too: "abc\r\n" advances by 4 + 1 = 5.
        offset += static_cast<std::int64_t>(line.size()) + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!IsSectionHead(line)) continue;
        // The first key that matches decides, even if the head contains a later one as well.
        const auto key = std::ranges::find_if(keys, [&](std::string_view k) { return line.find(k) != line.npos; });
        if (key == keys.end()) continue;
        const int index = static_cast<int>(key - keys.begin());
        if (index == 0) hasInitial_ = true;
        if (index >= 2 && others) {
            hasMaxMin_ = true;
            // Overwritten at each match, so the last extreme or max~min section remains. Modes and
            // eccentricities never get here and open at their first section.
            preferred = static_cast<int>(sections_.size());
        }
        sections_.push_back({start, index, line});
    }
    if (sections_.empty()) {
        message_ = NotFoundMessage();
        return false;
    }
    // A fresh kind opens at the last extreme or max~min section when there is one.
    current_ = preferred >= 0 ? preferred : 0;
    return true;
}

std::string ReportTable::NotFoundMessage() const {
    std::string message = "Cannot find results in TRF-file!";
    // The extreme and max~min sections are written when a run ends, and a stopped run has not ended.
    if (model_.header.IsRestartable()) {
        message += fmt::format(
            "\nThe run stopped at step {}: its extreme results are reported once Caculation has continued it to its "
            "end. Until then the 3D view and Results output show the steps calculated.",
            model_.header.currentStep);
    }
    return message;
}

std::string ReportTable::SectionLabel() const {
    if (current_ < 0) return {};
    const std::string& head = sections_[current_].head;
    const auto after = [&](std::string_view key) -> std::string {
        const std::size_t at = head.find(key);
        if (at == std::string::npos) return {};
        // Takes the run of letters and digits behind the key: "AT STEP 25, ..." gives "25". A
        // missing key gives an empty string, which the callers take as a sign to try the next
        // form.
        std::size_t end = at + key.size();
        while (end < head.size() && std::isalnum(static_cast<unsigned char>(head[end]))) ++end;
        return head.substr(at + key.size(), end - at - key.size());
    };
    if (IsModeOrEccentricity()) {
        if (head.find("UNLOADED") != std::string::npos) return "UNLOADED: ";
        if (head.find("BEFORE") != std::string::npos) return "BEFORE LOAD: ";
        if (head.find("AFTER") != std::string::npos) return "AFTER LOAD: ";
        return "STEP " + after("AT STEP ") + ": ";
    }
    if (sections_[current_].key == 0) return "INITIAL LOAD: ";
    if (model_.header.IsFixedLoad()) {
        const std::string name = after("combination ");
        if (!name.empty()) return "Combination " + name + ": ";
    }
    const std::string step = after("AT STEP ");
    if (!step.empty()) return "STEP " + step + ": ";
    // Reached when the head names no step or combination, so the key alone tells the two apart.
    return sections_[current_].key == 2 ? "EXTREME: " : "MAX~MIN: ";
}

std::string ReportTable::Label() const {
    if (!tableFound_) return "No results to list!";
    // ItemCount gives three rows for a story here, while the label names the stories: 10, not 30.
    const std::int32_t items = kind_ == StoryEccentricity ? model_.header.storyCount : ItemCount(model_, CodeOf(kind_));
    const std::string units = LabelUnits(kind_, View(), model_.header.Units());
    std::string label = fmt::format("{}{} {}{}", SectionLabel(), items, title_, units);
    if (!stillFloorsNote_.empty()) label += ' ' + stillFloorsNote_;
    if (filter_ != DamageFilter::None) {
        label += fmt::format(" ({} {})", Count(filter_), kFilterWords[static_cast<int>(filter_)]);
    }
    return label;
}

std::string ReportTable::ListFileText() const {
    // The label without its units: "STEP 25 results of 120 Beam element ", or "... of 12-yield Beam element ";
    // the note on floors without a DOF of their own, which explains the accelerations of 0, stays.
    const std::string label = Label();
    // Needs a table shown, as only then does the label begin with a section and ": ". The + 2
    // skips that colon and blank.
    const std::size_t colon = label.find(':');
    std::string_view named = std::string_view(label).substr(colon + 2);
    // Cutting at the first parenthesis drops the note on floors and the filter's count along with
    // the units, hence the note is appended again below.
    named = named.substr(0, named.find('('));
    std::string text = label.substr(0, colon) + " results of";
    const std::vector<const TableRow*> rows = Rows();
    if (filter_ != DamageFilter::None) {
        text += fmt::format(" {}-{}", rows.size(), kFilterWords[static_cast<int>(filter_)]);
        // The filtered count has just been written, so the full count goes: "120 Beam element "
        // becomes "Beam element ". Without a blank, npos + 1 wraps to 0 and nothing is removed.
        named.remove_prefix(std::min(named.find(' ') + 1, named.size()));
    }
    text += fmt::format(" {}", named);
    if (!stillFloorsNote_.empty()) text += stillFloorsNote_;
    text += fmt::format("\nUnit, {}; {}", model_.header.Units().ForceName(), model_.header.Units().LengthName());
    const bool groups = std::ranges::any_of(heads_, [](const ColumnHead& head) { return !head.group.empty(); });
    if (groups) {
        text += '\n';
        for (std::size_t i = 0; i < heads_.size(); ++i) {
            if (i > 0) text += ',';
            // A group is named over its first column only, while the commas keep the columns
            // aligned: the groups "", "A", "A", "B" give ",A,,B".
            if (i == 0 || heads_[i].group != heads_[i - 1].group) text += heads_[i].group;
        }
    }
    text += '\n';
    for (std::size_t i = 0; i < heads_.size(); ++i) text += (i > 0 ? "," : "") + heads_[i].name;
    text += '\n';
    for (const TableRow* row : rows) {
        for (std::size_t i = 0; i < row->cells.size(); ++i) text += (i > 0 ? "," : "") + row->cells[i];
        text += '\n';
    }
    return text;
}

}  // namespace kovra::app
