#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "formats/app_settings.h"
#include "formats/model.h"
#include "formats/results/report_titles.h"
#include "main/results/cell_damage.h"
#include "main/results/result_kinds.h"

// The result text window's view of the text results report: the sections of the report in which the table of a kind
// stands, and one table of one section as heads and rows of cells. The heads come from the column lists
// that the report's writer uses, so that every cell stands under the head that the writer gave it.

namespace kovra::app {

/// Which rows an element table shows: those of the members that went at least so far. `Ultimate` is a ductility or a
/// section's ratio past the member's ultimate point; `Failed` a member that the analysis has taken out, whatever its
/// cells say.
enum class DamageFilter { None, Cracked, Yielded, Ultimate, Failed };

struct ColumnHead {
    std::string group;  ///< spans the following heads of the same group; empty for none
    std::string name;
};

struct TableRow {
    std::vector<std::string> cells;            ///< one for each head
    DamageFilter damage = DamageFilter::None;  ///< the worst that applies, which implies those before it
};

/// What moving to another section found.
enum class Move { Prior, Next, MaxMin };

class ReportTable {
public:
    /// `reportPath` is the text results report of the run.
    ReportTable(const Model& model, std::string reportPath) : model_(model), path_(std::move(reportPath)) {}

    /// Scans the report for the kind's sections and shows the table of the first, or of the last extreme or max~min
    /// section when there is one. A kind without items becomes node displacements. False after a message.
    bool Show(std::uint32_t code);
    /// The same section for another kind; modes and eccentricities have sections of their own and are scanned anew.
    bool ChangeKind(std::uint32_t code);
    /// Prior and Next wrap around; with two sections they toggle.
    bool MoveTo(Move move);
    /// None, cracked, yielded, ultimate, failed, and back: states that no row is in are passed over.
    void NextFilter();

    std::uint32_t Kind() const { return static_cast<std::uint32_t>(kind_); }
    int SectionCount() const { return static_cast<int>(sections_.size()); }
    bool HasMaxMin() const { return hasMaxMin_; }
    /// The message of the last failure, for a message box.
    const std::string& Message() const { return message_; }
    /// "STEP 25: 120 Beam element (kN,m)", and the rows that the filter leaves.
    std::string Label() const;
    /// The title of the table, for the list file's dialog.
    const std::string& Title() const { return title_; }
    bool HasDamage() const;
    bool HasTable() const { return tableFound_; }
    DamageFilter Filter() const { return filter_; }
    /// Rows of members that went at least as far as `damage`; all rows for none.
    int Count(DamageFilter damage) const;

    const std::vector<ColumnHead>& Heads() const { return heads_; }
    /// The rows that the filter passes.
    std::vector<const TableRow*> Rows() const;

    /// The text of the list file: a heading, the heads, and the rows as the window shows them.
    std::string ListFileText() const;

private:
    struct Section {
        std::int64_t offset{};
        int key{};  ///< 0 initial, 1 step or combination, 2 extreme, 3 max~min
        std::string head;
    };

    bool Scan();
    bool ReadTable();
    /// Forgets the table shown and opens the report; false, after its message, when it cannot be opened.
    bool OpenReport(std::ifstream& report);
    /// A state that no row is in gives none, and one that holds the same rows as the next worse gives way to it.
    DamageFilter SettledFilter(DamageFilter filter) const;
    TableView View() const;
    std::string SectionLabel() const;
    /// That the kind has no table, and why, as far as that is known.
    std::string NotFoundMessage() const;
    bool IsModeOrEccentricity() const;

    const Model& model_;
    std::string path_;
    ResultTextKind kind_{};
    std::vector<Section> sections_;
    int current_ = -1;
    bool hasMaxMin_ = false;
    bool hasInitial_ = false;
    bool tableFound_ = false;
    DamageFilter filter_ = DamageFilter::None;
    std::string title_;
    /// What the report's title says of the floors whose acceleration is 0 for want of a DOF, in its parentheses;
    /// empty when it says nothing.
    std::string stillFloorsNote_;
    std::string message_;
    std::vector<ColumnHead> heads_;
    std::vector<TableRow> rows_;
};

}  // namespace kovra::app
