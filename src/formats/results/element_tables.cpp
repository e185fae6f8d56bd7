#include "formats/results/element_tables.h"

#include <algorithm>

namespace kovra {
namespace {

using enum ElementQuantity;
using Columns = std::vector<ElementColumn>;

/// A force that a member's own load makes differ between its ends.
struct EndForceNames {
    ElementQuantity quantity;
    std::string_view single, end1, end2, ductility;
};
constexpr EndForceNames kAxialNames{Axial, "N", "N1", "N2", "Dua"};
constexpr EndForceNames kTorsionNames{Torsion, "Mj", "Mj1", "Mj2", "Duj"};
constexpr EndForceNames kWallAxialNames{Axial, "N", "Nb", "Nt", "Dua"};

void AddEndForce(Columns& columns, const EndForceNames& names, bool atBothEnds, int group) {
    if (atBothEnds) {
        columns.push_back({names.quantity, kEnd1, names.end1, names.end1, {}, group});
        columns.push_back({names.quantity, kEnd2, names.end2, names.end2, names.ductility, group});
    } else {
        columns.push_back({names.quantity, kEnd1, names.single, names.single, names.ductility, group});
    }
}

Columns BeamColumns(const ModelHeader& header) {
    const bool loaded = header.HasStaticLoads();
    Columns columns{{EndMoment, kEnd1, "M1", "M1", "Du1"}, {EndMoment, kEnd2, "M2", "M2", "Du2"}};
    if (loaded) {
        columns.push_back({EndShear, kEnd1, "Q1", "Q1", {}, 1});
        columns.push_back({EndShear, kEnd2, "Q2", "Q2", {}, 1});
        columns.push_back({MiddleMoment, kEnd1, "M0", "M0", {}, 1});
        columns.push_back({MiddleShear, kEnd1, "Q0", "Q0", "Dus", 1});
    } else {
        columns.push_back({Shear, kEnd1, "Q", "Q", "Dus"});
    }
    if (header.Has(ComponentKind::BeamAxial)) AddEndForce(columns, kAxialNames, loaded, 2);
    if (header.Has(ComponentKind::BeamTorsion)) AddEndForce(columns, kTorsionNames, loaded, loaded ? 3 : 2);
    return columns;
}

struct ColumnPlaneHeads {
    std::string_view marker, moment1, moment2, shear, shear1, shear2, middleMoment, middleShear;
};
constexpr std::array<ColumnPlaneHeads, 2> kColumnPlaneHeads{{
    {"x-z", "My1", "My2", "Qx", "Qx1", "Qx2", "My0", "Qx0"},
    {"y-z", "Mx1", "Mx2", "Qy", "Qy1", "Qy2", "Mx0", "Qy0"},
}};

ElementRowPart ColumnPlanePart(const ModelHeader& header, int plane, TableView view) {
    const ColumnPlaneHeads& heads = kColumnPlaneHeads[plane];
    Columns columns{{EndMoment, kEnd1, heads.moment1, "M1", "Du1"}, {EndMoment, kEnd2, heads.moment2, "M2", "Du2"}};
    if (header.HasStaticLoads()) {
        const ElementColumn shear2{EndShear, kEnd2, heads.shear2, "Q2", {}, 1};
        columns.push_back({EndShear, kEnd1, heads.shear1, "Q1", {}, 1});
        if (view == TableView::MaxMin) columns.push_back(shear2);
        columns.push_back({MiddleMoment, kEnd1, heads.middleMoment, "M0", {}, 1});
        columns.push_back({MiddleShear, kEnd1, heads.middleShear, "Q0", {}, 1});
        if (view != TableView::MaxMin) columns.push_back(shear2);
    } else {
        columns.push_back({Shear, kEnd1, heads.shear, "Q", {}, 1});
    }
    columns.back().ductility = "Dus";
    return {heads.marker, plane, columns};
}

std::vector<ElementRowPart> ColumnParts(const ModelHeader& header, TableView view) {
    const bool loaded = header.HasStaticLoads();
    std::vector<ElementRowPart> parts(1);
    AddEndForce(parts[0].columns, kAxialNames, loaded || header.Has(ComponentKind::ColumnMultiSpring), 0);
    if (header.Has(ComponentKind::ColumnTorsion)) AddEndForce(parts[0].columns, kTorsionNames, loaded, 0);
    if (header.Has(ComponentKind::ColumnBendingX)) parts.push_back(ColumnPlanePart(header, kPlaneX, view));
    if (header.Has(ComponentKind::ColumnBendingY)) parts.push_back(ColumnPlanePart(header, kPlaneY, view));
    return parts;
}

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
        columns.push_back({Shear, kEnd1, "Q", "Q", "Dus", 1});
    }
    return columns;
}

struct ShearPairHeads {
    ComponentKind shearKind, axialKind;
    std::string_view marker, shear, shearDeformation, axial, axialDeformation;
};
constexpr std::array<ShearPairHeads, 2> kShearPairHeads{{
    {ComponentKind::ShearX, ComponentKind::ShearSecondX, "x-dir", "Qx", "Dsx", "Nz", "Daz"},
    {ComponentKind::ShearZ, ComponentKind::ShearSecondZ, "z-dir", "Qz", "Dsz", "Nx", "Dax"},
}};

ElementRowPart ShearPairPart(const ModelHeader& header, int pair, TableView view) {
    const ShearPairHeads& heads = kShearPairHeads[pair];
    Columns columns{{Shear, kEnd1, heads.shear, heads.shear},
                    {ShearDeformation, kEnd1, heads.shearDeformation, "Ds", "Dus"}};
    if (header.Has(heads.axialKind)) {
        const int group = view == TableView::MaxMin ? 1 : 0;
        columns.push_back({Axial, kEnd1, heads.axial, heads.axial, {}, group});
        columns.push_back({AxialDeformation, kEnd1, heads.axialDeformation, "Da", "Dua", group});
    }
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
        if (header.Has(kShearPairHeads[pair].shearKind)) parts.push_back(ShearPairPart(header, pair, view));
    }
    return parts;
}

/// Of links, cables and springs, whose one ductility has no label.
Columns AxialColumns(bool atBothEnds) {
    Columns columns;
    AddEndForce(columns, {Axial, "F", "F1", "F2", {}}, atBothEnds, 0);
    columns.push_back({AxialDeformation, kEnd1, "D", "D"});
    return columns;
}

std::vector<std::string> ColumnHeadLines(const ModelHeader& header, MemberKind kind, TableView view,
                                         bool withDuctilities) {
    std::vector<std::string> lines{kind == MemberKind::Spring ? "Name,location,direction" : "Name,location"};
    if (view != TableView::Step) lines[0] += ",energy";
    for (const ElementRowPart& part : ElementRowParts(header, kind, view)) {
        if (!part.marker.empty()) lines.push_back("," + std::string(part.marker));
        for (const ElementColumn& column : part.columns) {
            const std::string head = "," + std::string(column.head);
            lines.back() += view == TableView::MaxMin ? head + "max" + head + "min" : head;
        }
        if (withDuctilities) lines.back() += kind == MemberKind::Beam ? ",ductility factor" : ",ductility";
    }
    return lines;
}

/// The line that explains one type of damper or sub-element, and its form when a further part may occur.
struct DamperHead {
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
    std::vector<std::string> lines;
    for (const DamperHead& head : kDamperHeads) {
        if (!header.outputKindWord.HasAny(head.when)) continue;
        lines.emplace_back((header.outputKindWord.HasAny(head.furtherPart) ? head.fullText : head.text)[view]);
    }
    return lines;
}

std::vector<std::string> ToggleHeadLines(TableView view) {
    return {view == TableView::Step ? "Name,N1,N2,N3,damper f/d" : "Name,N1,N2,N3,Total e,Damper f/d",
            ",Damper,C(f,v,d,e),S(f,d,e)", ",Arm 0-1,f,d,e,M(m,r,e)", ",Arm 0-3,f,d,e",
            ",EED,dx1,dz1,dx2,dz2,dx3,dz3,dx0,dz0,ry0"};
}

}  // namespace

bool HasColumns(MemberKind kind) {
    return kind <= MemberKind::Spring;
}

bool HasLabelledRanges(MemberKind kind) {
    return kind <= MemberKind::ShearElement;
}

std::vector<ElementRowPart> ElementRowParts(const ModelHeader& header, MemberKind kind, TableView view) {
    switch (kind) {
        case MemberKind::Beam: return {{.columns = BeamColumns(header)}};
        case MemberKind::Column: return ColumnParts(header, view);
        case MemberKind::Wall: return {{.columns = WallColumns(header)}};
        case MemberKind::ShearElement: return ShearElementParts(header, view);
        case MemberKind::Link: return {{.columns = AxialColumns(header.HasStaticLoads())}};
        case MemberKind::Cable:
        case MemberKind::Spring: return {{.columns = AxialColumns(false)}};
        default: return {};
    }
}

bool HasElementTable(const ModelHeader& header, MemberKind kind) {
    const MemberCounts& n = header.memberCounts;
    const MemberKindArray<std::int32_t> counts{{n.beams, n.columns, n.walls, n.shearElements, n.links, n.cables,
                                                n.springs, n.isolators, n.dampers, n.toggles, n.panels}};
    return counts[kind] > 0 && (header.IsDynamic() || (kind != MemberKind::Damper && kind != MemberKind::Toggle));
}

std::string_view ElementTableKey(MemberKind kind) {
    constexpr MemberKindArray<std::string_view> kKeys{
        {"Beam element", "Column element", "Wall element", "Shear element", "Link element", "Cable element",
         "Spring element", "Isolation element", "Damping element", "Toggle element", "Joint-panel"}};
    return kKeys[kind];
}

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
    std::vector<std::string> lines;
    if (HasColumns(kind) && !(view == TableView::MaxMin && HasLabelledRanges(kind))) {
        lines = ColumnHeadLines(header, kind, view, withDuctilities);
    }
    if ((kind == MemberKind::Column && header.Has(ComponentKind::ColumnMultiSpring)) ||
        (kind == MemberKind::Wall && header.Has(ComponentKind::WallMultiSpring))) {
        lines.emplace_back(
            ",MS info:, AF ratio, flex ductility, S yield-ratio, S min.strain, S max.strain, C max.strain");
    }
    return lines;
}

}  // namespace kovra
