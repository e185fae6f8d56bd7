/*
 * Builds the strings that a panel shows for a section: sixteen overall properties, and for one
 * basic area its shape, origin, size, concrete, bars, hoops and steel. Values arrive in the
 * model's units and are multiplied by the display scale just before formatting, while angles and
 * counts are written as they are. DescribeArea is the entry for an area and hands it to the
 * concrete, steel or bar layout branch, which look up names through a small view of the table. An
 * empty string means that there is nothing to show. Nothing here changes the section or the table.
 */
#include "shared/section/section_display_text.h"

#include <fmt/format.h>

#include "shared/text/number_text.h"

namespace kovra {
namespace {

/// A value as the panel shows it: five significant digits, without a needless ".0".
std::string Number(double value) {
    // The products with the display scale are doubles; they are narrowed to float here, in one
    // place, before formatting.
    return FormatNumber("\b", static_cast<float>(value));
}
std::string Labelled(std::string_view label, double value) {
    return std::string(label) + Number(value);
}
// For quantities whose absence should leave the row blank instead of showing a zero.
std::string NonZero(double value) {
    return value != 0 ? Number(value) : std::string();
}

// A view that only refers to the table, so it must not outlive it. DescribeArea makes one for the
// length of a call.
struct Names {
    const MT_table& table;

    // An index beyond the table names nothing.
    std::string Material(std::uint16_t i) const {
        return i < table.head.materialCount ? table.materials[i].name.Text() : std::string();
    }
    std::string Rebar(std::uint16_t i) const {
        return i < table.head.rebarCount ? table.rebars[i].name.Text() : std::string();
    }
    // Returns a pointer into the table, or null for an index beyond the filled records, which the
    // caller has to test.
    const SteelShapeRecord* Shape(std::uint16_t i) const {
        return i < table.head.steelShapeCount ? &table.steelShapes[i] : nullptr;
    }
};

// A shape without a label gives an empty string, to which DescribeArea may still add the hollow
// mark.
std::string ShapeName(AreaShape shape) {
    switch (shape) {
        case AreaShape::Square: return "Square";
        case AreaShape::Rectangle: return "Rectangle";
        case AreaShape::Slab: return "Slab";
        case AreaShape::Wall: return "Wall";
        case AreaShape::Triangle: return "Triangle concrete";
        case AreaShape::Circle: return "Circle";
        case AreaShape::Oval: return "Oval";
        case AreaShape::RolledSteel: return "Structural steel";
        case AreaShape::HSteel: return "H-steel";
        case AreaShape::ISteel: return "I-steel";
        case AreaShape::LSteel: return "L_steel";
        case AreaShape::Channel: return "Steel channel";
        case AreaShape::Plate: return "Steel plate";
        case AreaShape::Box: return "Steel box";
        case AreaShape::Pipe: return "Steel pipe";
        case AreaShape::SingleBar: return "Single rebar";
        case AreaShape::BarsAlongX: return "X-direction rebar";
        case AreaShape::BarsAlongY: return "Y-direction rebar";
        case AreaShape::BarLine: return "Line up rebar";
        case AreaShape::BarMatrix: return "Matrix rebar";
        case AreaShape::BarCircumference: return "Circumference rebar";
        default: return {};
    }
}

std::string OriginText(const BasicArea& area, double l) {
    // Turning a circle or a pipe changes nothing to be seen, so an angle stored with one is not
    // shown.
    const bool unturned = area.Shape() == AreaShape::Circle || area.Shape() == AreaShape::Pipe;
    const bool turned = !unturned && area.angle != 0;
    // An area at the origin and unturned shows nothing. One that is turned there still shows its
    // zero coordinates ahead of the angle.
    if (area.x0 == 0 && area.y0 == 0 && !turned) return {};
    std::string text = Labelled("x0=", area.x0 * l) + Labelled(", y0=", area.y0 * l);
    // The angle is not a length, so it is not multiplied by the scale.
    if (turned) text += Labelled(", a0=", area.angle);
    return text;
}

// Used for the shapes whose concrete can carry confinement marks; slabs, triangles and filled
// steel write the plain name instead.
std::string ConcreteWithSuffixes(const BasicArea& area, const Names& names) {
    std::string text = names.Material(area.concreteId);
    if (area.Has(AreaFlag::Confined)) text += " /c";
    if (area.Has(AreaFlag::BarsConfine)) text += " /s";
    return text;
}

/// The hoop letters that a shape knows: "d" diamond, "o" circle, "x" and "y" the ties.
struct HoopLetters {
    bool diamond = false;
    bool circle = false;
    bool tiesX = false;
    bool tiesY = false;
};

/// "S-295(dox2y2JD10@100)": the letters, then the bar and its spacing.
std::string HoopText(const BasicArea& area, const Names& names, double l, HoopLetters known) {
    // The bar follows the letters without a space, so the order of these lines fixes how the text
    // reads. Tie counts of zero are left out together with their letter.
    std::string text = names.Material(area.hoopSteelId) + "(";
    if (known.diamond && area.Has(AreaFlag::DiamondHoop)) text += "d";
    if (known.circle && area.Has(AreaFlag::CircularHoop)) text += "o";
    if (known.tiesX && area.tiesX != 0) text += fmt::format("x{}", area.tiesX);
    if (known.tiesY && area.tiesY != 0) text += fmt::format("y{}", area.tiesY);
    return text + names.Rebar(area.hoopBarId) + Labelled("@", area.hoopSpacing * l) + ")";
}

std::string SquareBars(const BasicArea& area, const Names& names, double l) {
    std::string text = " " + names.Material(area.steelId) + fmt::format("({}", area.barCount1) +
                       names.Rebar(area.barId) + Labelled(", ", area.Cover() * l);
    // The spacing is optional here and follows the cover only when it is set.
    if (area.BarSpacing() != 0) text += Labelled(", ", area.BarSpacing() * l);
    return text + ")";
}

std::string RectangleBars(const BasicArea& area, const Names& names, double l) {
    const bool sides = area.Has(AreaFlag::FourSideBars);
    const double spacing = area.BarSpacing();
    std::string text = names.Material(area.steelId) + (sides ? "[" : "(") + fmt::format("{}", area.barCount1);
    // A zero is kept as a placeholder when the count after it differs, so that the positions can
    // still be told apart: counts 8, 0, 2, 0 are written "8, 0, 2", and 8, 0, 0, 0 just "8".
    if (area.barCount2 != 0 || area.barCount2 != area.barCount3) text += fmt::format(", {}", area.barCount2);
    if (area.barCount3 != 0 || area.barCount3 != area.barCount4) text += fmt::format(", {}", area.barCount3);
    if (area.barCount4 != 0) text += fmt::format(", {}", area.barCount4);
    text += " " + names.Rebar(area.barId);
    // The second bar is named only when it differs from the first and the counts call for it:
    // there is a second count, or the bars run along four sides with a spacing and a fourth count
    // above 4. Otherwise a leftover id would show up.
    if (area.secondId != area.barId && (area.barCount2 != 0 || (sides && spacing != 0 && area.barCount4 > 4))) {
        text += "/" + names.Rebar(area.secondId);
    }
    text += Labelled(" ", area.Cover() * l);
    // With a third or fourth count the spacing is written even when it is zero. With only a second
    // count it takes four-side bars and a spacing other than zero.
    if (area.barCount3 != 0 || area.barCount4 != 0 || (sides && spacing != 0 && area.barCount2 != 0)) {
        text += Labelled(", ", spacing * l);
    }
    return text + ")";
}

// Leaves the parenthesis open, as in "S(2JD10/JD13@200"; SlabBars and WallBars add what belongs
// inside and close it.
std::string SlabOrWallBarsHead(const BasicArea& area, const Names& names, double l) {
    std::string text = names.Material(area.steelId) + fmt::format("({}", area.barCount1) + names.Rebar(area.barId);
    if (area.secondId != area.barId) text += "/" + names.Rebar(area.secondId);
    return text + Labelled("@", area.BarSpacing() * l);
}

std::string SlabBars(const BasicArea& area, const Names& names, double l) {
    std::string text = SlabOrWallBarsHead(area, names, l);
    // Centre bars are tested first and end the text before the cover, which is written for the
    // other slab layouts only.
    if (area.Has(AreaFlag::SlabCentreBars)) return text + ") center-bar";
    text += Labelled(", ", area.Cover() * l) + ") ";
    // The top flag wins if both are set, and with neither set the bars are described as double.
    if (area.Has(AreaFlag::SlabTopBars)) return text + "top-bar";
    if (area.Has(AreaFlag::SlabBottomBars)) return text + "bottom-bar";
    return text + "double-bar";
}

std::string WallBars(const BasicArea& area, const Names& names, double l) {
    std::string text = SlabOrWallBarsHead(area, names, l);
    // Without outer layers there is a single layer, and neither cover nor inner bars are written.
    if (!area.Has(AreaFlag::WallOuterLayers)) return text + ") single-bar";
    text += Labelled(", ", area.Cover() * l);
    // For walls barCount2 is a code for the inner layers and not a count. Codes 1 and 2 add only a
    // letter after the cover, as in ", 40M) triple-bar".
    switch (area.barCount2) {
        case 1: return text + "M) triple-bar";
        case 2: return text + "Q) quadruple-bar";
        // In codes 3 and 4 barCount3 holds an index into the rebar list, the bar named after the
        // letter.
        case 3: return text + "M" + names.Rebar(area.barCount3) + ") triple-bar";
        case 4: return text + "Q" + names.Rebar(area.barCount3) + ") quadruple-bar";
        default: return text + ") double-bar";
    }
}

std::string BarLayoutText(const BasicArea& area, const Names& names, double l) {
    std::string text = names.Material(area.steelId) + "(" + names.Rebar(area.barId) + ")";
    const AreaShape shape = area.Shape();
    // A matrix passes this test and the next one, so it gets both an X and a Y part; the single
    // directions get one each.
    if (shape == AreaShape::BarsAlongX || shape == AreaShape::BarMatrix) {
        text += fmt::format(" X{}", area.barCount1) + Labelled("@", area.dim3 * l);
    }
    if (shape == AreaShape::BarsAlongY || shape == AreaShape::BarMatrix) {
        text += fmt::format(" Y{}", area.barCount2) + Labelled("@", area.dim4 * l);
    }
    if (shape == AreaShape::BarLine) {
        text += fmt::format(" L{}", area.barCount1) + Labelled("@", area.dim3 * l) + Labelled(",", area.dim4 * l);
    }
    if (shape == AreaShape::BarCircumference) {
        // On a circumference dim1 and dim2 are lengths and are scaled, while dim3 and dim4 are
        // angles in degrees and are not.
        text += fmt::format(" {}R", area.barCount1) + Labelled("(", area.dim1 * l) + Labelled(",", area.dim2 * l) + ")";
        // The full turn from 0 to 360 is the plain case and is not written.
        if (area.dim3 != 0 || area.dim4 != 360) text += Labelled("@", area.dim3) + Labelled(",", area.dim4);
    }
    static constexpr std::array<std::string_view, 5> kReflections{"", " A1", " A2", " A0", " A4"};
    // The reflection's numeric value is the index, with no bounds check, so the table needs an
    // entry for each value in the order of the enumeration.
    text += kReflections[static_cast<std::size_t>(area.Reflection())];
    if (area.Has(AreaFlag::BarsConfine)) text += " /s";
    return text;
}

// Fills in the rows of a concrete shape. Cases that break go on to the last line, where the
// concrete is named only if the area is flagged as having any; slabs, walls and triangles name
// theirs without that flag and return at once.
void DescribeConcrete(const BasicArea& area, const Names& names, double l, AreaDataText& text) {
    const double B = area.dim1 * l, D = area.dim2 * l;
    const bool bars = area.Has(AreaFlag::Bars);
    const bool hoops = area.Has(AreaFlag::Hoops);
    const bool filled = area.Has(AreaFlag::Concrete);
    switch (area.Shape()) {
        case AreaShape::Square:
            // A square is described by dim2 alone.
            text.size = Labelled("D=", D);
            if (bars) text.rebar = SquareBars(area, names, l);
            if (hoops) text.hoop = HoopText(area, names, l, {true, true, true, true});
            break;
        case AreaShape::Rectangle:
            text.size = Labelled("B=", B) + Labelled(", D=", D);
            if (bars) text.rebar = RectangleBars(area, names, l);
            if (hoops) text.hoop = HoopText(area, names, l, {.diamond = true, .tiesX = true, .tiesY = true});
            break;
        case AreaShape::Slab:
            text.size = Labelled("B=", B) + Labelled(", D=", D);
            text.concrete = names.Material(area.concreteId);
            if (bars) text.rebar = SlabBars(area, names, l);
            return;
        case AreaShape::Wall:
            text.size = Labelled("B=", B) + Labelled(", t=", D);
            text.concrete = ConcreteWithSuffixes(area, names);
            // Wall bars are written without asking for the Bars flag, unlike those of the other
            // shapes.
            text.rebar = WallBars(area, names, l);
            if (hoops) text.hoop = HoopText(area, names, l, {.tiesY = true});
            return;
        case AreaShape::Triangle:
            text.size = Labelled("B=", B) + Labelled(", D=", D);
            text.concrete = names.Material(area.concreteId);
            return;
        case AreaShape::Circle:
            text.size = Labelled("D=", D);
            if (bars) {
                text.rebar = names.Material(area.steelId) + fmt::format("({}", area.barCount1) +
                             names.Rebar(area.barId) + Labelled(", ", area.Cover() * l) + ")";
                if (area.Has(AreaFlag::BarsInSquare)) text.rebar += " rectangle";
            }
            if (hoops) text.hoop = HoopText(area, names, l, {.diamond = true});
            break;
        case AreaShape::Oval:
            text.size = Labelled("B=", B) + Labelled(", D=", D);
            if (bars) {
                text.rebar = names.Material(area.steelId) + fmt::format("({}, {}", area.barCount1, area.barCount2);
                // A third count of zero is dropped, while the first two are written even when
                // zero.
                if (area.barCount3 != 0) text.rebar += fmt::format(", {}", area.barCount3);
                text.rebar += ", " + names.Rebar(area.barId) + Labelled(", ", area.Cover() * l) + ")";
            }
            if (hoops) text.hoop = HoopText(area, names, l, {.tiesY = true});
            break;
        default: return;
    }
    if (filled) text.concrete = ConcreteWithSuffixes(area, names);
}

// Fills in the rows of a steel shape. Steel has no bars to list, so the rebar row carries more
// dimensions, and rebarRowIsSize tells the reader of the result so. In a rolled shape secondId is
// an index into the steel shapes; in the built-up shapes after the switch it is an index into the
// materials.
void DescribeSteel(const BasicArea& area, const Names& names, double l, AreaDataText& text) {
    text.rebarRowIsSize = true;
    text.steel = names.Material(area.steelId);
    const bool filled = area.Has(AreaFlag::Concrete);
    switch (area.Shape()) {
        case AreaShape::RolledSteel: {
            // The name comes from the table but the dimensions from the area itself, so they are
            // still shown when the index names no shape.
            const SteelShapeRecord* shape = names.Shape(area.secondId);
            if (shape != nullptr) text.size = shape->name.Text();
            text.rebar =
                Labelled("B=", area.dim1 * l) + Labelled(", H=", area.dim2 * l) + Labelled(", tf=", area.dim3 * l);
            const SteelShapeKind kind = shape != nullptr ? shape->Kind() : SteelShapeKind{};
            if (kind == SteelShapeKind::Channel || kind == SteelShapeKind::H || kind == SteelShapeKind::I) {
                text.rebar += Labelled(", tw=", area.dim4 * l);
            }
            return;
        }
        case AreaShape::Plate: text.size = Labelled("B=", area.dim1 * l) + Labelled(", t=", area.dim4 * l); return;
        case AreaShape::Pipe:
            text.size = Labelled("D=", area.dim2 * l) + Labelled(", t=", area.dim3 * l);
            if (filled) text.concrete = names.Material(area.concreteId);
            return;
        // The built-up shapes, H, I, L, channel and box, share the text below the switch.
        default: break;
    }
    text.size = area.Shape() == AreaShape::ISteel
                    ? Labelled("B1=", area.BottomFlangeWidth() * l) + Labelled(", B2=", area.dim1 * l)
                    : Labelled("B=", area.dim1 * l);
    text.size += Labelled(", D=", area.dim2 * l);
    // The second material is named only when it differs from the first, so a section of one steel
    // shows one name.
    if (area.secondId != area.steelId) text.steel += ", " + names.Material(area.secondId);
    if (filled) text.concrete = names.Material(area.concreteId);
    text.rebar =
        Labelled("tf=", area.dim3 * l) + Labelled(area.Has(AreaFlag::SquareCorners) ? ", tw=" : ", r=", area.dim4 * l);
}

}  // namespace

// The position in the array is part of the result, so rows must keep their order. Each value is
// scaled by its dimension: EA and GA as force, EI and GJ as force times length squared, weight as
// force per length. The plain names hold the totals of all pieces, the primed ones the counted and
// factored values of the analysis.
std::array<SectionProperty, 16> SectionProperties(const SectionRecord& s, UnitScale toDisplay) {
    const double l = toDisplay.length, l2 = toDisplay.Area(), f = toDisplay.force;
    const bool centroid = s.options.Has(SectionOption::AboutCentroid);
    // The coordinates stay blank unless the section is taken about its centroid. Otherwise they
    // use a fixed format of eight decimals instead of the five significant digits used elsewhere.
    const auto coordinate = [&](float value) {
        return centroid ? FormatNumber("%.8f", static_cast<float>(value * l)) : std::string();
    };
    // Bars without concrete or steel shapes have no area to share.
    const std::string barShare =
        s.rebarArea != 0 && s.concreteArea != 0 ? Number(s.rebarArea * 100.0 / s.concreteArea) + "%" : std::string();
    return {{{"A", NonZero(s.concreteArea * l2)},
             {"EA", Number(s.totalEA * f)},
             {"EIx", Number(s.totalEIx * f * l2)},
             {"EIy", Number(s.totalEIy * f * l2)},
             {"x0", coordinate(s.centroidX)},
             {"EA'", Number(s.EA * f)},
             {"EIx'", Number(s.EIx * f * l2)},
             {"EIy'", Number(s.EIy * f * l2)},
             {"y0", coordinate(s.centroidY)},
             {"GAx'", Number(s.GAx * f)},
             {"GAy'", Number(s.GAy * f)},
             {"GJ'", Number(s.GJ * f * l2)},
             {"Ab", NonZero(s.rebarArea * l2)},
             {"b/A", barShare},
             {"As", NonZero(s.steelArea * l2)},
             {"w", Number(s.unitWeight * f / l)}}};
}

// Force comes before length, without a space after the comma.
std::string DisplayUnitsText(UnitPair display) {
    return fmt::format("({},{})", display.ForceName(), display.LengthName());
}

// Expects the area and the table in the same model units, for which the scale is given.
AreaDataText DescribeArea(const BasicArea& area, const MT_table& table, UnitScale toDisplay) {
    const Names names{table};
    const double l = toDisplay.length;
    AreaDataText text;
    text.shape = ShapeName(area.Shape());
    if (area.IsHollow()) text.shape += " (hollow)";
    // A bar layout has its position in the size row as x1 and y1, so it returns before the origin
    // row is filled.
    if (area.IsBarLayout()) {
        text.size = Labelled("x1=", area.x0 * l) + Labelled(", y1=", area.y0 * l);
        text.rebar = BarLayoutText(area, names, l);
        return text;
    }
    text.origin = OriginText(area, l);
    // A shape that is neither concrete nor steel keeps just its name and origin.
    if (area.IsConcreteShape()) DescribeConcrete(area, names, l, text);
    if (area.IsSteelShape()) DescribeSteel(area, names, l, text);
    return text;
}

}  // namespace kovra
