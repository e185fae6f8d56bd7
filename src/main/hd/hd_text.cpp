/*
 * Turns an HD record into a flat list of texts, boxes and lines in pixel coordinates, without
 * painting anything. HdTextSheetOf picks a drawing function by the record's kind, and that
 * function appends to one sheet through a SheetWriter. U-type records are measured: ListUType
 * supplies the strings and DrawUType sizes the columns to fit them. The shear-ring, bearing and
 * multi-spring layouts use fixed x positions, so only their row height follows the context. Values
 * are read by byte offset, and the model decides which offsets are read and how they are labelled,
 * so a change of record layout has to be followed here case by case.
 */
#include "main/hd/hd_text.h"

#include <algorithm>

#include <fmt/format.h>

#include "formats/hd/hd_table.h"
#include "formats/hd/hd_words.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/hd/shear_spring_record.h"
#include "shared/hysteresis/hd_notation.h"
#include "shared/hysteresis/ring_calibration.h"
#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

using enum HdModel;
using Align = HdTextItem::Align;

// A pattern with text after its number carries \f at that point, as in "P(\f)"; one that ends in
// its number, such as "Kx=", carries none.
std::string N(std::string_view pattern, float value) {
    return FormatNumber(pattern, value);
}

// Appends only and never reorders, so the order of the calls is the drawing order. The sheet and
// the context are held by reference and must outlive the writer.
class SheetWriter {
public:
    SheetWriter(HdTextSheet& sheet, const HdTextContext& context) : sheet_(sheet), context_(context) {}

    int Rh() const { return context_.rowHeight; }
    void Text(int x, int y, std::string text, bool value = false) {
        sheet_.texts.push_back({x, y, std::move(text), value, Align::Left, 0});
    }
    // Takes both edges but stores the left one and the distance: edges 276 and 384 become x 276
    // with width 108.
    void Centred(int left, int right, int y, std::string text, bool value = false) {
        sheet_.texts.push_back({left, y, std::move(text), value, Align::Centre, right - left});
    }
    // Here `x` holds the right edge itself and no width is stored, so the text may run as far left
    // as it needs.
    void RightAligned(int right, int y, std::string text) {
        sheet_.texts.push_back({right, y, std::move(text), false, Align::Right, 0});
    }
    void Box(int left, int top, int right, int bottom) { sheet_.boxes.push_back({left, top, right, bottom}); }
    void Line(int x1, int y1, int x2, int y2) { sheet_.lines.push_back({x1, y1, x2, y2}); }
    // Without a measuring function a text counts as 0 wide, and DrawUType then gives its columns
    // just their 16 pixels of padding.
    int Width(std::string_view text) const { return context_.textWidth ? context_.textWidth(text) : 0; }
    std::string Units() const { return UnitText(context_.units); }

private:
    HdTextSheet& sheet_;
    const HdTextContext& context_;
};

// Finds all the column widths before it draws, because the frame and the place of the units depend
// on their sum.
void DrawUType(const HdRecord& record, SheetWriter& out) {
    const UTypeListing listing = ListUType(record);
    const int rh = out.Rh();
    std::vector<int> widths;
    for (std::size_t i = 0; i < listing.columns.size(); ++i) {
        const HdTextColumn& column = listing.columns[i];
        // The 16 pixels are the indent of 8 at which the texts are drawn and the same room on the
        // right; a measured 70 gives a column of 86.
        int width = std::max(out.Width(column.first), out.Width(column.second)) + 16;
        // There may be fewer titles than columns, hence the index check. A title wider than its
        // two items widens the column.
        if (i < listing.titles.size()) width = std::max(width, out.Width(listing.titles[i]) + 16);
        widths.push_back(width);
    }
    int total = 0;
    for (const int width : widths) total += width;
    // A listing without columns gets no frame, but its units are still written below.
    if (total > 0) {
        out.Box(0, rh, total, 3 * rh);
        out.Line(0, 2 * rh, total, 2 * rh);
    }
    int left = 0;
    for (std::size_t i = 0; i < listing.columns.size(); ++i) {
        out.Text(left + 8, rh + 4, listing.columns[i].first, true);
        if (!listing.columns[i].second.empty()) out.Text(left + 8, 2 * rh + 4, listing.columns[i].second, true);
        left += widths[i];
        // The separators stand between columns only; the box already draws the outer edges.
        if (i + 1 < listing.columns.size()) out.Line(left, rh, left, 3 * rh);
    }
    int headingsEnd = 0;
    // Titles win over the name, which is shown only when there are none. The loop is bounded by
    // the widths too, as a record may fill fewer columns than it has titles.
    if (!listing.titles.empty()) {
        left = 0;
        for (std::size_t i = 0; i < listing.titles.size() && i < widths.size(); ++i) {
            out.Text(left + 8, 4, listing.titles[i]);
            left += widths[i];
        }
        headingsEnd = left;
    } else if (!listing.name.empty()) {
        out.Text(8, 4, listing.name);
        headingsEnd = out.Width(listing.name) + 8;
    }
    const std::string units = out.Units();
    const int unitsX = total - out.Width(units);
    // The units end at the table's right edge if at least 9 pixels are left after the headings,
    // otherwise they move to the right of the table. With a total of 300 and units 90 wide, unitsX
    // is 210: headings ending at 200 leave room, headings ending at 202 do not, and the units go
    // to x 308 one row lower.
    if (headingsEnd + 8 < unitsX) {
        out.Text(unitsX, 4, units);
    } else {
        out.Text(total + 8, rh + 4, units);
    }
}

// The ring's own floats are [n]; those of its rule block, {n}, are read from the block.
void DrawShearRing(const HdRecord& record, SheetWriter& out) {
    const HdModel model = record.SpringModel();
    // Any other model leaves the sheet empty, without even a heading.
    if (!IsShearSpringModel(model)) return;
    const int rh = out.Rh();
    const auto w = [&](std::int32_t byte) { return HdWordAt(record, byte); };
    const UniaxialHdBuffer block = ReadRuleBlock(record);
    const auto u = [&](std::int32_t byte) { return HdWordAt(block, byte); };
    // Two models are at work: the ring's own chooses the layout and the strengths, while that of
    // the rule block chooses which parameters are read from the block.
    const HdModel rule = block.Model();
    const std::string heading = fmt::format("Biaxial shear model, {}-spring", record.SpringCount());
    const bool crack = block.Has(HdRecordFlag::CrackDuctility);

    const auto stiffness = RingStiffness(HdAs<ShearSpringHd>(record));
    const auto drawStiffness = [&] {
        out.Text(8, rh + 4, N("Kx=", stiffness[0]), true);
        out.Text(8, 2 * rh + 4, N("Ky=", stiffness[1]), true);
    };
    // Reads four words in a row, 4 bytes apart: a `first` of 64 takes 64, 68, 72 and 76, and 80
    // takes the next four up to 92.
    const auto fourStrengths = [&](std::string_view axis, std::int32_t first) {
        return N(fmt::format("{}(", axis), w(first)) + N(",", w(first + 4)) + N(", ", w(first + 8)) +
               N(", \f)", w(first + 12));
    };

    // These models list two strengths per axis, taken from the last two of the four places that
    // fourStrengths would read: 72 and 76 for x, 88 and 92 for y.
    if (IsOneOf(model, BL2, CL2, CP2, SB2, SL2, EL2)) {
        out.Text(8, 4, heading);
        out.RightAligned(608, 4, out.Units());
        out.Box(0, rh, 608, 3 * rh);
        out.Line(160, rh, 160, 3 * rh);
        out.Line(448, rh, 448, 3 * rh);
        out.Line(0, 2 * rh, 608, 2 * rh);
        drawStiffness();
        out.Text(168, rh + 4, N("Qx(", w(72)) + N(", \f)", w(76)), true);
        out.Text(168, 2 * rh + 4, N("Qy(", w(88)) + N(", \f)", w(92)), true);
        // EL2 has no P group. For the others a rule without a case leaves `p` empty and the cell
        // blank.
        if (model != EL2) {
            std::string p;
            switch (rule) {
                case BL2:
                case CL2: p = N("P(\f)", u(60)); break;
                case CP2: p = N("P(", u(60)) + N(",\f)", u(64)); break;
                // The leading zeros here and for SL2 are fixed text, not words of the block; they
                // keep the listed numbers in their places within the group.
                case SB2: p = N("P(0,", u(64)) + N(",\f)", u(68)); break;
                case SL2: p = N("P(0,0,\f)", u(68)); break;
                default: break;
            }
            if (!p.empty()) out.Text(456, rh + 4, p, true);
        }
        out.Text(456, 2 * rh + 4, N("B(", u(52)) + N(", \f)", u(56)), true);
        return;
    }
    // This layout also uses the heading row, for U, G and P, so the heading is cut short and takes
    // the units in rather than setting them at the right.
    if (IsOneOf(model, CP4, OO4, PO4, KV4, KV7)) {
        out.Text(8, 4, fmt::format("Biaxial shear {}", out.Units()));
        out.Box(256, 0, 712, 3 * rh);
        out.Box(0, rh, 712, 3 * rh);
        out.Line(160, rh, 160, 3 * rh);
        out.Line(544, 0, 544, 3 * rh);
        out.Line(0, 2 * rh, 712, 2 * rh);
        for (const int x : {256, 400, 544}) out.Line(x, 0, x, rh);
        drawStiffness();
        out.Text(168, rh + 4, fourStrengths("Qx", 64), true);
        out.Text(168, 2 * rh + 4, fourStrengths("Qy", 80), true);
        out.Text(552, rh + 4, N("A(", u(44)) + N(", \f)", u(48)), true);
        out.Text(552, 2 * rh + 4, N("B(", u(52)) + N(", \f)", u(56)), true);
        // KV7 keeps P at 60 to 68 and puts U and G after it, at 72 and 80. The other rules start
        // with U at 60 and G at 68, and P follows from 76. Reading one with the offsets of the
        // other would show plausible but wrong numbers.
        if (rule == KV7) {
            out.Text(264, 4, N("U(", u(72)) + N(", \f)", u(76)), true);
            out.Text(408, 4, N("G(", u(80)) + N(", \f)", u(84)), true);
            out.Text(552, 4, N("P(", u(60)) + N(", ", u(64)) + N(", \f)", u(68)), true);
        } else if (IsOneOf(rule, CP4, OO4, PO4, KV4)) {
            out.Text(264, 4, N("U(", u(60)) + N(", \f)", u(64)), true);
            out.Text(408, 4, N("G(", u(68)) + N(", \f)", u(72)), true);
            // Only CP4 and KV4 have a P group here, with two and three numbers; for OO4 and PO4
            // the cell stays blank.
            if (rule == CP4) out.Text(552, 4, N("P(", u(76)) + N(",\f)", u(80)), true);
            if (rule == KV4) out.Text(552, 4, N("P(", u(76)) + N(",", u(80)) + N(",\f)", u(84)), true);
        }
        return;
    }
    // All remaining ring models end here, since both branches above return.
    out.Text(8, 4, heading);
    out.RightAligned(536, 4, out.Units());
    out.Box(0, rh, 704, 3 * rh);
    out.Box(544, 0, 704, 3 * rh);
    out.Line(160, rh, 160, 3 * rh);
    out.Line(544, 0, 544, 3 * rh);
    out.Line(0, 2 * rh, 704, 2 * rh);
    out.Line(544, rh, 704, rh);
    drawStiffness();
    // RO2 lists the first and third of the four places, 64 and 72, then 80 and 88, unlike the
    // two-strength models above.
    if (model == RO2) {
        out.Text(168, rh + 4, N("Qx(", w(64)) + N(", \f)", w(72)), true);
        out.Text(168, 2 * rh + 4, N("Qy(", w(80)) + N(", \f)", w(88)), true);
    } else {
        out.Text(168, rh + 4, fourStrengths("Qx", 64), true);
        out.Text(168, 2 * rh + 4, fourStrengths("Qy", 80), true);
    }
    std::string p;
    switch (rule) {
        case DT3:
        case DT7: p = N("P(\f)", u(60)); break;
        case CP3: p = N("P(", u(60)) + N(",\f)", u(64)); break;
        case CP7:
        case KV3:
        case RO2:
        case RO3: p = N("P(", u(60)) + N(",", u(64)) + N(",\f)", u(68)); break;
        case SL3: p = N("P(0,0,\f)", u(68)); break;
        default: break;
    }
    // The option stands alone when the rule has no P group, so the separating space is added only
    // after one.
    if (crack) p += p.empty() ? "/c" : " /c";
    if (!p.empty()) out.Text(552, 4, p, true);
    // TL3 and RO2 have a single A and a single B, so the second word of each pair is not shown.
    if (IsOneOf(model, TL3, RO2)) {
        out.Text(552, rh + 4, N("A(\f)", u(44)), true);
        out.Text(552, 2 * rh + 4, N("B(\f)", u(52)), true);
    } else {
        out.Text(552, rh + 4, N("A(", u(44)) + N(", \f)", u(48)), true);
        out.Text(552, 2 * rh + 4, N("B(", u(52)) + N(", \f)", u(56)), true);
    }
}

// Builds the D( group of the sliding bearing by lengthening one prefix step by step. The flag
// tests must stay between the steps, because each return closes the group with the numbers
// collected so far: two for /dd, five for /oi, four for /sd and seven for the rest.
std::string SlidingLaw(const HdRecord& record) {
    const auto w = [&](std::int32_t byte) { return HdWordAt(record, byte); };
    const auto has = [&](HdRecordFlag flag) { return record.Has(flag); };
    if (!record.hdFlags.HasAny(HdRecordFlag::FrictionLaw)) {
        // Without a friction law flag, word 56 is not listed as a number; only its sign counts.
        // Zero gives /0, a negative value /1 and a positive one no suffix.
        const float sign = w(56);
        return N("D(\b\f)", w(52)) + (sign == 0 ? " /0" : sign < 0 ? " /1" : "");
    }
    std::string law = N("D(", w(52));
    if (has(HdRecordFlag::FrictionDd)) return law + N(",\f) /dd", w(56));
    law += N(",", w(56)) + N(",", w(60));
    if (has(HdRecordFlag::FrictionOi)) return law + N(",", w(64)) + N(",\f) /oi", w(68));
    if (has(HdRecordFlag::FrictionSd)) return law + N(",\f) /sd", w(64));
    if (has(HdRecordFlag::FrictionTg))
        return law + N(",", w(64)) + N(", ", w(68)) + N(",", w(72)) + N(",\f) /tg", w(76));
    law += N(",", w(64)) + N(",", w(68)) + N(",", w(72));
    // The last law, /e, has no test of its own: it is what remains when none of the other flags is
    // set.
    return law + N(has(HdRecordFlag::FrictionBs) ? ",\f) /bs" : ",\f) /e", w(76));
}

// Three families share the frame and the left cells but read different words for the two wide
// cells: SLD, the models up to FRS, and those after it. The split relies on the order of the
// HdModel enumerators.
void DrawBearing(const HdRecord& record, SheetWriter& out) {
    const HdModel model = record.SpringModel();
    if (!IsBearingModel(model)) return;
    const int rh = out.Rh();
    const auto w = [&](std::int32_t byte) { return HdWordAt(record, byte); };
    out.Text(8, 4, fmt::format("Strain-dependent {}", CatalogueEntry(model).code));
    out.RightAligned(656, 4, out.Units());
    out.Box(0, rh, 656, 3 * rh);
    out.Line(136, rh, 136, 3 * rh);
    out.Line(272, rh, 272, 3 * rh);
    out.Line(0, 2 * rh, 656, 2 * rh);
    const int n = record.SpringCount();
    out.Text(8, rh + 4, fmt::format("{}-spring", n), true);
    out.Text(8, 2 * rh + 4, N("Tr=", w(36)), true);
    out.Text(144, rh + 4, N(model == SLD ? "GA=" : "Ar=", w(32)), true);
    out.Text(144, 2 * rh + 4, N(model == SLD ? "As=" : "re=", w(40)), true);
    std::string first;
    std::string second;
    if (model == SLD) {
        // Word 48 is stored one higher than it is listed: 1.25 shows as 0.25. A stored 0 means
        // that no value is set and shows as 0, not as -1.
        first = N("S(\b", w(28)) + (w(48) != 0 ? N(",\b\f)", w(48) - 1) : std::string{",0)"});
        second = SlidingLaw(record);
    } else if (model <= FRS) {
        // Stored values are per spring while the listing shows totals, so word 48 is multiplied by
        // the sum of the springs' sines.
        const float sines = static_cast<float>(SumOfSpringSines(n));
        // The first total uses half the spring count, in whole numbers: 8 springs with 200 at 44
        // and 100 at 36 give 4 * 200 / 100 = 8. Word 36 is the divisor and must not be zero.
        first = N("C(", static_cast<float>(n / 2) * w(44) / w(36)) + FormatCommaNumber(sines * w(48));
        // LRB and LRS close the group after one more number; the others list three.
        first += IsOneOf(model, LRB, LRS) ? N(",\b\f)", w(52)) : N(",\b", w(52)) + N(",\b", w(56)) + N(",\b\f)", w(60));
        second = N("rmax=\b", w(28)) + N(", P(\b", w(64)) + N(",\b\f)", w(68)) +
                 (record.Has(HdRecordFlag::LeadOptionB) ? " /b" : "");
    } else {
        first = N("rmax=\b", w(28));
        // After FRS the P group starts at 52 instead of 64 and there is no C( group, so rmax moves
        // up to the first row.
        second = N("P(\b", w(52)) + N(", \b", w(56)) + N(", \b\f)", w(60));
    }
    out.Text(280, rh + 4, first, true);
    out.Text(280, 2 * rh + 4, second, true);
}

void DrawSection(const MultiSpringView& multi, SheetWriter& out, const HdTextContext& context) {
    const int rh = out.Rh();
    std::string section;
    if (context.sections) {
        // The name stays blank when no section table is given or no section lies at the stored
        // offset.
        if (const auto index = context.sections->IndexAt(multi.head.sectionOffset)) {
            section = std::string{context.sections->sections[*index].name.View()};
        }
    }
    out.Text(4, 4, fmt::format("Section: {}  ({},{})", section, context.units.ForceName(), context.units.LengthName()));
    out.Centred(276, 384, 4, "Spring No.");
    out.Centred(384, 520, 4, "Total area");
    out.Centred(520, 656, 4, "Total strength");
    std::uint32_t concreteSprings = 0;
    std::uint32_t steelSprings = 0;
    double concreteArea = 0;
    double steelArea = 0;
    // Sums the force groups whatever form the view asks for. The products are added as doubles and
    // narrowed to float only for printing; 4 springs of 0.01 add 0.04.
    for (const SpringGroup& group : multi.forceGroups) {
        if (group.IsConcrete()) {
            concreteSprings += group.springCount;
            concreteArea += group.springCount * double{group.area};
        }
        if (group.IsSteel()) {
            steelSprings += group.springCount;
            steelArea += group.springCount * double{group.area};
        }
    }
    out.Box(0, rh, 168, 3 * rh);
    out.Box(176, rh, 656, 3 * rh);
    out.Line(0, 2 * rh, 656, 2 * rh);
    for (const int x : {276, 384, 520}) out.Line(x, rh, x, 3 * rh);
    out.Centred(0, 168, rh + 4, fmt::format("{}-spring group", multi.head.groupCount), true);
    // This text stays when both areas are zero. A ratio needs both, which also keeps the division
    // from a zero concrete area.
    std::string ratio = "No section area";
    if (concreteArea != 0 && steelArea != 0) {
        // Half a hundredth is added before the two decimals are printed.
        ratio = N("S/C ratio %.2f\f(%)", static_cast<float>(100 * steelArea / concreteArea + 0.005));
    } else if (steelArea != 0) {
        ratio = "Steel section";
    } else if (concreteArea != 0) {
        ratio = "Concrete section";
    }
    out.Centred(0, 168, 2 * rh + 4, ratio, true);
    out.Centred(176, 276, rh + 4, "Concrete", true);
    out.Centred(176, 276, 2 * rh + 4, "Steel", true);
    out.Centred(276, 384, rh + 4, fmt::format("{}", concreteSprings), true);
    out.Centred(276, 384, 2 * rh + 4, fmt::format("{}", steelSprings), true);
    out.Centred(384, 520, rh + 4, FormatNumber(static_cast<float>(concreteArea)), true);
    out.Centred(384, 520, 2 * rh + 4, FormatNumber(static_cast<float>(steelArea)), true);
    // The steel share is the tensile capacity with its sign turned, and the concrete share is what
    // remains of the compressive one. With 5000 and -1200 the rows show 3800 for concrete and 1200
    // for steel.
    out.Centred(520, 656, rh + 4, FormatNumber(multi.head.compressiveCapacity + multi.head.tensileCapacity), true);
    out.Centred(520, 656, 2 * rh + 4, FormatNumber(-multi.head.tensileCapacity), true);
}

// The labels of a spring group's four columns, by its material.
using GroupLabels = std::array<std::array<std::string_view, 3>, 4>;

// Outer index is the column, inner the row. An empty label is skipped by DrawGroup, and its value
// cell is left blank there too. Any model without a case gets the concrete labels.
GroupLabels LabelsOf(HdModel material) {
    constexpr std::array<std::string_view, 3> kSteelFirst{"Ai", "Es", "Ks"};
    switch (material) {
        case SSC: return {{kSteelFirst, {"Fy", "dy", "Kh"}, {"Fu", "du", "Kh'"}, {"", "", "dh"}}};
        case SST: return {{kSteelFirst, {"Fu'", "du'", "Kh"}, {"Fy'", "dy'", "Kh'"}, {"", "", "dh'"}}};
        case SE3:
        case SS3:
        case SR3: return {{kSteelFirst, {"Fy", "dy", "B"}, {"Fy'", "dy'", "B'"}, {"Ft", "Fc", "k',k"}}};
        case SR4: return {{kSteelFirst, {"Fy", "dy", "B"}, {"Fy'", "dy'", "B'"}, {"Fu", "du", "dh"}}};
        default: return {{{"Ai", "Ec", "Kc"}, {"Fc", "dc", "Fr"}, {"Fu", "du", "dr"}, {"Ft", "dt", "d0"}}};
    }
}

/// The value of the first column's third row: the group's initial stiffness.
float GroupStiffness(const SpringGroup& group) {
    const auto g = [&](std::int32_t byte) { return GroupWordAt(group, byte); };
    // The stiffness is not stored but derived as force over deformation, from the point that the
    // model starts with. SSC and SR4 use the pair listed as Fy and dy, SST the pair listed as Fy'
    // and dy'.
    switch (group.model) {
        case SSC:
        case SR4: return g(32) / g(36);
        case SST: return g(16) / g(20);
        case SE3:
        case SS3:
        // Word 40 is optional for these models. If it is 0, the pair at 32 and 36 is used: 300
        // over 0.0015 gives 200000.
        case SR3: return g(40) != 0 ? g(40) / g(44) : g(32) / g(36);
        case CE4:
        // Here 40 and 44 are factors rather than a point: their product is divided by the
        // deformation at 36.
        case CS4: return g(40) * g(44) / g(36);
        default: return g(40) / g(44);
    }
}

// The table is four blocks of 168 pixels, 672 in all, each with 40 for the label and 128 for the
// value. DrawGroup fills a cell only if the model uses it, so blank cells are expected.
void DrawGroup(const SpringGroup& group, SheetWriter& out) {
    const int rh = out.Rh();
    constexpr std::array<int, 4> kLabelLeft{0, 168, 336, 504};
    for (const int left : kLabelLeft) out.Box(left + 40, 0, left + 168, 3 * rh);
    out.Line(0, rh, 672, rh);
    out.Line(0, 2 * rh, 672, 2 * rh);
    const GroupLabels labels = LabelsOf(group.model);
    for (std::size_t column = 0; column < 4; ++column) {
        for (std::size_t row = 0; row < 3; ++row) {
            const std::string_view label = labels[column][row];
            if (!label.empty()) {
                out.Centred(kLabelLeft[column], kLabelLeft[column] + 40, static_cast<int>(row) * rh + 4,
                            std::string{label});
            }
        }
    }
    // Column and row count from 1: column 2, row 3 is centred from x 208 to 336, at 2 * rh + 4.
    const auto value = [&](int column, int row, std::string text) {
        const int left = kLabelLeft[static_cast<std::size_t>(column - 1)] + 40;
        out.Centred(left, left + 128, (row - 1) * rh + 4, std::move(text), true);
    };
    const auto g = [&](std::int32_t byte) { return GroupWordAt(group, byte); };
    const float k = GroupStiffness(group);
    value(1, 1, FormatNumber(g(12)));
    value(1, 2, FormatNumber(g(8)));
    value(1, 3, FormatNumber(k));
    value(2, 1, FormatNumber(g(32)));
    value(2, 2, FormatNumber(g(36)));
    if (group.IsConcrete()) {
        // The second point is listed relative to the first: 6 at 16 over 30 at 32 reads as 0.2Fc.
        // Word 48 decides whether it is shown at all.
        if (g(48) != 0) {
            value(3, 1, N("\fFc", g(16) / g(32)));
            value(3, 2, N("\fdc", g(20) / g(36)));
        }
        // The tension column appears only with a strength at 24, and its last row only if word 68
        // is set as well.
        if (g(24) != 0) {
            value(4, 1, FormatNumber(g(24)));
            value(4, 2, FormatNumber(g(28)));
            if (g(68) != 0) value(4, 3, N("\fdt", g(68) / g(28)));
        }
        // For CE3 and CS3 this is the same point, 40 over 44, from which GroupStiffness takes the
        // stiffness, here relative to Fc and dc.
        if (IsOneOf(group.model, CE3, CS3) && g(40) != 0) {
            value(2, 3, N("\fFc", g(40) / g(32)));
            value(3, 3, N("\fdc", g(44) / g(36)));
        }
        return;
    }
    // With the Symmetric flag one direction stands for both, so the second number of the paired
    // cells below is dropped.
    const bool oneSided = group.flags.Has(SpringGroupFlag::Symmetric);
    if (group.model != SST) value(2, 3, FormatNumber(g(48)));
    value(3, 1, FormatNumber(g(16)));
    value(3, 2, FormatNumber(g(20)));
    if (group.model != SSC) value(3, 3, FormatNumber(g(52)));
    switch (group.model) {
        case SSC:
        case SST: value(4, 3, FormatNumber(g(44))); break;
        case SR4: {
            // Words 76 and 72 stand in for a missing 28 and 44, so the second row has a value in
            // either case.
            const float a = g(28) != 0 ? g(28) : g(76);
            const float b = g(44) != 0 ? g(44) : g(72);
            // The second pattern begins with the apostrophe that completes the first label: ratios
            // of 1.4 and 1.5 read "1.4Fy', 1.5Fy". In the one-sided form no apostrophe follows.
            value(4, 1, N("\fFy", g(24) / g(16)) + (oneSided ? "" : N("', \fFy", g(40) / g(32))));
            value(4, 2, N("\fdy", a / g(20)) + (oneSided ? "" : N("', \fdy", b / g(36))));
            // The third row is needed only if 28 or 44 is given; otherwise the second row already
            // shows 76 and 72.
            if (g(44) != 0 || g(28) != 0) {
                value(4, 3, N("\fdy", g(76) / g(20)) + (oneSided ? "" : N("', \fdy", g(72) / g(36))));
            }
            break;
        }
        default:
            if (g(24) != 0) value(4, 1, N("\fFy'", g(24) / g(16)));
            if (g(40) != 0) value(4, 2, N("\fFy", g(40) / g(32)));
            if (g(24) != 0 || g(40) != 0) {
                // Compares the initial stiffness with the secant to the listed point: a `k` of
                // 200000, with 300 at 16 and 0.003 at 20, gives 2.
                value(4, 3, FormatNumber(k * g(20) / g(16)) + (oneSided ? "" : ", " + FormatNumber(k * g(36) / g(32))));
            }
            break;
    }
}

void DrawMultiSpring(const HdRecord& record, MultiSpringTextView view, SheetWriter& out, const HdTextContext& context) {
    const MultiSpringView multi = MultiSpringAt(WholeRecord(record));
    // Group numbers start at 1. Zero and any number beyond the group count show the section
    // summary, so the subtraction below stays within the groups.
    if (view.groupIndex < 1 || view.groupIndex > multi.head.groupCount) return DrawSection(multi, out, context);
    const auto groups = multi.Groups(view.stressStrainMode ? SpringForm::Stress : SpringForm::Force);
    DrawGroup(groups[static_cast<std::size_t>(view.groupIndex - 1)], out);
}

}  // namespace

std::string UnitText(UnitPair units) {
    return fmt::format("(Unit: {}, {})", units.ForceName(), units.LengthName());
}

std::vector<std::string> HdTextSheet::Texts() const {
    std::vector<std::string> all;
    for (const HdTextItem& item : texts) all.push_back(item.text);
    return all;
}

HdTextSheet HdTextSheetOf(const HdRecord& record, MultiSpringTextView view, const HdTextContext& context) {
    HdTextSheet sheet;
    SheetWriter out(sheet, context);
    switch (record.Kind()) {
        case HdKind::Uniaxial: DrawUType(record, out); break;
        case HdKind::ShearSprings:
            // Ring and bearing records share one kind and are told apart only by this test. Each
            // of the two functions also checks the model itself.
            if (record.IsStrainDependent()) {
                DrawBearing(record, out);
            } else {
                DrawShearRing(record, out);
            }
            break;
        case HdKind::MultiSpring: DrawMultiSpring(record, view, out, context); break;
        default: break;
    }
    return sheet;
}

}  // namespace kovra::app
