/*
 * Turns the model's records into comma-separated table rows, with a column layout that depends on
 * what the records hold. A format's constructor scans its records, notes in flags or component
 * sets which optional columns are needed, and adds the heads to the layout. RowText later tests
 * the same flags in the same order, so cells and heads stay aligned only while both sides change
 * together. The flags are settled at construction and are not recomputed when a row is asked for.
 * MakeTableFormat picks the format for a kind of data, and HasTableColumns tells beforehand
 * whether there is one.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "main/tables/row_text.h"
#include "main/tables/table_format.h"
#include "shared/names/node_names.h"

// The tables of floors, stories, supernodes, structural nodes, coordinate systems and frames.

namespace kovra::app {
namespace {

// Stands in the same order as kEightDofs, because DofHeads uses one index for both.
constexpr std::array<std::string_view, 8> kDofHeads{"TX", "TY", "TZ", "RX", "RY", "RZ", "SX", "SY"};

// One row per floor. A column that would be blank for the whole table is left out, so the number
// of cells in a row varies from model to model but not within one table.
class FloorFormat final : public TableFormat {
public:
    // Bits of options_, each set as soon as one floor needs the column in question. OneNode and
    // Supernode share a single column.
    enum Option : unsigned {
        LoadFactor = 0x1,
        DispFactor = 0x2,
        Offsets = 0x4,
        FalseFloor = 0x20,
        OneNode = 0x40,
        Supernode = 0x80,
    };

    explicit FloorFormat(const Model& model) : TableFormat(model) {
        for (const FloorRecord& floor : model.floors) {
            if (floor.loadFactor != 0) options_ |= LoadFactor;
            if (floor.dispFactor != 0) options_ |= DispFactor;
            if (floor.upOffset != 0 || floor.downOffset != 0) options_ |= Offsets;
            if (floor.IsFalse()) options_ |= FalseFloor;
            if (floor.flags.Has(FloorFlag::OneNode)) {
                // The one-node flag is tested first, so a floor that also has the supernode flag
                // counts as one-node. MasterNodeText tests in the same order.
                options_ |= OneNode;
            } else if (floor.flags.Has(FloorFlag::HasSupernode)) {
                options_ |= Supernode;
            }
        }
        for (const char* head : {"No.", "Floor", "Z-level", "Weight", "Total weight"}) layout_.Single(head);
        if (options_ & LoadFactor) layout_.Single("Load factor");
        if (options_ & DispFactor) layout_.Single("Displ factor");
        if (options_ & Offsets) layout_.Group("Offset", {"Zu", "Zd"});
        if (options_ & FalseFloor) layout_.TwoLines("Master", "floor");
        // A one-node floor's node is its master as well, so a table that has both kinds heads them as masters.
        if (options_ & Supernode) {
            layout_.TwoLines("Master", "supernode");
        } else if (options_ & OneNode) {
            layout_.Single("Node");
        }
        layout_.Group("FCP", {"X", "Y"});
    }

    int RowCount() const override { return static_cast<int>(model_.floors.size()); }

    // Row numbers count from 0 and the first cell from 1. An index past the last floor throws,
    // through at().
    std::string RowText(int row) const override {
        const FloorRecord& floor = model_.floors.at(row);
        RowCells text(fmt::format("{}", row + 1));
        text.Cell(floor.name.View()).Number(floor.level).Number(floor.weight);
        // A false floor gets an empty total weight, since the column itself is there for all
        // floors.
        floor.IsFalse() ? text.Empty() : text.Number(floor.carriedWeight);
        if (options_ & LoadFactor) text.NonZero(floor.loadFactor);
        if (options_ & DispFactor) text.NonZero(floor.dispFactor);
        if (options_ & Offsets) {
            if (floor.upOffset != 0 || floor.downOffset != 0) {
                // One offset that is not 0 brings out both: offsets 0.5 and 0 give two numbers,
                // whereas 0 and 0 give two empty cells.
                text.Number(floor.upOffset).Number(floor.downOffset);
            } else {
                text.Empty(2);
            }
        }
        if (options_ & FalseFloor) {
            if (!floor.IsFalse()) {
                text.Empty();
            } else if (floor.flags.Has(FloorFlag::HasMasterFloor)) {
                text.Cell(NameOf(model_.floors, floor.masterFloor));
            } else {
                // A false floor without a master floor still shows in this column that it is
                // false; an empty cell here means an ordinary floor.
                text.Cell("(false)");
            }
        }
        // Adds its comma even when the text is empty, so a floor without a master node keeps the
        // centre coordinates in their columns.
        if (options_ & (OneNode | Supernode)) text.Cell(MasterNodeText(floor));
        text.Number(floor.centre[0]).Number(floor.centre[1]);
        // Text() can be called only on an rvalue, hence the move; the row must not be used after
        // it.
        return std::move(text).Text();
    }

private:
    // The node's name for a one-node floor, or the supernode's name, in square brackets if the
    // floor is rigid. Empty for a node index out of range and for a floor with neither flag.
    std::string MasterNodeText(const FloorRecord& floor) const {
        if (!IsNode(model_, floor.masterNode)) return {};
        if (floor.flags.Has(FloorFlag::OneNode)) return NodeName(model_, floor.masterNode);
        if (!floor.flags.Has(FloorFlag::HasSupernode)) return {};
        const std::string name = model_.nodes[floor.masterNode].Name();
        return floor.flags.Has(FloorFlag::Rigid) ? "[" + name + "]" : name;
    }

    unsigned options_ = 0;
};

// Two rows per story: the first for its upper floor, the second for its lower one. Heads made of
// two texts, such as "XC" and "XG", name the values of the first and the second row.
class StoryFormat final : public TableFormat {
public:
    enum Option : unsigned { Centre = 0x1, OneNode = 0x2, Supernode = 0x4, ShearFactors = 0x20 };

    explicit StoryFormat(const Model& model) : TableFormat(model) {
        for (const StoryRecord& story : model.stories) {
            const FloorRecord* a = FloorAt(story.upperFloor);
            // The shear factor columns appear once some story has an existing upper floor without
            // the OneStoryBelow flag.
            if (a && !a->flags.Has(FloorFlag::OneStoryBelow)) options_ |= ShearFactors;
            for (const FloorRecord* floor : {a, FloorAt(story.lowerFloor)}) {
                if (!floor) continue;
                // Sorts the floor into exactly one of three kinds, with one-node ahead of
                // supernode. RowText tests in the same order when it chooses the last cells.
                options_ |= floor->flags.Has(FloorFlag::OneNode)        ? OneNode
                            : floor->flags.Has(FloorFlag::HasSupernode) ? Supernode
                                                                        : Centre;
            }
        }
        for (const char* head : {"No.", "Story", "H"}) layout_.Single(head);
        layout_.Group("Weight", {"above"});
        layout_.Group("S.floor", {"I.floor"});
        if (options_ & ShearFactors) layout_.Group("Shear factor", {"sx", "sy"});
        layout_.TwoLines("XC", "XG");
        layout_.TwoLines("YC", "YG");
        const bool centre = options_ & Centre, one = options_ & OneNode, super = options_ & Supernode;
        // True when at least two of the three kinds occur. With one-node floors and plain centres,
        // for example, the column is headed "Overlap node", and floors with a plain centre leave
        // it empty.
        if (((centre || one) && super) || (centre && one)) {
            layout_.TwoLines("Overlap", "node");
        } else if (super) {
            layout_.Single("Supernode");
        } else if (one) {
            layout_.Single("One-node");
        }
        // A table with one-node floors alone gets no X0 and Y0 columns, because the row of such a
        // floor ends with the node's name.
        if (super && centre) {
            layout_.Group("FCP/SGP", {"X0", "Y0"});
        } else if (super) {
            layout_.Group("SGP", {"X0", "Y0"});
        } else if (centre) {
            layout_.Group("FCP", {"X0", "Y0"});
        }
    }

    int RowCount() const override { return 2 * static_cast<int>(model_.stories.size()); }

    std::string RowText(int row) const override {
        // Rows 2n and 2n + 1 belong to story n: row 5 is the lower floor of the story at index 2,
        // which row 4 numbers as 3.
        const StoryRecord& story = model_.stories.at(static_cast<std::size_t>(row / 2));
        const bool first = row % 2 == 0;
        const std::int32_t floor = first ? story.upperFloor : story.lowerFloor;
        RowCells text;
        if (first) {
            text = RowCells(fmt::format("{},{}-{}", row / 2 + 1, NameOf(model_.floors, story.lowerFloor),
                                        NameOf(model_.floors, story.upperFloor)));
            text.Number(story.height).Number(story.weightAbove);
        } else {
            // Fills the four cells that the first row uses for number, story, height and weight.
            // Both texts hold three commas, so the floor's name lands in the fifth column in
            // either row.
            text = RowCells(story.IsSimple() ? ",(simple),," : ",,,");
        }
        text.Cell(NameOf(model_.floors, floor));
        if (options_ & ShearFactors) {
            const FloorRecord* a = FloorAt(story.upperFloor);
            // The factors belong to the story as a whole, so the second row leaves them empty, as
            // does the first when the upper floor has the OneStoryBelow flag.
            if (!first || (a && a->flags.Has(FloorFlag::OneStoryBelow))) {
                text.Empty(2);
            } else {
                text.Number(story.share[0]).Number(story.share[1]);
            }
        }
        const auto& centre = first ? story.centre : story.gravityCentre;
        text.Number(centre[0]).Number(centre[1]);
        const FloorRecord* f = FloorAt(floor);
        // From here on the row may end early. What follows are the last columns of the table, so
        // leaving them off shifts no other cell.
        if (!f) return std::move(text).Text();
        if (f->flags.Has(FloorFlag::OneNode)) {
            if (IsNode(model_, f->masterNode)) text.Cell(NodeName(model_, f->masterNode));
            return std::move(text).Text();
        }
        if (f->flags.Has(FloorFlag::HasSupernode)) {
            // The node comes from the story, not from the floor's own masterNode as in the
            // one-node case above.
            const std::int32_t node = first ? story.upperMasterNode : story.lowerMasterNode;
            if (IsNode(model_, node)) {
                const NodeRecord& master = model_.nodes[node];
                text.Cell(master.Name()).Number(master.position[0]).Number(master.position[1]);
            }
            return std::move(text).Text();
        }
        // A plain centre has no node to name, but must skip the node column if other floors
        // brought it in; otherwise X0 would stand under the node's head.
        if (options_ & (OneNode | Supernode)) text.Empty();
        text.Number(f->centre[0]).Number(f->centre[1]);
        return std::move(text).Text();
    }

private:
    // Null for an index that names no floor; callers test the result before using it.
    const FloorRecord* FloorAt(std::int32_t index) const {
        return index >= 0 && index < std::ssize(model_.floors) ? &model_.floors[index] : nullptr;
    }

    unsigned options_ = 0;
};

/// The sub-columns of the components in `dofs`, in the order TX ... SY.
std::vector<std::string_view> DofHeads(DofSet dofs) {
    std::vector<std::string_view> heads;
    for (std::size_t i = 0; i < kEightDofs.size(); ++i) {
        if (dofs.Has(kEightDofs[i])) heads.push_back(kDofHeads[i]);
    }
    return heads;
}

// The heads whose component is in `dofs`. The index moves on for skipped heads too, so head and
// component stay paired: with the first and third of `order` present, "WX", "WY", "WZ" become
// "WX", "WZ". `order` needs at least as many entries as `heads`.
std::vector<std::string_view> Picked(std::initializer_list<std::string_view> heads, DofSet dofs,
                                     std::span<const Dof> order) {
    std::vector<std::string_view> picked;
    std::size_t i = 0;
    for (const std::string_view head : heads) {
        if (dofs.Has(order[i++])) picked.push_back(head);
    }
    return picked;
}

// One row per supernode. Weights, moments and degrees of freedom get columns for the components
// that are free or prescribed in at least one supernode.
class SupernodeFormat final : public TableFormat {
public:
    explicit SupernodeFormat(const Model& model) : TableFormat(model) {
        for (const NodeRecord& node : Supernodes()) {
            onFloor_ = onFloor_ || node.IsOnFloor();
            // Collects the union over all supernodes, cut to six components, so SX and SY never
            // get a column here.
            dofs_ = dofs_ | (node.dofWord.FreeOrPrescribed() & kSixDofSet);
        }
        layout_.Single("Name");
        if (onFloor_) layout_.Single("Floor");
        layout_.Group("Coordinate", {"X", "Y", "Z"});
        if (dofs_.HasAny(kTranslationSet)) layout_.Group("Weight", Picked({"WX", "WY", "WZ"}, dofs_, kTranslations));
        if (dofs_.HasAny(kRotationSet)) layout_.Group("Moment", Picked({"JX", "JY", "JZ"}, dofs_, kRotations));
        if (dofs_.Any()) layout_.Group(CountDofs(dofs_) > 1 ? "Rigid DOF" : "DOF", DofHeads(dofs_));
    }

    int RowCount() const override { return static_cast<int>(Supernodes().size()); }

    std::string RowText(int row) const override {
        // The span does not check its index, so `row` must be from 0 to below RowCount().
        const NodeRecord& node = Supernodes()[static_cast<std::size_t>(row)];
        RowCells text(node.Name());
        if (onFloor_) text.Cell(node.IsOnFloor() ? NameOf(model_.floors, node.floor) : std::string());
        for (const float x : node.position) text.Number(x);
        for (std::size_t i = 0; i < 3; ++i) {
            // The column depends on the component and not on the value: a weight of 0 in a present
            // direction gives an empty cell, and one in an absent direction gives no cell at all.
            if (dofs_.Has(kTranslations[i])) text.NonZero(node.weight[i]);
        }
        for (std::size_t i = 0; i < 3; ++i) {
            if (dofs_.Has(kRotations[i])) text.NonZero(node.inertia[i]);
        }
        for (const Dof dof : kSixDofs) {
            if (!dofs_.Has(dof)) continue;
            const std::int32_t number = node.dofNumbers[dof];
            // Prescribed is tested before free. Number 7 reads "[7]" if prescribed and "7" if
            // free; a component that only other supernodes have leaves an empty cell.
            if (node.dofWord.Prescribed().Has(dof)) {
                text.Cell(fmt::format("[{}]", number));
            } else if (node.dofWord.Free().Has(dof)) {
                text.Cell(fmt::format("{}", number));
            } else {
                text.Empty();
            }
        }
        return std::move(text).Text();
    }

private:
    // The records behind the structural nodes. With 12 nodes and a header count of 10 these are
    // indices 10 and 11. The count is clamped to the number of records, which subspan needs; a
    // header count of 15 gives an empty span.
    std::span<const NodeRecord> Supernodes() const {
        return std::span(model_.nodes).subspan(static_cast<std::size_t>(StructuralNodeCount(model_)));
    }

    bool onFloor_ = false;
    DofSet dofs_;
};

// One row per structural node. After the global components come optional groups for nodes with
// their own translation or rotation system, and then the option marks.
class NodeFormat final : public TableFormat {
public:
    explicit NodeFormat(const Model& model) : TableFormat(model) {
        for (const NodeRecord& node : Nodes()) {
            weights_ = weights_ || std::ranges::any_of(node.weight, [](float w) { return w != 0; });
            moments_ = moments_ || std::ranges::any_of(node.inertia, [](float j) { return j != 0; });
            dofs_ = dofs_ | node.dofWord.Present();
            // Coupled components are left out here, although Present() may bring them into the
            // global columns: LocalCells has no text for them.
            const DofSet local = node.dofWord.FreeOrPrescribed() | node.dofWord.Identical();
            // System 0 means that the node has no local system, so its components do not bring in
            // local columns.
            if (node.translationSystem != 0) localT_ = localT_ | (local & kTranslationSet);
            if (node.rotationSystem != 0) localR_ = localR_ | (local & kRotationSet);
            options_ =
                options_ || node.flags.HasAny({NodeFlag::NoVerticalMass, NodeFlag::JointPanel, NodeFlag::Output});
        }
        frames_ = !model.frames.empty();
        floors_ = !model.floors.empty();
        if (!frames_) layout_.Single("No.");
        layout_.Single("Name");
        if (frames_) layout_.Group("Frame", {"X", "Y"});
        if (floors_) layout_.Single("Floor");
        layout_.Group("Coordinate", {"X", "Y", "Z"});
        if (weights_) layout_.Group("Weight", {"WX", "WY", "WZ"});
        if (moments_) layout_.Group("Moment", {"JX", "JY", "JZ"});
        if (dofs_.Any()) layout_.Group(CountDofs(dofs_) > 1 ? "Global DOF" : "DOF", DofHeads(dofs_));
        if (localT_.Any()) LocalGroup("Local T-DOF", localT_);
        if (localR_.Any()) LocalGroup("Local R-DOF", localR_);
        if (options_) layout_.Single("Option");
    }

    int RowCount() const override { return static_cast<int>(Nodes().size()); }

    std::string RowText(int row) const override {
        const NodeRecord& node = Nodes()[static_cast<std::size_t>(row)];
        RowCells text;
        // Without frames the row starts with number and name. With frames it starts with name, X
        // frame and Y frame: a node with its own name leaves both frames empty, and the fifth node
        // without one is called "N5" and names its frames.
        if (!frames_) {
            text = RowCells(fmt::format("{},{}", row + 1, node.Name()));
        } else if (node.HasOwnName()) {
            text = RowCells(node.Name() + ",,");
        } else {
            text = RowCells(fmt::format("N{},{},{}", row + 1, NameOf(model_.frames, node.xFrame),
                                        NameOf(model_.frames, node.yFrame)));
        }
        if (floors_) text.Cell(node.IsTiedToFloor() ? NameOf(model_.floors, node.floor) : std::string());
        for (const float x : node.position) text.Number(x);
        if (weights_) {
            for (const float w : node.weight) text.NonZero(w);
        }
        if (moments_) {
            for (const float j : node.inertia) text.NonZero(j);
        }
        // Runs through the components in the order that DofHeads uses, and writes a cell, if need
        // be an empty one, for each that has a column.
        for (const Dof dof : kEightDofs) {
            if (dofs_.Has(dof)) text.Cell(DofCell(node, dof));
        }
        if (localT_.Any()) LocalCells(text, node, node.translationSystem, localT_, kTranslations);
        // The rotation cells may be dropped for a node without a rotation system when no option
        // column follows. With an option column they must be written as empty cells to keep the
        // marks in place.
        if (localR_.Any() && (node.rotationSystem != 0 || options_))
            LocalCells(text, node, node.rotationSystem, localR_, kRotations);
        if (options_) text.Cell(OptionText(node));
        return std::move(text).Text();
    }

private:
    std::span<const NodeRecord> Nodes() const {
        return std::span(model_.nodes).first(static_cast<std::size_t>(StructuralNodeCount(model_)));
    }

    // Puts the column for the system's name before the components; LocalCells counts it as the
    // extra 1 when it fills a row with empty cells.
    void LocalGroup(std::string_view group, DofSet dofs) {
        std::vector<std::string_view> heads{"LC-name"};
        for (const std::string_view head : DofHeads(dofs)) heads.push_back(head);
        layout_.Group(group, heads);
    }

    // The first matching state decides, so a limited component shows as such even if it is also
    // free. Number 7 reads "|7|" when limited, "7" when free or identical, "[7]" when prescribed,
    // "{7}" when super-coupled and "(7)" when multi-coupled.
    static std::string DofCell(const NodeRecord& node, Dof dof) {
        const std::int32_t number = node.dofNumbers[dof];
        const NodeDofWord word = node.dofWord;
        if (node.LimitedDofs().Has(dof)) return fmt::format("|{}|", number);
        if (word.Free().Has(dof) || word.Identical().Has(dof)) return fmt::format("{}", number);
        if (word.Prescribed().Has(dof)) return fmt::format("[{}]", number);
        if (word.SuperCoupled().Has(dof)) return fmt::format("{{{}}}", number);
        if (word.MultiCoupled().Has(dof)) return fmt::format("({})", number);
        return {};
    }

    void LocalCells(RowCells& text, const NodeRecord& node, std::uint16_t system, DofSet shown,
                    std::span<const Dof> dofs) const {
        if (system == 0) {
            // One cell for the name and one per shown component: with two components shown, three
            // empty cells.
            text.Empty(1 + CountDofs(shown));
            return;
        }
        text.Cell(NameOf(model_.coordSystems, system));
        for (const Dof dof : dofs) {
            if (!shown.Has(dof)) continue;
            const std::int32_t link = node.dofLinks[dof];
            if (node.dofWord.Prescribed().Has(dof)) {
                text.Cell(fmt::format("[{}]", link));
            } else if (node.dofWord.Free().Has(dof)) {
                text.Cell(fmt::format("{}", link));
            } else if (node.dofWord.Identical().Has(dof) && IsNode(model_, link)) {
                // For an identical component the link is the index of another node, whose own link
                // is shown. If the link is 4 and node 4 has link 12 for this component, the cell
                // reads "12". An index out of range falls through to the empty cell.
                text.Cell(fmt::format("{}", model_.nodes[link].dofLinks[dof]));
            } else {
                text.Empty();
            }
        }
    }

    // Joins the marks with single blanks, for example "/m0 /o". The flags tested are the ones that
    // set options_ in the constructor; a new mark has to be added in both places.
    static std::string OptionText(const NodeRecord& node) {
        std::string options;
        const auto add = [&](NodeFlag flag, std::string_view text) {
            if (!node.flags.Has(flag)) return;
            if (!options.empty()) options += ' ';
            options += text;
        };
        add(NodeFlag::NoVerticalMass, "/m0");
        add(NodeFlag::JointPanel, "/jp");
        add(NodeFlag::Output, "/o");
        return options;
    }

    bool frames_ = false;
    bool floors_ = false;
    bool weights_ = false;
    bool moments_ = false;
    bool options_ = false;
    DofSet dofs_;
    // Components that need a local column, gathered from the nodes that have a translation or
    // rotation system. An empty set means that the whole group is absent.
    DofSet localT_;
    DofSet localR_;
};

class CoordSystemFormat final : public TableFormat {
public:
    explicit CoordSystemFormat(const Model& model) : TableFormat(model) {
        layout_.Single("No.");
        layout_.Single("CS name");
        layout_.Group("Origin", {"X0", "Y0", "Z0"});
        for (const char* group : {"Vector x", "Vector Y", "Vector Z"}) layout_.Group(group, {"X", "Y", "Z"});
    }

    int RowCount() const override { return static_cast<int>(model_.coordSystems.size()); }

    std::string RowText(int row) const override {
        const CoordSystemRecord& system = model_.coordSystems.at(row);
        // Shows the index itself, not index + 1 as the other numbered tables do, so the number
        // equals the value by which nodes and frames refer to a system.
        RowCells text(fmt::format("{},{}", row, system.name.View()));
        for (const float x : system.origin) text.Number(x);
        for (const auto& axis : system.axes) {
            // The format string brings its own comma, so the text is appended; Cell would add a
            // second one and shift the columns.
            for (const float x : axis) text.Append(FormatNumber(",%.8f", x));
        }
        return std::move(text).Text();
    }
};

class FrameFormat final : public TableFormat {
public:
    explicit FrameFormat(const Model& model) : TableFormat(model) {
        // Rows have five cells, the last two being the distance and the plane, so the text of the
        // last heading is split over two columns.
        for (const char* head : {"No.", "Frame", "Coordinate", "Distance to "}) layout_.Single(head);
        layout_.Continuation("coord plane");
    }

    int RowCount() const override { return static_cast<int>(model_.frames.size()); }

    std::string RowText(int row) const override {
        const FrameRecord& frame = model_.frames.at(row);
        // 0 stands for the global system and is not looked up among the records. An index that
        // names no record gives an empty cell.
        const std::string system =
            frame.coordSystem == 0 ? std::string("Global") : NameOf(model_.coordSystems, frame.coordSystem);
        RowCells text(fmt::format("{},{},{}", row + 1, frame.name.View(), system));
        // The plane follows from the first letter of the frame's name: a capital "Y" gives "X-Z",
        // and any other name, an empty one included, gives "Y-Z".
        text.Number(frame.position).Cell(frame.name.View().starts_with('Y') ? "X-Z" : "Y-Z");
        return std::move(text).Text();
    }
};

}  // namespace

// The format classes are local to this source file, so other files get them through functions like
// this one, as a TableFormat that the caller owns.
std::unique_ptr<TableFormat> FloorTable(const Model& model) {
    return std::make_unique<FloorFormat>(model);
}
std::unique_ptr<TableFormat> StoryTable(const Model& model) {
    return std::make_unique<StoryFormat>(model);
}
std::unique_ptr<TableFormat> SupernodeTable(const Model& model) {
    return std::make_unique<SupernodeFormat>(model);
}
std::unique_ptr<TableFormat> NodeTable(const Model& model) {
    return std::make_unique<NodeFormat>(model);
}
std::unique_ptr<TableFormat> CoordSystemTable(const Model& model) {
    return std::make_unique<CoordSystemFormat>(model);
}
std::unique_ptr<TableFormat> FrameTable(const Model& model) {
    return std::make_unique<FrameFormat>(model);
}

// Must list the same kinds as MakeTableFormat: a kind named only here would promise a table and
// then yield null.
bool HasTableColumns(DataKind kind) {
    switch (kind) {
        case DataKind::Floor:
        case DataKind::Story:
        case DataKind::Supernode:
        case DataKind::Node:
        case DataKind::DofMassLoad:
        case DataKind::CoordSystem:
        case DataKind::Frame:
        case DataKind::Beam:
        case DataKind::Column: return true;
        default: return false;
    }
}

// Null for a kind without a table, so the caller has to test the result or ask HasTableColumns
// first. `loads` matters for DofMassLoad alone.
std::unique_ptr<TableFormat> MakeTableFormat(const Model& model, DataKind kind, const DofLoads& loads) {
    switch (kind) {
        case DataKind::Floor: return FloorTable(model);
        case DataKind::Story: return StoryTable(model);
        case DataKind::Supernode: return SupernodeTable(model);
        case DataKind::Node: return NodeTable(model);
        case DataKind::DofMassLoad: return DofTable(model, loads);
        case DataKind::CoordSystem: return CoordSystemTable(model);
        case DataKind::Frame: return FrameTable(model);
        case DataKind::Beam: return BeamTable(model);
        case DataKind::Column: return ColumnTable(model);
        default: return nullptr;
    }
}

}  // namespace kovra::app
