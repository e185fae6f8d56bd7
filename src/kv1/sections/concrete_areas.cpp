// The concrete shapes with their bars and hoops.

#include <cmath>

#include "kv1/sections/area_readers.h"
#include "kv1/sections/group_scanner.h"
#include "shared/section/bar_layout.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {
namespace {

using enum AreaShape;

// A square or circle has its one size in dim2, and dim1 stays unset. The other shapes need both
// sizes, and a slab or wall must also be longer than it is thick: 1000 by 200 passes, 200 by 200
// does not.
bool ReadDimensions(std::string_view text, BasicArea& area) {
    switch (area.Shape()) {
        case Square: ReadFieldPattern(text, "4\a", {&area.dim2, &area.x0, &area.y0, &area.angle}); return area.dim2 > 0;
        case Circle: ReadFieldPattern(text, "3\a", {&area.dim2, &area.x0, &area.y0}); return area.dim2 > 0;
        default:
            ReadFieldPattern(text, "5\a", {&area.dim1, &area.dim2, &area.x0, &area.y0, &area.angle});
            return area.dim2 > 0 && area.dim1 > (area.IsSlabOrWall() ? area.dim2 : 0);
    }
}

/// Reads the group behind the steel ID of the bars.
class BarGroupReader {
public:
    BarGroupReader(std::string_view text, const MT_table& table, BasicArea& area) : group_(text, table), area_(area) {}

    /// True when the counts, covers and spacings are proper.
    bool Read() {
        switch (area_.Shape()) {
            case Square: return ReadSquare();
            case Rectangle: return ReadRectangle();
            case Slab: return ReadSlab();
            case Wall: return ReadWall();
            case Circle: return ReadCircle();
            default: return ReadOval();
        }
    }

    // Meaningful only after Read. One unknown bar makes it false for good, even if later bars are
    // found.
    bool KnowsAllBars() const { return knowsAllBars_; }
    // Where reading stopped. ReadReinforcement looks for the hoops from here, so Read has to run
    // first.
    std::string_view Rest() const { return group_.Rest(); }

private:
    std::uint16_t Bar() {
        const auto bar = group_.Bar();
        knowsAllBars_ = knowsAllBars_ && bar;
        // The 0 only fills the field. ReadReinforcement drops the whole area when a bar was
        // unknown, so it never passes for a real index.
        return bar.value_or(0);
    }

    void ReadTwoBars() {
        area_.barId = Bar();
        // Without a second bar behind the slash, both fields name the first one.
        area_.secondId = group_.TakeOperator('/') ? Bar() : area_.barId;
    }

    void ReadCoverAndSpacing() {
        area_.dim4 = group_.Length();
        // Whether a spacing follows depends on the cover just read, so the cover has to be stored
        // first.
        if (CoverCarriesSpacing(area_.Cover())) area_.dim3 = group_.Length();
    }

    // The comparison is strict: a cover of 200 on a side of 400 would leave both rows on one line
    // and is refused.
    bool CoverFits(float side) const { return 2 * area_.Cover() < side; }

    bool SpacingsFit(int spacings, float side) const {
        return BarRowFits(area_.Cover(), spacings, area_.BarSpacing(), side);
    }

    /// Four equal sides. Bars spaced from the corners are as many at each end of a side.
    bool FitsRoundSquare(float side) const {
        const int count = area_.barCount1;
        if (count == 0 || count % 4 != 0 || count > kMaxBarsPerArea) return false;
        // Twelve bars make 12 / 4 = 3 spacings a side, thus four bars with the corners, two at
        // each end. Sixteen make 4 spacings and five bars, which cannot be shared evenly, so they
        // pass only without a spacing.
        return area_.BarSpacing() == 0 || (count / 4 % 2 != 0 && SpacingsFit(count / 4, side));
    }

    bool ReadSquare() {
        area_.barCount1 = group_.Count();
        area_.barId = Bar();
        ReadCoverAndSpacing();
        return CoverFits(area_.dim2) && FitsRoundSquare(area_.dim2);
    }

    /// The first count is that of the top and of the bottom side, the second that of each other side between them.
    bool FitsRoundRectangle() const {
        const int alongX = area_.barCount1;
        const int between = area_.barCount2;
        if (area_.barCount3 != 0 || area_.barCount4 != 0) return false;
        // With a single count the bars go round as in a square, and the shorter side decides
        // whether they fit.
        if (between == 0) return FitsRoundSquare(std::min(area_.dim1, area_.dim2));
        if (alongX == 0 || 2 * (alongX + between) > kMaxBarsPerArea) return false;
        // Counts 4 and 2 make 2 * (4 + 2) = 12 bars. The top row has 4 - 1 = 3 spacings along
        // dim1. A side row has 2 + 1 = 3 along dim2, since the corner bars belong to the top and
        // bottom rows.
        return area_.BarSpacing() == 0 || (alongX % 2 == 0 && between % 2 == 0 &&
                                           SpacingsFit(between + 1, area_.dim2) && SpacingsFit(alongX - 1, area_.dim1));
    }

    // An opening square bracket chooses bars on four sides, and has to be looked for before the
    // counts. Counts that are not written become 0, so "(4 3 CD25 50)" gives 4, 3, 0, 0.
    bool ReadRectangle() {
        const bool fourSides = group_.TakeOperator('[');
        area_.areaFlags.Set(AreaFlag::FourSideBars, fourSides);
        for (auto* count : {&area_.barCount1, &area_.barCount2, &area_.barCount3, &area_.barCount4}) {
            *count = group_.Count();
        }
        ReadTwoBars();
        ReadCoverAndSpacing();
        if (!CoverFits(std::min(area_.dim1, area_.dim2))) return false;
        if (fourSides) return FitsRoundRectangle();

        // The cover stands in for a missing spacing. This comes after the return for four sides,
        // where a spacing of 0 has its own meaning.
        if (area_.BarSpacing() == 0) area_.dim3 = area_.Cover();
        const int outer = area_.barCount1 + area_.barCount2;
        const int inner = area_.barCount3 + area_.barCount4;
        return outer > 0 && outer + inner <= kMaxBarsPerArea && (inner == 0 || area_.BarSpacing() != 0);
    }

    /// "10CD13/CD10@200, 30" of a slab or a wall.
    void ReadLayer() {
        area_.barCount1 = group_.Count();
        ReadTwoBars();
        // Without "@" both spacing and cover stay 0, and FillLayers then refuses the layer.
        if (!group_.TakeOperator('@')) return;
        area_.dim3 = group_.Length();
        area_.dim4 = group_.Length();
    }

    /// A layer without a count, or with too great a one, is filled at its spacing.
    bool FillLayers(int layers) {
        // The zero test also has to precede LayerRoom, which works with the spacing.
        if (area_.BarSpacing() == 0 || !CoverFits(area_.dim2)) return false;
        const double room = LayerRoom(area_.dim1, area_.BarSpacing());
        // The room caps a written count: 10 bars where 8 fit become 8, without a message.
        const double count = area_.barCount1 == 0 ? room : std::min<double>(area_.barCount1, room);
        // The limit holds for all layers together and is tested before the count is narrowed to 16
        // bits. Written as a negated comparison, it refuses a NaN as well.
        if (!(count * layers <= kMaxBarsPerArea)) return false;
        area_.barCount1 = static_cast<std::uint16_t>(count);
        return true;
    }

    // T or B behind the cover picks one layer. With neither, a cover of 0 means one layer at the
    // centre, and any other cover means two layers.
    bool ReadSlab() {
        ReadLayer();
        if (group_.Take('T')) {
            area_.areaFlags.Set(AreaFlag::SlabTopBars);
        } else if (group_.Take('B')) {
            area_.areaFlags.Set(AreaFlag::SlabBottomBars);
        } else if (area_.Cover() == 0) {
            area_.areaFlags.Set(AreaFlag::SlabCentreBars);
        } else {
            return FillLayers(2);
        }
        return FillLayers(1);
    }

    bool ReadWall() {
        ReadLayer();
        // No cover means a single layer, and the flag for outer layers stays off. ReadHoopData
        // relies on that flag.
        if (area_.Cover() == 0) return FillLayers(1);
        area_.areaFlags.Set(AreaFlag::WallOuterLayers);
        const int middleLayers = group_.Take('M') ? 1 : group_.Take('Q') ? 2 : 0;
        // The middle layers may name their own bar behind M or Q. Without one, none is handed
        // over. Two outer layers with Q count as 2 + 2 = 4 for the limit.
        area_.SetMiddleLayers(middleLayers, middleLayers > 0 && group_.AtBar() ? std::optional(Bar()) : std::nullopt);
        return FillLayers(2 + middleLayers);
    }

    bool ReadCircle() {
        area_.barCount1 = group_.Count();
        area_.barId = Bar();
        area_.dim4 = group_.Length();
        if (!group_.Take('R'))
            return area_.barCount1 >= 2 && area_.barCount1 <= kMaxBarsPerArea && CoverFits(area_.dim2);
        area_.areaFlags.Set(AreaFlag::BarsInSquare);
        // No spacing is read for this shape, so the square test comes down to the count: a
        // multiple of four within the limit.
        return FitsRoundSquare(area_.dim2) && area_.Cover() >= kLeastCoverOfSquareInCircle * area_.dim2;
    }

    bool ReadOval() {
        for (auto* count : {&area_.barCount1, &area_.barCount2, &area_.barCount3}) *count = group_.Count();
        area_.barId = Bar();
        area_.dim4 = group_.Length();
        // The three counts are doubled for the limit: 5, 2 and 1 stand for 2 * 8 = 16 bars.
        return area_.barCount1 >= 3 && CoverFits(area_.dim2) &&
               2 * (area_.barCount1 + area_.barCount2 + area_.barCount3) <= kMaxBarsPerArea;
    }

    GroupScanner group_;
    BasicArea& area_;
    bool knowsAllBars_ = true;
};

/// The letters of a hoop group that a shape takes: diamond hoop, circular hoop, ties in x and in y.
std::string_view HoopLettersOf(AreaShape shape) {
    switch (shape) {
        case Square: return "doxy";
        case Rectangle: return "dxy";
        case Circle: return "d";
        default: return "y";
    }
}

/// "SM295(dx2y2CD10@100)". False when something is wrong; a letter that does not suit the shape leaves the rest valid.
bool ReadHoopData(const AreaLine& line, const TableRef& steel, BasicArea& area) {
    // Work goes on in a copy, so a group that breaks off leaves the area without any trace of
    // hoops.
    BasicArea hooped = area;
    GroupScanner group(steel.rest, line.table);
    std::optional<std::uint16_t> bar;
    bool lettersSuit = true;
    while (!group.AtEnd() && group.Peek() != '@') {
        if (IsLetter(group.Peek()) && !IsOneOf(group.Peek(), "doxy")) {
            // Nothing has been taken when no bar is found, so the loop must end here or it would
            // not advance.
            if (!(bar = group.Bar())) return false;
            continue;
        }
        const char letter = group.TakeChar();
        if (!IsOneOf(letter, HoopLettersOf(area.Shape()))) {
            // Digits and brackets are passed silently. For a circle, "x2" marks the letter as
            // unsuitable, drops the 2, and the hoop itself is still stored.
            lettersSuit = lettersSuit && !IsLetter(letter);
        } else if (letter == 'x' || letter == 'y') {
            (letter == 'x' ? hooped.tiesX : hooped.tiesY) = std::max<std::uint16_t>(group.Count(), 1);
        } else {
            hooped.areaFlags.Set(letter == 'd' ? AreaFlag::DiamondHoop : AreaFlag::CircularHoop);
        }
    }
    hooped.hoopSpacing = group.Take('@') ? group.Length() : 0;
    // Spacing, bar and steel are all needed. Only past this point can the area change.
    if (hooped.hoopSpacing == 0 || !bar || !steel.index) return false;

    hooped.hoopSteelId = *steel.index;
    hooped.hoopBarId = *bar;
    hooped.areaFlags.Set(AreaFlag::Hoops);
    // A single layer of bars encloses no core.
    if (area.Shape() != Wall || area.Has(AreaFlag::WallOuterLayers)) {
        hooped.areaFlags.Set(AreaFlag::Confined, Contains(line.text, "/c"));
        hooped.areaFlags.Set(AreaFlag::BarsConfine, Contains(line.text, "/s"));
    }
    // The copy is handed over even when a letter did not suit, so false alone does not tell
    // whether the hoops were kept.
    area = hooped;
    return lettersSuit;
}

// Bars and hoops are collected in a copy that replaces the area only if the bars are proper. Each
// fault is noted before that decision. Faulty hoops cost at most the hoops, while faulty bars take
// the hoops with them.
void ReadReinforcement(AreaLine& line, const TableRef& steel, BasicArea& area) {
    BasicArea reinforced = area;
    BarGroupReader bars(steel.rest, line.table, reinforced);
    const bool proper = bars.Read();
    if (!proper) line.findings.Note(Kv1Message::SectionBadRebar);
    if (!steel.index) line.findings.Note(Kv1Message::SectionBadSteelId);
    if (!bars.KnowsAllBars()) line.findings.Note(Kv1Message::SectionBadRebarId);

    const auto hoopSteel = FindMaterialRef(line.table, bars.Rest(), kSteelLetter);
    // This must follow the reading of the bars, because the hoops of a wall depend on the layers
    // found there. A slab takes no hoops, and a second steel on its line is passed over.
    if (hoopSteel && area.Shape() != Slab && !ReadHoopData(line, *hoopSteel, reinforced)) {
        line.findings.Note(Kv1Message::SectionBadHoop);
    }
    if (!proper || !steel.index || !bars.KnowsAllBars()) return;
    area = reinforced;
    area.steelId = *steel.index;
    area.areaFlags.Set(AreaFlag::Bars);
}

}  // namespace

// Faults in size, concrete and bars are all noted before the area is refused. A missing concrete
// ID and one that the table does not know get the same message, except that a hollow shape without
// either material is accepted as it is.
std::optional<BasicArea> ReadConcreteArea(AreaLine& line, AreaShape shape) {
    BasicArea area;
    area.SetShape(shape);
    const bool hasSize = ReadDimensions(line.text, area);
    if (!hasSize) line.findings.Note(Kv1Message::SectionBadArea);

    const auto concrete = FindMaterialRef(line.table, line.text, kConcreteLetter);
    const auto steel = shape == Triangle ? std::nullopt : FindMaterialRef(line.table, line.text, kSteelLetter);
    if (!concrete && area.IsHollow()) {
        if (!steel) return hasSize ? std::optional(area) : std::nullopt;
        // Bars were given for a hollow shape that names no concrete to hold them. The area is
        // refused further down.
        line.findings.Note(Kv1Message::SectionBadRebar);
    } else if (!concrete || !concrete->index) {
        line.findings.Note(Kv1Message::SectionBadConcreteId);
    }
    if (steel) ReadReinforcement(line, *steel, area);
    if (!hasSize || !concrete || !concrete->index) return std::nullopt;
    area.concreteId = *concrete->index;
    area.areaFlags.Set(AreaFlag::Concrete);
    return area;
}

}  // namespace kovra::kv1
