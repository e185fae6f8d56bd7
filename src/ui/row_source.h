#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a record table shows, without Qt: the drafts of the windows implement it over the model.
namespace kovra::ui {

/// The head of one column.
struct TableHead {
    std::string text;   ///< one line, or two separated by '\n'
    std::string group;  ///< spans this column and its neighbours of the same group; empty for none
    /// The column has no head of its own: the head of the column before it spans both.
    bool continuesHead = false;
    bool leftAligned = false;  ///< its cells; all others are centred
};

/// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

/// The rows of a table, asked for one by one as the table shows them. Nothing is cached here: a row's cells are
/// made from the data each time they are asked for.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual const std::vector<TableHead>& Heads() const = 0;
    virtual int RowCount() const = 0;
    /// The cells of a row below `RowCount()`, in the order of the heads. Cells missing at the end are empty.
    virtual std::vector<std::string> Cells(int row) const = 0;
    /// The leading columns that stay in place when the table is scrolled sideways.
    virtual int FrozenColumns() const { return 0; }
    /// Of one cell; none for the table's own colours.
    virtual std::optional<Rgb> Background(int /*row*/, int /*column*/) const { return std::nullopt; }
    /// The text colour of one cell; none for the table's own.
    virtual std::optional<Rgb> Foreground(int /*row*/, int /*column*/) const { return std::nullopt; }
    /// What a column's head means, shown when the pointer rests on it; empty for none.
    virtual std::string HeadTip(int /*column*/) const { return {}; }
};

}  // namespace kovra::ui
