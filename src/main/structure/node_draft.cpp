/*
 * Holds one node in editable form: the constructor copies the record, its limits and its coupling
 * equations out of the model, the editing methods change those copies, and Commit checks them and
 * writes them back. Commit closes the open equation term, reads the typed rows into slots_ and
 * limits_, gathers the findings, and then has Composed build the record and Store put it into the
 * model. A node is either on the frame grid, where its coordinates are offsets from a crossing, or
 * has its own name and coordinates. ComposedDofs settles which kind each DOF takes, for the trial
 * check as well as for the stored record.
 */
#include "main/structure/node_draft.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "main/model/model_edits.h"
#include "main/model/node_texts.h"
#include "main/structure/dof_state_checks.h"
#include "shared/geometry/coord_systems.h"
#include "shared/geometry/directions.h"
#include "shared/geometry/floor_levels.h"
#include "shared/geometry/frame_grid.h"
#include "shared/geometry/sizes.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "shared/names/structure_names.h"
#include "shared/text/number_scan.h"
#include "shared/text/number_text.h"
#include "shared/text/text_edit.h"

namespace kovra::app {
namespace {

constexpr std::size_t kMostTerms = 16;
// The options that Commit compares with their loaded state; a change of another flag, such as
// OwnName, does not count as an option change there.
constexpr Flags<NodeFlag> kOptions{NodeFlag::NotWallMidNode, NodeFlag::NoVerticalMass, NodeFlag::Output};

/// A number that a float holds: one beyond its range is no limit or factor that the source file could carry.
std::optional<float> ReadFloat(std::string_view text) {
    // Text left behind the number refuses the whole entry, so "5 x" gives no value rather than 5.
    const auto number = ScanDouble(Trim(text));
    if (!number || !number->rest.empty()) return std::nullopt;
    // A double such as 1e39 turns into infinity as a float, which the next test refuses.
    const auto value = static_cast<float>(number->value);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string NumberText(float value) {
    return FormatNumber(value);
}

// The flags that a node takes over from its floor: OnFloor for a real floor; OnFalseFloor for a
// false one, together with HasMasterFloor if the floor has that flag. Composed adds them to the
// node.
Flags<NodeFlag> FloorKindFlags(const FloorRecord& floor) {
    if (!floor.IsFalse()) return NodeFlag::OnFloor;
    Flags<NodeFlag> flags = NodeFlag::OnFalseFloor;
    flags.Set(NodeFlag::HasMasterFloor, floor.flags.Has(FloorFlag::HasMasterFloor));
    return flags;
}

/// The crossing of the node's frames at its floor's level, when all three exist and the frames cross.
std::optional<Vec3> Crossing(const Model& model, const NodeRecord& node) {
    // The indexes are tested before use because a draft states "none" as the table's size: with 4
    // frames, xFrame 4 is no frame and must not be looked up.
    const bool known = node.floor >= 0 && node.floor < std::ssize(model.floors) && node.xFrame >= 0 &&
                       node.xFrame < std::ssize(model.frames) && node.yFrame >= 0 &&
                       node.yFrame < std::ssize(model.frames);
    return known ? FrameNodePosition(model, node) : std::nullopt;
}

/// Whether a wall or shear element has the node at a corner. In a model with frames the source data file places them
/// on the grid alone, so such a node keeps the name of its place.
bool IsPlaneMemberCorner(const Model& model, std::int32_t node) {
    const auto corner = [node](const auto& member) {
        return std::ranges::find(member.nodes, node) != member.nodes.end();
    };
    return std::ranges::any_of(model.walls, corner) || std::ranges::any_of(model.shearElements, corner);
}

}  // namespace

// The term list calls back into this object through the captured this, so the draft must stay at
// its address as long as terms_ is in use. storingForAction_ is read when the callback runs, not
// when it is made, which is how ShowList and Commit tell StoreTerm that an action is waiting.
NodeDraft::NodeDraft(CKovraApp& app, RecordOpening opening)
    : app_(app),
      opening_(opening),
      terms_({}, CoupledDofRecord{}, kMostTerms,
             {.store = [this](std::size_t index,
                              CoupledDofRecord& entry) { return StoreTerm(index, entry, storingForAction_); },
              .show = [this](const CoupledDofRecord* entry) { ShowTerm(entry); },
              .line = [this](const CoupledDofRecord& entry) { return TermLine(entry); },
              .edited = [this] { return term.factorEdited; },
              .message = [this](std::string_view text) { message = text; }}) {
    const kovra::Model& model = Data();
    const std::int32_t structural = model.header.structuralNodeCount;
    active = model.header.defaultDofWord.Of(ModelDofs::NodeDefault) & kSixDofSet;
    // One past the last index stands for "none": with 3 floors, floor 3 is no floor. The slots of
    // the identical DOFs use the structural node count in the same way, and ComposedDofs tests for
    // it.
    floor = static_cast<int>(model.floors.size());
    xFrame = yFrame = static_cast<int>(model.frames.size());
    supernode = static_cast<int>(model.nodes.size());
    for (Dof dof : kSixDofs) slots_[dof] = structural;

    const std::optional<std::int32_t> source = opening.Source();
    // A source outside the structural nodes is not loaded; the defaults above then stand.
    const bool hasSource = source && *source >= 0 && *source < structural;
    if (hasSource) loaded_ = model.nodes[*source];
    const NodeRecord& record = loaded_;
    const bool framed = !model.frames.empty();

    // An added node skips this block even if it has a source: it keeps the model's default DOFs
    // and takes its place, weight and inertia from the source further down.
    if (opening.mode != RecordOpening::Mode::Add && hasSource) {
        const NodeDofWord word = record.dofWord;
        active = word.Present() & kSixDofSet;
        prescribed = word.Prescribed() & kSixDofSet;
        identical = word.Identical();
        multiCoupled = word.MultiCoupled();
        superCoupled = word.SuperCoupled();
        flags = record.flags.Without(Flags<NodeFlag>::FromWord(0x3F));
        // The control data name one node for the master displacement: a node inserted from it is another.
        if (opening.IsNew()) flags.Clear(NodeFlag::MasterDisplacement);
        limited = record.LimitedDofs();
        translationSystem = record.translationSystem;
        rotationSystem = record.rotationSystem;
        // A local system and super coupling exclude each other, as in MarkEnabled, so super marks
        // of the set that has a system are dropped on loading. The loaded state is recorded after
        // this, and the drop does not count as a change.
        if (translationSystem != 0) superCoupled = superCoupled.Without(kTranslationSet);
        if (rotationSystem != 0) superCoupled = superCoupled.Without(kRotationSet);
        for (Dof dof : kSixDofs) {
            if (identical.Has(dof)) slots_[dof] = record.MasterNode(dof);
            // Limits and equations are copied, so edits stay in the draft until Store writes them.
            if (limited.Has(dof)) limits_[dof] = model.limitedSupports.at(record.LimitedSupportIndex(dof));
            if (multiCoupled.Has(dof)) {
                const auto group = model.CoupledGroup(record.FirstCoupledRecord(dof));
                lists_[dof].assign(group.begin(), group.end());
            }
        }
    }
    // The name: an edited node keeps its own; a new one without frames is named, one with frames is on the grid.
    const bool named = !framed || (hasSource && record.HasOwnName());
    if (opening.mode == RecordOpening::Mode::Edit) {
        name = named ? record.Name() : "";
    } else if (opening.mode == RecordOpening::Mode::Insert) {
        // The "N" is a start for the user to type on. A node inserted from one on the grid gets an
        // empty name and so begins on the grid as well.
        name = named ? "N" : "";
    } else {
        flags = {};
        name = framed ? "" : "N";
    }
    // Without frames every node has its name; a new one is marked as having its own, as the reader marks it.
    if (framed || opening.mode == RecordOpening::Mode::Add) flags.Set(NodeFlag::OwnName, !name.empty());

    if (hasSource) {
        floor = record.floor;
        if (!framed || record.HasOwnName()) {
            coordinates = record.position;
        } else {
            xFrame = record.xFrame;
            yFrame = record.yFrame;
            // A grid node shows its offset from the crossing: a node at x = 6.25 with its crossing
            // at 6 shows 0.25. Without a crossing the base is zero and the full position is shown.
            // Composed adds the base again.
            const Vec3 base = Crossing(model, record).value_or(Vec3{});
            for (int axis = 0; axis < 3; ++axis) {
                coordinates[axis] = static_cast<float>(record.position[axis] - base[axis]);
            }
        }
        // A new node named as its own comes to the template's place; one on the grid to its frames.
        if (opening.mode != RecordOpening::Mode::Edit && !name.empty() && framed && !record.HasOwnName()) {
            coordinates = record.position;
        }
        if (record.dofWord.SuperCoupled().Any()) supernode = record.supernode;
        weight = record.weight;
        inertia = record.inertia;
    }
    // Turns the loaded records into the texts of the rows. A limit whose flag is not set leaves
    // its text empty, which ReadLimitRows reads back as no limit.
    for (Dof dof : kSixDofs) {
        if (identical.Has(dof) && slots_[dof] < structural) relevantNodes[dof] = NodeName(model, slots_[dof]);
        if (!limited.Has(dof)) continue;
        const LimitedSupportRecord& limit = limits_[dof];
        LimitRow& row = limitRows[dof];
        row.gap = limit.IsGap();
        if (limit.flags.Has(SupportFlag::LowerLimit))
            row.lower = NumberText(row.gap ? limit.lowerGap : limit.lowerForce);
        if (limit.flags.Has(SupportFlag::UpperLimit))
            row.upper = NumberText(row.gap ? limit.upperGap : limit.upperForce);
        if (row.gap && limit.stiffness != 0) row.stiffness = NumberText(limit.stiffness);
    }
    // The page opens on the first DOF that has an equation, if there is one.
    for (Dof dof : kSixDofs) {
        if (!lists_[dof].empty()) {
            shownList_ = dof;
            break;
        }
    }
    terms_.Reset(lists_[shownList_]);
    FollowLevel();
    // The state to compare with on OK is taken last, after loading has made its own corrections,
    // so that these do not pass for the user's edits.
    loadedActive_ = active;
    loadedPrescribed_ = prescribed;
    loadedIdentical_ = identical;
    loadedMulti_ = multiCoupled;
    loadedSuper_ = superCoupled;
    loadedLimited_ = limited;
    loadedOptions_ = flags & kOptions;
    message.clear();
}

std::string NodeDraft::Caption() const {
    switch (opening_.mode) {
        case RecordOpening::Mode::Edit: return fmt::format("KOVRA - Node Data {}", opening_.index + 1);
        case RecordOpening::Mode::Insert:
            return fmt::format("KOVRA - New Node Data to Insert before {}", opening_.index + 1);
        case RecordOpening::Mode::Add: break;
    }
    return "KOVRA - New Node Data to Add";
}

// Joins the names of the chosen frames and floor with blanks and leaves out what is not chosen:
// frames X1 and Y2 on floor F3 give "X1 Y2 F3". X frames hold the indexes below xFrameCount and Y
// frames those from there on.
std::string NodeDraft::FrameFloorName() const {
    const kovra::Model& model = Data();
    std::string text;
    const auto append = [&text](std::string_view part) {
        if (!text.empty()) text += ' ';
        text += part;
    };
    if (xFrame < model.header.xFrameCount) append(model.frames[xFrame].name.View());
    if (yFrame >= model.header.xFrameCount && yFrame < std::ssize(model.frames)) {
        append(model.frames[yFrame].name.View());
    }
    if (floor < std::ssize(model.floors)) append(model.floors[floor].name.View());
    return text;
}

std::string NodeDraft::CoordinateTitle() const {
    if (IsFrameFloorNode()) return "Offset from frame-floor location";
    // System 0 is the global one; systemChosen_ tells a user who went back to it from one who has
    // not chosen a system yet.
    if (nodeSystem == 0) return systemChosen_ ? "Node in global coordinate system" : "Node XYZ-coordinates";
    return fmt::format("Node in {} local coordinate system", Data().coordSystems.at(nodeSystem).name.View());
}

std::string NodeDraft::CoordinateLabel(int axis) const {
    return fmt::format("{}{}", IsFrameFloorNode() ? "d" : "", "XYZ"[axis]);
}

bool NodeDraft::HasMark(DofGroup group, Dof dof) const {
    switch (group) {
        case DofGroup::Prescribed: return prescribed.Has(dof);
        case DofGroup::Identical: return identical.Has(dof);
        case DofGroup::MultiCoupled: return multiCoupled.Has(dof);
        case DofGroup::SuperCoupled: return superCoupled.Has(dof);
        case DofGroup::Limited: return limited.Has(dof);
    }
    return false;
}

// The kinds exclude each other on one DOF, so a box is enabled while no other kind holds it. The
// group's own mark is not tested, which leaves a set mark free to be taken off. A super mark
// counts as holding the DOF once a supernode is chosen, and a local system bars both kinds of
// coupling.
bool NodeDraft::MarkEnabled(DofGroup group, Dof dof) const {
    const bool a = Active(dof), p = prescribed.Has(dof), i = identical.Has(dof), m = multiCoupled.Has(dof);
    const bool sc = superCoupled.Has(dof) && HasSupernode(), l = limited.Has(dof);
    const bool lcs = (IsTranslation(dof) ? translationSystem : rotationSystem) != 0;
    switch (group) {
        case DofGroup::Prescribed: return a && !sc && !i && !m && !l;
        case DofGroup::Identical: return a && !sc && !p && !m && !l;
        case DofGroup::MultiCoupled: return a && !lcs && !sc && !p && !i && !l;
        case DofGroup::SuperCoupled: return a && !lcs && HasSupernode() && !p && !i && !m && !l;
        case DofGroup::Limited: return a && !sc && !p && !i && !m;
    }
    return false;
}

// Sets one mark and then tests the group again on the six DOFs. Marks of the other groups are read
// but not changed: marking a prescribed DOF as limited takes the new mark off again and leaves the
// prescribed one.
void NodeDraft::SetMark(DofGroup group, Dof dof, bool on) {
    DofSet* marks = nullptr;
    switch (group) {
        case DofGroup::Prescribed: marks = &prescribed; break;
        case DofGroup::Identical: marks = &identical; break;
        case DofGroup::MultiCoupled: marks = &multiCoupled; break;
        case DofGroup::SuperCoupled: marks = &superCoupled; break;
        case DofGroup::Limited: marks = &limited; break;
    }
    marks->Set(dof, on);
    // Every box of the group is read again, and a mark stands only where its condition holds.
    for (Dof k : kSixDofs) {
        if (!marks->Has(k)) continue;
        const bool a = Active(k), p = prescribed.Has(k), i = identical.Has(k), m = multiCoupled.Has(k);
        const bool c = superCoupled.Has(k), sc = c && HasSupernode(), l = limited.Has(k);
        const bool lcs = (IsTranslation(k) ? translationSystem : rotationSystem) != 0;
        bool taken = false;
        switch (group) {
            case DofGroup::Prescribed: taken = a && !c && !m && !i && !l; break;
            case DofGroup::Identical: taken = a && !sc && !p && !m && !l; break;
            case DofGroup::MultiCoupled: taken = a && !sc && !lcs && !p && !i && !l; break;
            // A supernode is not asked for here, unlike in MarkEnabled, so super marks outlast a
            // time without one; MarkedSuperCoupling counts them as none until a supernode is
            // chosen.
            case DofGroup::SuperCoupled: taken = a && !lcs && !p && !i && !m && !l; break;
            case DofGroup::Limited: taken = a && !sc && !p && !i && !m; break;
        }
        marks->Set(k, taken);
    }
    // The change flags are set even when the mark was refused, so Commit then treats the node as
    // touched.
    if (group == DofGroup::Limited) limitsChanged = true;
    if (group == DofGroup::MultiCoupled) coupledChanged = true;
    dofPageChanged = true;
}

// The counterpart to the system test in MarkEnabled: as a local system bars coupling, an active
// coupled DOF in the set bars choosing a system for it.
bool NodeDraft::SystemEnabled(DofSet set) const {
    if (Data().coordSystems.empty() || !active.HasAny(set)) return false;
    const DofSet constrained = (HasSupernode() ? superCoupled : DofSet{}) | multiCoupled;
    return !(active & set & constrained).Any();
}

// Converts the shown coordinates from the current system to the chosen one, so the node keeps its
// place while its numbers change. nodeSystem is overwritten after the conversion because it names
// the system to convert from.
void NodeDraft::ChooseNodeSystem(int system) {
    const auto& systems = Data().coordSystems;
    const auto at = [&](int k) { return k > 0 && k < std::ssize(systems) ? &systems[k] : nullptr; };
    const Vec3 moved = TransformPoint({coordinates[0], coordinates[1], coordinates[2]}, at(nodeSystem), at(system));
    for (int axis = 0; axis < 3; ++axis) coordinates[axis] = static_cast<float>(moved[axis]);
    nodeSystem = system;
    systemChosen_ = true;
    dataChanged = true;
}

void NodeDraft::ChooseFloor(int chosen) {
    const int before = floor;
    floor = chosen;
    // Cleared first, so that FollowLevel takes a real floor as the user's choice and leaves it
    // alone. If "none" was chosen, a node off the grid is given the floor at its level again, when
    // there is one.
    floorAtLevel_ = false;
    FollowLevel();
    dataChanged = dataChanged || floor != before;
}

void NodeDraft::CoordinateTyped() {
    dataChanged = true;
    FollowLevel();
}

// The typed coordinates in the global system. This holds for a node off the grid, as the
// coordinates of a grid node are offsets; FollowLevel and Composed both rule out a grid node
// before they call it.
std::array<float, 3> NodeDraft::OwnPlace() const {
    const auto& systems = Data().coordSystems;
    if (nodeSystem <= 0 || nodeSystem >= std::ssize(systems)) return coordinates;
    const Vec3 global = TransformPoint({coordinates[0], coordinates[1], coordinates[2]}, &systems[nodeSystem], nullptr);
    return {static_cast<float>(global[0]), static_cast<float>(global[1]), static_cast<float>(global[2])};
}

// Gives a node off the grid the floor at its height, unless the user chose one. With floors at 0,
// 3 and 6 in that order, z = 3 gives floor 1, and z = 4.5 typed after it gives 3, which is "none".
// floorAtLevel_ records that the floor was found this way, so the next coordinate may replace it.
void NodeDraft::FollowLevel() {
    const kovra::Model& model = Data();
    const int none = static_cast<int>(model.floors.size());
    const bool chosen = floor >= 0 && floor < none && !floorAtLevel_;
    if (IsFrameFloorNode() || chosen) return;
    const auto found = FindFloorAtLevel(model.floors, OwnPlace()[2], model.header.LengthTolerance()).floor;
    floor = found.value_or(none);
    floorAtLevel_ = found.has_value();
}

// An empty result equals no index, so the comparisons with it in the checks leave out the edited
// node and, for a new node, leave out nothing.
std::optional<std::int32_t> NodeDraft::EditedNode() const {
    // A new node is none of those that exist, the one that it goes before included.
    if (opening_.mode != RecordOpening::Mode::Edit) return std::nullopt;
    return opening_.index;
}

void NodeDraft::NameTyped() {
    dataChanged = true;
    if (Data().frames.empty()) return;
    // Has to be read before the OwnName flag changes, or the switch between grid and own name
    // would go unnoticed.
    const bool wasOnGrid = IsFrameFloorNode();
    flags.Set(NodeFlag::OwnName, !Trim(name).empty());
    if (wasOnGrid == IsFrameFloorNode()) return;
    // The node stays where it is shown: offsets from the chosen crossing become coordinates, and back.
    NodeRecord at;
    at.floor = floor;
    at.xFrame = xFrame;
    at.yFrame = yFrame;
    // With a crossing at x = 6, an offset of 0.25 becomes 6.25 when a name is typed, and 0.25
    // again when the name is cleared. If the frames have no crossing, the numbers stay as they
    // are.
    if (const auto base = Crossing(Data(), at)) {
        const double sign = wasOnGrid ? 1 : -1;
        for (int axis = 0; axis < 3; ++axis)
            coordinates[axis] = static_cast<float>(coordinates[axis] + sign * (*base)[axis]);
    }
    FollowLevel();
}

// A note, not a fault: in a model with frames, a name such as N12 can also be read as a node
// number. With 50 structural nodes it is given for node 30 but not for node 12, whose number and
// name agree.
std::string NodeDraft::NameNote() const {
    const kovra::Model& model = Data();
    const std::string_view trimmed = Trim(name);
    if (model.frames.empty() || trimmed.size() < 2 || !trimmed.starts_with('N')) return {};
    const auto number = NodeNumberOf(trimmed);
    if (!number || *number > model.header.structuralNodeCount || *number - 1 == EditedNode()) return {};
    return fmt::format("{} is also the number of node {}: element data will take {} for this node.", trimmed, *number,
                       trimmed);
}

// Returns an empty text when the name is sound. It also sets the OwnName flag to match the name,
// so Commit calls it before it asks whether the node is on the grid.
std::string NodeDraft::CheckName() {
    const std::string trimmed(Trim(name));
    if (trimmed.empty()) {
        if (Data().frames.empty()) return "\nNode name is required!";
        flags.Set(NodeFlag::OwnName, false);
        return {};
    }
    flags.Set(NodeFlag::OwnName);
    if (!IsValidName(StructureItem::Node, trimmed)) return "Invalid node name!";
    const kovra::Model& model = Data();
    const bool allNamed = model.frames.empty();
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        const NodeRecord& node = model.nodes[k];
        // In a model with frames, names are compared with nodes that have their own; without
        // frames every structural node is compared.
        if (k == EditedNode() || !(allNamed || node.HasOwnName())) continue;
        if (node.Name() == trimmed) return "The node name in use already!";
    }
    if (const std::optional<std::int32_t> edited = EditedNode();
        !allNamed && edited && model.nodes[*edited].IsOnGrid() && IsPlaneMemberCorner(model, *edited)) {
        return "A corner node of a wall or shear element cannot have its own name!";
    }
    return {};
}

// Describes the nodes that may be picked for an identical DOF, those where it is free or itself
// identical, which is the condition that CheckRelevantNode tests.
std::uint32_t NodeDraft::RelevantNodeFilter(Dof dof) const {
    NodeDofWord word;
    word.Add(DofKind::Free, dof);
    word.Add(DofKind::Identical, dof);
    return word.ToWord();
}

// Checks a single row and gives its message; ReadIdenticalRows goes through the six rows for
// Commit and gives a plain yes or no. An empty row is a fault if its DOF is marked identical.
std::string NodeDraft::CheckRelevantNode(Dof dof) const {
    const std::string_view text = Trim(relevantNodes[dof]);
    if (text.empty()) return identical.Has(dof) ? "A node is required for the Identical DOF!" : "";
    const auto node = ParseNodeName(Data(), text);
    if (!node) return "Invalid node for the identical DOF!";
    if (node == EditedNode()) return "Cannot be self-identical DOF!";
    const NodeDofWord word = Data().nodes[*node].dofWord;
    if (!word.Free().Has(dof) && !word.Identical().Has(dof)) return "Improper indetical DOF!";
    return {};
}

// Turns the typed node names into indexes in slots_, from which ComposedDofs and Composed take the
// master nodes.
bool NodeDraft::ReadIdenticalRows() {
    bool sound = true;
    const std::int32_t structural = Data().header.structuralNodeCount;
    for (Dof dof : kSixDofs) {
        const std::string_view text = Trim(relevantNodes[dof]);
        if (text.empty()) {
            // The structural count stands for "no node" and overwrites a node loaded or read
            // earlier, so a cleared row cannot bring the old one back.
            slots_[dof] = structural;
            sound = sound && !identical.Has(dof);
            continue;
        }
        // A text that names no node, or the node itself, is a fault: the user's entry is not replaced in silence.
        const auto node = ParseNodeName(Data(), text);
        if (!node || node == EditedNode()) {
            sound = sound && !identical.Has(dof);
            // The slot keeps its earlier node here, which is why a marked row has to be reported
            // as unsound.
            continue;
        }
        slots_[dof] = *node;
        const NodeDofWord word = Data().nodes[*node].dofWord;
        sound = sound && (word.Free().Has(dof) || word.Identical().Has(dof));
    }
    return sound;
}

// Rebuilds limits_ from the typed rows. If nothing about the limits differs it returns at once, so
// the records stay exactly as loaded instead of being made again from their texts.
bool NodeDraft::ReadLimitRows() {
    bool sound = true;
    bool same = !limitsEdited && limited == loadedLimited_;
    // The gap box is compared with the record itself, so switching it counts as a change even when
    // no number was typed.
    for (Dof dof : kSixDofs) same = same && (!limited.Has(dof) || limitRows[dof].gap == limits_[dof].IsGap());
    if (same) return true;
    limitsChanged = true;
    for (Dof dof : kSixDofs) {
        if (!limited.Has(dof)) continue;
        const LimitRow& row = limitRows[dof];
        LimitedSupportRecord& limit = limits_[dof];
        // Just the three flags that are set again below are cleared; others in the record are
        // kept.
        limit.flags = limit.flags.Without({SupportFlag::LowerLimit, SupportFlag::UpperLimit, SupportFlag::Gap});
        // An empty text is a limit of 0, which means none. A text that is no number also yields 0
        // but makes the result unsound.
        const auto read = [&](const std::string& text) -> std::optional<float> {
            if (Trim(text).empty()) return 0.0F;
            const auto value = ReadFloat(text);
            sound = sound && value.has_value();
            return value;
        };
        const float lower = read(row.lower).value_or(0);
        const float upper = read(row.upper).value_or(0);
        limit.stiffness = row.gap ? read(row.stiffness).value_or(0) : 0;
        limit.flags.Set(SupportFlag::Gap, row.gap);
        // Turns a gap into the force at its end: with a stiffness of 5000, a lower 0.02 and an
        // upper 0.01, the gaps are -0.02 and 0.01 and the forces -100 and 50. Without a stiffness
        // the factor is 1 and the force fields repeat the gap's size.
        const float factor = row.gap && limit.stiffness != 0 ? limit.stiffness : 1;
        // A gap's limits are stated as displacements, the lower one never above zero, as the stored force is.
        limit.lowerGap = row.gap ? -std::abs(lower) : lower;
        limit.upperGap = row.gap ? std::abs(upper) : upper;
        limit.lowerForce = -std::abs(lower) * factor;
        limit.upperForce = std::abs(upper) * factor;
        limit.flags.Set(SupportFlag::LowerLimit, lower != 0);
        limit.flags.Set(SupportFlag::UpperLimit, upper != 0);
        // A limited DOF needs a lower or an upper limit other than zero.
        sound = sound && (lower != 0 || upper != 0);
    }
    return sound;
}

void NodeDraft::OpenTypedTerm() {
    // A term typed while the list is empty has no entry to be stored in; a blank one is added so
    // that closing the list can store it.
    if (terms_.Count() == 0 && (term.component || term.node || term.factorEdited))
        terms_.MutableEntries().emplace_back();
}

// Stores the open term before changing lists. If that is refused it returns false and the old list
// stays on show with the typed term. The edited entries go back into lists_ before Reset loads the
// next list, or they would be lost.
bool NodeDraft::ShowList(Dof dof) {
    OpenTypedTerm();
    storingForAction_ = true;
    const bool stored = terms_.Close();
    // Reset before the result is looked at, so that a refusal does not leave later stores marked
    // as made for an action.
    storingForAction_ = false;
    if (!stored) return false;
    lists_[shownList_] = terms_.Entries();
    shownList_ = dof;
    terms_.Reset(lists_[dof]);
    return true;
}

std::string NodeDraft::TermLine(const CoupledDofRecord& entry) const {
    if (entry.flags.Dofs().None()) return {};
    std::string factor = FormatNumber("%7%+.8f", entry.coefficient);
    // A factor of one shrinks to its sign: +1.0 becomes "+" and -1.0 becomes "-", directly
    // followed by the DOF. Other factors stay in full.
    if (factor == "+1.0" || factor == "-1.0") factor.resize(1);
    const std::int32_t node = entry.node;
    const bool known = node >= 0 && node < Data().header.structuralNodeCount;
    return fmt::format("{}{}({})", factor, DofText(entry.flags.Component()), known ? NodeName(Data(), node) : "");
}

std::string NodeDraft::ListLabel() const {
    // The list shown may belong to a DOF that is not marked: taking off the mark does not clear
    // the equation, and Store leaves it out.
    return multiCoupled.Has(shownList_) ? "MC DOF:" : "Not MC:";
}

std::string NodeDraft::CoupledNodeName() const {
    if (!IsFrameFloorNode()) return std::string(Trim(name));
    return FrameFloorName();
}

void NodeDraft::ShowTerm(const CoupledDofRecord* entry) {
    term = {};
    if (entry && entry->flags.Dofs().Any()) {
        term.factor = FormatNumber("%7", entry->coefficient);
        term.component = entry->flags.Component();
        term.node = entry->node;
    }
}

// Writes the typed term into its entry, or says why not. The entry is changed after the checks
// have passed, so a refused or dropped term leaves it as it was.
ui::StoreResult NodeDraft::StoreTerm(std::size_t, CoupledDofRecord& entry, bool beforeAction) {
    const bool holdsTerm = entry.flags.Dofs().Any();
    // A blank entry counts as unchanged while neither a DOF nor a node is chosen; with no factor
    // typed either, there is nothing to check.
    const bool sameChoice = holdsTerm ? term.component == entry.flags.Component() && term.node == entry.node
                                      : !term.component && !term.node;
    if (sameChoice && !term.factorEdited) return ui::StoreResult::Stored;
    if (entry.flags.Has(CoupledFlag::FromWallLine)) {
        message = "Program generated MC data cannot be changed!";
        return ui::StoreResult::Dropped;
    }
    const auto factor = ReadFloat(term.factor);
    ui::Findings findings("The data in editing is found:");
    if (!factor || *factor == 0) findings.Add("\nzero couple factor!");
    if (!term.component) findings.Add("\ncoupled DOF has to be selected!");
    if (!term.node) findings.Add("\ncoupled node has to be selected!");
    if (term.component && term.node) {
        // For a new node EditedNode is empty, so this test finds nothing: no existing node can be
        // the new one.
        if (term.component == shownList_ && term.node == EditedNode()) findings.Add("\nself-coupled!");
        const NodeDofWord word = Data().nodes.at(*term.node).dofWord;
        // The node coupled to must have the DOF as free, prescribed or identical; one where it is
        // inactive or itself coupled is refused.
        if (!(word.FreeOrPrescribed() | word.Identical()).Has(*term.component)) {
            findings.Add("\ncoupled node has no proper DOF!");
        }
    }
    if (!findings.Empty()) {
        // When an action such as changing lists waits and the entry holds an earlier term, the
        // user may discard the typed one and go on. A blank entry has no earlier term to go back
        // to, so the faults are told and the store is refused.
        if (beforeAction && holdsTerm) {
            return findings.Ask(app_.prompter) == ui::Findings::Verdict::Discard ? ui::StoreResult::Dropped
                                                                                 : ui::StoreResult::Refused;
        }
        app_.prompter.Tell(findings.Report());
        return ui::StoreResult::Refused;
    }
    message.clear();
    entry.flags.SetDofs(*term.component);
    entry.node = *term.node;
    entry.coefficient = *factor;
    coupledChanged = true;
    term.factorEdited = false;
    return ui::StoreResult::Stored;
}

bool NodeDraft::TermActionList::Delete() {
    // A term that goes marks the equation changed.
    const auto current = draft_.terms_.Current();
    const bool heldTerm = current && draft_.terms_.Entries()[*current].flags.Dofs().Any();
    if (!draft_.terms_.Delete()) return false;
    draft_.coupledChanged = draft_.coupledChanged || heldTerm;
    return true;
}

// A crossing holds one grid node at most. Nodes with their own names do not occupy it, and neither
// does the edited node stand in its own way.
bool NodeDraft::CrossingTaken() const {
    const auto nodes = Data().StructuralNodes();
    const std::optional<std::int32_t> edited = EditedNode();
    for (std::int32_t index = 0; index < std::ssize(nodes); ++index) {
        const NodeRecord& other = nodes[index];
        if (index == edited || !other.IsOnGrid()) continue;
        if (other.floor == floor && other.xFrame == xFrame && other.yFrame == yFrame) return true;
    }
    return false;
}

std::vector<std::string> NodeDraft::RefusedStates() const {
    // The check runs on a copy of the whole model, so the draft's DOFs can be tried out with
    // nothing to undo if they are refused.
    kovra::Model trial = Data();
    const std::optional<std::int32_t> edited = EditedNode();
    NodeRecord node = edited ? trial.nodes[*edited] : NodeRecord{};
    DofSet dropped;
    node.dofWord = ComposedDofs(dropped);
    const NodeDofWord d = node.dofWord;
    // The limited DOFs are kept in the node's flags, not in its DOF word, and a coupled or
    // identical DOF loses its limit, as it does in Composed.
    node.flags.SetDofs((limited & active).Without(d.SuperCoupled() | d.MultiCoupled() | d.Identical()));
    node.weight = weight;
    node.inertia = inertia;
    // A new node is referred to by nothing yet: only the model's sums see it.
    std::vector<std::int32_t> changed;
    if (edited) {
        trial.nodes[*edited] = node;
        changed.push_back(*edited);
    } else {
        trial.nodes.push_back(node);
    }
    return RefusedDofStates(trial, changed);
}

bool NodeDraft::Changed() const {
    return dataChanged || dofPageChanged || term.factorEdited || limitsEdited || limitsChanged || coupledChanged;
}

ui::CommitResult NodeDraft::Commit() {
    // The term still open in the dialog is brought in first, so that the checks below see the
    // equation as the user left it.
    OpenTypedTerm();
    storingForAction_ = true;
    const bool stored = terms_.Close();
    storingForAction_ = false;
    if (!stored) return ui::CommitResult::Stay;
    lists_[shownList_] = terms_.Entries();
    FollowLevel();

    const kovra::Model& model = Data();
    // The rows are read first: a limit typed anew marks the limits changed, and so the node touched.
    const bool identicalFault = dofPageChanged && !ReadIdenticalRows();
    const bool limitFault = !ReadLimitRows();
    const bool optionsSame = (flags & kOptions) == loadedOptions_;
    const bool dofsSame = active == loadedActive_ && prescribed == loadedPrescribed_ && identical == loadedIdentical_ &&
                          multiCoupled == loadedMulti_ && superCoupled == loadedSuper_ && limited == loadedLimited_;
    const bool untouched =
        dofsSame && optionsSame && !dataChanged && !dofPageChanged && !limitsChanged && !coupledChanged;
    // A new node that is to be stored is checked whole: its name and its place were never sound by being loaded. Left
    // untouched it is no node, and its OK ends as cancelled without a word, as an edit's does.
    const bool checksData = dataChanged || (opening_.IsNew() && !untouched);
    std::string placeFault;
    bool nameFault = false;
    bool noCrossing = false;
    bool placeTaken = false;
    if (checksData) {
        nameFault = !CheckName().empty();
        if (IsFrameFloorNode()) {
            const bool floorFault = floor < 0 || floor >= std::ssize(model.floors);
            const bool xFault = xFrame < 0 || xFrame >= model.header.xFrameCount;
            // X frames come first: with 3 X and 2 Y frames, X may be 0 to 2 and Y 3 to 4, while 5
            // stands for none and is a fault for both.
            const bool yFault = yFrame < model.header.xFrameCount || yFrame >= std::ssize(model.frames);
            if (floorFault || xFault || yFault) {
                placeFault = "\ninvaid/undefined";
                if (floorFault) placeFault += " floor";
                if (xFault) placeFault += " X-frame";
                if (yFault) placeFault += " Y-frame";
                placeFault += " name!";
            } else {
                // Asked once the indexes are known to be valid, as both frames are looked up by
                // them.
                noCrossing = !FramesIntersect(model, xFrame, yFrame);
                // An edited grid node that stays at its crossing is not tested for a taken place.
                // One that had its own name and now goes onto the grid is, even if its stored
                // floor and frames agree.
                const bool moved = opening_.IsNew() || floor != loaded_.floor || xFrame != loaded_.xFrame ||
                                   yFrame != loaded_.yFrame || loaded_.HasOwnName();
                placeTaken = !noCrossing && moved && CrossingTaken();
            }
        }
    }
    bool emptyEquation = false;
    for (Dof dof : kSixDofs) {
        // Asks for a term just where the equation will count: a DOF that is super-coupled to a
        // chosen supernode follows that one, so its empty equation is no fault.
        const bool kept = active.Has(dof) && multiCoupled.Has(dof) && !(superCoupled.Has(dof) && HasSupernode());
        // The equation is written up to its first blank entry.
        const bool noTerm = lists_[dof].empty() || lists_[dof].front().flags.Dofs().None();
        emptyEquation = emptyEquation || (kept && noTerm);
    }

    ui::Findings findings("The floor data is found:");
    if (!placeFault.empty()) findings.Add(placeFault);
    if (nameFault) findings.Add("\ninvalid node name!");
    if (noCrossing) findings.Add("\nframe-floor no intersection point!");
    if (checksData && (AnyNegativeSize(weight) || AnyNegativeSize(inertia))) findings.Add(std::string(kNegativeWeight));
    if (placeTaken && !untouched) findings.Add("\nframe-floor location in use already!");
    if (!untouched) {
        for (const std::string& fault : RefusedStates()) findings.Add(fault);
    }
    // Super marks that the supernode cannot carry are named here, because ComposedDofs leaves them
    // out of the DOF word.
    if (const DofSet uncarried = MarkedSuperCoupling().Without(CarriedSuperCoupling()); uncarried.Any() && !untouched) {
        findings.Add(fmt::format("\nsupernode {} has no {} for super-coupled DOF!",
                                 NodeName(model, supernode, NameStyle::Plain), DofSetText(uncarried)));
    }
    if (identicalFault) findings.Add("\nnode for identical DOF is required/invalid!", false);
    if (limitFault) findings.Add("\ninvalid data for limited supports/gaps!");
    if (emptyEquation) findings.Add("\ncoupled DOF has to be selected!");
    const ui::Findings::Verdict verdict = findings.Ask(app_.prompter, ui::Icon::Error);
    // Clean and Keep go on to storing; another verdict ends here with the result it stands for,
    // and the model is unchanged.
    if (verdict != ui::Findings::Verdict::Clean && verdict != ui::Findings::Verdict::Keep) {
        return ui::Findings::EndOf(verdict);
    }

    // Untouched, a new node is no node: an insertion or an addition ends as cancelled, like an edit.
    if (untouched) return ui::CommitResult::Unchanged;
    DofSet kept;
    // Composed has to run before Store: it also narrows limited to the DOFs that may keep a limit,
    // and Store reads that member. The set it fills is not needed here, since Composed tells the
    // user about dropped identical DOFs itself.
    Store(Composed(kept));
    app_.store.MarkChanged(Change::ModelData);
    return ui::CommitResult::Written;
}

// Settles marks that meet on one DOF in a fixed order: super-coupled, multi-coupled, identical,
// prescribed, then free. A limited DOF is not prescribed, so unless it is coupled or identical it
// becomes free.
NodeDofWord NodeDraft::ComposedDofs(DofSet& identicalDropped) const {
    const kovra::Model& model = Data();
    const std::int32_t structural = model.header.structuralNodeCount;
    NodeDofWord d;
    d.Add(DofKind::SuperCoupled, CarriedSuperCoupling());
    const DofSet sc = d.SuperCoupled();
    const DofSet mc = active & multiCoupled.Without(sc);
    d.Add(DofKind::MultiCoupled, mc);
    for (Dof dof : kSixDofs) {
        if (!active.Has(dof) || !identical.Has(dof) || sc.Has(dof) || mc.Has(dof)) continue;
        if (slots_[dof] >= 0 && slots_[dof] < structural) {
            d.Add(DofKind::Identical, dof);
        } else {
            // An identical mark without a usable node is reported to the caller and not set, so
            // the DOF ends up prescribed or free: marked identical with an empty row, an active
            // DOF without other marks becomes free.
            identicalDropped.Set(dof);
        }
    }
    const DofSet constrained = sc | mc | d.Identical();
    d.Add(DofKind::Prescribed, (active & prescribed).Without(constrained | (limited & active)));
    d.Add(DofKind::Free, active.Without(constrained | d.Prescribed()));
    // The active set is cut to the six DOFs of the dialog, so the free shear DOFs of an edited
    // node are taken over from its loaded word, or saving would lose them.
    const DofSet shear = opening_.mode == RecordOpening::Mode::Edit ? loaded_.dofWord.Free() & kShearDofSet : DofSet{};
    d.Add(DofKind::Free, shear);
    return d;
}

DofSet NodeDraft::MarkedSuperCoupling() const {
    return Data().Supernodes().empty() || !HasSupernode() ? DofSet{} : active & superCoupled & kSixDofSet;
}

DofSet NodeDraft::CarriedSuperCoupling() const {
    const DofSet marked = MarkedSuperCoupling();
    // The supernode is read once something is marked, which implies that one is chosen; without
    // one the index may lie past the end of the nodes.
    return marked.Any() ? SuperCoupledComponents(Data().nodes[supernode].dofWord.FreeOrPrescribed(), marked) : marked;
}

NodeRecord NodeDraft::Composed(DofSet& identicalDropped) {
    const kovra::Model& model = Data();
    // An edited node starts from its loaded record, so fields that are not set below keep their
    // values.
    NodeRecord node = opening_.mode == RecordOpening::Mode::Edit ? loaded_ : NodeRecord{};
    const NodeDofWord d = ComposedDofs(identicalDropped);
    if (identicalDropped.Any()) {
        app_.prompter.Tell("Some identical DOFs has deficient data\nand the identical info is ignored!");
    }
    const DofSet sc = d.SuperCoupled();
    const DofSet mc = d.MultiCoupled();
    // Changes the draft as well: Store takes the limits to write from this member.
    limited = (limited & active).Without(sc | mc | d.Identical());
    node.dofWord = d;
    for (Dof dof : kSixDofs) {
        if (d.Identical().Has(dof)) node.MasterNode(dof) = slots_[dof];
    }
    node.flags = flags.Without(Flags<NodeFlag>::FromWord(0x3F)).Without(NodeFlag::TiedToFloor);
    node.supernode = sc.Any() ? supernode : 0;
    // A coupled DOF cannot stand in a local system, so the set that holds one goes back to system
    // 0.
    node.translationSystem = (sc | mc).HasAny(kTranslationSet) ? 0 : static_cast<std::uint16_t>(translationSystem);
    node.rotationSystem = (sc | mc).HasAny(kRotationSet) ? 0 : static_cast<std::uint16_t>(rotationSystem);
    if (!model.floors.empty()) {
        node.floor = floor;
        if (floor >= 0 && floor < std::ssize(model.floors)) node.flags.Set(FloorKindFlags(model.floors[floor]));
    } else if (opening_.mode != RecordOpening::Mode::Edit) {
        node.floor = 0;
    }

    std::array<float, 3> place = coordinates;
    if (!IsFrameFloorNode()) {
        node.SetName(Trim(name));
        place = OwnPlace();
    } else {
        node.xFrame = xFrame;
        node.yFrame = yFrame;
        node.floor = floor;
        // The reverse of loading: crossing plus offset is the stored position, and without a
        // crossing the offsets are stored as they are.
        const Vec3 base = Crossing(model, node).value_or(Vec3{});
        for (int axis = 0; axis < 3; ++axis) place[axis] = static_cast<float>(base[axis] + coordinates[axis]);
    }
    if (opening_.mode == RecordOpening::Mode::Edit) {
        // The table's length unit is converted to the model's: if Metres() gives 0.001 for the
        // table and 1 for the model, the tolerance is 0.00001 model units. A smaller shift is
        // still stored but does not set Moved.
        const double tolerance = 0.01 * app_.store.Table().head.units.Metres() / model.header.Units().Metres();
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(double{place[axis]} - loaded_.position[axis]) > tolerance) node.flags.Set(NodeFlag::Moved);
        }
    }
    node.position = place;
    node.weight = weight;
    node.inertia = inertia;
    return node;
}

void NodeDraft::Store(NodeRecord node) {
    kovra::Model& model = app_.store.model;
    const DofSet mc = node.dofWord.MultiCoupled();
    const DofSet limits = limited;
    std::vector<LimitedSupportRecord> supports;
    for (Dof dof : kSixDofs) {
        if (limits.Has(dof)) supports.push_back(limits_[dof]);
    }
    std::int32_t index = opening_.index;
    DofArray<std::vector<CoupledDofRecord>> equations;
    for (Dof dof : kSixDofs) {
        if (!mc.Has(dof)) continue;
        for (const CoupledDofRecord& entry : lists_[dof]) {
            // The equation ends at its first blank entry; terms behind it are not stored.
            if (entry.flags.Dofs().None()) break;
            equations[dof].push_back(entry);
        }
    }

    if (opening_.IsNew()) {
        // An added node goes behind the last structural node, so the supernodes keep their place
        // after it.
        if (opening_.mode == RecordOpening::Mode::Add) index = model.header.structuralNodeCount;
        // The node's own references are to the nodes as they will stand: those at and behind it move up by one.
        const auto shifted = [index](std::int32_t ref) { return ref >= index ? ref + 1 : ref; };
        for (Dof dof : kSixDofs) {
            if (node.dofWord.Identical().Has(dof)) node.MasterNode(dof) = shifted(node.MasterNode(dof));
            for (CoupledDofRecord& entry : equations[dof]) entry.node = shifted(entry.node);
        }
        if (node.dofWord.SuperCoupled().Any()) node.supernode = shifted(node.supernode);
        // Inserted without limited DOFs, since its supports are not in the model yet; they are set
        // at the end.
        node.flags.SetDofs({});
        InsertNode(model, index, node);
    } else {
        const bool equationsChange = coupledChanged || mc != loaded_.dofWord.MultiCoupled();
        const bool limitsChange = limitsChanged || limits != loaded_.LimitedDofs();
        // The old groups and supports are taken out while the old record still stands, as that
        // record says where they are.
        if (equationsChange) {
            for (Dof dof : kSixDofs) SetCoupledDofGroup(model, index, dof, {});
        }
        if (limitsChange) SetLimitedSupports(model, index, {}, {});
        // Read after the removals, which can change the record; the references kept below must be
        // those of the model as it is now.
        const NodeRecord stored = model.nodes[index];
        if (!equationsChange) {
            for (Dof dof : kSixDofs) {
                if (mc.Has(dof)) node.FirstCoupledRecord(dof) = stored.FirstCoupledRecord(dof);
            }
        } else {
            // The old groups have been emptied, so the record goes in without multi-coupled DOFs,
            // and the new equations are set after it.
            node.dofWord.Remove(DofKind::MultiCoupled, mc);
        }
        node.flags.SetDofs(limitsChange ? DofSet{} : stored.LimitedDofs());
        node.firstLimitedSupport = stored.firstLimitedSupport;
        model.nodes[index] = node;
        // Emptied, so the loops below leave the unchanged groups alone.
        if (!equationsChange) equations = {};
        if (!limitsChange) supports.clear();
        if (!limitsChange) {
            UpdateCounts(model);
            for (Dof dof : kSixDofs) {
                if (!equations[dof].empty()) SetCoupledDofGroup(model, index, dof, equations[dof]);
            }
            // Must leave here: the call below would be given an empty set and take away the
            // supports that are to stay.
            return;
        }
    }
    // Reached by a new node and by an edited one whose limits changed. In both cases the record is
    // already in the model, which the calls by index need.
    SetLimitedSupports(model, index, supports.empty() ? DofSet{} : limits, supports);
    for (Dof dof : kSixDofs) {
        if (!equations[dof].empty()) SetCoupledDofGroup(model, index, dof, equations[dof]);
    }
    UpdateCounts(model);
}

}  // namespace kovra::app
