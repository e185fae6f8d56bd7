#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/hd/hd_record.h"
#include "formats/section_data.h"
#include "formats/units.h"

// The parameter listing of the HD data window: a small table of labelled values above the record's graph. It
// only reads the record.
namespace kovra::app {

/// "(Unit: kN, m)"
std::string UnitText(UnitPair units);

/// A column of the U-type listing: an item in each of its two rows; the second may be empty.
struct HdTextColumn {
    std::string first;
    std::string second;

    friend bool operator==(const HdTextColumn&, const HdTextColumn&) = default;
};

/// What a U-type record lists: column titles over the first columns, or the model's name, and the items.
struct UTypeListing {
    std::vector<std::string> titles;
    std::vector<HdTextColumn> columns;
    std::string name;
};

/// Nothing for a model outside EL0 to VH3.
UTypeListing ListUType(const HdRecord& record);

/// The M-type view that the listing follows: the section (0) or a spring group (from 1), in force or stress form.
struct MultiSpringTextView {
    int groupIndex = 0;
    bool stressStrainMode = false;
};

/// One text of the listing. A centred text is centred between `x` and `x + width`; a right-aligned one ends at `x`.
struct HdTextItem {
    enum class Align { Left, Centre, Right };
    int x = 0;
    int y = 0;
    std::string text;
    bool value = false;  ///< drawn in the value colour, else black
    Align align = Align::Left;
    int width = 0;

    friend bool operator==(const HdTextItem&, const HdTextItem&) = default;
};

struct HdTextLine {
    int x1, y1, x2, y2;
};

struct HdTextBox {
    int left, top, right, bottom;
};

/// The listing laid out for painting.
struct HdTextSheet {
    std::vector<HdTextItem> texts;
    std::vector<HdTextBox> boxes;
    std::vector<HdTextLine> lines;

    /// The texts in drawing order, to compare with what a Part of the listing gives.
    std::vector<std::string> Texts() const;
};

struct HdTextContext {
    UnitPair units;
    const SectionDataBlock* sections = nullptr;
    /// The height of a table row: that of the label font + 6.
    int rowHeight = 28;
    /// The width in pixels of a text in the label font.
    std::function<int(std::string_view)> textWidth;
};

/// The listing of a whole record (in a table or a record buffer), by its kind; empty for an unknown kind.
HdTextSheet HdTextSheetOf(const HdRecord& record, MultiSpringTextView view, const HdTextContext& context);

}  // namespace kovra::app
