/*
 * Keeps the editable draft of one basic area of a section and tells a dialog how to present it.
 * The constructor reads the stored area, resolves its table indices to names and converts its
 * lengths to display units. From then on the flag word in kind, together with fourCorner,
 * wallLayers and the arrangement members, decides what Caption(), Enabled() and Checked() answer.
 * ChooseShape(), SetChecked(), Picked() and CheckName() change that state, so the answers have to
 * be asked for again after each of them. ToModel() and ValuesChanged() compare the values with the
 * snapshot taken at the end of loading.
 */
#include "main/section/basic_area_draft.h"

#include "main/section/basic_area_shapes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <fmt/format.h>
#include <fmt/printf.h>

#include "shared/section/material_lookup.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

using namespace area_shapes;

constexpr float kDefaultHoopSpacing = 200;  ///< in the material table's length unit

/// The bits that a shape brings along when it is chosen in the list.
Flags<AreaFlag> DefaultBits(AreaShape shape) {
    // The result serves as a mask in ChooseShape(), so a bit left out here is lost when the shape
    // is chosen. The tests add up: a shape that lies in several masks collects the bits of each.
    Flags<AreaFlag> bits;
    if (In(shape, kReinforcedShapes | kBarShapes)) bits |= {AreaFlag::Bars, AreaFlag::BarsConfine};
    if (In(shape, kHoopedShapes)) bits |= {AreaFlag::Hoops, AreaFlag::Confined};
    if (In(shape, kConcreteShapes)) bits |= AreaFlag::Concrete;
    if (In(shape, Mask({Box, Pipe}))) bits |= {AreaFlag::Concrete, AreaFlag::Confined};
    if (In(shape, Mask({Square, Rectangle, Slab}))) bits |= AreaFlag::DiamondHoop;
    if (shape == Square) bits |= AreaFlag::CircularHoop;
    return bits;
}

// An index past the end of the table gives an empty name instead of a failure. The field then
// shows blank, and CheckName() treats it like a name that was never entered. The rebar and steel
// shape lookups below behave the same way.
std::string MaterialName(const MT_table& table, std::uint16_t index) {
    const auto materials = table.Materials();
    return index < materials.size() ? std::string(materials[index].name.View()) : std::string();
}

std::string RebarName(const MT_table& table, std::uint16_t index) {
    const auto rebars = table.Rebars();
    return index < rebars.size() ? std::string(rebars[index].name.View()) : std::string();
}

std::string SteelShapeName(const MT_table& table, std::uint16_t index) {
    const auto shapes = table.SteelShapes();
    return index < shapes.size() ? std::string(shapes[index].name.View()) : std::string();
}

}  // namespace

// An areaIndex outside the section throws std::out_of_range from at(). Three length units meet
// here: the model's, the display's from head, and the material table's. The default hoop spacing
// goes from the table's unit straight to the display's, so with a ratio of 0.1 the 200 becomes 20.
BasicAreaDraft::BasicAreaDraft(const MT_table& table, const SectionDataHead& head, UnitPair modelUnits,
                               const Section& section, std::size_t areaIndex)
    : table_(table),
      section_(section),
      index_(areaIndex),
      modelUnits_(modelUnits),
      stored_(section.areas.at(areaIndex)),
      toDisplay_(LengthRatio(modelUnits.length, head.units.length)),
      toModel_(LengthRatio(head.units.length, modelUnits.length)),
      defaultHoopSpacing_(kDefaultHoopSpacing * LengthRatio(table.head.units.length, head.units.length)),
      displayUnit_(head.units.LengthName()) {
    const BasicArea& a = stored_;
    const float d = toDisplay_;
    kind = a.areaFlags;
    const AreaShape shape = a.Shape();
    const bool bars = a.Has(AreaFlag::Bars);
    // The shape has to be tested along with the bit, because the bit has another meaning for a
    // slab. Without the test a slab could load hoop names and a hoop spacing.
    const bool hooped = In(shape, kHoopedShapes) && a.Has(AreaFlag::Hoops);
    BasicAreaValues& v = values;
    BasicAreaValues& m = source_;

    if (a.Has(AreaFlag::Concrete)) v.concrete = MaterialName(table, a.concreteId);
    if (bars) {
        v.rebarMaterial = MaterialName(table, a.steelId);
        v.rebar = RebarName(table, a.barId);
    }
    if (hooped) {
        v.hoopMaterial = MaterialName(table, a.hoopSteelId);
        v.hoopBar = RebarName(table, a.hoopBarId);
    }

    // The stored dimensions are copied unconverted, whatever the shape uses them for.
    // LoadShapeValues() then gives dim1 to dim4 their further meanings, so for a square dim4 ends
    // up both in tw and in Rx. source_ stays in model units throughout.
    m.B = a.dim1, m.D = a.dim2, m.tf = a.dim3, m.tw = a.dim4;
    m.rotation = a.angle;
    m.x0 = a.x0, m.y0 = a.y0;
    // Other shapes may keep something else in this slot: an ISteel has its B2 there. Zero keeps
    // that number from appearing as a hoop spacing.
    m.hoopSpacing = hooped ? a.hoopSpacing : 0;
    v.n1 = a.barCount1, v.n2 = a.barCount2, v.n3 = a.barCount3, v.n4 = a.barCount4;
    v.tiesX = a.tiesX, v.tiesY = a.tiesY;

    // This call has to stand between the plain copies above and the conversion below. It
    // overwrites some of the copies, such as n1 for BarsAlongY, and it fills Rx, Ry and B2 in
    // source_, which the loop then converts.
    LoadShapeValues();
    // For a bar layout barCount3 is no count but the code of the reflection, with zero for none.
    // Checked() compares arrangement_ with the BarReflection values.
    if (a.IsBarLayout()) {
        arrangement_ = a.barCount3;
        arrangementOn_ = a.barCount3 != 0;
    }
    // Converts the lengths member by member, so a new length in BasicAreaValues has to be added to
    // this list or it stays at its initial value on display. Angles and counts do not belong here.
    for (float BasicAreaValues::*length :
         {&BasicAreaValues::B, &BasicAreaValues::D, &BasicAreaValues::tf, &BasicAreaValues::tw, &BasicAreaValues::B2,
          &BasicAreaValues::x0, &BasicAreaValues::y0, &BasicAreaValues::Rx, &BasicAreaValues::Ry,
          &BasicAreaValues::hoopSpacing}) {
        v.*length = m.*length * d;
    }
    // A circle of bars holds its start angle and sweep in tf and tw: degrees, not lengths.
    if (shape == BarCircumference) v.tf = m.tf, v.tw = m.tw;
    v.rotation = m.rotation;
    loadedFourCorner_ = fourCorner;
    // The snapshot has to come last, after the conversions and the corrected angles. ToModel()
    // relies on it matching the values exactly as they were first shown, and ValuesChanged() would
    // otherwise report an edit that nobody made.
    shown_ = values;
}

/// What the fields mean by shape: the bars' cover and spacings, the second bar and steel, the wall's layers.
void BasicAreaDraft::LoadShapeValues() {
    const BasicArea& a = stored_;
    const MT_table& table = table_;
    const AreaShape shape = a.Shape();
    const bool bars = a.Has(AreaFlag::Bars);
    BasicAreaValues& v = values;
    BasicAreaValues& m = source_;
    // The second bar is named only when it differs from the first. If both indices are equal,
    // rebar2 stays empty, which CheckName() accepts without giving an index.
    const bool secondBarDiffers = bars && a.secondId != a.barId;
    switch (shape) {
        case Square:
            m.Rx = a.dim4, m.Ry = a.dim3;
            // dim3 carries both the spacing from the corners and the choice itself: zero reads as
            // the first arrangement, any other value as the 4-corner one.
            fourCorner = a.dim3 != 0;
            break;
        case Rectangle:
            m.Rx = a.dim4, m.Ry = a.dim3;
            // A rectangle needs the four-side bit as well. Without that bit its bars lie in bottom
            // and top layers, and the same dim3 is then the space between the layers.
            fourCorner = a.Has(AreaFlag::FourSideBars) && a.dim3 != 0;
            if (secondBarDiffers) v.rebar2 = RebarName(table, a.secondId);
            break;
        case Slab:
        case Wall:
            m.Rx = a.dim4, m.Ry = a.dim3;
            if (secondBarDiffers) v.rebar2 = RebarName(table, a.secondId);
            wallLayers = a.barCount2;
            // A count above two includes the two outer layers, so they are taken off: a stored 3
            // gives wallLayers 1, which a wall with outer layers shows as its triple bar, and a
            // stored 4 gives 2, the quadruple bar. In that case barCount3 is the rebar index of
            // the middle bar and not a number of bars, although the constructor has also copied it
            // to n3.
            if (a.barCount2 > 2) {
                wallLayers = a.barCount2 - 2;
                v.midRebar = RebarName(table, a.barCount3);
            }
            break;
        case Circle:
        case Oval: m.Rx = a.dim4; break;
        case RolledSteel:
            v.steel = MaterialName(table, a.steelId);
            // For rolled steel secondId points into the table of steel shapes, whereas for the
            // built-up steels below it is a material index. PickList() and CheckName() make the
            // same distinction for Steel2.
            v.steel2 = SteelShapeName(table, a.secondId);
            break;
        case ISteel:
        case HSteel:
        case LSteel:
        case Channel:
        case Box:
            if (shape == ISteel) m.B2 = a.hoopSpacing;
            // A web of a steel of its own is shown whatever the display bit says: the reader never sets that bit,
            // and a web steel that is not shown would become the flange steel at the next OK.
            if (a.secondId != a.steelId && (shape != Box || a.Has(AreaFlag::SquareCorners))) {
                v.steel2 = MaterialName(table, a.secondId);
            }
            v.steel = MaterialName(table, a.steelId);
            break;
        case Plate:
        case Pipe: v.steel = MaterialName(table, a.steelId); break;
        case BarsAlongX: m.Rx = a.dim3; break;
        case BarsAlongY:
            // Replaces the n1 that the constructor took from barCount1, since a row along y keeps
            // its number in barCount2. The single number field N1 can so serve rows in both
            // directions.
            v.n1 = a.barCount2;
            m.Ry = a.dim4;
            break;
        case BarLine:
        case BarMatrix: m.Rx = a.dim3, m.Ry = a.dim4; break;
        case BarCircumference: m.Rx = a.dim1, m.Ry = a.dim2; break;
        default: break;
    }
}

std::string BasicAreaDraft::Title() const {
    std::string title = "KOVRA - Basic Area Data of Section: " + std::string(section_.name.View());
    // A section with a single area gets no counter. The index counts from zero and the text from
    // one, so index 1 of 3 areas reads "(2 of 3 basic areas)".
    if (section_.areas.size() > 1) {
        title += fmt::sprintf(" (%u of %hu basic areas)", static_cast<unsigned>(index_ + 1),
                              static_cast<unsigned short>(section_.areas.size()));
    }
    return title;
}

std::string BasicAreaDraft::UnitText() const {
    return "Unit: " + displayUnit_;
}

int BasicAreaDraft::NameLimit(AreaName field) {
    switch (field) {
        case AreaName::Steel2: return 11;
        case AreaName::Rebar:
        case AreaName::Rebar2:
        case AreaName::MidRebar:
        case AreaName::HoopBar: return 7;
        default: return 8;
    }
}

AreaShape BasicAreaDraft::Shape() const {
    // The shape is part of the flag word, and the enumerators of AreaShape already have the values
    // that the masked field takes. ChooseShape() depends on this when it puts a shape into kind
    // without shifting it.
    return static_cast<AreaShape>((kind & AreaFlag::ShapeField).ToWord());
}

int BasicAreaDraft::ShapeIndex() const {
    const auto found = std::find(kAreaShapes.begin(), kAreaShapes.end(), Shape());
    // A shape that the list does not offer gives -1. ChooseShape() ignores that index, so passing
    // it back leaves the draft as it is.
    return found == kAreaShapes.end() ? -1 : static_cast<int>(found - kAreaShapes.begin());
}

void BasicAreaDraft::ChooseShape(int index) {
    // An index outside the list, such as the -1 of an empty selection, changes nothing. Choosing
    // the current shape again also ends early, because the masking below could otherwise strip
    // option bits that the area has in use.
    if (index < 0 || index >= static_cast<int>(kAreaShapes.size())) return;
    const AreaShape chosen = kAreaShapes[static_cast<std::size_t>(index)];
    if (chosen == Shape()) return;
    // A change of shape can clear option bits, never add them.
    kind = (DefaultBits(chosen) & kind) | static_cast<AreaFlag>(chosen);
}

// The same control serves several shapes, so its text follows the current shape and, in places,
// the option bits and fourCorner. Captions therefore have to be refreshed after a change of
// arrangement too, not only after a change of shape. A control value outside the enumeration gets
// an empty text.
std::string BasicAreaDraft::Caption(AreaControl control) const {
    const AreaShape s = Shape();
    const bool slabOrWall = s == Slab || s == Wall;
    const bool squareCorners = kind.Has(AreaFlag::SquareCorners);
    // In a rectangle without four-side bars the numbers N1 to N4 count bottom and top layers. With
    // four-side bars N1 and N2 get the general captions, and Enabled() turns N3 and N4 off.
    const bool layers = s == Rectangle && !kind.Has(AreaFlag::FourSideBars);
    const bool rows = In(s, kBarRows);
    const bool layout = In(s, kBarShapes);
    switch (control) {
        case AreaControl::ShapeList: return "Basic area:";
        case AreaControl::B: return "B";
        case AreaControl::D: return slabOrWall ? "t" : "D";
        case AreaControl::Tf:
            if (s == Pipe) return "t";
            if (s == Box && !squareCorners) return "t=";
            return s == LSteel || s == Box ? "tb" : "tf";
        case AreaControl::Tw:
            if (s == Plate) return "t";
            if (s == Box && !squareCorners) return "r=";
            return s == LSteel || s == Box ? "td" : "tw";
        case AreaControl::B2: return "B2";
        case AreaControl::Concrete: return "Concrete ID";
        case AreaControl::Steel: return "Steel ID";
        case AreaControl::Steel2: return s == RolledSteel ? "Steel name" : "Steel ID2";
        case AreaControl::CoordinateGroup:
            if (s == SingleBar) return "Rebar location";
            if (rows) return "First rebar location";
            return s == BarCircumference ? "Circle center point" : "Area coordinate";
        case AreaControl::X0: return layout ? "x1" : "x0";
        case AreaControl::Y0: return layout ? "y1" : "y0";
        case AreaControl::Rotation: return "Rot. angle (deg)";
        case AreaControl::RebarMaterial: return "Material ID";
        case AreaControl::Rebar: return "Rebar ID";
        case AreaControl::Rebar2:
        case AreaControl::Rebar2Picker: return "Rebar ID2";
        case AreaControl::MidRebar: return "Rebar ID3";
        case AreaControl::RectangleRebar: return layout ? "Rebar arrange" : "Rectangle rebar";
        case AreaControl::FirstArrangement:
            if (s == Slab) return "Slab center bar";
            if (s == Wall) return "Wall single bar";
            return layout ? "Origin-relflection" : "4-side rebar";
        case AreaControl::SecondArrangement:
            if (s == Slab) return "Slab double bar";
            if (s == Wall) return "Wall double bar";
            return layout ? "x-axis reflection" : "4-corner rebar";
        case AreaControl::ThirdArrangement:
            if (s == Slab) return "Slab top bar";
            if (s == Wall) return "Wall triple bar";
            return layout ? "y-axis reflection" : "Bottom/top layer";
        case AreaControl::FourthArrangement:
            if (s == Wall) return "Wall quadruple bar";
            return layout ? "x and y reflection" : "Slab bottom bar";
        case AreaControl::N1:
            if (s == BarMatrix) return "X-dir bar No.";
            return layers ? "Bottom 1st bar" : "Rebar number";
        case AreaControl::N2:
            if (s == BarMatrix) return "Y-dir bar No.";
            return layers ? "Top 1st layer" : "2nd rebar No.";
        case AreaControl::N3: return "Bottom 2nd bar";
        case AreaControl::N4: return "Top 2nd layer";
        case AreaControl::Rx:
            if (rows) return "Rebar space in x-direction";
            return s == BarCircumference ? "Circle radius in x-direction Rx=" : "Area edge to rebar center";
        case AreaControl::Ry:
            if (rows) return "Rebars space in y-direction";
            if (s == BarCircumference) return "Circle radius in y-direction Ry=";
            if (slabOrWall) return "Slab/wall area rebar spacing";
            // This test has to come before the last return, since Ry means two things for a
            // rectangle: the distance from the corner bars with fourCorner, the space between
            // layers without it.
            if ((s == Square || s == Rectangle) && fourCorner) return "Rebar space from 4-corner";
            return "Space between rebar layers";
        case AreaControl::BarsInConfinement:
            return s == Box ? "Steel-box with round-corner" : "Including long. rebar in confine";
        case AreaControl::ConfinedCore: return "Confined core concrete";
        case AreaControl::HoopMaterial: return "Material ID";
        case AreaControl::HoopBar: return "Rebar ID";
        case AreaControl::HoopSpacing: return "Hoop spacing";
        case AreaControl::DiamondHoop: return "Diamond hoop";
        case AreaControl::CircularHoop: return "Circular hoop";
        case AreaControl::TiesX: return "No. of ties: x-dir";
        case AreaControl::TiesY: return "y-dir";
    }
    return {};
}

// Answers from the current state alone and changes nothing. storedLayout is the exception to the
// current shape: it looks at the area as it was loaded, so choosing another shape in the list does
// not alter it.
bool BasicAreaDraft::Enabled(AreaControl control) const {
    const AreaShape s = Shape();
    const bool bars = kind.Has(AreaFlag::Bars);
    const bool storedLayout = stored_.IsBarLayout();
    const bool fourSides = kind.Has(AreaFlag::FourSideBars);
    // Hoops need something to enclose, so their group opens only when the hooped shape has
    // concrete or bars. CheckName() can clear both bits when the concrete name is emptied, which
    // closes the group.
    const bool hoopGroup = In(s, kHoopedShapes) && kind.HasAny({AreaFlag::Concrete, AreaFlag::Bars});
    // The reflections of a bar layout are offered while its arrangement is on.
    const bool reflections = !In(s, kBarShapes) || arrangementOn_;
    switch (control) {
        case AreaControl::ShapeList:
        case AreaControl::CoordinateGroup:
        case AreaControl::X0:
        case AreaControl::Y0: return true;
        case AreaControl::Rotation: return !In(s, Mask({Circle, Pipe}) | kBarShapes) && s != None;
        case AreaControl::B:
            return In(s, Mask({Rectangle, Slab, Wall, Triangle, Oval, HSteel, ISteel, LSteel, Channel, Plate, Box}));
        case AreaControl::D: return In(s, kConcreteShapes | Mask({HSteel, ISteel, LSteel, Channel, Box, Pipe}));
        case AreaControl::Tf: return In(s, Mask({HSteel, ISteel, LSteel, Channel, Box, Pipe}));
        case AreaControl::Tw: return In(s, Mask({HSteel, ISteel, LSteel, Channel, Plate, Box}));
        case AreaControl::B2: return s == ISteel;
        case AreaControl::Steel: return In(s, kSteelShapes);
        case AreaControl::Steel2:
            return In(s, Mask({RolledSteel, HSteel, ISteel, LSteel, Channel})) ||
                   (s == Box && kind.Has(AreaFlag::SquareCorners));
        case AreaControl::Concrete: return In(s, kConcreteTaking);
        case AreaControl::RebarMaterial: return In(s, kReinforcedShapes | kBarShapes);
        case AreaControl::Rebar: return bars || s == Wall || In(s, kBarShapes);
        case AreaControl::Rebar2Picker: return bars && (s == Slab || s == Wall);
        case AreaControl::Rebar2: return bars && In(s, Mask({Rectangle, Slab, Wall}));
        // The middle bar exists only in a triple or quadruple wall. Choosing the single or double
        // bar sets wallLayers to 0 in Arrange() and so disables this field.
        case AreaControl::MidRebar: return s == Wall && wallLayers != 0;
        case AreaControl::RectangleRebar: return storedLayout || (s == Circle && bars);
        case AreaControl::FirstArrangement:
        case AreaControl::SecondArrangement:
            return (storedLayout || (bars && In(s, Mask({Square, Rectangle, Slab, Wall})))) && reflections;
        case AreaControl::ThirdArrangement:
            return (storedLayout || (bars && In(s, Mask({Rectangle, Slab, Wall})))) && reflections;
        case AreaControl::FourthArrangement:
            return (storedLayout || (bars && In(s, Mask({Slab, Wall})))) && reflections;
        case AreaControl::N1:
            return (bars && In(s, kReinforcedShapes)) ||
                   In(s, Mask({BarsAlongX, BarsAlongY, BarLine, BarMatrix, BarCircumference}));
        case AreaControl::N2: return (bars && In(s, Mask({Rectangle, Oval}))) || s == BarMatrix;
        case AreaControl::N3: return bars && (s == Oval || (s == Rectangle && !fourSides));
        case AreaControl::N4: return bars && s == Rectangle && !fourSides;
        case AreaControl::Rx: {
            // The cover is measured from the area's edge to a bar near that edge. A wall without
            // outer layers and a slab with centre bars have no such bar, so the field is off for
            // them.
            const bool concrete = In(s, Mask({Square, Rectangle, Circle, Oval})) ||
                                  (s == Wall && kind.Has(AreaFlag::WallOuterLayers)) ||
                                  (s == Slab && !kind.Has(AreaFlag::SlabCentreBars));
            return (bars && concrete) || In(s, Mask({BarsAlongX, BarLine, BarMatrix, BarCircumference}));
        }
        case AreaControl::Ry: {
            const bool concrete =
                (s == Square && fourCorner) || (s == Rectangle && (fourCorner || !fourSides)) || s == Slab || s == Wall;
            return (bars && concrete) || In(s, Mask({BarsAlongY, BarLine, BarMatrix, BarCircumference}));
        }
        case AreaControl::BarsInConfinement: return In(s, kHoopedShapes | Mask({Box}) | kBarShapes);
        case AreaControl::ConfinedCore: return In(s, kHoopedShapes) && kind.Has(AreaFlag::Hoops);
        case AreaControl::HoopMaterial:
        case AreaControl::HoopBar:
        case AreaControl::HoopSpacing: return hoopGroup;
        case AreaControl::DiamondHoop: return hoopGroup && In(s, Mask({Square, Rectangle, Circle}));
        // Ties as the source file can give them: across both ways in a square or rectangle, none in a circle.
        case AreaControl::TiesX: return hoopGroup && In(s, Mask({Square, Rectangle}));
        case AreaControl::TiesY: return hoopGroup && s != Circle;
        case AreaControl::CircularHoop: return hoopGroup && s == Square;
    }
    return false;
}

// Derives each box and radio button from the draft's state, so nothing is stored per control.
// SetHoopOption() also calls this to learn the boxes that the user did not touch, which means that
// a wrong answer here would be written back into kind.
bool BasicAreaDraft::Checked(AreaControl control) const {
    const AreaShape s = Shape();
    const bool outer = kind.Has(AreaFlag::WallOuterLayers);
    switch (control) {
        case AreaControl::RectangleRebar:
            if (s == Circle) return kind.Has(AreaFlag::BarsInSquare);
            return In(s, kBarShapes) && arrangementOn_;
        // Both bits have to be set. The test of the shape comes first because the hoop bit of a
        // slab does not stand for hoops.
        case AreaControl::ConfinedCore: return In(s, kHoopedShapes) && kind.Has({AreaFlag::Hoops, AreaFlag::Confined});
        case AreaControl::BarsInConfinement:
            // The sense is reversed for a box: its caption offers round corners while the bit
            // records square ones, so a clear bit shows as ticked. SetHoopOption() inverts it in
            // the same way.
            return s == Box ? !kind.Has(AreaFlag::SquareCorners) : kind.Has(AreaFlag::BarsConfine);
        case AreaControl::DiamondHoop:
            return In(s, Mask({Square, Rectangle, Circle})) && kind.Has(AreaFlag::DiamondHoop);
        case AreaControl::CircularHoop: return s == Square && kind.Has(AreaFlag::CircularHoop);
        case AreaControl::FirstArrangement:
            if (s == Slab) return kind.Has(AreaFlag::SlabCentreBars);
            if (s == Wall) return !outer;
            if (s == Square) return !fourCorner;
            if (s == Rectangle) return kind.Has(AreaFlag::FourSideBars) && !fourCorner;
            return In(s, kBarShapes) && arrangement_ == static_cast<std::uint16_t>(BarReflection::AboutOrigin);
        case AreaControl::SecondArrangement:
            if (s == Slab)
                return !kind.HasAny({AreaFlag::SlabCentreBars, AreaFlag::SlabTopBars, AreaFlag::SlabBottomBars});
            // The outer layers alone make a double wall. One layer between them makes it triple
            // and two make it quadruple, as the next two radio buttons test.
            if (s == Wall) return outer && wallLayers == 0;
            if (s == Square) return fourCorner;
            if (s == Rectangle) return kind.Has(AreaFlag::FourSideBars) && fourCorner;
            return In(s, kBarShapes) && arrangement_ == static_cast<std::uint16_t>(BarReflection::AboutY);
        case AreaControl::ThirdArrangement:
            if (s == Slab) return kind.Has(AreaFlag::SlabTopBars);
            if (s == Wall) return outer && wallLayers == 1;
            if (s == Rectangle) return !kind.Has(AreaFlag::FourSideBars);
            return In(s, kBarShapes) && arrangement_ == static_cast<std::uint16_t>(BarReflection::AboutX);
        case AreaControl::FourthArrangement:
            if (s == Slab) return kind.Has(AreaFlag::SlabBottomBars);
            if (s == Wall) return outer && wallLayers == 2;
            return In(s, kBarShapes) && arrangement_ == static_cast<std::uint16_t>(BarReflection::AllThree);
        default: return false;
    }
}

void BasicAreaDraft::SetChecked(AreaControl control, bool on) {
    const AreaShape s = Shape();
    switch (control) {
        case AreaControl::RectangleRebar:
            if (s == Circle) kind.Set(AreaFlag::BarsInSquare, on);
            // Only the switch changes. arrangement_ keeps the reflection, so turning the box off
            // and on again brings back the same choice.
            if (In(s, kBarShapes)) arrangementOn_ = on;
            return;
        case AreaControl::FirstArrangement:
        case AreaControl::SecondArrangement:
        case AreaControl::ThirdArrangement:
        case AreaControl::FourthArrangement:
            // The radio button that loses its mark is ignored. The one that gains it sets the
            // whole arrangement, so handling both events could not leave a mixed state.
            if (on) Arrange(control);
            return;
        case AreaControl::BarsInConfinement:
        case AreaControl::ConfinedCore:
        case AreaControl::DiamondHoop:
        case AreaControl::CircularHoop: SetHoopOption(control, on); return;
        default: return;
    }
}

void BasicAreaDraft::Arrange(AreaControl radio) {
    const bool first = radio == AreaControl::FirstArrangement;
    const bool second = radio == AreaControl::SecondArrangement;
    const bool third = radio == AreaControl::ThirdArrangement;
    const bool fourth = radio == AreaControl::FourthArrangement;
    switch (Shape()) {
        // A square keeps this choice only in fourCorner and not in a flag, which is why
        // ValuesChanged() compares that member separately.
        case Square: fourCorner = second; break;
        case Rectangle:
            // Clearing fourCorner first covers the layered case, where it must not remain from an
            // earlier choice. The first and second arrangements both set the four-side bit and
            // differ only in fourCorner.
            fourCorner = false;
            if (third) {
                kind.Clear(AreaFlag::FourSideBars);
            } else {
                kind.Set(AreaFlag::FourSideBars);
                fourCorner = second;
            }
            break;
        case Slab:
            // The three bits exclude one another, so all are cleared before one is set. The second
            // radio button sets none and thereby chooses the double bar.
            kind.Clear({AreaFlag::SlabCentreBars, AreaFlag::SlabTopBars, AreaFlag::SlabBottomBars});
            if (first) kind.Set(AreaFlag::SlabCentreBars);
            if (third) kind.Set(AreaFlag::SlabTopBars);
            if (fourth) kind.Set(AreaFlag::SlabBottomBars);
            break;
        case Wall:
            // Starts from no middle layers, so that the single and double bars need no case of
            // their own. The fourth radio button, for example, sets the outer bit and wallLayers
            // 2, which is just what Checked() looks for.
            wallLayers = 0;
            kind.Set(AreaFlag::WallOuterLayers, !first);
            if (third) wallLayers = 1;
            if (fourth) wallLayers = 2;
            break;
        default:
            if (!In(Shape(), kBarShapes)) break;
            arrangement_ = static_cast<std::uint16_t>(first    ? BarReflection::AboutOrigin
                                                      : second ? BarReflection::AboutY
                                                      : third  ? BarReflection::AboutX
                                                               : BarReflection::AllThree);
            break;
    }
}

// Rebuilds the hoop bits as a group instead of flipping one, so that options which need hoops
// disappear along with them. A box takes a separate path, as its single option concerns the
// corners of the steel.
void BasicAreaDraft::SetHoopOption(AreaControl box, bool on) {
    const AreaShape s = Shape();
    if (s == Box) {
        if (box == AreaControl::BarsInConfinement) kind.Set(AreaFlag::SquareCorners, !on);
        return;
    }
    // The four boxes as they will be, then the bits that they stand for.
    const auto state = [&](AreaControl control) { return control == box ? on : Checked(control); };
    // All four states have to be read before the bits are cleared below, because Checked() takes
    // them from kind. Read later, the untouched boxes would look unticked and lose their bits.
    const bool barsConfine = state(AreaControl::BarsInConfinement);
    const bool confined = state(AreaControl::ConfinedCore);
    const bool diamond = state(AreaControl::DiamondHoop);
    const bool circular = state(AreaControl::CircularHoop);
    kind.Clear(kConfinementBits);
    if (s == Square) kind.Clear({AreaFlag::DiamondHoop, AreaFlag::CircularHoop});
    if (s == Rectangle || s == Circle) kind.Clear(AreaFlag::DiamondHoop);
    // Hoops is read after the clearing, so kConfinementBits must not contain that bit; otherwise
    // no hooped shape would get past the early return below.
    const bool hooped = In(s, kHoopedShapes) && kind.Has(AreaFlag::Hoops);
    // A bar layout has no hoops of its own but may still count its bars as confined, so it passes
    // this test without the hoop bit.
    if ((hooped || In(s, kBarShapes)) && barsConfine) kind.Set(AreaFlag::BarsConfine);
    if (!hooped) return;
    if (confined) kind.Set(AreaFlag::Confined);
    if (s == Square && circular) kind.Set(AreaFlag::CircularHoop);
    if (In(s, Mask({Square, Rectangle, Circle})) && diamond) kind.Set(AreaFlag::DiamondHoop);
}

// Returns a reference into values, so writing through it edits the draft directly. It does not
// touch the flags: that is left to Picked() and CheckName().
std::string& BasicAreaDraft::Name(AreaName field) {
    switch (field) {
        case AreaName::Concrete: return values.concrete;
        case AreaName::Steel: return values.steel;
        case AreaName::Steel2: return values.steel2;
        case AreaName::RebarMaterial: return values.rebarMaterial;
        case AreaName::Rebar: return values.rebar;
        case AreaName::Rebar2: return values.rebar2;
        case AreaName::MidRebar: return values.midRebar;
        case AreaName::HoopMaterial: return values.hoopMaterial;
        case AreaName::HoopBar: return values.hoopBar;
    }
    return values.concrete;
}

// The list has to match the table that CheckName() searches for the same field, or a picked name
// would be refused. Steel2 is the one field whose list depends on the shape.
AreaPickList BasicAreaDraft::PickList(AreaName field) const {
    switch (field) {
        case AreaName::Concrete: return AreaPickList::Concrete;
        case AreaName::Steel:
        case AreaName::RebarMaterial:
        case AreaName::HoopMaterial: return AreaPickList::Steel;
        case AreaName::Steel2: return Shape() == RolledSteel ? AreaPickList::SteelShape : AreaPickList::Steel;
        default: return AreaPickList::Rebar;
    }
}

// Sets the bits at once so that Enabled() opens the dependent fields before the name has been
// checked. Bits are only set here; clearing them for an empty name is the work of CheckName().
void BasicAreaDraft::Picked(AreaName field, std::string name) {
    Name(field) = std::move(name);
    // Only the hooped shapes have hoops: of a slab, the same bit stands for its centre bar.
    if (field == AreaName::HoopMaterial && In(Shape(), kHoopedShapes)) kind.Set(AreaFlag::Hoops);
    if (field == AreaName::RebarMaterial) kind.Set(AreaFlag::Bars);
}

// Besides looking the name up, this brings the flags in kind into line with it, so calling it is
// not free of effects. The result has three forms: an index without a fault, a fault without an
// index, or neither for an empty name that is allowed. The order of calls matters: an empty
// concrete name clears Bars, and a rebar material checked afterwards sets it again.
BasicAreaDraft::NameCheck BasicAreaDraft::CheckName(AreaName field) {
    const AreaShape s = Shape();
    const std::string_view name = Trim(Name(field));
    const auto refused = [](std::string_view text) { return NameCheck{std::nullopt, std::string(text)}; };
    const auto found = [](std::optional<int> index, std::string_view otherwise) {
        return index ? NameCheck{static_cast<std::uint16_t>(*index), {}}
                     : NameCheck{std::nullopt, std::string(otherwise)};
    };
    const auto material = [&](std::string_view otherwise) {
        return found(FindMaterial(table_, name, kSteelLetter), otherwise);
    };
    const auto rebar = [&](std::string_view otherwise) { return found(FindRebar(table_, name), otherwise); };
    // An empty name that is not required is accepted, without an index.
    const NameCheck accepted{};
    switch (field) {
        case AreaName::Concrete:
            if (!name.empty()) {
                // A tube that is filled confines its concrete, unless a hollow in it has taken that away.
                if ((s == Box || s == Pipe) && !kind.Has(AreaFlag::Concrete)) kind.Set(AreaFlag::Confined);
                // The bit is set before the lookup, so it stays on even if the name is unknown and
                // refused. It also has to come after the test above, which must see whether the
                // tube was filled before.
                kind.Set(AreaFlag::Concrete);
                return found(FindMaterial(table_, name, kConcreteLetter), "Invalid concrete material ID!");
            }
            // These shapes cannot go without concrete, so the bit is put back even though the name
            // is refused. For the others an empty name means no concrete, and the bars, hoops and
            // confinement go with it.
            if (In(s, Mask({Slab, Wall, Triangle}))) {
                kind.Set(AreaFlag::Concrete);
                return refused("The area requires concrete material ID!");
            }
            kind.Clear({AreaFlag::Concrete, AreaFlag::Bars, AreaFlag::Hoops, AreaFlag::Confined});
            return accepted;
        case AreaName::Steel:
            if (!name.empty()) return material("Invalid steel material ID!");
            return In(s, kSteelShapes) ? refused("Steel material ID is required!") : accepted;
        case AreaName::Steel2:
            if (s == RolledSteel) {
                if (name.empty()) return refused("Structural steel name is required!");
                return found(FindSteelShape(table_, name), "Invalid structural steel name!");
            }
            return name.empty() ? accepted : material("Invalid 2nd steel material ID!");
        case AreaName::RebarMaterial:
            if (!name.empty()) {
                kind.Set(AreaFlag::Bars);
                return material("Invalid Rebar material ID!");
            }
            // A wall of plain concrete is read from the source file as well, so only a bar layout needs bars.
            if (In(s, kBarShapes)) {
                kind.Set(AreaFlag::Bars);
                return refused("Rebar material ID is required!");
            }
            // Hoops and confinement depend on the bars, so they are dropped together. Leaving
            // Hoops set would keep options ticked for a cage that no longer exists.
            kind.Clear({AreaFlag::Bars, AreaFlag::Hoops, AreaFlag::Confined});
            return accepted;
        case AreaName::HoopMaterial:
            // Has to come before any change of the flags, since for other shapes the hoop bit can
            // mean something else. A name left over from an earlier shape is therefore accepted
            // without being looked up.
            if (!In(s, kHoopedShapes)) return accepted;
            if (!name.empty()) {
                kind.Set(AreaFlag::Hoops);
                return material("Invalid Hoop-bar material ID!");
            }
            kind.Clear(kHoopBits);
            return accepted;
        case AreaName::Rebar:
            if (!name.empty()) return rebar("Invalid rebar ID!");
            // Of a wall only when it has bars: a wall of plain concrete has none to name.
            return (s == Wall && kind.Has(AreaFlag::Bars)) || In(s, kBarShapes) ? refused("Rebar ID is required!")
                                                                                : accepted;
        case AreaName::Rebar2: return name.empty() ? accepted : rebar("Invalid 2nd rebar ID!");
        case AreaName::MidRebar: return name.empty() ? accepted : rebar("Invalid mid-rebar ID!");
        case AreaName::HoopBar:
            if (!name.empty()) return rebar("Invalid hoop bar ID!");
            // Hoops that the area keeps need their bar: the source file cannot give them without one, and no
            // other bar may stand in for it. Without bars the hoops are dropped, so their bar is not needed.
            return In(s, kHoopedShapes) && kind.Has({AreaFlag::Hoops, AreaFlag::Bars})
                       ? refused("Hoop bar ID is required!")
                       : accepted;
    }
    return accepted;
}

// For use when the user leaves a field: gives the message to show, or nothing if the name is
// acceptable. The index is thrown away, but the changes that CheckName() makes to kind remain.
std::optional<std::string> BasicAreaDraft::LeaveName(AreaName field) {
    NameCheck check = CheckName(field);
    if (check.fault.empty()) return std::nullopt;
    return std::move(check.fault);
}

float BasicAreaDraft::ToModel(float BasicAreaValues::*length) const {
    // A length still equal to what was first shown returns the stored number itself, not a
    // converted copy. With ratios of 0.001 and 1000, a stored 333 shows as 0.333, and multiplying
    // back could miss 333 by a rounding error, so each untouched OK might shift the geometry. Pass
    // lengths only: the degrees that a BarCircumference keeps in tf and tw would be scaled once
    // edited.
    if (values.*length == shown_.*length) return source_.*length;
    return values.*length * toModel_;
}

// Covers the numbers and fourCorner only. A change of names, of kind, of wallLayers or of the
// reflection does not count here, so a caller that cares about those has to compare them itself.
bool BasicAreaDraft::ValuesChanged() const {
    const BasicAreaValues& v = values;
    const BasicAreaValues& s = shown_;
    // Both sides go through the same list, so a new numeric member has to be added just once.
    // Exact comparison of floats is right here because shown_ is a plain copy of values and not
    // the result of a second calculation.
    const auto numbers = [](const BasicAreaValues& x) {
        return std::tuple(x.B, x.D, x.tf, x.tw, x.B2, x.rotation, x.x0, x.y0, x.Rx, x.Ry, x.hoopSpacing, x.n1, x.n2,
                          x.n3, x.n4, x.tiesX, x.tiesY);
    };
    return numbers(v) != numbers(s) || fourCorner != loadedFourCorner_;
}

}  // namespace kovra::app
