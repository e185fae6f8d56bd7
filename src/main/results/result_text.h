#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/app_settings.h"
#include "formats/model.h"
#include "formats/results/report_titles.h"

// The result text window's view of the text results report: which tables the model has, the sections of the report
// in which they stand, and one table of one section as heads and rows of cells. The heads come from the column lists
// that the report's writer uses, so that every cell stands under the head that the writer gave it.

namespace kovra::app {

/// A table that the window lists. The codes are those of the window's kind list and of `ResultTextKind`.
struct TextKind {
    std::uint32_t code{};
    std::string_view text;  ///< in the kind list
};

/// The kinds that the model has results of, in the list's order.
std::vector<TextKind> ListedKinds(const ModelHeader& header);
/// The rows of the kind's table: 0 when the model has none of its items.
std::int32_t ItemCount(const Model& model, std::uint32_t code);

/// Damage of one ductility text, by its letters and its size.
enum class DamageState : std::uint8_t {
    None = 0,
    Crack = 0x01,
    Yield = 0x08,
    NotCalculated = 0x10,
    Ultimate = 0x40,
    Failure = 0x80,
};
/// The states of a group of ductilities joined by "~": "1.52Y~-0.4C". `severe` for a shear or axial ductility, which
/// fails sooner.
std::uint8_t ClassifyDuctility(std::string_view values, bool severe);

/// The colour of a cell of an element table that shows how near its member is to a limit, as 0xRRGGBB.
std::optional<std::uint32_t> CellColour(std::string_view head, std::string_view cell);

/// Which rows an element table shows.
enum class DamageFilter { None, Cracked, Yielded, Failed };

struct ColumnHead {
    std::string group;  ///< spans the following heads of the same group; empty for none
    std::string name;
};

struct TableRow {
    std::vector<std::string> cells;            ///< one for each head
    DamageFilter damage = DamageFilter::None;  ///< the worst that applies: `Failed` implies yielded and cracked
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
    void SetFilter(DamageFilter filter);
    /// None, cracked, yielded, failed, and back: states that no row is in are passed over.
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
    /// Rows that are cracked, yielded (or failed), failed.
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
    TableView View() const;
    std::string SectionLabel() const;
    std::string Units() const;
    bool IsElementKind() const;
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
    std::string message_;
    std::vector<ColumnHead> heads_;
    std::vector<TableRow> rows_;
};

}  // namespace kovra::app
