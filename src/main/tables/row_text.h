#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"
#include "shared/text/number_text.h"

// Pieces of the rows of the data tables.
namespace kovra::app {

/// A row of cells, each behind a comma.
class RowCells {
public:
    explicit RowCells(std::string first = {}) : text_(std::move(first)) {}

    RowCells& Cell(std::string_view cell) {
        text_ += ',';
        text_ += cell;
        return *this;
    }
    RowCells& Number(float value) {
        text_ += FormatCommaNumber(value);
        return *this;
    }
    /// A number, or an empty cell for 0.
    RowCells& NonZero(float value) { return value != 0 ? Number(value) : Empty(); }
    RowCells& Empty(int count = 1) {
        text_.append(static_cast<std::size_t>(count), ',');
        return *this;
    }
    /// Text that continues the last cell.
    RowCells& Append(std::string_view text) {
        text_ += text;
        return *this;
    }

    std::string Text() && { return std::move(text_); }

private:
    std::string text_;
};

/// The "Option" cell of marks that each begin with a blank: the first blank becomes the cell's comma, and a member
/// without marks leaves the cell empty.
inline void MarksCell(RowCells& text, std::string marks) {
    if (marks.empty()) {
        text.Empty();
        return;
    }
    marks[0] = ',';
    text.Append(marks);
}

/// The name of a record of `records`; empty for an index that names none.
template <typename Record>
std::string NameOf(const std::vector<Record>& records, std::int32_t index) {
    return index >= 0 && index < std::ssize(records) ? records[index].name.Text() : std::string();
}

/// The name of the section at a byte offset of the section data; empty for 0 and for an offset that names none.
inline std::string SectionName(const Model& model, std::int32_t offset) {
    const auto index = offset != 0 ? model.sectionData.IndexAt(offset) : std::nullopt;
    return index ? model.sectionData.sections[*index].name.Text() : std::string();
}

/// A member's entry of the element data; an empty one for an entry that lies outside the block.
template <typename Member>
ElementDataOf<Member> DataOf(const Model& model, const Member& member) {
    return model.elementData.Holds(member) ? model.elementData.Read(member) : ElementDataOf<Member>{};
}

inline bool IsNode(const Model& model, std::int32_t index) {
    return index >= 0 && index < std::ssize(model.nodes);
}

/// The structural nodes and the supernodes, as far as the header and the records agree.
inline std::int32_t StructuralNodeCount(const Model& model) {
    return std::clamp(model.header.structuralNodeCount, 0, static_cast<std::int32_t>(model.nodes.size()));
}

}  // namespace kovra::app
