/*
 * Drives the editing of one item's list of loads, shown one at a time. Show() spreads the load at
 * position_ over the numbered fields, edits set edited_, and Commit() gathers the fields into a
 * load again and has Store() write the item into the table's block. Stepping, adding and finishing
 * go through Commit() first, since Show() overwrites fields and forgets unsaved edits. The layout
 * functions map fields to value words for both directions, so loading and saving can't disagree.
 * template_ describes a load that is being added and not stored yet.
 */
#include "main/loads/member_load_draft.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <utility>

#include "main/model/load_texts.h"
#include "shared/geometry/member_loads.h"
#include "shared/names/member_names.h"
#include "shared/names/node_names.h"

namespace kovra::app {
namespace {

using enum LoadTarget;
using namespace load_field;

constexpr std::string_view kCaption = "KOVRA Program Message";
constexpr std::string_view kOverSize = "Load over element size!";
constexpr std::string_view kNegativeLength = "Negative load length!";
constexpr std::string_view kNoMemory = "No more memory to add new load!";
/// The room that Add new keeps free for the largest load and its head.
constexpr std::int32_t kAddRoom = 68;

/// A field and the word of the load that it shows.
using FieldWord = std::pair<int, int>;
using Layout = std::vector<FieldWord>;

// The order is part of the load id: an id is the position here times 6 plus the position in
// kDirections. Linear with 'z' is 2 * 6 + 2 = 14. Show() builds ids this way, ShownType() and
// ShownDirection() take them apart, and LoadIdNames() lists the names in the same order.
constexpr std::array kAlongTypes{LoadType::Point, LoadType::Moment, LoadType::Linear, LoadType::Trapezoid,
                                 LoadType::Triangles};
// Must keep six letters, as the id arithmetic below uses a literal 6.
constexpr std::string_view kDirections = "xyzXYZ";

bool IsAlongType(LoadType type) {
    return std::ranges::find(kAlongTypes, type) != kAlongTypes.end();
}

bool TakesAlongLoads(LoadTarget kind) {
    return kind == Beam || kind == Column || kind == Link;
}

bool IsNodal(LoadTarget kind) {
    return kind == Node || kind == Supernode;
}

int R(int row, bool right = false) {
    return Grid(row, right);
}

// The words run L1, P1, P2, L2, so the second length comes after both load values. Only a linear
// load with ramps goes on to words 4 and 5, for which it borrows the left grid fields of rows 5
// and 6.
Layout AlongLayout(const LoadEntry& load) {
    switch (load.type) {
        case LoadType::Point:
        case LoadType::Moment: return {{kL1, 0}, {kP1, 1}};
        case LoadType::Linear:
            if (!load.HasRamps()) return {{kL1, 0}, {kP1, 1}, {kP2, 2}, {kL2, 3}};
            return {{kL1, 0}, {kP1, 1}, {kP2, 2}, {kL2, 3}, {R(5), 4}, {R(6), 5}};
        default: return {{kL1, 0}, {kP1, 1}, {kP2, 2}, {kL2, 3}};
    }
}

// Words are given in stored order, fields by grid row and side. For a beam, words 0 and 1 are the
// axial pair in row 5, 2 and 3 the pair in row 6, 4 and 5 the moments in row 1. An empty layout
// means that the kind has no such fields.
Layout InitialLayout(LoadTarget kind) {
    switch (kind) {
        case Node:
        case Cable:
        case Spring: return {{R(5), 0}};
        case Beam: return {{R(5), 0}, {R(5, true), 1}, {R(6), 2}, {R(6, true), 3}, {R(1), 4}, {R(1, true), 5}};
        case Column:
            return {{R(5), 0}, {R(5, true), 1}, {R(6), 2}, {R(6, true), 3},
                    {R(1), 4}, {R(1, true), 5}, {R(3), 6}, {R(3, true), 7}};
        case Wall: return {{R(5), 0}, {R(5, true), 1}, {R(1), 2}, {R(1, true), 3}};
        case Link: return {{R(5), 0}, {R(5, true), 1}};
        case Isolator: return {{R(5), 0}, {R(2), 1}, {R(4), 2}};
        // Fz, as an axial force, and Fx, as a shear.
        case ShearElement: return {{R(5), 0}, {R(2), 1}};
        default: return {};
    }
}

// Word numbers are not consecutive in each case: a column displacement has no field for words 8,
// 9, 14 and 15, which only a force load shows, in the middle fields.
Layout EndLayout(LoadTarget kind, LoadType type) {
    const bool forces = type == LoadType::Force;
    switch (kind) {
        case Beam: {
            Layout layout{{R(5), 0}, {R(5, true), 1}, {R(6), 2},       {R(6, true), 3},
                          {R(1), 4}, {R(2), 5},       {R(1, true), 6}, {R(2, true), 7}};
            if (forces) layout.insert(layout.end(), {{Middle(1), 8}, {Middle(2), 9}});
            return layout;
        }
        case Column: {
            // Asking for the displacement layout gets the beam's eight end words without its
            // middle fields. With the force type, words 8 and 9 would be listed here and again
            // below.
            Layout layout = EndLayout(Beam, LoadType::Displacement);
            layout.insert(layout.end(), {{R(3), 10}, {R(4), 11}, {R(3, true), 12}, {R(4, true), 13}});
            if (forces) {
                layout.insert(layout.end(), {{Middle(1), 8}, {Middle(2), 9}, {Middle(3), 14}, {Middle(4), 15}});
            }
            return layout;
        }
        case Wall: return {{R(5), 0}, {R(5, true), 1}, {R(1), 2}, {R(2), 3}, {R(1, true), 4}, {R(2, true), 5}};
        case Link: return {{R(5), 0}, {R(5, true), 1}};
        case Isolator: return {{R(5), 0}, {R(2), 1}, {R(4), 2}};
        case Cable:
        case Spring: return {{R(5), 0}};
        case Node:
        case Supernode: return {{R(2), 0}, {R(4), 1}, {R(5), 2}, {R(3), 3}, {R(1), 4}, {R(6), 5}};
        default: return {};
    }
}

// Words 0 to 2 are the forces Px, Py and Pz in the left column; words 3 to 8 are the locations,
// down the right column from row 1 to row 6.
Layout EccentricLayout() {
    return {{R(2), 0},       {R(4), 1},       {R(5), 2},       {R(1, true), 3}, {R(2, true), 4},
            {R(3, true), 5}, {R(4, true), 6}, {R(5, true), 7}, {R(6, true), 8}};
}

// The one place that picks a layout. Show() reads it from word to field, Commit() from field to
// word, and IsEnabled() takes it as the list of grid fields in use. An empty result means that the
// load can't be shown in fields.
Layout LayoutOf(LoadTarget kind, const LoadEntry& load) {
    if (load.type == LoadType::Initial) return InitialLayout(kind);
    if (load.type == LoadType::Force || load.type == LoadType::Displacement) return EndLayout(kind, load.type);
    if (load.type == LoadType::Eccentric && kind == Supernode) return EccentricLayout();
    if (TakesAlongLoads(kind) && IsAlongType(load.type)) return AlongLayout(load);
    return {};
}

/// The kinds that a load of each type bars: the present-kind bits that it sets, and the bit that bars it.
struct PresentKind {
    LoadType type;
    unsigned sets;
    unsigned bars;
};
// A stored force sets 0x46, which contains the bars 0x2, 0x4 and 0x40: it refuses another force,
// an eccentric load and an initial force, but not a displacement, barred by 0x1. A displacement
// sets 0x47 and refuses all four. An eccentric load sets 0x44, so a force may still be added after
// it.
constexpr std::array kPresentKinds{PresentKind{LoadType::Displacement, 0x47, 0x1},
                                   PresentKind{LoadType::Force, 0x46, 0x2}, PresentKind{LoadType::Eccentric, 0x44, 0x4},
                                   PresentKind{LoadType::Initial, 0x40, 0x40}};

/// The components of a node in which the grid row of each field lies: TX, TY, TZ, RX, RY, RZ.
constexpr std::array<int, 6> kNodalRows{2, 4, 5, 3, 1, 6};

std::string Capitalised(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// An index outside the records gives an empty name, so callers can pass item_.index unchecked.
template <typename Record, typename Namer>
std::string NameOf(const Model& model, const std::vector<Record>& records, std::int32_t index, Namer namer) {
    if (index < 0 || index >= std::ssize(records)) return {};
    return namer(model, records[static_cast<std::size_t>(index)], NameStyle::Plain);
}

}  // namespace

bool MemberLoadPicture::IsAlongMember() const {
    return TakesAlongLoads(kind) && IsAlongType(type);
}

// The slot, units and title are read from the table once, here. The table, the model and the
// prompter are held by reference and must outlive the draft.
MemberLoadDraft::MemberLoadDraft(StaticLoadTable& table, const Model& model, const LoadItem& item,
                                 std::optional<int> row, ui::Prompter& prompter)
    : table_(table),
      model_(model),
      slot_(table.Slot()),
      units_(table.Block().head.units),
      title_(table.Block().head.title.Text()),
      item_(item),
      row_(row),
      prompter_(prompter) {
    // The template starts from the first stored load, or from the type that suits the slot, so
    // that there is a load to show even when the item has none.
    if (!item_.entries.empty()) {
        const LoadEntry& first = item_.entries.front();
        template_ = {.type = first.type, .direction = first.direction, .variant = first.variant};
    } else {
        template_.type = slot_ == kInitialForceSlot ? LoadType::Initial : LoadType::Force;
    }
    Show(0);
}

// Texts.

std::string MemberLoadDraft::Caption() const {
    return fmt::format("KOVRA - Viewing and editing static load ({})", title_);
}

std::string MemberLoadDraft::ItemName() const {
    const std::int32_t index = item_.index;
    switch (item_.kind) {
        case Cable:
            // Cables are named from their record directly; the prefix is already capitalised, so
            // they skip the route that the other kinds take.
            if (index < 0 || index >= std::ssize(model_.cables)) return {};
            return fmt::format("Cable {}", model_.cables[static_cast<std::size_t>(index)].name.View());
        case Beam: return Capitalised(NameOf(model_, model_.beams, index, BeamName));
        case Column: return Capitalised(NameOf(model_, model_.columns, index, ColumnName));
        case Isolator: return Capitalised(NameOf(model_, model_.isolators, index, IsolatorName));
        case Link: return Capitalised(NameOf(model_, model_.links, index, LinkName));
        case Spring: return Capitalised(NameOf(model_, model_.springs, index, SpringName));
        case Wall: return Capitalised(NameOf(model_, model_.walls, index, WallName));
        case ShearElement: return Capitalised(NameOf(model_, model_.shearElements, index, ShearElementName));
        default:
            if (index < 0 || index >= std::ssize(model_.nodes)) return {};
            return Capitalised(NodeName(model_, index, NameStyle::Described));
    }
}

std::string MemberLoadDraft::UnitText() const {
    return units_.IsValid() ? fmt::format("Unit: {} {}", units_.ForceName(), units_.LengthName()) : "Unit:";
}

std::string MemberLoadDraft::Counter() const {
    // Without this case an empty item would read "Load No. 1 of 0", as position_ is 0 then.
    if (LoadCount() == 0) return "Load No. 0 of 0";
    return fmt::format("Load No. {} of {}", position_ + 1, LoadCount());
}

std::string MemberLoadDraft::GroupCaption() const {
    const LoadType type = ShownType();
    if (IsAlongMember()) return "Load at element-end";
    // Has to come before the switch, which takes for granted that the type has fields in this
    // slot.
    if (!HasLayout(type)) return "Element fixed-end force";
    const bool initial = slot_ == kInitialForceSlot;
    const auto byType = [&](std::string_view force, std::string_view deformation, std::string_view start) {
        // The initial force wording takes precedence over the type, so the deformation and force
        // texts are left for the other slots.
        if (initial || type == LoadType::Initial) return fmt::format("{}initial force", start);
        return fmt::format("{}{}", start, type == LoadType::Displacement ? deformation : force);
    };
    switch (item_.kind) {
        case Node:
        case Supernode:
            if (type == LoadType::Initial) return "Initial force in node Pz";
            if (type == LoadType::Eccentric) {
                return slot_ == kLoadFactorSlot ? "Supernode-located load factor" : "Supernode-located load";
            }
            if (slot_ == kLoadFactorSlot) return "Load distribution factor";
            return type == LoadType::Displacement ? "Node displacement" : "Node concentrated load";
        case Beam:
            if (initial) return "Beam-element initial force";
            return type == LoadType::Displacement ? "Beam initial deformation" : "Beam fixed-end force";
        case Column:
            if (initial) return "Column-element initial force";
            return type == LoadType::Displacement ? "Column-element initial deformation"
                                                  : "Column-element fixed-end force";
        case Wall: return byType("fixed-end force", "initial deformation", "Wall-element ");
        case Link: return byType("fixed-end force", "initial deformation", "Link-element ");
        case Isolator: return byType("fixed-end force", "initial deformation", "Isolator ");
        case Cable: return byType("fixed-end force", "initial deformation", "Cable-element ");
        case Spring: return byType("fixed-end force", "initial deformation", "Spring-element ");
        case ShearElement: return "Shear-element initial force";
        default: return "Element fixed-end force";
    }
}

std::array<std::string, 2> MemberLoadDraft::Headers() const {
    if (item_.kind == Wall && !IsAlongMember()) return {"Base", "Top"};
    if (TakesAlongLoads(item_.kind)) return {"Initial-end", "Terminal-end"};
    // Kinds with a single column of values, such as springs and isolators, need no end names. What
    // falls through has no fields at all.
    if (HasLayout(ShownType())) return {"", ""};
    return {"Displacement", "Terminal-end"};
}

std::string MemberLoadDraft::AxialLabel() const {
    return IsAlongMember() ? "" : "Axial";
}

// Length and load fields are named first, then the middle fields, and only what remains is decoded
// as a grid position. The order matters, as the row arithmetic holds for grid fields alone.
std::string MemberLoadDraft::Label(int field) const {
    static constexpr std::array<std::string_view, 6> kForceLeft{"My1", "Px1", "Mx1", "Py1", "Pz1", "Mz1"};
    static constexpr std::array<std::string_view, 6> kForceRight{"My2", "Px2", "Mx2", "Py2", "Pz2", "Mz2"};
    static constexpr std::array<std::string_view, 6> kDeformLeft{"Ry1", "Dx1", "Rx1", "Dy1", "Dz1", "Rz1"};
    static constexpr std::array<std::string_view, 6> kDeformRight{"Ry2", "Dx2", "Rx2", "Dy2", "Dz2", "Rz2"};
    static constexpr std::array<std::string_view, 6> kResourceLeft{"My1", "Qx1", "Mx1", "Qy1", "Pz1", "Mz1"};
    static constexpr std::array<std::string_view, 6> kResourceRight{"(Yx)", "(Zx)", "(Xy)", "(Zy)", "(Xz)", "(Yz)"};
    static constexpr std::array<std::string_view, 6> kNodalForces{"My", "Px", "Mx", "Py", "Pz", "Mz"};
    static constexpr std::array<std::string_view, 6> kNodalDeformations{"Ry", "Dx", "Rx", "Dy", "Dz", "Rz"};
    static constexpr std::array<std::string_view, 6> kLocations{"Yx", "Zx", "Xy", "Zy", "Xz", "Yz"};
    static constexpr std::array<std::string_view, 4> kMiddle{"My0", "Qx0", "Mx0", "Qy0"};

    const LoadType type = ShownType();
    switch (field) {
        case kL1: return "L1";
        case kL2: return "L2";
        case kP1: return "P1";
        // For a trapezoid this field holds no second load value, which is also why Commit() leaves
        // it out of its zero test.
        case kP2: return type == LoadType::Trapezoid ? "d" : "p2";
        default: break;
    }
    if (field >= Middle(1)) return std::string(kMiddle[static_cast<std::size_t>(field - Middle(1))]);
    // Grid fields are numbered in pairs, left before right. An offset of 9 from the first gives 9
    // / 2 + 1 = row 5 and, being odd, the right side: "Pz2" for a beam force.
    const int row = (field - Grid(1, false)) / 2 + 1;
    const bool right = (field - Grid(1, false)) % 2 == 1;
    const auto k = static_cast<std::size_t>(row - 1);
    if (IsAlongMember()) {
        // Rows 5 and 6 on the left serve as the ramps of a linear load, as in AlongLayout.
        if (!right && row == 5) return "d1";
        if (!right && row == 6) return "d2";
        return std::string(right ? kResourceRight[k] : kResourceLeft[k]);
    }
    const bool deformation = type == LoadType::Displacement;
    // This is the fallback: the kinds below replace only the labels of fields that they use, and
    // the others keep this text.
    std::string_view label = right ? kResourceRight[k] : kResourceLeft[k];
    switch (item_.kind) {
        case Beam:
        case Column:
        case Wall:
            if (deformation)
                label = right ? kDeformRight[k] : kDeformLeft[k];
            else
                label = right ? kForceRight[k] : kForceLeft[k];
            break;
        case Link:
            if (row == 5) label = deformation ? (right ? "Dz2" : "Dz1") : (right ? "Pz2" : "Pz1");
            break;
        case Isolator:
            if (!right && row == 2) label = deformation ? "Sx" : "Qx";
            if (!right && row == 4) label = deformation ? "Sy" : "Qy";
            if (!right && row == 5) label = deformation ? "D0" : "F0";
            break;
        case Cable:
        case Spring:
            if (!right && row == 5) label = deformation ? "D0" : "F0";
            break;
        case ShearElement:
            if (!right && row == 5) label = "Fz";
            if (!right && row == 2) label = "Fx";
            break;
        case Node:
        case Supernode:
            if (type == LoadType::Initial) {
                if (!right && row == 5) label = "Pz";
            } else if (type == LoadType::Eccentric) {
                if (right)
                    label = kLocations[k];
                else if (row == 2 || row == 4 || row == 5)
                    label = kNodalForces[k];
            } else if (!right) {
                label = deformation ? kNodalDeformations[k] : kNodalForces[k];
            }
            break;
        default: break;
    }
    return std::string(label);
}

std::string MemberLoadDraft::ReadOnlyText() const {
    if (!IsReadOnly()) return {};
    // The shown load is wrapped in an item of its own, so that the text covers it alone and not
    // the whole list.
    const LoadItem one{.kind = item_.kind, .index = item_.index, .entries = {Shown()}};
    return LoadItemText(slot_, one);
}

// Each name is the type's character followed by a direction, 5 * 6 = 30 names in all. The position
// in this list is the load id.
std::vector<std::string> MemberLoadDraft::LoadIdNames() {
    std::vector<std::string> names;
    for (const LoadType type : kAlongTypes) {
        for (const char direction : kDirections) names.push_back({static_cast<char>(type), direction});
    }
    return names;
}

// What is enabled.

bool MemberLoadDraft::IsAlongMember() const {
    // A read-only load is left out because its values are shown as text, not in the length and
    // load fields.
    return TakesAlongLoads(item_.kind) && IsAlongType(Shown().type) && !IsReadOnly();
}

// True for a stored load whose type has no fields in this slot. A load that is still being added
// never counts as read-only.
bool MemberLoadDraft::IsReadOnly() const {
    return IsShownStored() && !HasLayout(Shown().type);
}

// While an along-member load is edited, the chosen id overrides the stored type until Commit()
// writes it: id 14 gives 14 / 6 = 2, the linear load. With an id of -1 the load's own type holds.
LoadType MemberLoadDraft::ShownType() const {
    if (TakesAlongLoads(item_.kind) && IsAlongType(Shown().type) && loadId >= 0 &&
        loadId < std::ssize(kAlongTypes) * std::ssize(kDirections)) {
        return kAlongTypes[static_cast<std::size_t>(loadId / 6)];
    }
    return Shown().type;
}

// The remainder picks the direction: 14 % 6 = 2 is 'z'.
char MemberLoadDraft::ShownDirection() const {
    if (loadId < 0 || loadId >= std::ssize(kAlongTypes) * std::ssize(kDirections)) return Shown().direction;
    return kDirections[static_cast<std::size_t>(loadId % 6)];
}

// Besides the slot's rules, a type needs at least one value word for the item's kind. Initial
// forces belong to their own slot and to no other, so both sides of that rule are tested here.
bool MemberLoadDraft::HasLayout(LoadType type) const {
    const LoadEntry probe{.type = type};
    if (slot_ == kInitialForceSlot) return type == LoadType::Initial && probe.ValueCount(item_.kind) > 0;
    if (slot_ == kLoadFactorSlot) {
        return (type == LoadType::Force && IsNodal(item_.kind)) ||
               (type == LoadType::Eccentric && item_.kind == Supernode);
    }
    if (type == LoadType::Initial) return false;
    // Area and line loads on a node come from the source data file; this dialog has no fields for them.
    if (item_.kind == Node && (type == LoadType::Area || type == LoadType::Line)) return false;
    return probe.ValueCount(item_.kind) > 0;
}

// Reads item_.index as a node number, so it has meaning only for nodes and supernodes. An index
// outside the model gives an empty set, which leaves the component fields disabled.
DofSet MemberLoadDraft::EnabledDofs() const {
    if (item_.index < 0 || item_.index >= std::ssize(model_.nodes)) return {};
    const NodeDofWord& dofs = model_.nodes[static_cast<std::size_t>(item_.index)].dofWord;
    const LoadType type = ShownType();
    if (type == LoadType::Eccentric) return slot_ == kLoadFactorSlot ? dofs.Free() : dofs.FreeOrPrescribed();
    // The data preparation takes a displacement only where the node's component is prescribed.
    if (type == LoadType::Displacement) return dofs.Prescribed();
    if (slot_ == kLoadFactorSlot) return dofs.Free() | dofs.Identical() | dofs.MultiCoupled() | dofs.SuperCoupled();
    return dofs.Present();
}

// Along-member loads are decided by type alone. The others must first be in the layout, and then
// the member's or node's own flags decide, so a field can be part of the load and still be
// disabled.
bool MemberLoadDraft::IsEnabled(int field) const {
    if (IsReadOnly()) return false;
    const LoadType type = ShownType();
    if (IsAlongMember()) {
        const bool spread = type == LoadType::Linear || type == LoadType::Trapezoid || type == LoadType::Triangles;
        if (field == kL1 || field == kP1) return true;
        if (field == kL2 || field == kP2) return spread;
        return type == LoadType::Linear && (field == R(5) || field == R(6));
    }
    if (field < Grid(1, false) || !HasLayout(type)) return false;
    // The probe carries just the type, as the layouts of grid loads don't depend on the other
    // members.
    const Layout layout = LayoutOf(item_.kind, LoadEntry{.type = type});
    if (std::ranges::find(layout, field, &FieldWord::first) == layout.end()) return false;
    if (field >= Middle(1)) return type == LoadType::Force;
    const int row = (field - Grid(1, false)) / 2 + 1;
    const bool right = (field - Grid(1, false)) % 2 == 1;

    // A negative index becomes a huge unsigned one and so fails the size checks in the cases
    // below.
    const auto index = static_cast<std::size_t>(item_.index);
    switch (item_.kind) {
        case Beam: {
            if (index >= model_.beams.size()) return false;
            using enum BeamFlag;
            const Flags<BeamFlag> flags = model_.beams[index].flags;
            // Fixed-end forces may be entered whatever the beam's flags are; only deformations and
            // initial forces depend on them.
            if (type == LoadType::Force) return true;
            if (row == 5) return flags.Has(Axial);
            if (row == 6) return flags.Has(Torsion);
            // Initial moments are tested for each end by itself, while a deformation needs flexure
            // at just one of the ends.
            if (slot_ == kInitialForceSlot) return flags.Has(right ? Flexural2 : Flexural1);
            return flags.HasAny(Flexural);
        }
        case Column: {
            if (index >= model_.columns.size()) return false;
            using enum ColumnFlag;
            const Flags<ColumnFlag> flags = model_.columns[index].flags;
            if (type == LoadType::Force) return true;
            // The multi-spring flag stands in for the axial flag here and for the flexural ones in
            // the initial force slot, but not for torsion.
            if (row == 5) return flags.HasAny({Axial, MultiSpring});
            if (row == 6) return flags.Has(Torsion);
            if (slot_ == kInitialForceSlot) {
                if (row == 1) return flags.HasAny({right ? FlexuralX2 : FlexuralX1, MultiSpring});
                return flags.HasAny({right ? FlexuralY2 : FlexuralY1, MultiSpring});
            }
            // Rows 1 and 2 bend and sway in the x-z plane, rows 3 and 4 in the y-z plane.
            return flags.HasAny(row <= 2 ? FlexuralX : FlexuralY);
        }
        case Wall: return !(type == LoadType::Initial && row == 2);
        case Node:
        case Supernode: {
            const DofSet dofs = EnabledDofs();
            if (type == LoadType::Initial) return true;
            if (type == LoadType::Eccentric) {
                using enum Dof;
                // A force applied off the node also turns it: Px acts on TX and, through its
                // offsets in z and y, on RY and RZ. The field is open if the node has at least one
                // of these components.
                static constexpr std::array<DofSet, 6> kLeft{DofSet{},           DofSet{TX, RY, RZ}, DofSet{},
                                                             DofSet{TY, RX, RZ}, DofSet{TZ, RX, RY}, DofSet{}};
                // A location matters only for the moment that it causes. Yx, the y offset of Px,
                // gives a moment about z and so needs RZ; Zx needs RY.
                static constexpr std::array<DofSet, 6> kRight{DofSet{RZ}, DofSet{RY}, DofSet{RZ},
                                                              DofSet{RX}, DofSet{RY}, DofSet{RX}};
                const DofSet needs = (right ? kRight : kLeft)[static_cast<std::size_t>(row - 1)];
                return dofs.HasAny(needs);
            }
            for (std::size_t k = 0; k < kNodalRows.size(); ++k) {
                // Searches the row backwards to its component: row 5 is found at k = 2, which is
                // TZ.
                if (kNodalRows[k] == row) return dofs.Has(kSixDofs[k]);
            }
            return false;
        }
        default: return true;
    }
}

bool MemberLoadDraft::CanDelete() const {
    return LoadCount() != 0 && !IsReadOnly();
}

bool MemberLoadDraft::CanStep() const {
    // In these cases just one type can be added, and it bars itself once stored, so there is
    // nothing to step to.
    if (slot_ == kInitialForceSlot || (slot_ == kLoadFactorSlot && item_.kind == Node)) return false;
    // With one stored load stepping still makes sense while a second is being added, which stands
    // at position 1.
    return LoadCount() > 1 || position_ != 0;
}

// Collects what the stored loads set, then tests the bit that bars the type. Types outside the
// table, such as the along-member loads, are never refused and may be repeated. A load being added
// counts only once it is committed.
bool MemberLoadDraft::IsRefused(LoadType type) const {
    unsigned present = 0;
    for (const LoadEntry& load : item_.entries) {
        for (const PresentKind& kind : kPresentKinds) {
            if (load.type == kind.type) present |= kind.sets;
        }
    }
    for (const PresentKind& kind : kPresentKinds) {
        if (type == kind.type) return (present & kind.bars) != 0;
    }
    return false;
}

// Rebuilt whenever the shown load or the stored list changes, because both affect what may be
// added and which line is preselected.
void MemberLoadDraft::FillAddList() {
    addList_.clear();
    const bool initial = slot_ == kInitialForceSlot;
    const auto offer = [&](bool when, std::string_view text, LoadType type) {
        // The caller's condition is only a first filter; the slot and the loads already present
        // can still rule a type out.
        if (when && HasLayout(type) && !IsRefused(type)) addList_.push_back({std::string(text), type});
    };
    if (IsNodal(item_.kind)) {
        const bool node = item_.kind == Node;
        offer(IsLoadCaseSlot(slot_), node ? "Node displacement" : "Supernode displacement", LoadType::Displacement);
        offer(!initial, node ? "Node load" : "Supernode load", LoadType::Force);
        offer(initial && node, "Node initial force Pz", LoadType::Initial);
        offer(!initial && !node, "Supernode load with location", LoadType::Eccentric);
    } else {
        if (TakesAlongLoads(item_.kind)) {
            offer(!initial, "On element point-load", LoadType::Point);
            offer(!initial, "On element moment", LoadType::Moment);
            offer(!initial, "Linear-distributed load", LoadType::Linear);
            offer(!initial, "Trapezoid-distributed load", LoadType::Trapezoid);
            offer(!initial, "Triangle-distributed load", LoadType::Triangles);
        }
        offer(!initial, "Element fixed-end force", LoadType::Force);
        offer(!initial, "Element initial deformation", LoadType::Displacement);
        offer(initial, "Element initial force", LoadType::Initial);
    }
    const auto shown = std::ranges::find(addList_, Shown().type, &AddLoadLine::type);
    // The shown type is preselected if it is still on offer, else the first line. An empty list
    // gives -1, which AddNew() turns down.
    addChoice = shown == addList_.end() ? 0 : static_cast<int>(shown - addList_.begin());
    if (addList_.empty()) addChoice = -1;
}

// Reactions.

void MemberLoadDraft::Show(int position) {
    // Set first, as Shown() below depends on the position. Whoever calls this must have committed
    // or given up the edits, since the fields are overwritten and edited_ is cleared at the end.
    position_ = position;
    const LoadEntry& load = Shown();
    if (!IsShownStored()) {
        fields.fill(0);
    } else {
        for (const auto& [field, word] : LayoutOf(item_.kind, load)) fields[field] = load.values[word];
        // The short form of a linear load has no ramps; left as they were, the previous load's would be stored.
        if (load.type == LoadType::Linear && !load.HasRamps()) fields[R(5)] = fields[R(6)] = 0;
    }
    // The value -1 makes ShownType() and ShownDirection() fall back on the load itself. It stays
    // for grid loads and for a direction that isn't in kDirections.
    loadId = -1;
    if (TakesAlongLoads(item_.kind) && IsAlongType(load.type)) {
        const auto type = std::ranges::find(kAlongTypes, load.type) - kAlongTypes.begin();
        const auto direction = kDirections.find(load.direction);
        if (direction != std::string_view::npos) loadId = static_cast<int>(type * 6 + direction);
        if (load.type == LoadType::Triangles) panelCount = load.variant != 0 ? std::string(1, load.variant) : "";
    }
    FillAddList();
    message_.clear();
    edited_ = false;
}

// Besides checking, this rewrites both length fields as positive numbers, even for loads that have
// no lengths to check. On failure it leaves the reason in message_, which Commit() shows in its
// question.
bool MemberLoadDraft::CheckSize(LoadType type) {
    fields[kL1] = std::abs(fields[kL1]);
    fields[kL2] = std::abs(fields[kL2]);
    if (!IsAlongType(type) || !TakesAlongLoads(item_.kind)) return true;
    const auto index = static_cast<std::size_t>(item_.index);
    const std::size_t members = item_.kind == Beam     ? model_.beams.size()
                                : item_.kind == Column ? model_.columns.size()
                                                       : model_.links.size();
    // Without a member there is no length to compare with, so the load passes.
    if (index >= members) return true;
    LoadEntry probe{.type = type};
    // Takes the values from the fields and not from the stored load, so that the check covers what
    // has just been typed.
    for (const auto& [field, word] : AlongLayout(probe)) probe.values[word] = fields[field];
    // The ramps keep their sign: the preparation would refuse a negative one.
    if (!SpanLoadLengthsValid(probe)) {
        message_ = kNegativeLength;
        return false;
    }
    if (SpanLoadFits(model_, item_.kind, item_.index, probe, ToBlock())) return true;
    message_ = kOverSize;
    return false;
}

void MemberLoadDraft::FieldChanged() {
    edited_ = true;
    message_.clear();
    // The result is ignored on purpose of flow: typing may pass through an oversize state, the
    // message tells of it, and Commit() checks again before storing.
    if (IsAlongMember()) CheckSize(ShownType());
}

void MemberLoadDraft::LoadIdChanged() {
    edited_ = true;
    message_.clear();
    if (ShownType() == LoadType::Triangles) {
        // Only the first character counts. An empty text or "0" becomes "1", and a letter such as
        // "a", which sorts after '9', becomes "9".
        if (panelCount.empty() || panelCount[0] < '1') panelCount = "1";
        if (panelCount[0] > '9') panelCount = "9";
    }
    // A new type uses other fields, so lengths that fitted before may not fit now.
    CheckSize(ShownType());
}

// True means that the caller may move on: nothing was edited, the load was stored, or the user
// gave up the edits. False leaves the fields and the position as they are, so nothing typed is
// lost.
bool MemberLoadDraft::Commit() {
    if (!edited_) return true;
    LoadEntry load = Shown();
    const LoadType oldType = load.type;
    const bool along = IsAlongMember();
    if (along) {
        const LoadType type = ShownType();
        if (!CheckSize(type)) {
            const bool discard =
                prompter_.Ask({message_ + "\nDo you want to discard current in-editing data?", ui::Buttons::YesNo,
                               ui::Icon::Warning, std::string(kCaption)}) == ui::Answer::Yes;
            // Clearing the mark is all that discarding takes: the stored load was never touched,
            // and the caller's Show() refills the fields.
            if (discard) edited_ = false;
            return discard;
        }
        load.type = type;
        load.direction = ShownDirection();
        load.variant = 0;
        const bool bothZero = fields[kP1] == 0 && fields[kP2] == 0;
        // These types have one load value, in P1; the others count as zero only if P1 and P2 both
        // are. A zero load only sets the message and is stored all the same.
        const bool single = type == LoadType::Point || type == LoadType::Moment || type == LoadType::Trapezoid;
        if (single ? fields[kP1] == 0 : bothZero) message_ = "Zero load!";
        // Two zero ramps are stored in the short form. The variant must be set before LayoutOf()
        // is called below, which then leaves words 4 and 5 out.
        if (type == LoadType::Linear && fields[R(5)] == 0 && fields[R(6)] == 0) {
            load.variant = LoadEntry::kShortLinearForm;
        }
        if (type == LoadType::Triangles) {
            // An empty text counts as 0 and is clamped to '1'. The message appears whenever the
            // clamped digit differs from the typed one.
            const char digit = panelCount.empty() ? 0 : panelCount[0];
            load.variant = std::clamp(digit, '1', '9');
            if (digit != load.variant) message_ = "Number of load-trangles is replaced!";
        }
    } else if (!HasLayout(load.type)) {
        // A type without fields has nothing to gather, so the load stays as it is and the caller
        // may go on.
        edited_ = false;
        return true;
    } else {
        load.variant = 0;
        load.direction = EndLoadDirection(model_, item_.kind, item_.index);
        // The components open for this node are stored with the load, from the same set that
        // IsEnabled() uses for its fields.
        if (load.type == LoadType::Eccentric) load.SetEccentricDofs(EnabledDofs());
    }
    // A word means something else under another type, so old values must not show through where
    // the new layout has no field.
    if (load.type != oldType) load.values.fill(0);
    for (const auto& [field, word] : LayoutOf(item_.kind, load)) load.values[word] = fields[field];
    // Clears the words past those in use. It also reaches a load whose type stayed the same, which
    // the reset above leaves alone.
    std::fill(load.values.begin() + load.ValueCount(item_.kind), load.values.end(), 0.0F);

    // Kept for going back: the item is changed before Store() runs, as Store() copies it into the
    // block, and a block that grows too long is refused only then.
    const LoadItem before = item_;
    if (IsShownStored())
        item_.entries[position_] = load;
    else
        item_.entries.push_back(load);
    if (!Store()) {
        item_ = before;
        message_ = kNoMemory;
        return false;
    }
    edited_ = false;
    // The load just stored may bar types that were on offer until now.
    FillAddList();
    return true;
}

// Works on a copy of the block and tests its length before it touches the table or row_, so a
// refusal changes neither.
bool MemberLoadDraft::Store() {
    LoadBlock block = table_.Block();
    if (row_ && *row_ < std::ssize(block.items)) {
        block.items[static_cast<std::size_t>(*row_)] = item_;
    } else {
        block.items.push_back(item_);
    }
    if (block.Length() > kMaxLoadBlockLength) return false;
    // An appended item takes the last row: with two items before, the size is 3 and the row 2.
    // This has to be worked out before the block is moved from.
    if (!row_ || *row_ >= std::ssize(block.items)) row_ = static_cast<int>(block.items.size()) - 1;
    table_.Store(std::move(block));
    stored_ = true;
    return true;
}

void MemberLoadDraft::Prior() {
    if (!CanStep() || !Commit()) return;
    // Counted after Commit(), which may have appended the load being added.
    const int loads = LoadCount();
    // From the first load it wraps to the last. With a third load being added at position 2, it
    // shows position 1 either way: if stored, as 2 - 1 with three loads; if discarded, as the last
    // of two.
    Show(position_ > 0 && position_ < loads ? position_ - 1 : loads - 1);
}

void MemberLoadDraft::Next() {
    if (!CanStep() || !Commit()) return;
    const int loads = LoadCount();
    // The first test catches a load that was discarded, whose position now lies past the end.
    // Otherwise it steps round: with three loads, 0, 1, 2 and 0 again.
    Show(position_ >= loads ? 0 : (position_ + 1) % loads);
}

void MemberLoadDraft::AddNew() {
    if (table_.Block().Length() + kAddRoom >= kMaxLoadBlockLength) {
        message_ = kNoMemory;
        return;
    }
    if (addChoice < 0 || addChoice >= std::ssize(addList_)) return;
    // Read before Commit(), which rebuilds addList_ and addChoice when it stores a load.
    const LoadType type = addList_[static_cast<std::size_t>(addChoice)].type;
    if (!Commit()) return;
    // Tested a second time because Commit() may just have stored a load that bars this type. A new
    // force that was still unsaved is an example: the list offered another one until now.
    if (IsRefused(type)) {
        message_ = "The load has been newly added!";
        return;
    }
    template_ = {.type = type, .direction = template_.direction, .variant = 0};
    if (type == LoadType::Triangles) {
        template_.direction = 'x';
        template_.variant = '1';
    } else if (IsAlongType(type)) {
        // Beams start with 'x', columns and links with 'z'. Grid loads keep the old direction, as
        // Commit() sets it for them.
        template_.direction = item_.kind == Beam ? 'x' : 'z';
    }
    // One past the last load is the place of a load being added; nothing is written to the block
    // until Commit().
    Show(LoadCount());
}

void MemberLoadDraft::Delete() {
    if (!CanDelete()) return;
    // A load that was never stored is dropped by moving to the last stored one. CanDelete() has
    // made sure that there is one.
    if (!IsShownStored()) return Show(LoadCount() - 1);
    const LoadEntry& load = Shown();
    // Copied before the erase, which would leave the reference dangling. If this was the last
    // load, the template is what the dialog goes on showing.
    template_ = {.type = load.type, .direction = load.direction, .variant = load.variant};
    item_.entries.erase(item_.entries.begin() + position_);
    Store();
    if (item_.entries.empty()) return Show(0);
    // The next load moves into the gap and is shown. After deleting the last of three at position
    // 2, two are left, and it goes back to 0.
    Show(position_ >= LoadCount() ? 0 : position_);
}

// False means that the dialog has to go on, either because Commit() failed or because the user
// wants to keep the element.
bool MemberLoadDraft::Finish() {
    if (!Commit()) return false;
    // Deleting the last load leaves the item in the block without loads, so its removal is asked
    // for here. An item without a row was never stored and needs no question.
    if (item_.entries.empty() && row_) {
        if (prompter_.Ask({"Do you want to remove the element for no load?", ui::Buttons::YesNo, ui::Icon::Warning,
                           std::string(kCaption)}) != ui::Answer::Yes) {
            return false;
        }
        DropEmptyItem();
    }
    return true;
}

void MemberLoadDraft::DropEmptyItem() {
    if (!row_ || !item_.entries.empty()) return;
    table_.DeleteRow(*row_);
    // The row now belongs to another item or to none. Without the reset, a later Store() would
    // overwrite that item instead of appending.
    row_.reset();
    stored_ = true;
}

// In the block's length unit. A link counts its clear length, and a kind that takes no
// along-member loads, or an index outside the model, gives 0.
double MemberLoadDraft::Length() const {
    const auto index = static_cast<std::size_t>(item_.index);
    if (item_.kind == Beam && index < model_.beams.size()) return model_.beams[index].length * ToBlock();
    if (item_.kind == Column && index < model_.columns.size()) return model_.columns[index].length * ToBlock();
    if (item_.kind == Link && index < model_.links.size()) return model_.links[index].clearLength * ToBlock();
    return 0;
}

// Multiplies a model length into the block's unit: 6 m times 1000 is 6000 mm. If the block's units
// aren't valid, the factor 1 leaves model lengths as they are.
float MemberLoadDraft::ToBlock() const {
    return units_.IsValid() ? LengthRatio(model_.header.lengthUnit, units_.length) : 1.0F;
}

MemberLoadPicture MemberLoadDraft::Picture() const {
    // Taken from the fields and the chosen id, not from the stored load, so the picture follows
    // edits before they are committed.
    MemberLoadPicture picture{.title = title_,
                              .kind = item_.kind,
                              .type = ShownType(),
                              .direction = IsAlongMember() ? ShownDirection() : Shown().direction,
                              .initialForceSlot = slot_ == kInitialForceSlot,
                              .length = Length(),
                              .l1 = fields[kL1],
                              .l2 = fields[kL2],
                              .p1 = fields[kP1],
                              .p2 = fields[kP2],
                              .d1 = fields[R(5)],
                              .d2 = fields[R(6)]};
    const auto index = static_cast<std::size_t>(item_.index);
    if (item_.kind == Spring && index < model_.springs.size()) {
        picture.oneNodeSpring = model_.springs[index].flags.Has(SpringFlag::OneNode);
    }
    const char digit = panelCount.empty() ? '1' : panelCount[0];
    // Clamped without changing panelCount, so drawing has a number from 1 to 9 at all times: '3'
    // gives 3, and an empty text 1.
    picture.triangles = std::clamp(digit, '1', '9') - '0';
    if (loadId >= 0 && IsAlongMember()) picture.loadId = LoadIdNames()[static_cast<std::size_t>(loadId)];
    return picture;
}

}  // namespace kovra::app
