/*
 * Builds the line of text for one area, in the wording of a source data file or of a report.
 * AreaText makes a short-lived writer whose Line picks a path by the kind of area: bar layout,
 * rolled shape, other steel shape or concrete shape. The helpers return pieces that bring their
 * own leading spaces and brackets, so the order in which Line joins them is the syntax. Both
 * styles take the same path and differ in how lengths are formatted and in some of the words.
 */
#include "shared/section/area_text.h"

#include <fmt/core.h>

#include <algorithm>

#include "formats/section_keywords.h"
#include "shared/text/exact_number_text.h"
#include "shared/text/number_text.h"

namespace kovra {
namespace {

using enum AreaShape;

// Holds the area and the table by reference, so both must outlive the writer. AreaText uses it up
// within a single expression.
class AreaWriter {
public:
    AreaWriter(const BasicArea& area, const MT_table& table, AreaTextStyle style, AreaLengthScale lengths)
        : area_(area), table_(table), report_(style == AreaTextStyle::Report), lengths_(lengths) {}

    // The order of the cases matters because secondId changes its meaning: for a rolled shape it
    // picks a steel shape record, while further down it may pick a second material.
    std::string Line() const {
        if (area_.IsBarLayout()) return AdditionalBars();
        if (area_.Shape() == RolledSteel) return RolledShape() + " " + Material(area_.steelId);
        std::string text = Outline();
        if (area_.IsSteelShape()) {
            text += " " + Material(area_.steelId);
            // The second steel is named where it differs from the first; one name stands for both
            // when the ids are equal.
            if (area_.HasWebSteel() && area_.secondId != area_.steelId) text += " " + Material(area_.secondId);
            return area_.Has(AreaFlag::Concrete) ? text + " " + Material(area_.concreteId) : text;
        }
        // A hollow area ends here, so no bars, hoops or concrete material are written for it.
        if (area_.IsHollow()) return report_ ? text + " hollow" : text;
        if (area_.Has(AreaFlag::Bars)) text += " " + Material(area_.steelId) + BarGroup();
        if (area_.HasHoops()) text += Hoops();
        // The concrete follows the bars and hoops, and the two switches close the line.
        return text + " " + Material(area_.concreteId) + Switch(AreaFlag::Confined, " /c") +
               Switch(AreaFlag::BarsConfine, " /s");
    }

private:
    // Every length goes through here to be scaled; angles and counts do not. The report rounds the
    // product to a float, while the source style also hands over the factor for reading back, so
    // that the digits can be chosen to suit it.
    std::string Length(float value) const {
        return report_ ? FormatNumber(static_cast<float>(lengths_.toWritten * value))
                       : FormatConvertedNumber("", value, lengths_.toWritten, lengths_.back);
    }
    std::string Material(std::uint16_t id) const { return table_.materials.at(id).name.Text(); }
    std::string Bar(std::uint16_t id) const { return table_.rebars.at(id).name.Text(); }
    std::string Switch(AreaFlag flag, const char* text) const { return area_.Has(flag) ? text : ""; }

    // The separator goes in front of each value but the first, which is known by the text still
    // being empty.
    std::string Lengths(std::initializer_list<float> values, std::string_view separator) const {
        std::string text;
        for (float value : values) text.append(text.empty() ? "" : separator).append(Length(value));
        return text;
    }

    // Which of the dim fields count, and how they are separated, depends on the shape. A Square or
    // Circle has its one size in dim2, and a Rectangle of 300 by 500 gives "300 500" where the
    // default gives "300, 500".
    std::string Dimensions() const {
        const BasicArea& a = area_;
        switch (a.Shape()) {
            case Square:
            case Circle: return Length(a.dim2);
            case Rectangle: return Lengths({a.dim1, a.dim2}, " ");
            case HSteel:
            case LSteel:
            case Channel: return Lengths({a.dim1, a.dim2, a.dim3, a.dim4}, ", ");
            case ISteel: return Lengths({a.BottomFlangeWidth(), a.dim1, a.dim2, a.dim3, a.dim4}, ", ");
            case Plate: return Lengths({a.dim1, a.dim4}, ", ");
            case Box: return Lengths({a.dim1, a.dim2, a.dim3, a.dim4}, " ");
            case Pipe: return Lengths({a.dim2, a.dim3}, ", ");
            default: return Lengths({a.dim1, a.dim2}, ", ");
        }
    }

    /// Empty for an area that lies unturned at the origin.
    std::string Position() const {
        // The angle of a Circle or Pipe is left out, so one of these at the origin gets no
        // position whatever its angle holds.
        const bool turned = area_.angle != 0 && area_.Shape() != Circle && area_.Shape() != Pipe;
        if (!turned && area_.x0 == 0 && area_.y0 == 0) return "";
        const std::string point = Lengths({area_.x0, area_.y0}, " ");
        // The angle comes after the point, so an area turned by 30 at the origin still writes its
        // zeros: "0 0, 30". The comma depends on the order of AreaShape: shapes up to Triangle
        // have it, later ones a space.
        return turned ? point + (area_.Shape() <= Triangle ? ", " : " ") + FormatNumber(area_.angle) : point;
    }

    std::string Outline() const {
        // The result is used without a test for the end, so a shape that reaches this point must
        // have an entry in kAreaShapeKeywords.
        const auto* keyword = std::ranges::find(kAreaShapeKeywords, area_.Shape(), &AreaShapeKeyword::shape);
        // Square corners change the opening bracket alone; the closing one is round in both cases.
        const bool bracket = area_.Shape() == Box && area_.Has(AreaFlag::SquareCorners);
        const std::string position = Position();
        return fmt::format("{}{}{}{}{})", keyword->word, bracket ? '[' : '(', Dimensions(),
                           position.empty() ? "" : ", ", position);
    }

    // The name from the table stands in place of keyword and dimensions, so brackets appear only
    // when there is a position to put in them.
    std::string RolledShape() const {
        const std::string name = table_.steelShapes.at(area_.secondId).name.Text();
        const std::string position = Position();
        return position.empty() ? name : name + "(" + position + ")";
    }

    // Bars A and B give "A/B"; equal ids, or a second bar that the layout does not use, give "A".
    std::string TwoBars(bool usesSecond = true) const {
        return Bar(area_.barId) + (usesSecond && area_.secondId != area_.barId ? "/" + Bar(area_.secondId) : "");
    }

    std::string RectangleBars() const {
        const BasicArea& a = area_;
        const bool fourSides = a.Has(AreaFlag::FourSideBars);
        // Trailing zero counts are dropped, but a zero before another count stays to hold its
        // place: 4, 0, 2, 0 becomes "4 0 2". The first count is kept even if it is zero.
        std::vector counts{a.barCount1, a.barCount2, a.barCount3, a.barCount4};
        while (counts.size() > 1 && counts.back() == 0) counts.pop_back();
        // True when bars are set off from the corners by the spacing and there are more than the
        // four corner bars, the case in which the spacing and the second bar matter.
        const bool fromCorners = fourSides && a.BarSpacing() != 0 && (a.barCount1 > 4 || a.barCount2 != 0);

        std::string text = fourSides ? "[" : "(";
        for (int count : counts) text += std::to_string(count) + " ";
        // Layers read without a spacing are a cover apart: another spacing is written even without inner layers.
        const bool ownLayerSpacing = !fourSides && a.Cover() != 0 && a.BarSpacing() != 0 && a.BarSpacing() != a.Cover();
        // With a single count and no bars set off from the corners, the layout places barId alone,
        // so a differing secondId is not mentioned.
        text += TwoBars(counts.size() > 1 || fromCorners) + " " + Length(a.Cover());
        // Counts 3 and 2 with bars A and B, cover 40 and spacing 40 give "(3 2 A/B 40)"; a spacing
        // of 60 gives "(3 2 A/B 40 60)".
        return text + (counts.size() > 2 || fromCorners || ownLayerSpacing ? " " + Length(a.BarSpacing()) : "") + ")";
    }

    /// What follows the spacing of a slab's bars.
    std::string SlabLayers() const {
        // Centre bars lie at mid-depth whatever the cover, so it is not written. The flags are
        // tested in the same order as in the layout of the bars.
        if (area_.Has(AreaFlag::SlabCentreBars)) return report_ ? ") center single-bar" : ")";
        const std::string cover = ", " + Length(area_.Cover());
        if (area_.Has(AreaFlag::SlabTopBars)) return cover + (report_ ? ") top single-bar" : "T)");
        if (area_.Has(AreaFlag::SlabBottomBars)) return cover + (report_ ? ") bottom single-bar" : "B)");
        return cover + (report_ ? ") double-bar" : ")");
    }

    std::string WallLayers() const {
        if (!area_.Has(AreaFlag::WallOuterLayers)) return report_ ? ") single-bar" : ")";
        constexpr std::array kLetters{"", "M", "Q"};
        constexpr std::array kWords{") double-bar", ") triple-bar", ") quadruple-bar"};
        // Serves as index into both lists, so it must stay within 0 to 2. One middle layer gives
        // "M" and, in a report, "triple-bar", since the two outer layers are counted too.
        const int middle = area_.MiddleLayers();
        return ", " + Length(area_.Cover()) + kLetters[middle] +
               (area_.HasMiddleBar() ? Bar(area_.MiddleBarId()) : "") + (report_ ? kWords[middle] : ")");
    }

    // The opening bracket is in `count` and each case adds the closing one. A Slab with 5 bars, A
    // and B in turn, spacing 200 and cover 40, with both layers, reads "(5A/B@200, 40)" in the
    // source style.
    std::string BarGroup() const {
        const BasicArea& a = area_;
        const std::string count = "(" + std::to_string(a.barCount1);
        const std::string barAndCover = Bar(a.barId) + ", " + Length(a.Cover());
        switch (a.Shape()) {
            // A spacing of zero means bars spread evenly round the square, and is left out.
            case Square: return count + barAndCover + (a.BarSpacing() != 0 ? ", " + Length(a.BarSpacing()) : "") + ")";
            case Rectangle: return RectangleBars();
            case Slab: return count + TwoBars() + "@" + Length(a.BarSpacing()) + SlabLayers();
            case Wall: return count + TwoBars() + "@" + Length(a.BarSpacing()) + WallLayers();
            case Circle: return count + barAndCover + Switch(AreaFlag::BarsInSquare, "R") + ")";
            default:
                return fmt::format("{}, {}{}, {})", count, a.barCount2,
                                   a.barCount3 != 0 ? ", " + std::to_string(a.barCount3) : "", barAndCover);
        }
    }

    // The letters depend on the shape: "o" needs a Square, "x" ties a Square or Rectangle, and "y"
    // ties anything but a Circle. Tie counts of zero are left out.
    std::string Hoops() const {
        const bool square = area_.Shape() == Square;
        const bool fourSided = square || area_.Shape() == Rectangle;
        std::string text = " " + Material(area_.hoopSteelId) + "(";
        if (fourSided || area_.Shape() == Circle) text += Switch(AreaFlag::DiamondHoop, "d");
        if (square) text += Switch(AreaFlag::CircularHoop, "o");
        if (fourSided && area_.tiesX != 0) text += "x" + std::to_string(area_.tiesX);
        if (area_.Shape() != Circle && area_.tiesY != 0) text += "y" + std::to_string(area_.tiesY);
        return text + Bar(area_.hoopBarId) + "@" + Length(area_.hoopSpacing) + ")";
    }

    std::string Layout() const {
        const BasicArea& a = area_;
        const std::string alongX = fmt::format(" X{}@{}", a.barCount1, Length(a.dim3));
        const std::string alongY = fmt::format(" Y{}@{}", a.barCount2, Length(a.dim4));
        switch (a.Shape()) {
            case BarsAlongX: return alongX;
            case BarsAlongY: return alongY;
            case BarMatrix: return alongX + alongY;
            case BarLine: return fmt::format(" L{}@{}", a.barCount1, Lengths({a.dim3, a.dim4}, "@"));
            case BarCircumference:
                // dim3 and dim4 are here the starting angle and the angle swept, so they bypass
                // the length scale. A full turn from 0 is the default and is not written.
                return fmt::format(" {}R({})", a.barCount1, Lengths({a.dim1, a.dim2}, ",")) +
                       (a.dim3 != 0 || a.dim4 != 360 ? FormatNumber(" @", a.dim3) + FormatCommaNumber(a.dim4) : "");
            default: return "";
        }
    }

    std::string AdditionalBars() const {
        // Indexed by the value of BarReflection, so the order here must follow that enum.
        constexpr std::array kReflections{"", " A1", " A2", " A0", " A4"};
        // The position is written even at 0, 0, unlike that of the other shapes.
        return fmt::format("{}{}({}, {}){}{}{}", report_ ? "" : "rebar ", Material(area_.steelId), Bar(area_.barId),
                           Lengths({area_.x0, area_.y0}, ", "), Layout(),
                           kReflections[static_cast<std::size_t>(area_.Reflection())],
                           Switch(AreaFlag::BarsConfine, " /s"));
    }

    const BasicArea& area_;
    const MT_table& table_;
    bool report_;
    AreaLengthScale lengths_;
};

}  // namespace

std::string AreaText(const BasicArea& area, const MT_table& table, AreaTextStyle style, AreaLengthScale lengths) {
    return "\n" + AreaWriter(area, table, style, lengths).Line();
}

}  // namespace kovra
