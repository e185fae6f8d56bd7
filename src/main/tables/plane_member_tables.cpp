/*
 * Lays out and fills the tables of walls, shear elements, links and joint panels, which the four
 * functions at the end hand out as TableFormat objects. A constructor first scans all members and
 * collects option bits, then adds the columns that those bits call for. RowText later writes one
 * member's cells, testing the same bits in the same order, so a column added in one place needs
 * its cell in the other. PlaneMemberFormat holds what walls, shear elements and links share, above
 * all the leading cells, which depend on whether the model has frames.
 */
#include <fmt/format.h>

#include <array>

#include "main/tables/component_hd_cell.h"
#include "main/tables/end_offset_cells.h"
#include "main/tables/row_text.h"
#include "main/tables/table_format.h"
#include "shared/geometry/wall_geometry.h"
#include "shared/hysteresis/automatic_hd.h"
#include "shared/names/node_names.h"

// The tables of walls, shear elements, links and joint panels. A column is present only when some member needs it.

namespace kovra::app {
namespace {

/// One mark of the option cell: its text, each beginning with a blank, when the member has the flag.
template <typename Flag>
struct Mark {
    Flag flag;
    std::string_view text;
};

// Appends the texts in array order, so the array also fixes the order in the cell: a link with
// SwitchedOff and Output gives " /e0 /o". The constructors take an empty result to mean that the
// member needs no option column.
template <typename Flag, std::size_t Count>
std::string MarksOf(Flags<Flag> flags, const std::array<Mark<Flag>, Count>& marks) {
    std::string text;
    for (const auto& [flag, mark] : marks) {
        if (flags.HasAny(flag)) text += mark;
    }
    return text;
}

/// The marks' first blank becomes the cell's comma; no mark, an empty cell.
/// The damping factor, or else the damping coefficient, or an empty cell.
template <typename Member>
void DampingCell(RowCells& text, const Member& member) {
    // Both values share the "he" column, and the ratio wins: a ratio of 0.03 with a coefficient of
    // 5 prints 0.03 and the coefficient is not shown.
    text.NonZero(member.dampingRatio != 0 ? member.dampingRatio : member.dampingCoeff);
}

// Has to agree with DampingCell, since it decides whether the column that the cell goes into
// exists.
template <typename Member>
bool HasDamping(const Member& member) {
    return member.dampingRatio != 0 || member.dampingCoeff != 0;
}

/// The shared parts of the tables: the leading cells and the HDs of the components.
template <typename Member>
class PlaneMemberFormat : public TableFormat {
public:
    // Columns are not chosen here; the derived constructor does that after this one has set up the
    // members and the automatic HD names.
    PlaneMemberFormat(const Model& model, const std::vector<Member>& members)
        : TableFormat(model), members_(members), automatic_(model) {}

    int RowCount() const override { return static_cast<int>(members_.size()); }

protected:
    // Switches the whole leading part of the table: with frames a member is placed by a location
    // text, without them by its row number and its node names.
    bool HasFrames() const { return !model_.frames.empty(); }
    // The qualified name is needed because this method hides the free function of the same name
    // and would otherwise be found first.
    ElementDataOf<Member> DataOf(const Member& member) const { return app::DataOf(model_, member); }

    /// "No." and "Name" without frames, or "Name" alone.
    void NameColumns() {
        if (!HasFrames()) layout_.Single("No.");
        layout_.Single("Name", true);
    }
    /// The number without frames; the name, automatic ones with frames only.
    RowCells NameCells(int row, const Member& member) const {
        // The first cell comes from the constructor of RowCells. Without frames it holds the
        // number, counted from 1, and the name follows as a second cell; with frames it starts
        // empty and the name is appended to it, so no stray cell precedes the name. This mirrors
        // NameColumns.
        RowCells text(HasFrames() ? std::string() : fmt::format("{}", row + 1));
        std::string name = member.name.Text();
        if (member.name.Empty() && HasFrames()) {
            // An unnamed member gets the prefix of its kind and its automatic number here. Without
            // frames the row number already identifies it, so the generated name is not used.
            name = fmt::format("{}{}", InfoOf(KindOf<Member>()).prefix, member.name.AutomaticNumber());
        }
        HasFrames() ? text.Append(name) : text.Cell(name);
        return text;
    }
    std::string Location(std::int32_t nodeA, std::int32_t nodeB) const {
        return FormatFrameLocation(model_, nodeA, nodeB, false);
    }

    template <typename Select>
    std::string HdCell(const Member& member, Select select) const {
        // The selector picks a component by returning a reference into the record it is given. The
        // callers spell out a reference return type, because a lambda would otherwise return a
        // copy of the component.
        return ComponentHdCell(model_, automatic_, member, select);
    }

    bool Has(std::uint32_t option) const { return (options_ & option) != 0; }

    // A reference, not a copy: the vector in the model must outlive the table.
    const std::vector<Member>& members_;
    AutomaticHdNames automatic_;
    // Filled by the derived constructor and only read afterwards. The bits have no meaning at this
    // level, as each derived class numbers its own.
    std::uint32_t options_ = 0;
};

void AddVectorColumns(TableLayout& layout, std::initializer_list<std::string_view> vectors) {
    for (const std::string_view vector : vectors) layout.Group(vector, {"X", "Y", "Z"});
}

void VectorCells(RowCells& text, const Float3& vector) {
    for (const float value : vector) text.Number(value);
}

// Shows a wall's sections, HDs, dimensions and optional data. One wall that needs an optional
// column gives it to all rows, and the walls without the value get an empty cell there.
class WallFormat final : public PlaneMemberFormat<WallRecord> {
public:
    // The unsigned 32-bit base type is needed because Marks takes the top bit.
    enum Option : std::uint32_t {
        MiddleSection = 0x1,
        BaseSection = 0x2,
        TopSection = 0x4,
        AxialHd = 0x8,
        RigidZones = 0x400,
        Damping = 0x800,
        BaseMidNodes = 0x1000,
        TopMidNodes = 0x2000,
        Axes = 0x10000000,
        Story = 0x40000000,
        Marks = 0x80000000,
    };

    explicit WallFormat(const Model& model) : PlaneMemberFormat(model, model.walls) {
        using enum WallFlag;
        for (const WallRecord& wall : model.walls) {
            const auto& [base, middle, top] = wall.sections;
            if (base != 0) options_ |= BaseSection;
            // A middle section earns a column when it differs from the base or the top, and the
            // top follows the same rule. Sections 5, 5, 5 need the base column alone; 5, 7, 5 need
            // all three, as the top 5 differs from the middle 7.
            if (middle != 0 && (middle != base || middle != top)) options_ |= MiddleSection;
            if (top != 0 && (top != base || top != middle)) options_ |= TopSection;
            // A single wall without MultiSpring is enough to bring the axial column in for all.
            if (!wall.flags.Has(MultiSpring)) options_ |= AxialHd;
            if (wall.rigidZones[kEnd1] != 0 || wall.rigidZones[kEnd2] != 0) options_ |= RigidZones;
            if (HasDamping(wall)) options_ |= Damping;
            if (wall.midNodeCounts[kEnd1] != 0) options_ |= BaseMidNodes;
            if (wall.midNodeCounts[kEnd2] != 0) options_ |= TopMidNodes;
            if (wall.flags.Has(LocalAxes)) options_ |= Axes;
            if (!wall.flags.HasAny({SwitchedOff, Faulty}) && HasStory(wall)) options_ |= Story;
            if (!MarksOf(wall).empty()) options_ |= Marks;
        }

        NameColumns();
        if (HasFrames()) {
            layout_.Single("Location", true);
        } else {
            layout_.Group("Corner node", {"N1", "N2", "N3", "N4"});
        }
        layout_.Single("Dir");
        // When no wall needs a middle or top column, one column headed "Section" stands for the
        // whole wall. The test is valid only here, after the loop has seen all walls.
        if (OnlyBaseSection()) {
            layout_.Single("Section", true);
        } else {
            if (options_ & BaseSection) layout_.Single("Section B", true);
            if (options_ & MiddleSection) layout_.Single("Section mid", true);
            if (options_ & TopSection) layout_.Single("Section T", true);
        }
        layout_.TwoLines("Deformation ", "mode");
        if (options_ & AxialHd) {
            layout_.Group("HD", {"Base", "Top", "Shear", "Axial"});
        } else {
            layout_.Group("HD", {"Base", "Top", "Shear"});
        }
        layout_.Single("H");
        layout_.Group("Span", {"Base", "Top"});
        layout_.TwoLines("Shear ", "span");
        layout_.Group("Base center", {"z1", "z2"});
        layout_.Group("Top center", {"z3", "z4"});
        if (options_ & RigidZones) layout_.Group("Rigid zone", {"rb", "rt"});
        if (options_ & Damping) layout_.Single("he");
        if (options_ & BaseMidNodes) layout_.Single("Base mid-node", true);
        if (options_ & TopMidNodes) layout_.Single("Top mid-node", true);
        if (options_ & Axes) AddVectorColumns(layout_, {"Vector x", "Vector y", "Vector z"});
        if (options_ & Story) layout_.Single("Story");
        if (options_ & Marks) layout_.Single("Option", true);
    }

    std::string RowText(int row) const override {
        using enum WallFlag;
        // The row counts from 0, and at() throws for a row outside the member list.
        const WallRecord& wall = members_.at(row);
        const WallData data = DataOf(wall);
        RowCells text = NameCells(row, wall);
        if (HasFrames()) {
            text.Cell(Location(wall.nodes[kLowerLeft], wall.nodes[kUpperRight]));
        } else {
            for (const std::int32_t node : wall.nodes) text.Cell(IsNode(model_, node) ? NodeName(model_, node) : "");
        }
        // Builds the text from a main axis and suffixes: SkewedX with Inclined gives "X/Ys",
        // SkewedY alone gives "Y/X". A wall with neither AlongX nor SkewedX counts as Y.
        std::string dir = wall.flags.HasAny({AlongX, SkewedX}) ? "X" : "Y";
        if (wall.flags.Has(SkewedX)) dir += "/Y";
        if (wall.flags.Has(SkewedY)) dir += "/X";
        if (wall.flags.Has(Inclined)) dir += "s";
        text.Cell(dir);

        if (OnlyBaseSection()) {
            text.Cell(SectionName(model_, wall.sections[0]));
        } else {
            if (options_ & BaseSection) text.Cell(SectionName(model_, wall.sections[0]));
            if (options_ & MiddleSection) text.Cell(SectionName(model_, wall.sections[1]));
            if (options_ & TopSection) text.Cell(SectionName(model_, wall.sections[2]));
        }
        std::string mode = wall.flags.Has(Continued) ? "continue" : "discrete";
        if (wall.flags.Has(Rigid)) mode += " RB";
        if (wall.flags.Has(Grouped)) mode += " +C";
        text.Cell(mode);

        std::string base = HdCell(
            wall, [](WallRecord & w) -> auto& { return w.flexural[kEnd1]; });
        // Parentheses mark a pinned base around the HD's name. The test for an empty name keeps a
        // bare "()" out of the cell.
        if (wall.flags.Has(BasePin) && !base.empty()) base = "(" + base + ")";
        text.Cell(base);
        text.Cell(HdCell(
            wall, [](WallRecord & w) -> auto& { return w.flexural[kEnd2]; }));
        text.Cell(HdCell(
            wall, [](WallRecord & w) -> auto& { return w.shear; }));
        if (options_ & AxialHd)
            text.Cell(HdCell(
                wall, [](WallRecord & w) -> auto& { return w.axial; }));

        text.Number(wall.height);
        // A complete wall keeps the reciprocals of its widths and its rigid zones as ratios.
        WallRecord lengths = wall;
        // A wall that is faulty or has a zero reciprocal is not in the converted form, so its
        // stored widths and rigid zones are printed as they are.
        const bool complete = !IsFaulty(wall) && wall.inverseWidths[kEnd1] != 0 && wall.inverseWidths[kEnd2] != 0;
        // The conversion changes the record it is given, so it works on the copy and the model
        // stays untouched. Widths and rigid zones are read from that copy from here on.
        if (complete) RigidZonesToLengths(lengths);
        for (const float width : lengths.widths) text.Number(width);
        text.Number(wall.ssRatio);
        for (const auto& weights : wall.cornerWeights) {
            for (const float weight : weights) text.Number(weight);
        }
        if (options_ & RigidZones) {
            // NonZero leaves a zero zone blank, unlike the widths above, which go through Number.
            for (const float zone : lengths.rigidZones) text.NonZero(zone);
        }
        if (options_ & Damping) DampingCell(text, wall);
        if (options_ & BaseMidNodes) text.Cell(MidNodeCell(data.midNodes[kEnd1]));
        if (options_ & TopMidNodes) text.Cell(MidNodeCell(data.midNodes[kEnd2]));
        if (options_ & Axes) {
            if (wall.flags.Has(LocalAxes)) {
                for (const Float3& axis : data.localAxes.axes) VectorCells(text, axis);
            } else {
                // Three vectors of three components: nine empty cells keep the story and option
                // cells under their headings.
                text.Empty(9);
            }
        }
        if (options_ & Story) {
            // The same test as in the constructor. Stories count from 0 in the record and from 1
            // in the table, so story 0 prints "S1".
            const bool shown = !wall.flags.HasAny({SwitchedOff, Faulty}) && HasStory(wall);
            shown ? text.Cell(fmt::format("S{}", wall.story + 1)) : text.Empty();
        }
        if (options_ & Marks) MarksCell(text, MarksOf(wall));
        return std::move(text).Text();
    }

private:
    // Reads bits gathered from all walls, so it answers for the table, not for one wall.
    bool OnlyBaseSection() const { return (options_ & BaseSection) && !(options_ & (MiddleSection | TopSection)); }
    // Both bounds are needed: with three stories, 0 to 2 pass, while -1 and 3 do not.
    bool HasStory(const WallRecord& wall) const { return wall.story >= 0 && wall.story < model_.header.storyCount; }

    /// The first node, and "; " and the second, or " ... " and the last.
    std::string MidNodeCell(const std::vector<std::int32_t>& nodes) const {
        if (nodes.empty()) return {};
        // An index that is not a node of the model gives an empty name, so the separators can
        // appear with nothing beside them.
        const auto name = [&](std::int32_t node) { return IsNode(model_, node) ? NodeName(model_, node) : ""; };
        std::string cell = name(nodes.front());
        if (nodes.size() == 2) cell += "; " + name(nodes.back());
        // Of three or more nodes only the ends are named; those between are implied by the dots.
        if (nodes.size() > 2) cell += " ... " + name(nodes.back());
        return cell;
    }

    // Unlike its namesakes in the other formats this one is not static, because one mark depends
    // on the model's run options.
    std::string MarksOf(const WallRecord& wall) const {
        using enum WallFlag;
        static constexpr std::array<Mark<WallFlag>, 10> kMarks{{
            {MomentCurvature, " /mc"},
            {Symmetric, " /sym"},
            {SwitchedOff, " /e0"},
            {NoInitialLoad, " /i0"},
            {NoSelfWeight, " /w0"},
            {ClearSpanWeight, " /w1"},
            {Output, " /o"},
            {OutputSection1, " /o1"},
            {OutputSection2, " /o2"},
            {PDelta, " [Kp]"},
        }};
        // "/L2" turns off the linear flexibility that the model's option gives every wall.
        const bool flexibleModel = model_.header.runOptionWord.Has(RunOption::WallLinearFlexibility);
        // The mark stands for a missing flag: it appears only when the model's option is on and
        // the wall lacks LinearFlexibility. Such a wall needs the option column even if it has
        // none of the flags in the array.
        std::string marks = flexibleModel && !wall.flags.Has(LinearFlexibility) ? " /L2" : "";
        // Qualified, since the method itself hides the free template that joins the marks.
        return marks + kovra::app::MarksOf(wall.flags, kMarks);
    }
};

// Shows shear elements, whose springs act in up to two directions. A direction brings its own
// group of columns, with one to three cells in it.
class ShearElementFormat final : public PlaneMemberFormat<ShearElementRecord> {
public:
    enum Option : std::uint32_t {
        // The x and z bits of a kind are neighbours, and so are Story1 and Story2. The loops rely
        // on this: they shift the x bit by 1 to reach z, and Story1 by the side to reach Story2.
        // Bits inserted between the two of a kind would break both.
        SectionX = 0x1,
        SectionZ = 0x2,
        PairX = 0x4,
        PairZ = 0x8,
        AxialX = 0x10,
        AxialZ = 0x20,
        Damping = 0x200,
        Axes = 0x400,
        Story1 = 0x2000,
        Story2 = 0x4000,
        Marks = 0x8000,
    };

    /// A direction with springs, or with the shear HD name that its element was kept with though it names no HD.
    bool ShowsPair(const ShearElementRecord& element, int pair) const {
        return element.DefinesPair(pair) || !UndeclaredHdOf(model_, element, element.shear[pair]).empty();
    }

    explicit ShearElementFormat(const Model& model) : PlaneMemberFormat(model, model.shearElements) {
        using enum ShearElementFlag;
        for (const ShearElementRecord& element : model.shearElements) {
            for (int pair : kBothPairs) {
                const std::uint32_t shift = pair == kPairX ? 0 : 1;
                // The section bit is set on its own, but the column needs the pair bit as well,
                // because sections are listed within the pair's group.
                if (element.sections[pair] != 0) options_ |= SectionX << shift;
                if (ShowsPair(element, pair)) {
                    options_ |= PairX << shift;
                    if (element.flags.Has(AxialSpringFlag(pair))) options_ |= AxialX << shift;
                }
            }
            if (HasDamping(element)) options_ |= Damping;
            if (element.flags.Has(LocalAxes)) options_ |= Axes;
            for (int side : kBothEnds) {
                // HasStory reads the model's story count, which is available because the base
                // class is constructed before this body runs.
                if (HasStory(element, side)) options_ |= Story1 << side;
            }
            if (!MarksOf(element).empty()) options_ |= Marks;
        }

        NameColumns();
        if (HasFrames()) {
            layout_.Single("Location", true);
        } else {
            layout_.Group("Corner node", {"N1", "N2", "N3", "N4"});
        }
        layout_.Single("Direction", true);
        for (int pair : kBothPairs) {
            const std::uint32_t shift = pair == kPairX ? 0 : 1;
            // A direction that no element shows gets no group at all. RowText skips it by the same
            // test, so the later cells stay in place.
            if (!(options_ & (PairX << shift))) continue;
            // The group has "HDs" in any case, with "Section" before it and "HDa" after it when
            // some element needs them. RowText has to write its cells in this order.
            std::vector<std::string_view> subs;
            if (options_ & (SectionX << shift)) subs.push_back("Section");
            subs.push_back("HDs");
            if (options_ & (AxialX << shift)) subs.push_back("HDa");
            layout_.Group(pair == kPairX ? "Shear-x" : "Shear-z", subs);
        }
        layout_.Group("Span length", {"L", "H"});
        layout_.Group("Spring location", {"H0", "L0"});
        if (options_ & Damping) layout_.Single("he");
        if (options_ & Axes) AddVectorColumns(layout_, {"Vector x", "Vector z"});
        if (options_ & (Story1 | Story2)) {
            std::vector<std::string_view> subs;
            if (options_ & Story1) subs.push_back("S1");
            if (options_ & Story2) subs.push_back("S2");
            layout_.Group("Story", subs);
        }
        if (options_ & Marks) layout_.Single("Option", true);
    }

    std::string RowText(int row) const override {
        using enum ShearElementFlag;
        const ShearElementRecord& element = members_.at(row);
        RowCells text = NameCells(row, element);
        if (HasFrames()) {
            text.Cell(Location(element.nodes[kLowerLeft], element.nodes[kUpperRight]));
        } else {
            for (const std::int32_t node : element.nodes) {
                text.Cell(IsNode(model_, node) ? NodeName(model_, node) : "");
            }
        }
        text.Cell(DirectionText(element.flags));
        for (int pair : kBothPairs) {
            const std::uint32_t shift = pair == kPairX ? 0 : 1;
            if (!(options_ & (PairX << shift))) continue;
            if (options_ & (SectionX << shift)) text.Cell(SectionName(model_, element.sections[pair]));
            // An element without this direction still writes an empty cell, because another
            // element brought the column in.
            text.Cell(ShowsPair(element, pair)
                          ? HdCell(
                                element, [pair](ShearElementRecord & e) -> auto& { return e.shear[pair]; })
                          : std::string());
            if (options_ & (AxialX << shift)) {
                text.Cell(element.flags.Has(AxialSpringFlag(pair))
                              ? HdCell(
                                    element, [pair](ShearElementRecord & e) -> auto& { return e.Axial(pair); })
                              : std::string());
            }
        }
        text.Number(element.length).Number(element.height);
        // Without a given height the cell says "0.5H", a text that follows H, rather than a
        // computed number. The distance on the next line is treated alike with L.
        element.flags.Has(SpringHeightGiven) ? text.Number(element.springHeight) : text.Cell("0.5H");
        element.flags.Has(SpringDistanceGiven) ? text.Number(element.springDistance) : text.Cell("0.5L");
        if (options_ & Damping) DampingCell(text, element);
        if (options_ & Axes) {
            if (element.flags.Has(LocalAxes)) {
                // The element's extra data is fetched only for local axes, as nothing else in the
                // row uses it.
                const ShearElementData data = DataOf(element);
                VectorCells(text, data.localAxes.x);
                VectorCells(text, data.localAxes.z);
            } else {
                // Two vectors of three components, matching the x and z vector columns; there is
                // no y vector in this table.
                text.Empty(6);
            }
        }
        for (int side : kBothEnds) {
            // Works on one end at a time, so a table may have S1 without S2 or the reverse.
            if (!(options_ & (Story1 << side))) continue;
            HasStory(element, side) ? text.Cell(fmt::format("S{}", element.stories[side] + 1)) : text.Empty();
        }
        if (options_ & Marks) MarksCell(text, MarksOf(element));
        return std::move(text).Text();
    }

private:
    bool HasStory(const ShearElementRecord& element, int side) const {
        using enum ShearElementFlag;
        const std::int32_t story = element.stories[side];
        // A story is shown only for an element that is neither switched off nor faulty and whose
        // normal has an X or Y component; a horizontal one, with NormalZ alone, gets none. With
        // five stories, index 4 prints "S5" and index 5 is refused.
        return model_.header.storyCount != 0 && !element.flags.HasAny({SwitchedOff, Faulty}) &&
               element.flags.HasAny({NormalY, NormalX}) && story >= 0 && story < model_.header.storyCount;
    }

    /// The plane by the components of the normal, and the element's role.
    static std::string DirectionText(Flags<ShearElementFlag> flags) {
        using enum ShearElementFlag;
        const bool z = flags.Has(NormalZ);
        const bool y = flags.Has(NormalY);
        const bool x = flags.Has(NormalX);
        std::string text;
        // The plane is named only when the normal has no more than one component: NormalY alone
        // gives "XZ-". With both X and Y no branch applies and the text is just "wall" or "slab".
        // With no component set, this first branch is taken and gives "YZ-".
        if (!z && !y) {
            text = "YZ-";
        } else if (!z && !x) {
            text = "XZ-";
        } else if (!y && !x) {
            text = "XY-";
        }
        return text + (flags.Has(CountsAsWall) ? "wall" : "slab");
    }

    static std::string MarksOf(const ShearElementRecord& element) {
        using enum ShearElementFlag;
        static constexpr std::array<Mark<ShearElementFlag>, 7> kMarks{{
            {SwitchedOff, " /e0"},
            {NoInitialLoad, " /i0"},
            {NoStory, " /s0"},
            {NoSelfWeight, " /w0"},
            {Output, " /o"},
            {MemberResults, " /mr"},
            {PDelta, " [Kp]"},
        }};
        return kovra::app::MarksOf(element.flags, kMarks);
    }
};

// Shows links between two nodes, with a single HD and, where present, end offsets and panel zones
// at either end.
class LinkFormat final : public PlaneMemberFormat<LinkRecord> {
public:
    enum Option : std::uint32_t {
        Section = 0x1,
        RigidZones = 0x8,
        Damping = 0x200,
        Offsets1 = 0x2000,
        Offsets2 = 0x4000,
        Panel1 = 0x8000,
        Panel2 = 0x10000,
        Story = 0x40000000,
        Marks = 0x80000000,
    };

    explicit LinkFormat(const Model& model) : PlaneMemberFormat(model, model.links) {
        using enum LinkFlag;
        for (const LinkRecord& link : model.links) {
            if (link.section != 0) options_ |= Section;
            if (link.rigidZones[kEnd1] != 0 || link.rigidZones[kEnd2] != 0) options_ |= RigidZones;
            if (HasDamping(link)) options_ |= Damping;
            // The link's data is looked up only when one of the offset flags is set; the panel
            // factors below are read under this condition as well.
            if (link.flags.HasAny(Offsets)) {
                const LinkData data = DataOf(link);
                const auto& offsets = EffectiveOffsets(link, data);
                // Each end is judged by itself: an offset of zero at both X, Y and Z asks for no
                // columns, so a table can have them for one end alone.
                if (offsets[kEnd1] != Float3{}) options_ |= Offsets1;
                if (offsets[kEnd2] != Float3{}) options_ |= Offsets2;
                if (link.flags.Has(PanelZones)) {
                    if (data.panelZones.factors[kEnd1] != 0) options_ |= Panel1;
                    if (data.panelZones.factors[kEnd2] != 0) options_ |= Panel2;
                }
            }
            if (link.story >= 0 && link.story < model.header.storyCount) options_ |= Story;
            if (!MarksOf(link).empty()) options_ |= Marks;
        }

        NameColumns();
        if (HasFrames()) {
            layout_.Single("Location", true);
        } else {
            layout_.Single("Node 1", true);
            layout_.Single("Node 2", true);
        }
        layout_.Single("Dir");
        if (options_ & Section) layout_.Single("Section", true);
        layout_.Single("HD", true);
        layout_.Single("L");
        if (options_ & RigidZones) layout_.Group("Rigid zone", {"r1", "r2"});
        if (options_ & Damping) layout_.Single("he");
        layout_.Group("Vector", {"X", "Y", "Z"});
        // The two arrays go by end, first the offsets, then the panel factors. RowText writes the
        // cells of end 1 before those of end 2 and must use the same bits.
        AddEndOffsetColumns(layout_, {Has(Offsets1), Has(Offsets2)}, {Has(Panel1), Has(Panel2)});
        if (options_ & Story) layout_.Single("Story");
        if (options_ & Marks) layout_.Single("Option", true);
    }

    std::string RowText(int row) const override {
        using enum LinkFlag;
        const LinkRecord& link = members_.at(row);
        const LinkData data = DataOf(link);
        RowCells text = NameCells(row, link);
        if (HasFrames()) {
            text.Cell(Location(link.nodes[kEnd1], link.nodes[kEnd2]));
        } else {
            for (const std::int32_t node : link.nodes) text.Cell(IsNode(model_, node) ? NodeName(model_, node) : "");
        }
        std::string dir;
        constexpr std::array<std::pair<LinkFlag, std::string_view>, 3> kAxes{
            {{AlongX, "X"}, {AlongY, "Y"}, {AlongZ, "Z"}}};
        // Letters are joined in the order of the array, so a link along X and Z reads "XZ".
        for (const auto& [flag, letter] : kAxes) {
            if (link.flags.Has(flag)) dir += letter;
        }
        text.Cell(dir);
        if (options_ & Section) text.Cell(SectionName(model_, link.section));
        text.Cell(HdCell(
            link, [](LinkRecord & l) -> auto& { return l.axial; }));
        text.Number(link.clearLength);
        if (options_ & RigidZones) {
            for (const float zone : link.rigidZones) text.NonZero(zone);
        }
        if (options_ & Damping) DampingCell(text, link);
        VectorCells(text, link.axisVector);
        // Either bit brings in the cells of this end, while the last argument tells whether a
        // panel zone cell belongs to them.
        if (options_ & (Offsets1 | Panel1)) EndOffsetCells(text, link, data, kEnd1, Has(Panel1));
        if (options_ & (Offsets2 | Panel2)) EndOffsetCells(text, link, data, kEnd2, Has(Panel2));
        if (options_ & Story) {
            // A story is shown only for a link that runs along Z and also along X or Y. An active
            // one with AlongX, AlongZ and story 2 prints "S3", provided the model has at least
            // three stories; a purely vertical one leaves the cell empty.
            const bool shown = !link.flags.HasAny({SwitchedOff, Faulty}) && link.flags.Has(AlongZ) &&
                               link.flags.HasAny({AlongX, AlongY}) && link.story >= 0 &&
                               link.story < model_.header.storyCount;
            shown ? text.Cell(fmt::format("S{}", link.story + 1)) : text.Empty();
        }
        if (options_ & Marks) MarksCell(text, MarksOf(link));
        return std::move(text).Text();
    }

private:
    static std::string MarksOf(const LinkRecord& link) {
        using enum LinkFlag;
        static constexpr std::array<Mark<LinkFlag>, 7> kMarks{{
            {SwitchedOff, " /e0"},
            {NoInitialLoad, " /i0"},
            {ActsAsDamper, " /d"},
            {NoStory, " /s0"},
            {NoSelfWeight, " /w0"},
            {Output, " /o"},
            {PDelta, " [Kp]"},
        }};
        return kovra::app::MarksOf(link.flags, kMarks);
    }
};

// Derives from TableFormat directly, since a panel is placed by one node and has no name columns,
// and so it keeps option bits of its own.
class PanelFormat final : public TableFormat {
public:
    enum Option : std::uint32_t {
        Damping = 0x8,
        Offset = 0x20,
        Marks = 0x80000000,
    };

    explicit PanelFormat(const Model& model) : TableFormat(model) {
        for (const PanelRecord& panel : model.panels) {
            if (HasDamping(panel)) options_ |= Damping;
            if (panel.flags.Has(PanelFlag::OffsetGiven)) options_ |= Offset;
            if (!MarksOf(panel).empty()) options_ |= Marks;
        }
        layout_.Single("No.");
        // Only the heading depends on frames; the cell beneath it is the node's name in both
        // cases.
        layout_.Single(model.frames.empty() ? "Node" : "Location", true);
        layout_.Single("Coordinate", true);
        layout_.Group("HD", {"x-z plane", "y-z plane"});
        layout_.Group("Dimension", {"Bx", "By", "Dz"});
        if (options_ & Damping) layout_.Single("he");
        if (options_ & Offset) layout_.Group("offset", {"OX", "OY", "OZ"});
        if (options_ & Marks) layout_.Single("option", true);
    }

    int RowCount() const override { return static_cast<int>(model_.panels.size()); }

    std::string RowText(int row) const override {
        const PanelRecord& panel = model_.panels.at(row);
        // The first cell is made from the row, so the first panel is "P1" whatever its node is
        // called.
        RowCells text(fmt::format("P{}", row + 1));
        text.Cell(IsNode(model_, panel.node) ? NodeName(model_, panel.node) : "");
        // Number 0 stands for the global axes and is never looked up in the list of coordinate
        // systems.
        text.Cell(panel.coordSystem == 0 ? std::string("Global") : NameOf(model_.coordSystems, panel.coordSystem));
        for (const ComponentRef& shear : panel.shear) {
            // The component stores a position in the HD table, and kNoHd must be caught before the
            // lookup. The name comes straight from the table, without the automatic names used for
            // walls, shear elements and links.
            text.Cell(shear.hd != kNoHd ? model_.hdTable.At(shear.hd).name.Text() : std::string());
        }
        for (const float size : panel.size) text.Number(size);
        if (options_ & Damping) DampingCell(text, panel);
        if (options_ & Offset) {
            if (panel.flags.Has(PanelFlag::OffsetGiven)) {
                // A given offset of zero in one direction leaves that cell blank, just as a panel
                // without an offset leaves all three.
                for (const float value : panel.offset) text.NonZero(value);
            } else {
                text.Empty(3);
            }
        }
        if (options_ & Marks) MarksCell(text, MarksOf(panel));
        return std::move(text).Text();
    }

private:
    static std::string MarksOf(const PanelRecord& panel) {
        using enum PanelFlag;
        static constexpr std::array<Mark<PanelFlag>, 3> kMarks{{
            {SwitchedOff, " /e0"},
            {NoSelfWeight, " /w0"},
            {Output, " /o"},
        }};
        return kovra::app::MarksOf(panel.flags, kMarks);
    }

    std::uint32_t options_ = 0;
};

}  // namespace

// The table refers to the walls in the model, which must therefore outlive it. Its columns are
// settled on construction, so a change to the walls afterwards calls for a new table.
std::unique_ptr<TableFormat> WallTable(const Model& model) {
    return std::make_unique<WallFormat>(model);
}

std::unique_ptr<TableFormat> ShearElementTable(const Model& model) {
    return std::make_unique<ShearElementFormat>(model);
}

std::unique_ptr<TableFormat> LinkTable(const Model& model) {
    return std::make_unique<LinkFormat>(model);
}

std::unique_ptr<TableFormat> PanelTable(const Model& model) {
    return std::make_unique<PanelFormat>(model);
}

}  // namespace kovra::app
