// Reading one table of the text results report into heads and rows of cells, so that every cell stands under the
// head that the report's writer gave it.

#include <algorithm>
#include <array>
#include <fstream>

#include "formats/results/element_tables.h"
#include "formats/results/report_titles.h"
#include "main/results/cell_damage.h"
#include "main/results/report_lines.h"
#include "main/results/result_text.h"
#include "main/results/table_heads.h"
#include "main/results/table_titles.h"

namespace kovra::app {
namespace {

/// In a layout of cells, one that has no head.
constexpr int kSkippedCell = -1;

/// The head of a ductility that has no label of its own.
constexpr std::string_view kDuctilityHead = "Du";

bool HasUnlabelledDuctility(std::optional<MemberKind> member) {
    return member == MemberKind::Link || member == MemberKind::Cable || member == MemberKind::Spring;
}

/// Shear and axial ductilities go past their ultimate point from 2 on, in every kind of member.
bool IsSevereLabel(std::string_view label) {
    return label == "Dus" || label == "Dua";
}

bool ReadLine(std::istream& report, std::string& line) {
    if (!std::getline(report, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

/// The heads of a table and the parts of its rows that they stand over. A row has a first line and may go on in
/// lines of its parts, each led by an empty cell and its marker ("x-z", "bMS info").
class TableLayout {
public:
    TableLayout(const Model& model, ResultTextKind kind, TableView view, bool classify, std::vector<ColumnHead>& heads)
        : model_(model),
          kind_(kind),
          view_(view),
          member_(ElementKindOf(kind)),
          classify_(classify),
          damperLayouts_(member_ == MemberKind::Damper && view != TableView::MaxMin),
          heads_(heads) {}

    void TakeHeadLines(const std::vector<std::string>& lines) {
        if (member_ && view_ == TableView::MaxMin && HasLabelledRanges(*member_)) AddLabelledRangeHeads();
        if (damperLayouts_) {
            AddDamperHeads(lines);
        } else {
            AddPlainHeads(lines);
        }
        SplitSectionInfoHeads();
        labelHeads_.resize(heads_.size());
    }

    /// A row of the table, from its line and those that continue it.
    TableRow TakeRow(std::string_view text) {
        RowState row;
        std::size_t lineStart = 0;
        bool firstLine = true;
        while (lineStart <= text.size()) {
            const std::size_t lineEnd = text.find('\n', lineStart);
            const std::string_view line =
                text.substr(lineStart, lineEnd == std::string_view::npos ? lineEnd : lineEnd - lineStart);
            lineStart = lineEnd == std::string_view::npos ? text.size() + 1 : lineEnd + 1;
            TakeLine(SplitCells(line), firstLine, row);
            firstLine = false;
        }
        row.result.damage = row.failed ? DamageFilter::Failed : DamageOf(row.state);
        return std::move(row.result);
    }

private:
    /// A part of the table: the heads under one marker ("" for the row's first line, "x-z" ...).
    struct Part {
        std::string marker;
        std::vector<int> plain;  ///< head indices of the unlabelled cells, in order
    };
    /// What a row carries from one of its lines to the next.
    struct RowState {
        TableRow result;
        std::uint8_t state = 0;
        bool failed = false;  ///< taken out by the analysis
        std::string marker;
        std::size_t plain = 0;  ///< the unlabelled cells of the part taken so far
    };

    Part& PartNamed(const std::string& marker) {
        for (Part& part : parts_) {
            if (part.marker == marker) return part;
        }
        parts_.push_back({marker, {}});
        return parts_.back();
    }
    bool HasPart(const std::string& marker) const {
        return std::ranges::find(parts_, marker, &Part::marker) != parts_.end();
    }

    int AddHead(const std::string& group, std::string name) {
        heads_.push_back({group, std::move(name)});
        return static_cast<int>(heads_.size()) - 1;
    }

    /// Ranges with labels have no head lines: the heads are those of the writer's columns, under their labels.
    void AddLabelledRangeHeads() {
        Part& names = PartNamed("");
        names.plain.push_back(AddHead("", "Name"));
        names.plain.push_back(AddHead("", "Location"));
        labelHeads_.resize(heads_.size());
        AddHead("", "Strain energy");
        labelHeads_.push_back({"", "e"});
        for (const ElementRowPart& part : ElementRowParts(model_.header, *member_, view_)) {
            PartNamed(std::string(part.marker));
            for (const ElementColumn& column : part.columns) {
                AddHead(std::string(part.marker), std::string(column.head));
                labelHeads_.push_back({std::string(part.marker), std::string(column.label)});
            }
        }
    }

    static std::string DamperLayoutKey(const std::vector<std::string>& cells) {
        return (cells.front().empty() ? "sub:" : "type:") + cells[3];
    }

    /// Each type of damper, and of its sub-elements, has a head line of its own, whose fourth cell is the type that
    /// the rows have there too. They share the heads of the name, location, direction and type.
    void AddDamperHeads(const std::vector<std::string>& lines) {
        constexpr std::array<std::string_view, 4> kShared{"Name", "location", "dir", "Type"};
        std::array<int, 4> sharedHeads{-1, -1, -1, -1};
        for (const std::string& line : lines) {
            const std::vector<std::string> cells = SplitCells(line);
            if (cells.size() < 4) continue;
            Part& part = PartNamed(DamperLayoutKey(cells));
            const bool sub = cells.front().empty();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // A sub-element's line: its number stands under the name, and its type under the damper's.
                const int shared = sub ? (c == 1   ? 0
                                          : c == 3 ? 3
                                          : c < 4  ? -2
                                                   : -1)
                                       : (c < 4 ? static_cast<int>(c) : -1);
                if (shared == -2) {
                    part.plain.push_back(kSkippedCell);
                } else if (shared >= 0) {
                    if (sharedHeads[shared] < 0) sharedHeads[shared] = AddHead("", std::string(kShared[shared]));
                    part.plain.push_back(sharedHeads[shared]);
                } else {
                    part.plain.push_back(AddHead((sub ? "Sub " : "") + cells[3], cells[c]));
                }
            }
        }
    }

    /// One head line for the first line of a row, and one for each part, led by an empty cell and the marker. A
    /// table whose cells carry their labels may still have the head line of a part: the multi-spring sections' line
    /// is the only head line of a max~min table of columns or walls.
    void AddPlainHeads(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::vector<std::string> cells = SplitCells(line);
            std::string marker;
            std::size_t first = 0;
            if (cells.size() > 1 && cells[0].empty()) {
                marker = cells[1];
                first = 2;
            }
            if (marker.ends_with(':')) marker.pop_back();
            Part& part = PartNamed(marker);
            for (std::size_t c = first; c < cells.size(); ++c) {
                // Ductilities have labelled cells, which take heads of their own as they occur; only those of links,
                // cables and springs have none, and stand under the head.
                if (cells[c] == "ductility" || cells[c] == "ductility factor") {
                    if (HasUnlabelledDuctility(member_))
                        part.plain.push_back(AddHead(marker, std::string(kDuctilityHead)));
                    continue;
                }
                part.plain.push_back(AddHead(marker, cells[c]));
            }
        }
    }

    /// Two multi-spring lines share the one head line of their kind.
    void SplitSectionInfoHeads() {
        const auto ms = std::ranges::find(parts_, std::string("MS info"), &Part::marker);
        if (ms == parts_.end()) return;
        std::vector<std::string> names;
        for (int head : ms->plain) names.push_back(heads_[head].name);
        heads_.resize(heads_.size() - names.size());  // the head line's own heads take no cells
        parts_.erase(ms);
        for (std::string_view end : kSectionInfoMarkers) {
            std::vector<int> plain;
            for (const std::string& name : names) plain.push_back(AddHead(std::string(end), name));
            PartNamed(std::string(end)).plain = std::move(plain);
        }
    }

    void TakeLine(const std::vector<std::string>& cells, bool firstLine, RowState& row) {
        std::size_t c = 0;
        if (!firstLine) {
            row.marker = cells.size() > 1 ? cells[1] : std::string();
            c = 2;
            row.plain = 0;
            // A further line of the same part, of labelled values.
            if (!HasPart(row.marker) && parts_.empty()) row.marker.clear();
        }
        if (firstLine && damperLayouts_ && cells.size() >= 4 && HasPart(DamperLayoutKey(cells))) {
            row.marker = DamperLayoutKey(cells);
        }
        PartNamed(row.marker);
        // Labelled values in parentheses belong to the group named before them: "Sx(Msy=1.2, ry=0.001)".
        std::string group = row.marker;
        for (; c < cells.size(); ++c) {
            std::string cell = cells[c];
            if (cell.empty() && c + 1 == cells.size()) break;  // the comma that continues the row
            bool closesGroup = false;
            if (const std::size_t open = cell.find('('); open != std::string::npos && open < cell.find('=')) {
                group = (row.marker.empty() ? "" : row.marker + " ") + cell.substr(0, open);
                cell.erase(0, open + 1);
            }
            if (group != row.marker && cell.ends_with(')')) {
                cell.pop_back();
                closesGroup = true;
            }
            if (const auto label = LabelOf(cell)) {
                TakeLabelledCell(group, std::string(*label), cell, row);
                if (closesGroup) group = row.marker;
            } else {
                TakePlainCell(cell, row);
            }
        }
    }

    void TakeLabelledCell(const std::string& group, const std::string& name, const std::string& cell, RowState& row) {
        int head = -1;
        for (std::size_t h = 0; h < heads_.size() && head < 0; ++h) {
            if (labelHeads_[h] == std::pair{group, name}) head = static_cast<int>(h);
        }
        if (head < 0) {
            head = AddHead(group, name);
            labelHeads_.push_back({group, name});
        }
        const std::string_view value = std::string_view(cell).substr(name.size() + 1);
        if (classify_ && name.starts_with("Du")) {
            row.state |= ClassifyDuctility(value, IsSevereLabel(name));
        }
        if (classify_ && name == kMemberStateLabel && value == kFailedState) row.failed = true;
        Store(row, head, std::string(value));
    }

    void TakePlainCell(const std::string& cell, RowState& row) {
        Part& part = PartNamed(row.marker);
        if (row.plain < part.plain.size() && part.plain[row.plain] == kSkippedCell) {
            ++row.plain;
            return;
        }
        if (row.plain < part.plain.size()) {
            const bool sectionInfo = std::ranges::find(kSectionInfoMarkers, row.marker) != kSectionInfoMarkers.end();
            if (classify_ && sectionInfo) row.state |= ClassifySectionInfo(static_cast<int>(row.plain), cell);
            const int head = part.plain[row.plain++];
            if (classify_ && heads_[head].name == kDuctilityHead) row.state |= ClassifyDuctility(cell, false);
            return Store(row, head, cell);
        }
        if (kind_ == ResultTextKind::Modes && !part.plain.empty()) {
            // Cells beyond the heads, as the mode shapes: the last head holds them all.
            const int head = part.plain.back();
            Grow(row);
            row.result.cells[head] += "," + cell;
            return;
        }
        // A table without head lines: its rows begin with the member's name and location.
        constexpr std::array<std::string_view, 2> kNameHeads{"Name", "Location"};
        const std::string name(row.marker.empty() && heads_.size() < kNameHeads.size() ? kNameHeads[heads_.size()]
                                                                                       : "");
        const int head = AddHead(row.marker, name);
        labelHeads_.emplace_back();
        part.plain.push_back(head);
        ++row.plain;
        Store(row, head, cell);
    }

    void Grow(RowState& row) const {
        if (row.result.cells.size() < heads_.size()) row.result.cells.resize(heads_.size());
    }
    void Store(RowState& row, int head, std::string cell) const {
        Grow(row);
        row.result.cells[head] = std::move(cell);
    }

    /// How far a member that the analysis kept went, by what its cells say. A beam's ductility of 4 to 6 is still
    /// within what it yields by; for the other members it is past their ultimate point, as is a ductility beyond 6
    /// for all. Only the analysis fails a member: a large ductility or ratio does not.
    DamageFilter DamageOf(std::uint8_t state) const {
        const auto bit = [](DamageState damage) { return static_cast<std::uint8_t>(damage); };
        const bool isBeam = member_ == MemberKind::Beam;
        const std::uint8_t ultimate = bit(DamageState::BeyondUltimate) | (isBeam ? 0 : bit(DamageState::Ultimate));
        const std::uint8_t yield = bit(DamageState::Yield) | (isBeam ? bit(DamageState::Ultimate) : 0);
        if (state & ultimate) return DamageFilter::Ultimate;
        if (state & yield) return DamageFilter::Yielded;
        return state & bit(DamageState::Crack) ? DamageFilter::Cracked : DamageFilter::None;
    }

    const Model& model_;
    ResultTextKind kind_;
    TableView view_;
    std::optional<MemberKind> member_;
    bool classify_;
    bool damperLayouts_;
    std::vector<ColumnHead>& heads_;
    std::vector<Part> parts_;
    std::vector<std::pair<std::string, std::string>> labelHeads_;  ///< group and label, by head
};

}  // namespace

/// The parenthesised part of a table's title that names the floors without a horizontal DOF, or nothing.
std::string StillFloorsNote(std::string_view title) {
    const std::size_t reason = title.find(kNoFloorDofReason);
    if (reason == std::string_view::npos) return {};
    const std::size_t open = title.rfind('(', reason);
    const std::size_t close = title.find(')', reason);
    if (open == std::string_view::npos || close == std::string_view::npos) return {};
    return std::string(title.substr(open, close - open + 1));
}

bool ReportTable::ReadTable() {
    std::ifstream report;
    if (!OpenReport(report)) return false;
    const TableView view = View();
    const std::string key = TableKey(kind_, view);
    title_ = LabelTitle(kind_, view);
    report.seekg(sections_[current_].offset);
    std::string line;
    bool found = false;
    ReadLine(report, line);  // the section's head
    // The search ends with the section: a table of another section must not be shown under this one's label.
    while (ReadLine(report, line) && !IsSectionHead(line)) {
        if (kind_ == ResultTextKind::Modes ? line.find(key) != line.npos
                                           : TitleOf(line).value_or("").starts_with(key)) {
            found = true;
            break;
        }
    }
    if (!found) {
        message_ = NotFoundMessage();
        return false;
    }
    stillFloorsNote_ = StillFloorsNote(TitleOf(line).value_or(""));

    // The mode table's title line is its head line; other tables have one head line for each part of a row, those
    // of elements as the writer's column list gives them.
    std::vector<std::string> headLines;
    if (kind_ == ResultTextKind::Modes) {
        headLines.push_back(line);
    } else {
        const auto member = ElementKindOf(kind_);
        const std::size_t lines = member ? ElementHeadLines(model_.header, *member, view, true).size() : 1;
        for (std::size_t i = 0; i < lines && ReadLine(report, line); ++i) headLines.push_back(line);
    }
    TableLayout layout(model_, kind_, view, HasDamage(), heads_);
    layout.TakeHeadLines(headLines);

    std::string row;
    while (ReadLine(report, line)) {
        // A row goes on in the lines of its parts, which begin with an empty cell; a row that ends in a comma before
        // any other line has empty cells at its end.
        if (!row.empty() && !line.starts_with(',')) {
            rows_.push_back(layout.TakeRow(row));
            row.clear();
        }
        if (row.empty() && EndsTable(line)) break;
        if (!row.empty()) row += '\n';
        row += line;
        if (!line.ends_with(',')) {
            rows_.push_back(layout.TakeRow(row));
            row.clear();
        }
    }
    if (!row.empty()) rows_.push_back(layout.TakeRow(row));
    for (TableRow& each : rows_) each.cells.resize(heads_.size());
    ArrangeHeads(model_.header, kind_, view, heads_, rows_);
    tableFound_ = true;
    return true;
}

}  // namespace kovra::app
