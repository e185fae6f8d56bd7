/*
 * Lays out the result tables of members: which quantities a row shows, in what order and under
 * which labels, and the title, key and head lines above it. ElementRowParts picks the layout by
 * member kind; DamperRowParts picks it by damper type, since a damper's parts depend on its
 * records. Head lines of beams to springs and of toggles are built from these same parts, so a
 * moved column takes its head along. Dampers have fixed head texts instead, which must be kept in
 * step with their parts by hand. The layout depends on the header, the view and those records, and
 * no state is kept between calls.
 */
#include "formats/results/element_tables.h"

#include <algorithm>
#include <iterator>

#include "formats/hd/hd_table.h"

namespace kovra {
namespace {

using enum ElementQuantity;
using Columns = std::vector<ElementColumn>;

/// A force that a member's own load makes differ between its ends.
struct EndForceNames {
    ElementQuantity quantity;
    // `single` names the force where one value serves the whole member, `end1` and `end2` where
    // each end has its own. These are views and own no text, so they have to point at literals or
    // at something that outlives them.
    std::string_view single, end1, end2, ductility;
};
constexpr EndForceNames kAxialNames{Axial, "N", "N1", "N2", "Dua"};
constexpr EndForceNames kTorsionNames{Torsion, "Mj", "Mj1", "Mj2", "Duj"};
// Same quantities and ductility as a beam's axial force, but the ends are marked b and t, to match
// the wall's moments Mb and Mt.
constexpr EndForceNames kWallAxialNames{Axial, "N", "Nb", "Nt", "Dua"};

// Adds one or two columns, but names the ductility only once: with two columns it hangs on the
// second. From kAxialNames come either N with Dua, or N1 without a ductility and N2 with Dua. A
// single value is filed under kEnd1.
void AddEndForce(Columns& columns, const EndForceNames& names, bool atBothEnds, int group) {
    if (atBothEnds) {
        columns.push_back({names.quantity, kEnd1, names.end1, names.end1, {}, group});
        columns.push_back({names.quantity, kEnd2, names.end2, names.end2, names.ductility, group});
    } else {
        columns.push_back({names.quantity, kEnd1, names.single, names.single, names.ductility, group});
    }
}

// The two end moments come first in every case. The view is not asked for, so a beam has the same
// columns in step, extreme and max~min tables.
Columns BeamColumns(const ModelHeader& header) {
    const bool loaded = header.HasStaticLoads();
    Columns columns{{EndMoment, kEnd1, "M1", "M1", "Du1"}, {EndMoment, kEnd2, "M2", "M2", "Du2"}};
    // With static loads the one shear Q gives way to four columns: Q1, Q2 and the middle values M0
    // and Q0. The ductility Dus still occurs once, on Q0 or on Q. The middle values have no end of
    // their own and carry kEnd1.
    if (loaded) {
        columns.push_back({EndShear, kEnd1, "Q1", "Q1", {}, 1});
        columns.push_back({EndShear, kEnd2, "Q2", "Q2", {}, 1});
        columns.push_back({MiddleMoment, kEnd1, "M0", "M0", {}, 1});
        columns.push_back({MiddleShear, kEnd1, "Q0", "Q0", "Dus", 1});
    } else {
        columns.push_back({Shear, kEnd1, "Q", "Q", "Dus"});
    }
    if (header.Has(ComponentKind::BeamAxial)) AddEndForce(columns, kAxialNames, loaded, 2);
    // Loaded, N1 and N2 fill group 2 and Mj1 and Mj2 get group 3. Unloaded there is one N and one
    // Mj, and they share group 2.
    if (header.Has(ComponentKind::BeamTorsion)) AddEndForce(columns, kTorsionNames, loaded, loaded ? 3 : 2);
    return columns;
}

// Heads for one bending plane of a column. They carry the axis, as in My1 or Qx, while the labels
// in the cells stay plain M1 or Q, where only the marker tells the planes apart. Moments about y
// belong with shear along x, so the pairs must not be mixed.
struct ColumnPlaneHeads {
    std::string_view marker, moment1, moment2, shear, shear1, shear2, middleMoment, middleShear;
};
constexpr std::array<ColumnPlaneHeads, 2> kColumnPlaneHeads{{
    {"x-z", "My1", "My2", "Qx", "Qx1", "Qx2", "My0", "Qx0"},
    {"y-z", "Mx1", "Mx2", "Qy", "Qy1", "Qy2", "Mx0", "Qy0"},
}};

// `plane` selects the heads and also becomes the index of the part, so the order of
// kColumnPlaneHeads has to agree with kPlaneX and kPlaneY.
ElementRowPart ColumnPlanePart(const ModelHeader& header, int plane, TableView view) {
    const ColumnPlaneHeads& heads = kColumnPlaneHeads[plane];
    Columns columns{{EndMoment, kEnd1, heads.moment1, "M1", "Du1"}, {EndMoment, kEnd2, heads.moment2, "M2", "Du2"}};
    if (header.HasStaticLoads()) {
        // The place of Q2 depends on the view: max~min tables run Q1, Q2, M0, Q0, the others Q1,
        // M0, Q0, Q2. It is built once here and inserted at one of two points below.
        const ElementColumn shear2{EndShear, kEnd2, heads.shear2, "Q2", {}, 1};
        columns.push_back({EndShear, kEnd1, heads.shear1, "Q1", {}, 1});
        if (view == TableView::MaxMin) columns.push_back(shear2);
        columns.push_back({MiddleMoment, kEnd1, heads.middleMoment, "M0", {}, 1});
        columns.push_back({MiddleShear, kEnd1, heads.middleShear, "Q0", {}, 1});
        if (view != TableView::MaxMin) columns.push_back(shear2);
    } else {
        columns.push_back({Shear, kEnd1, heads.shear, "Q", {}, 1});
    }
    // The shear ductility goes to whichever column ended up last: Q0 in a loaded max~min table, Q2
    // in the other loaded ones, Q without loads. This must therefore stay after the last
    // push_back.
    columns.back().ductility = "Dus";
    return {heads.marker, plane, columns};
}

// The first part always exists and holds axial force and torsion. It has no marker, so its heads
// continue the name line, while each bending plane adds a part with a marker and thus a line of
// its own.
std::vector<ElementRowPart> ColumnParts(const ModelHeader& header, TableView view) {
    const bool loaded = header.HasStaticLoads();
    std::vector<ElementRowPart> parts(1);
    // Multi-spring columns show N1 and N2 even without static loads; torsion is split between the
    // ends by loads alone.
    AddEndForce(parts[0].columns, kAxialNames, loaded || header.Has(ComponentKind::ColumnMultiSpring), 0);
    if (header.Has(ComponentKind::ColumnTorsion)) AddEndForce(parts[0].columns, kTorsionNames, loaded, 0);
    if (header.Has(ComponentKind::ColumnBendingX)) parts.push_back(ColumnPlanePart(header, kPlaneX, view));
    if (header.Has(ComponentKind::ColumnBendingY)) parts.push_back(ColumnPlanePart(header, kPlaneY, view));
    return parts;
}

// As for a beam, the view makes no difference. The axial force comes before the moments here, and
// a multi-spring wall shows it at both ends even when unloaded.
Columns WallColumns(const ModelHeader& header) {
    const bool loaded = header.HasStaticLoads();
    Columns columns;
    AddEndForce(columns, kWallAxialNames, loaded || header.Has(ComponentKind::WallMultiSpring), 0);
    columns.push_back({EndMoment, kEnd1, "Mb", "Mb", "Dub", 1});
    columns.push_back({EndMoment, kEnd2, "Mt", "Mt", "Dut", 1});
    if (loaded) {
        columns.push_back({EndShear, kEnd1, "Qb", "Qb", {}, 2});
        columns.push_back({EndShear, kEnd2, "Qt", "Qt", "Dus", 2});
    } else {
        // The one shear joins the moments in group 1, whereas Qb and Qt of a loaded wall form
        // group 2.
        columns.push_back({Shear, kEnd1, "Q", "Q", "Dus", 1});
    }
    return columns;
}

// One direction of a shear element: its shear and the axial force that is shown with it, each with
// the component kind that switches it on.
struct ShearPairHeads {
    ComponentKind shearKind, axialKind;
    std::string_view marker, shear, shearDeformation, axial, axialDeformation;
};
constexpr std::array<ShearPairHeads, 2> kShearPairHeads{{
    {ComponentKind::ShearX, ComponentKind::ShearSecondX, "x-dir", "Qx", "Dsx", "Nz", "Daz"},
    {ComponentKind::ShearZ, ComponentKind::ShearSecondZ, "z-dir", "Qz", "Dsz", "Nx", "Dax"},
}};

// Shear and its deformation are always there; the axial pair and the boundary members are added by
// their own flags. Ductilities hang on the deformations, not on the forces.
ElementRowPart ShearPairPart(const ModelHeader& header, int pair, TableView view) {
    const ShearPairHeads& heads = kShearPairHeads[pair];
    Columns columns{{Shear, kEnd1, heads.shear, heads.shear},
                    {ShearDeformation, kEnd1, heads.shearDeformation, "Ds", "Dus"}};
    if (header.Has(heads.axialKind)) {
        // Only max~min tables give the axial pair a group of its own; elsewhere it gets group 0.
        const int group = view == TableView::MaxMin ? 1 : 0;
        columns.push_back({Axial, kEnd1, heads.axial, heads.axial, {}, group});
        columns.push_back({AxialDeformation, kEnd1, heads.axialDeformation, "Da", "Dua", group});
    }
    // Moment and rotation alternate, end by end: M1, R1, M2, R2. None of them has a ductility.
    if (header.Has(ComponentKind::ShearBoundaryMembers)) {
        columns.push_back({EndMoment, kEnd1, "M1", "M1", {}, 2});
        columns.push_back({EndRotation, kEnd1, "R1", "R1", {}, 2});
        columns.push_back({EndMoment, kEnd2, "M2", "M2", {}, 2});
        columns.push_back({EndRotation, kEnd2, "R2", "R2", {}, 2});
    }
    return {heads.marker, pair, columns};
}

std::vector<ElementRowPart> ShearElementParts(const ModelHeader& header, TableView view) {
    std::vector<ElementRowPart> parts;
    for (int pair : kBothPairs) {
        // The shear kind alone decides whether a direction appears. Its axial kind and the
        // boundary members are looked at only after that, so without shear they add nothing.
        if (header.Has(kShearPairHeads[pair].shearKind)) parts.push_back(ShearPairPart(header, pair, view));
    }
    return parts;
}

/// Of links, cables and springs, whose one ductility has no label.
Columns AxialColumns(bool atBothEnds) {
    Columns columns;
    // Gives F and D, or F1, F2 and D for a link under static loads. The ductility name is left
    // empty on purpose of the layout: the column is there, the label is not.
    AddEndForce(columns, {Axial, "F", "F1", "F2", {}}, atBothEnds, 0);
    columns.push_back({AxialDeformation, kEnd1, "D", "D"});
    return columns;
}

// Builds the head lines from the row parts. A part with a marker opens a new line, one without
// continues the current line. An unloaded beam with neither axial force nor torsion, in a step
// table with ductilities, gets "Name,location,M1,M2,Q,ductility factor".
std::vector<std::string> ColumnHeadLines(const ModelHeader& header, MemberKind kind, TableView view,
                                         bool withDuctilities) {
    std::vector<std::string> lines{kind == MemberKind::Spring ? "Name,location,direction" : "Name,location"};
    if (view != TableView::Step) lines[0] += ",energy";
    for (const ElementRowPart& part : ElementRowParts(header, kind, view)) {
        if (!part.marker.empty()) lines.push_back("," + std::string(part.marker));
        for (const ElementColumn& column : part.columns) {
            const std::string head = "," + std::string(column.head);
            // `head` already starts with a comma, so F becomes ",Fmax,Fmin". ElementHeadLines asks
            // for max~min heads only for links, cables and springs.
            lines.back() += view == TableView::MaxMin ? head + "max" + head + "min" : head;
        }
        // Stands inside the loop over the parts, so a column's name line and each of its plane
        // lines end with their own ductility head, however many ductilities follow.
        if (withDuctilities) lines.back() += kind == MemberKind::Beam ? ",ductility factor" : ",ductility";
    }
    return lines;
}

/// The line that explains one type of damper or sub-element, and its form when a further part may occur.
struct DamperHead {
    // Any one of these kinds is enough for the line to appear; that is how composite springs and
    // spring sub-elements share one. `text` and `fullText` are indexed by the view. Where
    // `furtherPart` is left empty, no kind can match it, so the empty `fullText` is not used.
    Flags<ComponentKind> when;
    TableViewArray<std::string_view> text;
    Flags<ComponentKind> furtherPart{};
    TableViewArray<std::string_view> fullText{};
};

// clang-format off
constexpr std::array<DamperHead, 11> kDamperHeads{{
    {ComponentKind::MultiDamper,
     {{"Name,location,dir,MDD,element Fz,Dz,Fx,Dx,e",
       "Name,location,dir,MDD,element Fz,Dz,Fx,Dx,e",
       "MD-damper: element Fz,Dz,Fx,Dx,e"}}},
    {ComponentKind::CompositeDamper,
     {{"Name,location,dir,CompD, element f,d,e",
       "Name,location,dir,CompD element,f,d,e",
       "Composite-damper: element f,d,e"}},
     ComponentKind::CompositeOuterSpring,
     {{"Name,location,dir,CompD, outer spring fs,d,e, element f,d,e",
       "Name,location,dir,CompD,outer spring fs,d,e, element f,d,e",
       "Composite-damper: outer spring S(f,d,e), element f,d,e"}}},
    {{ComponentKind::CompositeSpring, ComponentKind::SpringSubElement},
     {{",,Sub-i,spring,fs,d,e", ",,Sub-i,spring,fs,d,e", "Sub-spring: S(f,d,e)"}}},
    {ComponentKind::MultiDamperDashpot,
     {{",,Sub-i,MDD dashpot,d,fd,v,e", ",,Sub-i,MDD dashpot,d,fd,v,e", "MD sub-dashpot: d,C(f,v,e)"}}},
    {ComponentKind::CompositeDashpot,
     {{",,Sub-i,CompD dashpot,fd,v,e", ",,Sub-i,dashpot,fd,v,e", "Domposite-damper sub-dashpot: C(f,v,e)"}}},
    {ComponentKind::CompositeMaxwell,
     {{",,Sub-i,Maxwell,fs,d,e, fd,v,e", ",,Sub-i,Maxwell,fs,d,e, fd,v,e", "Sub-Maxwell: S(f,d,e), C(f,v,e)"}}},
    {ComponentKind::MassDamper,
     {{"Name,location,dir,Mass,element D, inertia f,a,kinematic energy",
       "Name,location,dir,Mass,element D, inertia f,a,kinematic energy",
       "Mass-damper: element D, mass(fi,a,e)"}},
     ComponentKind::MassDamperDashpot,
     {{"Name,location,dir,Mass,element D, inertia f,a,kinematic energy,dashpot fd,v,e",
       "Name,location,dir,Mass,element D, inertia f,a,kinematic energy, dashpot fd,v,e",
       "Mass-damper: element D, mass(fi,a,e), dashpot C(f,v,e)"}}},
    {ComponentKind::MaxwellDamper,
     {{"Name,location,dir,Maxwell,element D, spring fs,d,e, dashpot fd,v,e",
       "Name,location,dir,Maxwell,element D, spring fs,d,e, dashpot fd,v,e",
       "Maxwell-damper: element D, spring S(f,d,e), dashpot C(f,v,e)"}}},
    {ComponentKind::VoigtDamper,
     {{"Name,location,dir,Voigt,element F, spring fs,d,e, dashpot fd,v,e",
       "Name,location,dir,Voigt,element F, spring fs,d,e, dashpot fd,v,e",
       "Voigt-damper: element F, spring S(f,d,e), dashpot C(f,v,e)"}}},
    {ComponentKind::DashpotDamper,
     {{"Name,location,dir,Dashpot,d,fd,v,e", "Name,location,dir,Dashpot,d,fd,v,e", "Dashpot-damper: d, C(f,v,e)"}}},
    {ComponentKind::SpringDamper,
     {{"Name,location,dir,Spring,fs,d,e", "Name,location,dir,Spring,fs,d,e", "Spring-damper: S(f,d,e)"}}},
}};
// clang-format on

std::vector<std::string> DamperHeadLines(const ModelHeader& header, TableView view) {
    // Lines come out in the order of kDamperHeads, which places the sub-element lines after those
    // of the multi-direction and composite dampers. A model with just Maxwell dampers gets one
    // line; a header with none of the kinds gets an empty list.
    std::vector<std::string> lines;
    for (const DamperHead& head : kDamperHeads) {
        if (!header.outputKindWord.HasAny(head.when)) continue;
        // The longer form is used as soon as one damper in the output has the further part, so it
        // may stand above rows of dampers that lack it.
        lines.emplace_back((header.outputKindWord.HasAny(head.furtherPart) ? head.fullText : head.text)[view]);
    }
    return lines;
}

using enum PartStart;
using Unit = DeviceUnit;

/// The labels of one plane of an isolator or a panel, whose cells have labels in every view.
struct PlaneLabels {
    std::string_view marker, force, deformation;
};

// One axial part, then one part for each shear plane. The heads stay empty because the labels are
// printed in the cells.
std::vector<ElementRowPart> IsolatorParts(TableView view) {
    constexpr std::array<PlaneLabels, 2> kPlanes{{{"X-Z", "Fx", "Dx"}, {"Y-Z", "Fy", "Dy"}}};
    const bool now = view == TableView::Step;
    ElementRowPart axial{.unit = Unit::Axial};
    axial.columns = {{Force, kEnd1, {}, "N"}, {Deformation, kEnd1, {}, "D", "Du"}};
    // Energies and resultants are shown for extremes and ranges only; a step row has just N and D
    // in its axial part.
    if (!now) {
        axial.columns.push_back({Energy, kEnd1, {}, "ea"});
        axial.columns.push_back({ShearEnergy, kEnd1, {}, "es"});
        axial.columns.push_back({ResultantForce, kEnd1, {}, "Fv"});
        axial.columns.push_back({ResultantDeformation, kEnd1, {}, "Dv"});
    }
    std::vector<ElementRowPart> parts{axial};
    for (int plane : kBothPlanes) {
        const PlaneLabels& labels = kPlanes[plane];
        // The deformation of a step has no label, and no line of its own where there are no ductilities.
        parts.push_back({.marker = labels.marker,
                         .index = plane,
                         .columns = {{Force, kEnd1, {}, labels.force},
                                     {Deformation, kEnd1, {}, now ? "" : labels.deformation, "Du"}},
                         .start = now ? LineWithDuctilities : Line,
                         .unit = Unit::ShearPlane});
    }
    return parts;
}

// Two spaced groups, one for each plane, with the energy added outside step tables. Force and
// deformation are labelled with the other axis than the marker: Sx holds Msy and ry, Sy holds Msx
// and rx.
std::vector<ElementRowPart> PanelParts(TableView view) {
    constexpr std::array<PlaneLabels, 2> kPlanes{{{"Sx", "Msy", "ry"}, {"Sy", "Msx", "rx"}}};
    std::vector<ElementRowPart> parts;
    for (int plane : kBothPlanes) {
        const PlaneLabels& labels = kPlanes[plane];
        Columns columns{{Force, kEnd1, {}, labels.force}, {Deformation, kEnd1, {}, labels.deformation, "Dus"}};
        if (view != TableView::Step) columns.push_back({Energy, kEnd1, {}, "e"});
        parts.push_back({.marker = labels.marker,
                         .index = plane,
                         .columns = columns,
                         .start = SpacedGroup,
                         .unit = Unit::ShearPlane});
    }
    return parts;
}

/// Force, deformation and energy of a spring, a dashpot or an arm.
Columns Triple(std::string_view force = "f", std::string_view deformation = "d") {
    // Fills the heads and leaves the cell labels empty. `Deformation` stands for whatever second
    // value the unit has, so callers rename it: a mass passes a, the joint of a toggle r.
    return {{Force, kEnd1, force}, {Deformation, kEnd1, deformation}, {Energy, kEnd1, "e"}};
}

// The order of the parts is the order on the page. A part with start Group continues the line
// before it, so C and S follow "Damper" and M follows "Arm 0-1"; moving one would put it on
// another line.
std::vector<ElementRowPart> ToggleParts(TableView view) {
    const bool now = view == TableView::Step;
    ElementRowPart whole;
    if (!now) whole.columns.push_back({Energy, kEnd1, "Total e"});
    whole.columns.push_back({OwnValue, kEnd1, now ? "damper f/d" : "Damper f/d"});

    ElementRowPart motions{.marker = "EED", .indent = 2};
    // The position in this list becomes the column's `item`, by which the value is chosen: dx1 is
    // item 0, dx0 is item 6. Names may not be reordered without reordering the values too.
    constexpr std::array<std::string_view, 9> kMotions{"dx1", "dz1", "dx2", "dz2", "dx3", "dz3", "dx0", "dz0", "ry0"};
    for (int i = 0; i < std::ssize(kMotions); ++i)
        motions.columns.push_back({.quantity = Motion, .head = kMotions[i], .item = i});

    return {whole,
            {.marker = "Damper", .indent = 2},
            {.marker = "C",
             .columns = {{Force, kEnd1, "f"},
                         {Deformation, kEnd1, "v"},
                         {DamperDeformation, kEnd1, "d"},
                         {Energy, kEnd1, "e"}},
             .start = Group,
             .unit = Unit::Dashpot},
            {.marker = "S", .columns = Triple(), .start = Group, .unit = Unit::Spring},
            {.marker = "Arm 0-1", .index = 0, .columns = Triple(), .unit = Unit::Arm, .indent = 2},
            {.marker = "M", .columns = Triple("m", "r"), .start = Group, .unit = Unit::Joint},
            {.marker = "Arm 0-3", .index = 1, .columns = Triple(), .unit = Unit::Arm, .indent = 2},
            motions};
}

/// A line of toggle heads for each of its lines, with the heads of the groups on it.
std::vector<std::string> ToggleHeadLines(TableView view) {
    // The unmarked first part continues this line, so a step table starts with
    // "Name,N1,N2,N3,damper f/d".
    std::vector<std::string> lines{"Name,N1,N2,N3"};
    for (const ElementRowPart& part : ToggleParts(view)) {
        if (part.start == Line && !part.marker.empty()) lines.push_back("," + std::string(part.marker));
        std::string heads;
        for (const ElementColumn& column : part.columns) heads += "," + std::string(column.head);
        // substr(1) drops the leading comma inside the brackets: the dashpot gives ",C(f,v,d,e)".
        // A group needs at least one column, since substr(1) throws on an empty string.
        if (part.start == Group) heads = "," + std::string(part.marker) + "(" + heads.substr(1) + ")";
        lines.back() += heads;
    }
    return lines;
}

/// A spring or a dashpot of a damper, which is a group only among ranges.
ElementRowPart DamperUnit(DeviceUnit unit, TableView view, int record = 0) {
    // In step and extreme tables the unit has no marker and starts as a Line; for ranges it is a
    // spaced group marked S for a spring and C for anything else. `record` is the position among
    // the damper's records, 0 being the first.
    const bool ranges = view == TableView::MaxMin;
    return {.marker = !ranges                ? ""
                      : unit == Unit::Spring ? "S"
                                             : "C",
            .columns = Triple(),
            .start = ranges ? SpacedGroup : Line,
            .unit = unit,
            .record = record};
}

/// The own value of a damper; `label` is that of its range.
ElementRowPart DamperOwnValue(std::string_view label, TableView view, int record = 0) {
    // The label is set for ranges only; in the other views the column stands under the damper's
    // fixed head text.
    return {.columns = {{OwnValue, kEnd1, {}, view == TableView::MaxMin ? label : ""}}, .record = record};
}

// Each record is a spring or a dashpot in its own right, the first included, so sub-elements are
// numbered from i + 1: three records give 1, 2 and 3. In a composite damper the first record is
// not counted.
std::vector<ElementRowPart> MultiDirectionParts(std::span<const DamperRecord> records, TableView view) {
    // With a single record the type follows on the same line, hence the trailing space in "MDD "
    // and the start Bare below. With several, a block of common values comes first and each record
    // gets a line.
    const bool several = records.size() > 1;
    std::vector<ElementRowPart> parts{{.marker = several ? "MDD" : "MDD ", .start = Word}};
    if (several) {
        // The four values and the energy of the whole damper are taken from the second record,
        // which exists only when there are several.
        ElementRowPart block{.record = 1};
        for (int i = 0; i < 4; ++i) block.columns.push_back({.quantity = BlockValue, .item = i});
        block.columns.push_back({Energy});
        parts.push_back(block);
    }
    for (int i = 0; i < std::ssize(records); ++i) {
        const bool spring = records[i].flags.Has(DamperFlag::SpringType);
        parts.push_back(
            {.marker = spring ? "spring" : "dashpot", .index = i + 1, .start = several ? SubElementLine : Bare});
        if (spring) {
            parts.push_back(DamperUnit(Unit::Spring, view, i));
            continue;
        }
        // The extremes of a dashpot's deformation are not kept.
        parts.push_back({.columns = {{StepValue}}, .record = i});
        // The dashpot's values are taken through the spring unit of its record. DamperUnit would
        // therefore mark its ranges with S, so marker and start are replaced by those of a dashpot
        // that follows its deformation directly.
        ElementRowPart dashpot = DamperUnit(Unit::Spring, view, i);
        if (view == TableView::MaxMin) {
            dashpot.marker = "C";
            dashpot.start = Group;
        }
        parts.push_back(dashpot);
    }
    return parts;
}

// Needs at least two records: the first stands for the damper itself, the others for its
// sub-elements, and the second is read below without a check.
std::vector<ElementRowPart> CompositeParts(std::span<const DamperRecord> records, TableView view) {
    std::vector<ElementRowPart> parts{{.marker = "Composite", .start = Word}};
    // The outer spring is optional and is recognised by its HD index. It precedes the element's
    // values, as in the longer head text.
    if (records[0].spring.hd != kNoHd) parts.push_back(DamperUnit(Unit::Spring, view));
    parts.push_back({.columns = {{OwnValue}}});
    // Together with the part before, this makes up the element's f, d and e: the first own value
    // comes from record 0, the second own value and the energy from record 1.
    parts.push_back({.columns = {{OwnValue}, {Energy}}, .record = 1});
    for (int i = 1; i < std::ssize(records); ++i) {
        const bool spring = records[i].flags.Has(DamperFlag::SpringType);
        const bool maxwell = records[i].flags.Has(DamperFlag::Maxwell);
        parts.push_back({.marker = spring    ? "spring"
                                   : maxwell ? "Maxwell"
                                             : "dashpot",
                         .index = i,
                         .start = SubElementLine});
        // A Maxwell sub-element passes both conditions and gets a spring and a dashpot; the other
        // two get one unit each.
        if (spring || maxwell) parts.push_back(DamperUnit(Unit::Spring, view, i));
        if (!spring) parts.push_back(DamperUnit(Unit::Dashpot, view, i));
    }
    return parts;
}

// The word changes to "Mass+D" when there is a dashpot, whose unit then comes last. The mass is
// spelled out here, as DamperUnit offers only the markers S and C and the heads f, d, e.
std::vector<ElementRowPart> MassParts(const DamperRecord& damper, TableView view) {
    const bool hasDashpot = damper.dashpot.hd != kNoHd;
    std::vector<ElementRowPart> parts{{.marker = hasDashpot ? "Mass+D" : "Mass", .start = Word},
                                      DamperOwnValue("D", view),
                                      {.marker = view == TableView::MaxMin ? "M" : "",
                                       .columns = Triple("f", "a"),
                                       .start = view == TableView::MaxMin ? SpacedGroup : Line,
                                       .unit = Unit::Mass}};
    if (hasDashpot) parts.push_back(DamperUnit(Unit::Dashpot, view));
    return parts;
}

}  // namespace

// `records` holds a damper followed by its sub-elements and must not be empty, because the first
// record decides the type. Only multi-direction and composite dampers look at the rest.
std::vector<ElementRowPart> DamperRowParts(std::span<const DamperRecord> records, TableView view) {
    const DamperType type = records[0].Type();
    switch (type) {
        case DamperType::MultiDirection: return MultiDirectionParts(records, view);
        case DamperType::Composite: return CompositeParts(records, view);
        case DamperType::Mass: return MassParts(records[0], view);
        case DamperType::Spring: return {{.marker = "Spring", .start = Word}, DamperUnit(Unit::Spring, view)};
        case DamperType::Dashpot:
            return {{.marker = "Dashpot", .start = Word}, DamperOwnValue("D", view), DamperUnit(Unit::Dashpot, view)};
        case DamperType::Voigt:
        case DamperType::Maxwell: break;
    }
    // Voigt and Maxwell dampers share spring and dashpot and differ in the own value: a force F
    // for Voigt, a deformation D for Maxwell.
    const bool voigt = type == DamperType::Voigt;
    std::vector<ElementRowPart> parts{{.marker = voigt ? "Voigt" : "Maxwell", .start = Word},
                                      DamperOwnValue(voigt ? "F" : "D", view),
                                      DamperUnit(Unit::Spring, view),
                                      DamperUnit(Unit::Dashpot, view)};
    // Ranges of a Maxwell damper end with one value more, the deformation of its dashpot, which
    // the other views leave out.
    if (!voigt && view == TableView::MaxMin) {
        parts.push_back({.columns = {{Deformation}}, .start = Spaced, .unit = Unit::MaxwellDashpot});
    }
    return parts;
}

bool HasLabelledRanges(MemberKind kind) {
    // Relies on the order of MemberKind: beams, columns, walls and shear elements come first. A
    // kind inserted among them would be taken in as well.
    return kind <= MemberKind::ShearElement;
}

// Dampers yield an empty list, because their parts cannot be told from the header; DamperRowParts
// supplies them from the records. Links are split between the ends by static loads, cables and
// springs are not.
std::vector<ElementRowPart> ElementRowParts(const ModelHeader& header, MemberKind kind, TableView view) {
    switch (kind) {
        case MemberKind::Beam: return {{.columns = BeamColumns(header)}};
        case MemberKind::Column: return ColumnParts(header, view);
        case MemberKind::Wall: return {{.columns = WallColumns(header)}};
        case MemberKind::ShearElement: return ShearElementParts(header, view);
        case MemberKind::Link: return {{.columns = AxialColumns(header.HasStaticLoads())}};
        case MemberKind::Cable:
        case MemberKind::Spring: return {{.columns = AxialColumns(false)}};
        case MemberKind::Isolator: return IsolatorParts(view);
        case MemberKind::Toggle: return ToggleParts(view);
        case MemberKind::Panel: return PanelParts(view);
        case MemberKind::Damper: break;
    }
    return {};
}

bool HasElementTable(const ModelHeader& header, MemberKind kind) {
    const MemberCounts& n = header.memberCounts;
    // Listed in the order of MemberKind, by which the array is indexed; a swapped pair would test
    // the wrong count.
    const MemberKindArray<std::int32_t> counts{{n.beams, n.columns, n.walls, n.shearElements, n.links, n.cables,
                                                n.springs, n.isolators, n.dampers, n.toggles, n.panels}};
    // Dampers and toggles get a table in a dynamic analysis only, however many the model has. The
    // other kinds need just one member.
    return counts[kind] > 0 && (header.IsDynamic() || (kind != MemberKind::Damper && kind != MemberKind::Toggle));
}

std::string_view ElementTableKey(MemberKind kind) {
    constexpr MemberKindArray<std::string_view> kKeys{
        {"Beam element", "Column element", "Wall element", "Shear element", "Link element", "Cable element",
         "Spring element", "Isolation element", "Damping element", "Toggle element", "Joint-panel"}};
    return kKeys[kind];
}

// Builds on the key, with two exceptions: a panel's step title gains " element", giving
// "Joint-panel element", and a cable's extremes are called "extreme force". Max~min titles are
// alike for all kinds.
std::string ElementTableTitle(MemberKind kind, TableView view) {
    const std::string key(ElementTableKey(kind));
    switch (view) {
        case TableView::Step: return kind == MemberKind::Panel ? key + " element" : key;
        case TableView::Extreme: return key + (kind == MemberKind::Cable ? " extreme force" : " extreme results");
        case TableView::MaxMin: break;
    }
    return key + " max~min results";
}

std::vector<std::string> ElementHeadLines(const ModelHeader& header, MemberKind kind, TableView view,
                                          bool withDuctilities) {
    if (kind == MemberKind::Damper) return DamperHeadLines(header, view);
    if (kind == MemberKind::Toggle) return ToggleHeadLines(view);
    // The cells of isolators and panels carry their labels.
    std::vector<std::string> lines;
    // Also relies on the order of MemberKind. In a max~min table beams to shear elements get no
    // heads, as their ranges are labelled, while an unloaded link gets
    // "Name,location,energy,Fmax,Fmin,Dmax,Dmin" when ductilities are off.
    if (kind <= MemberKind::Spring && !(view == TableView::MaxMin && HasLabelledRanges(kind))) {
        lines = ColumnHeadLines(header, kind, view, withDuctilities);
    }
    // Added in every view and regardless of `withDuctilities`, so in a max~min table it is the
    // only head line of a multi-spring column or wall.
    if ((kind == MemberKind::Column && header.Has(ComponentKind::ColumnMultiSpring)) ||
        (kind == MemberKind::Wall && header.Has(ComponentKind::WallMultiSpring))) {
        lines.emplace_back(
            ",MS info:, AF ratio, flex ductility, S yield-ratio, S min.strain, S max.strain, C max.strain");
    }
    return lines;
}

}  // namespace kovra
