/*
 * Turns the model's cables, springs, isolators, dampers and toggles into rows of comma-separated
 * text under matching column heads. Each formatter's constructor scans all its members once, notes
 * which optional columns some member needs, and lays out the heads. RowText later writes the cells
 * under the same conditions and in the same order, so a column added or moved in one place must be
 * changed in the other too, or the cells slide under wrong heads. The notes are not refreshed, so
 * a formatter fits the model as it was at construction and has to be built again after a change.
 */
#include <fmt/format.h>

#include <array>

#include "formats/member_kinds.h"
#include "main/tables/row_text.h"
#include "main/tables/table_format.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

// The tables of cables, springs, isolators, dampers and toggles. A column is present only when some member needs it.

namespace kovra::app {
namespace {

constexpr std::array<std::string_view, 3> kAxisLetters{"X", "Y", "Z"};

/// The marks of the "Option" cell, each behind a blank; the first blank becomes the cell's comma.
class Marks {
public:
    // The marks stand in the cell in the order of the calls: NoInitialLoad and Output set give "
    // /i0 /o".
    void Mark(bool on, std::string_view text) {
        if (on) marks_ += text;
    }
    // The constructors ask this of each member to decide whether the "Option" column exists at
    // all.
    bool Empty() const { return marks_.empty(); }
    void Cell(RowCells& text) const { MarksCell(text, marks_); }

private:
    std::string marks_;
};

/// The marks of a spring or an isolator, whose flags have the same names.
template <MemberOfKind<SpringRecord, IsolatorRecord> Member>
Marks StoryDeviceMarks(const Member& member) {
    using Flag = typename Member::Flag;
    const auto flags = member.flags;
    Marks marks;
    marks.Mark(flags.Has(Flag::NoInitialLoad), " /i0");
    marks.Mark(flags.Has(Flag::SwitchedOff), " /e0");
    marks.Mark(flags.Has(Flag::NoStory), " /s0");
    marks.Mark(flags.Has(Flag::ActsAsDamper), " /d");
    marks.Mark(flags.Has(Flag::Output), " /o");
    marks.Mark(flags.Has(Flag::PDelta), " [Kp]");
    return marks;
}

// A device without an HD gets an empty name, which keeps its cell in the row but blank; kNoHd must
// not reach the table lookup.
std::string HdName(const Model& model, std::int32_t hd) {
    return hd != kNoHd ? model.hdTable.At(hd).name.Text() : std::string();
}

/// "S(N1-N2)", "T(N1-N2)" or "R(N1-N2)" for a device along its line; empty for any other.
std::string LineDirectionText(Flags<DeviceFlag> flags) {
    // The order decides if more than one flag is set: across the line wins over along it, and
    // along over about.
    if (flags.Has(DeviceFlag::AcrossLine)) return "S(N1-N2)";
    if (flags.Has(DeviceFlag::AlongLine)) return "T(N1-N2)";
    if (flags.Has(DeviceFlag::AboutLine)) return "R(N1-N2)";
    return {};
}

/// The "Direction" cell of a spring or a damper: its line direction, or "-" for the minus direction, "T" or "R",
/// the axis, and a local system's name in parentheses.
std::string DirectionText(const Model& model, Flags<DeviceFlag> flags, const DeviceData& data) {
    using enum DeviceFlag;
    // Tested first, because a device along its line shows neither sign, axis nor system name.
    if (flags.HasAny(LineDirections)) return LineDirectionText(flags);
    std::string text = flags.Has(Reversed) ? "-" : "";
    text += flags.HasAny(Translations) ? "T" : "R";
    // The axis must be 0 to 2 to index the letters. A reversed translation along axis 1 in a local
    // system named A builds up as "-", "-T", "-TY" and "-TY(A)".
    text += kAxisLetters[static_cast<std::size_t>(DeviceSystemAxis(flags))];
    if (flags.Has(LocalSystem)) text += "(" + NameOf(model.coordSystems, data.coordSystem) + ")";
    return text;
}

// One row per cable. Every column but "Option" is fixed, so the scan looks for marks alone.
class CableFormat final : public TableFormat {
public:
    explicit CableFormat(const Model& model) : TableFormat(model) {
        for (const CableRecord& cable : model.cables) {
            marks_ |= !MarksOf(cable).Empty();
        }
        layout_.Single("No.");
        for (const char* head : {"Ele.name", "Node 1", "Midnode", "Node 2", "HD"}) layout_.Single(head, true);
        layout_.Single("Total length");
        layout_.Single("he");
        if (marks_) layout_.Single("Option", true);
    }

    int RowCount() const override { return static_cast<int>(model_.cables.size()); }

    std::string RowText(int row) const override {
        const CableRecord& cable = model_.cables.at(static_cast<std::size_t>(row));
        const std::vector<std::int32_t> chain = DataOf(model_, cable).nodes;
        // A position past the end of the chain gives an empty name instead of an index out of
        // range, so an empty or short chain still fills its cells.
        const auto node = [&](std::size_t k) { return k < chain.size() ? NodeName(model_, chain[k]) : std::string(); };
        RowCells text(fmt::format("{}", row + 1));
        text.Cell(cable.name.Text()).Cell(node(0));
        std::string mids;
        // The nodes between the two ends share one cell. A chain 1-2-3 shows "2", 1-2-3-4 shows
        // "2; 3", and 1-2-3-4-5-6 shows "2 ... 5"; with two nodes or fewer the cell stays empty.
        // The separators avoid the comma, which would start a new cell.
        if (chain.size() == 3) mids = node(1);
        if (chain.size() == 4) mids = node(1) + "; " + node(2);
        if (chain.size() >= 5) mids = node(1) + " ... " + node(chain.size() - 2);
        // The last node of the chain, whatever its length; a chain of a single node shows that
        // node at both ends.
        text.Cell(mids).Cell(chain.empty() ? std::string() : node(chain.size() - 1));
        text.Cell(HdName(model_, cable.axial.hd)).Number(cable.length);
        // One column serves two values: the ratio if it is set, else the coefficient. If both are
        // set, the coefficient is not shown.
        text.NonZero(cable.dampingRatio != 0 ? cable.dampingRatio : cable.dampingCoeff);
        if (marks_) MarksOf(cable).Cell(text);
        return std::move(text).Text();
    }

private:
    static Marks MarksOf(const CableRecord& cable) {
        Marks marks;
        marks.Mark(cable.flags.Has(CableFlag::NoInitialLoad), " /i0");
        marks.Mark(cable.flags.Has(CableFlag::SwitchedOff), " /e0");
        marks.Mark(cable.flags.Has(CableFlag::Output), " /o");
        return marks;
    }

    // Set once in the constructor; RowText must test this and not the cable's own marks, so that a
    // cable without marks still gets its cell.
    bool marks_ = false;
};

/// What springs and isolators share: the leading cells of a member at one or two nodes.
template <typename Member>
class DeviceFormat : public TableFormat {
protected:
    // Keeps a reference to the model's own array and no copy, so the model has to outlive the
    // formatter.
    DeviceFormat(const Model& model, const std::vector<Member>& members) : TableFormat(model), members_(members) {}

    int RowCount() const override { return static_cast<int>(members_.size()); }

    // Three forms of the leading columns, which Leading fills: "Name" and "Location" in a model
    // with frames; otherwise "No.", "Name" and either one node column or two. That makes 2, 3 or 4
    // columns, and the sub-element rows of dampers count on these numbers.
    void LeadingColumns(bool twoNodes) {
        const bool frames = !model_.frames.empty();
        if (!frames) layout_.Single("No.");
        layout_.Single("Name", true);
        if (frames) {
            layout_.Single("Location", true);
        } else if (twoNodes) {
            layout_.Single("Node 1", true);
            layout_.Single("Node 2", true);
        } else {
            layout_.Single("Node", true);
        }
    }

    /// `nodes` are the end that may be the ground, then the other.
    RowCells Leading(int row, const Member& member, bool oneNode, bool twoNodes) const {
        // With frames there is no "No." column, so the row opens with an empty first cell for the
        // name to go into.
        const bool frames = !model_.frames.empty();
        RowCells text(frames ? std::string() : fmt::format("{}", row + 1));
        std::string name = member.name.Text();
        // Without a number column an unnamed member could not be told from the next, so it gets
        // its kind's prefix and its automatic number.
        if (member.name.Empty() && frames) {
            name = fmt::format("{}{}", InfoOf(KindOf<Member>()).prefix, member.name.AutomaticNumber());
        }
        // Append goes on with the cell already open, while Cell starts the next one. Using Cell in
        // both cases would push a row of the frame layout one column to the right.
        frames ? text.Append(name) : text.Cell(name);
        const auto& [node1, node2] = member.nodes;
        if (frames) {
            text.Cell(FormatFrameLocation(model_, node1, node2, false));
        } else {
            // A member at one node keeps that node second in its pair. In a table with two node
            // columns it therefore leaves "Node 1" blank and shows its node under "Node 2".
            if (twoNodes) text.Cell(oneNode ? std::string() : NodeName(model_, node1));
            text.Cell(NodeName(model_, node2));
        }
        return text;
    }

    const std::vector<Member>& members_;
};

// One row per spring. What the scan finds is kept as bits of options_, which the constructor and
// RowText both test.
class SpringFormat final : public DeviceFormat<SpringRecord> {
public:
    enum Option : std::uint32_t {
        TwoNodes = 0x4,
        Damping = 0x8,
        Shear = 0x20,
        Offsets1 = 0x800,
        Offsets2 = 0x1000,
        Stories = 0x40000000,
        HasMarks = 0x80000000,
    };

    explicit SpringFormat(const Model& model) : DeviceFormat(model, model.springs) {
        using enum DeviceFlag;
        for (const SpringRecord& spring : members_) {
            const bool oneNode = spring.flags.Has(OneNode);
            // One spring with two nodes is enough to give the whole table its second node column.
            if (!oneNode) options_ |= TwoNodes;
            if (spring.dampingRatio != 0 || spring.dampingCoeff != 0) options_ |= Damping;
            if (spring.flags.Has(AcrossLine)) options_ |= Shear;
            // The offsets are read only behind their flag. An end whose offsets are all zero asks
            // for no columns, and the second end of a one-node spring is left out even if values
            // are stored there.
            if (spring.flags.Has(EndOffsets)) {
                const EndOffsetRecord offsets = DataOf(model_, spring).endOffsets;
                if (offsets.offsets[kEnd1] != Float3{}) options_ |= Offsets1;
                if (!oneNode && offsets.offsets[kEnd2] != Float3{}) options_ |= Offsets2;
            }
            if (HasStory(spring)) options_ |= Stories;
            if (!MarksOf(spring).Empty()) options_ |= HasMarks;
        }
        LeadingColumns(options_ & TwoNodes);
        layout_.Single("Direction", true);
        layout_.Single("HD", true);
        if (options_ & Damping) layout_.Single("he");
        // The vector and "SL" come together, so RowText owes four cells here, blank or not.
        if (options_ & Shear) {
            layout_.Group("Vector", {"X", "Y", "Z"});
            layout_.Single("SL");
        }
        if (options_ & Offsets1) layout_.Group("N1 offset", {"OX", "OY", "OZ"});
        if (options_ & Offsets2) layout_.Group("N2 offset", {"OX", "OY", "OZ"});
        if (options_ & Stories) layout_.Single("Story");
        if (options_ & HasMarks) layout_.Single("Option", true);
    }

    std::string RowText(int row) const override {
        using enum DeviceFlag;
        const SpringRecord& spring = members_.at(static_cast<std::size_t>(row));
        // Fetched once per row; direction, shear vector and end offsets below all come from it.
        const DeviceData data = DataOf(model_, spring);
        const bool oneNode = spring.flags.Has(OneNode);
        RowCells text = Leading(row, spring, oneNode, options_ & TwoNodes);
        text.Cell(DirectionText(model_, spring.flags, data)).Cell(HdName(model_, spring.spring.hd));
        if (options_ & Damping) text.NonZero(spring.dampingRatio != 0 ? spring.dampingRatio : spring.dampingCoeff);
        if (options_ & Shear) {
            const bool across = spring.flags.Has(AcrossLine);
            // A spring that is not across its line writes three blanks here and one for "SL", so
            // the columns behind them stay in line.
            for (int axis = 0; axis < 3; ++axis) across ? text.Number(data.acrossLine.direction[axis]) : text.Empty();
            across ? text.Number(data.acrossLine.splitLength) : text.Empty();
        }
        const bool offsets = spring.flags.Has(EndOffsets);
        if (options_ & Offsets1) OffsetCells(text, offsets, data.endOffsets.offsets[kEnd1]);
        // Another spring may have opened this column, so a one-node spring has to be blanked here
        // again, by the same rule as in the scan.
        if (options_ & Offsets2) OffsetCells(text, offsets && !oneNode, data.endOffsets.offsets[kEnd2]);
        // Stories are stored from 0 and shown from 1: story 0 reads "S1".
        if (options_ & Stories) HasStory(spring) ? text.Cell(fmt::format("S{}", spring.story + 1)) : text.Empty();
        if (options_ & HasMarks) MarksOf(spring).Cell(text);
        return std::move(text).Text();
    }

private:
    static void OffsetCells(RowCells& text, bool has, const Float3& offset) {
        for (const float value : offset) has ? text.NonZero(value) : text.Empty();
    }

    bool HasStory(const SpringRecord& spring) const {
        using enum DeviceFlag;
        const Flags<DeviceFlag> flags = spring.flags;
        // A spring belongs to a story if it works along X or Y, or along Z of a local system,
        // which need not be vertical; global Z does not qualify. It must also join two nodes, be
        // switched on, have an HD, and name a story from 0 to storyCount - 1.
        const bool level = flags.HasAny({TX, TY}) || flags.Has({LocalSystem, TZ});
        return !flags.HasAny({OneNode, SwitchedOff}) && spring.spring.hd != kNoHd && level && spring.story >= 0 &&
               spring.story < model_.header.storyCount;
    }

    static Marks MarksOf(const SpringRecord& spring) { return StoryDeviceMarks(spring); }

    std::uint32_t options_ = 0;
};

// One row per isolator, built on the same scheme as springs but without a direction, a shear
// vector or end offsets.
class IsolatorFormat final : public DeviceFormat<IsolatorRecord> {
public:
    enum Option : std::uint32_t {
        TwoNodes = 0x4,
        Damping = 0x8,
        BaseZone = 0x20,
        Zones = 0x40,
        Stories = 0x40000000,
        HasMarks = 0x80000000,
    };

    explicit IsolatorFormat(const Model& model) : DeviceFormat(model, model.isolators) {
        using enum IsolatorFlag;
        for (const IsolatorRecord& isolator : members_) {
            const bool base = !isolator.flags.Has(OneNode);
            if (base) options_ |= TwoNodes;
            // The pair is a temporary holding copies of both sets of values; binding it to a const
            // reference keeps it alive to the end of the loop body.
            const auto& [ratio, coeff] = std::pair(isolator.dampingRatio, isolator.dampingCoeff);
            // Any one of the four values opens both damping columns, "hz" and "he".
            if (ratio.axial != 0 || ratio.shear != 0 || coeff.axial != 0 || coeff.shear != 0) options_ |= Damping;
            // An isolator with two nodes asks for both zone columns, one with a single node for
            // "rt" alone.
            if (isolator.flags.Has(RigidZones)) options_ |= base ? Zones | BaseZone : Zones;
            if (HasStory(isolator)) options_ |= Stories;
            if (!MarksOf(isolator).Empty()) options_ |= HasMarks;
        }
        LeadingColumns(options_ & TwoNodes);
        layout_.Single("Axial HD", true);
        layout_.Single("Shear HD", true);
        layout_.Single("Rubber T");
        if (options_ & Damping) {
            layout_.Single("hz");
            layout_.Single("he");
        }
        if (options_ & BaseZone) layout_.Single("rb");
        if (options_ & Zones) layout_.Single("rt");
        if (options_ & Stories) layout_.Single("Story");
        if (options_ & HasMarks) layout_.Single("Option", true);
    }

    std::string RowText(int row) const override {
        using enum IsolatorFlag;
        const IsolatorRecord& isolator = members_.at(static_cast<std::size_t>(row));
        const bool oneNode = isolator.flags.Has(OneNode);
        RowCells text = Leading(row, isolator, oneNode, options_ & TwoNodes);
        text.Cell(HdName(model_, isolator.axial.hd)).Cell(HdName(model_, isolator.shear.hd));
        text.Number(isolator.thickness);
        if (options_ & Damping) {
            const IsolatorValues& ratio = isolator.dampingRatio;
            const IsolatorValues& coeff = isolator.dampingCoeff;
            // Axial goes under "hz" and shear under "he". Each picks its ratio or its coefficient
            // on its own, so one row can show a ratio beside a coefficient.
            text.NonZero(ratio.axial != 0 ? ratio.axial : coeff.axial);
            text.NonZero(ratio.shear != 0 ? ratio.shear : coeff.shear);
        }
        const bool zones = isolator.flags.Has(RigidZones);
        // Element 0 is the "rb" zone, which a one-node isolator leaves blank even if it has rigid
        // zones; element 1 is "rt".
        if (options_ & BaseZone) zones && !oneNode ? text.Number(isolator.rigidZones[0]) : text.Empty();
        if (options_ & Zones) zones ? text.Number(isolator.rigidZones[1]) : text.Empty();
        if (options_ & Stories) HasStory(isolator) ? text.Cell(fmt::format("S{}", isolator.story + 1)) : text.Empty();
        if (options_ & HasMarks) MarksOf(isolator).Cell(text);
        return std::move(text).Text();
    }

private:
    bool HasStory(const IsolatorRecord& isolator) const {
        using enum IsolatorFlag;
        // Unlike a spring, an isolator needs no HD or direction to have a story, but one marked
        // Faulty has none.
        return !isolator.flags.HasAny({Faulty, OneNode, SwitchedOff}) && isolator.story >= 0 &&
               isolator.story < model_.header.storyCount;
    }

    static Marks MarksOf(const IsolatorRecord& isolator) { return StoryDeviceMarks(isolator); }

    std::uint32_t options_ = 0;
};

// One row per toggle. The leading cells are the same with or without frames, since a toggle shows
// three nodes with their offsets and no location.
class ToggleFormat final : public TableFormat {
public:
    explicit ToggleFormat(const Model& model) : TableFormat(model) {
        for (const ToggleRecord& toggle : model.toggles) {
            springs_ |= toggle.flags.HasAny(ToggleFlag::Spring);
            // This one note adds columns in two places: "Flexural" among the HDs and the whole
            // "Inner rigid arm" group.
            links_ |= toggle.HasInnerLink();
            weights_ |= toggle.weight != 0;
            stories_ |= HasStory(toggle);
            marks_ |= !MarksOf(toggle).Empty();
        }
        layout_.Single("No.");
        layout_.Single("Ele.name", true);
        layout_.Group("Node 1 offset", {"N1", "rx1", "ry1", "rz1"});
        layout_.Group("Node 2 offset", {"N2", "rx2", "ry2", "rz2"});
        layout_.Group("Node 3 offset", {"N3", "rx3", "ry3", "rz3"});
        // The "HD" group has two to four columns. With inner links but no springs they are
        // "Dashpot", "Arm-axial" and "Flexural"; RowText writes its HD cells in the same order.
        std::vector<std::string_view> hds{"Dashpot"};
        if (springs_) hds.push_back("Spring");
        hds.push_back("Arm-axial");
        if (links_) hds.push_back("Flexural");
        layout_.Group("HD", hds);
        if (links_) layout_.Group("Inner rigid arm", {"length", "Angle", "hor.", "vert."});
        layout_.Group("Arm size", {"La", "hor.1", "vert.1", "hor.3", "vert.3"});
        layout_.Group("Damper size", {"Ld", "hor.", "vert."});
        if (weights_) layout_.Single("Self-weight");
        if (stories_) layout_.Single("Story");
        if (marks_) layout_.Single("Option", true);
    }

    int RowCount() const override { return static_cast<int>(model_.toggles.size()); }

    std::string RowText(int row) const override {
        const ToggleRecord& toggle = model_.toggles.at(static_cast<std::size_t>(row));
        RowCells text(fmt::format("{}", row + 1));
        text.Cell(toggle.name.Text());
        for (int k = 0; k < 3; ++k) {
            // A node index that names no node leaves its name blank, but the three offsets are
            // still written, so each node takes four cells in every row.
            text.Cell(IsNode(model_, toggle.nodes[k]) ? NodeName(model_, toggle.nodes[k]) : std::string());
            for (const float offset : toggle.offsets[k]) text.Number(offset);
        }
        text.Cell(HdName(model_, toggle.dashpot.hd));
        if (springs_) text.Cell(HdName(model_, toggle.spring.hd));
        text.Cell(HdName(model_, toggle.arm1.hd));
        // A toggle without an inner link shows a blank here even if its joint has an HD.
        if (links_) text.Cell(toggle.HasInnerLink() ? HdName(model_, toggle.joint.hd) : std::string());
        if (links_) {
            if (toggle.HasInnerLink()) {
                text.Number(toggle.linkLength).Number(toggle.linkAngle);
                Span(text, toggle.linkSpan);
            } else {
                // Four blanks stand for length, angle and the two parts of the span.
                text.Empty(4);
            }
        }
        text.Number(toggle.armLength);
        Span(text, toggle.arm1Span);
        // The span of arm 2 fills the columns headed "hor.3" and "vert.3".
        Span(text, toggle.arm2Span);
        text.Number(toggle.damperLength);
        Span(text, toggle.damperSpan);
        if (weights_) text.NonZero(toggle.weight);
        if (stories_) HasStory(toggle) ? text.Cell(fmt::format("S{}", toggle.story + 1)) : text.Empty();
        if (marks_) MarksOf(toggle).Cell(text);
        return std::move(text).Text();
    }

private:
    static void Span(RowCells& text, const PlaneVector& span) { text.Number(span.horizontal).Number(span.vertical); }

    bool HasStory(const ToggleRecord& toggle) const {
        // A toggle marked Faulty or switched off shows no story, whatever number it stores.
        return !toggle.flags.HasAny({ToggleFlag::SwitchedOff, ToggleFlag::Faulty}) && toggle.story >= 0 &&
               toggle.story < model_.header.storyCount;
    }

    // Toggles have their own flags, so their marks are listed here and not taken from
    // StoryDeviceMarks.
    static Marks MarksOf(const ToggleRecord& toggle) {
        using enum ToggleFlag;
        Marks marks;
        marks.Mark(toggle.flags.Has(Arched), " /a");
        marks.Mark(toggle.flags.Has(NoGeometricNonlinearity), " /g0");
        marks.Mark(toggle.flags.Has(FixedDamperLength), " /d0");
        marks.Mark(toggle.flags.Has(FixedArmLength), " /L0");
        marks.Mark(toggle.flags.Has(SwitchedOff), " /e0");
        marks.Mark(toggle.flags.Has(Output), " /o");
        marks.Mark(toggle.flags.Has(PDelta), " [Kp]");
        return marks;
    }

    bool springs_ = false;
    bool links_ = false;
    bool weights_ = false;
    bool stories_ = false;
    bool marks_ = false;
};

/// The rows of dampers are their records, the sub-element records of composite and multi-direction dampers included.
class DamperFormat final : public DeviceFormat<DamperRecord> {
public:
    // Mass and NotMass are separate bits because a table can hold both sorts, and the head of the
    // column they share depends on which are present.
    enum Option : std::uint32_t {
        TwoNodes = 0x4,
        Mass = 0x8,
        NotMass = 0x10,
        Vector = 0x20,
        Shear = 0x40,
        Multi = 0x80,
        Offsets1 = 0x800,
        Offsets2 = 0x1000,
        Stories = 0x40000000,
        HasMarks = 0x80000000,
    };

    explicit DamperFormat(const Model& model) : DeviceFormat(model, model.dampers) {
        using enum DeviceFlag;
        // Counts dampers, not records: a damper with two sub-elements followed by a plain one
        // gives 1, 1, 1, 2. There is one entry per record, so a row number indexes the list
        // directly.
        std::int32_t ordinal = 0;
        for (const DamperRecord& damper : members_) {
            if (!damper.IsSubElement()) ++ordinal;
            ordinals_.push_back(ordinal);
            const bool oneNode = damper.flags.Has(OneNode);
            if (!oneNode) options_ |= TwoNodes;
            options_ |= damper.Type() == DamperType::Mass ? Mass : NotMass;
            if (damper.flags.HasAny({AlongLine, AboutLine, AcrossLine, DeviceFlag::MultiDirection})) options_ |= Vector;
            if (damper.flags.Has(AcrossLine)) options_ |= Shear;
            if (damper.flags.Has(DeviceFlag::MultiDirection)) options_ |= Multi;
            // End offsets are read from the damper's own record; its sub-elements do not show any.
            if (!damper.IsSubElement() && damper.flags.Has(EndOffsets)) {
                const EndOffsetRecord offsets = DataOf(model_, damper).endOffsets;
                if (offsets.offsets[kEnd1] != Float3{}) options_ |= Offsets1;
                if (!oneNode && offsets.offsets[kEnd2] != Float3{}) options_ |= Offsets2;
            }
            if (HasStory(damper)) options_ |= Stories;
            if (!MarksOf(damper).Empty()) options_ |= HasMarks;
        }
        LeadingColumns(options_ & TwoNodes);
        layout_.Single("Direction", true);
        layout_.Single("Type", true);
        // One column holds the spring's HD or the mass. Its head is "Mass" if every record is of
        // that type, both words on two lines if the types are mixed, and "Spring HD" otherwise.
        if (!(options_ & NotMass)) {
            layout_.Single("Mass", true);
        } else if (options_ & Mass) {
            layout_.TwoLines("Spring HD", "Mass");
        } else {
            layout_.Single("Spring HD", true);
        }
        layout_.Single("Damper HD", true);
        layout_.Single("Factor");
        if (options_ & Vector) {
            layout_.Group("Direction vector", {"X", "Y", "Z"});
            // Shear and Multi arise from flags that also set Vector, so nesting this column in the
            // vector block loses neither. It holds a length for a damper across its line and an
            // angle for a multi-direction one, hence "SL/deg" if both occur.
            if (options_ & (Shear | Multi)) {
                layout_.Single((options_ & Shear) && (options_ & Multi) ? "SL/deg" : options_ & Shear ? "SL" : "Deg");
            }
        }
        if (options_ & Offsets1) layout_.Group("N1 offset", {"OX", "OY", "OZ"});
        if (options_ & Offsets2) layout_.Group("N2 offset", {"OX", "OY", "OZ"});
        if (options_ & Stories) layout_.Single("Story");
        if (options_ & HasMarks) layout_.Single("Option", true);
    }

    std::string RowText(int row) const override {
        using enum DeviceFlag;
        const DamperRecord& damper = members_.at(static_cast<std::size_t>(row));
        if (damper.IsSubElement()) {
            // Empty up to the direction, then its type alone; a sub-damper's angle too, which no other row shows.
            const bool frames = !model_.frames.empty();
            // The number of columns from LeadingColumns, which has to change with it. The new row
            // already has one open cell: with frames, 1 + 2 cells cover "Name", "Location" and
            // "Direction", and the type comes next.
            const int leading = frames ? 2 : ((options_ & TwoNodes) ? 4 : 3);
            RowCells text;
            text.Empty(leading);
            TypeCells(text, damper);
            // Skips "Factor" and the three vector columns, so that the angle lands in the column
            // behind the vector. The row ends there, without cells for offsets, story or option.
            if (damper.Type() == DamperType::MultiDirection) text.Empty(1 + 3).Number(damper.angle);
            return std::move(text).Text();
        }
        const DeviceData data = DataOf(model_, damper);
        const bool oneNode = damper.flags.Has(OneNode);
        // Leading adds 1 to the number it is given. With ordinals 1, 1, 1, 2, the record in row 3
        // passes 1 and shows "2", the damper's number and not the record's.
        RowCells text = Leading(ordinals_[static_cast<std::size_t>(row)] - 1, damper, oneNode, options_ & TwoNodes);
        text.Cell(DamperDirectionText(damper, data));
        TypeCells(text, damper);
        // A stored factor of 0 is shown as "1.0".
        damper.factor != 0 ? text.Number(damper.factor) : text.Cell("1.0");
        if (options_ & Vector) {
            // Stays null for a damper that has no vector, which gives blanks. A later match
            // replaces an earlier one, so a damper along or about its line shows its own direction
            // whatever else is set. The pointer leads into data, which lives until the row is
            // done.
            const Float3* vector = nullptr;
            if (damper.flags.Has(DeviceFlag::MultiDirection)) vector = &data.multiDirection.across;
            if (damper.flags.Has(AcrossLine)) vector = &data.acrossLine.direction;
            if (damper.flags.HasAny({AlongLine, AboutLine})) vector = &data.direction;
            for (int axis = 0; axis < 3; ++axis) vector ? text.Number((*vector)[axis]) : text.Empty();
            if (options_ & (Shear | Multi)) {
                if (damper.flags.Has(AcrossLine)) {
                    text.Number(data.acrossLine.splitLength);
                } else if (damper.flags.Has(DeviceFlag::MultiDirection)) {
                    text.Number(damper.angle);
                } else {
                    text.Empty();
                }
            }
        }
        const bool offsets = damper.flags.Has(EndOffsets);
        for (const auto& [option, end, has] :
             {std::tuple{Offsets1, kEnd1, offsets}, {Offsets2, kEnd2, offsets && !oneNode}}) {
            // An end without a column writes nothing; an end with one writes three cells, blank if
            // this damper has no offsets there.
            if (!(options_ & option)) continue;
            for (const float value : data.endOffsets.offsets[end]) has ? text.NonZero(value) : text.Empty();
        }
        if (options_ & Stories) HasStory(damper) ? text.Cell(fmt::format("S{}", damper.story + 1)) : text.Empty();
        if (options_ & HasMarks) MarksOf(damper).Cell(text);
        return std::move(text).Text();
    }

private:
    /// A damper along its line adds its components; a multi-direction one, which has no one direction, shows them
    /// alone.
    std::string DamperDirectionText(const DamperRecord& damper, const DeviceData& data) const {
        using enum DeviceFlag;
        const std::string dofs = DofSetText(damper.flags.Dofs());
        if (damper.flags.HasAny({LineDirections, DeviceFlag::MultiDirection})) {
            // For a multi-direction damper without a line direction the first part is empty, which
            // leaves the components alone.
            return LineDirectionText(damper.flags) + dofs;
        }
        return DirectionText(model_, damper.flags, data);
    }

    /// "Type", "Spring HD" or "Mass", "Damper HD".
    void TypeCells(RowCells& text, const DamperRecord& damper) const {
        // Each type below writes exactly three cells, blanks included; a new type must do the same
        // or the rest of its row shifts.
        const std::string spring = HdName(model_, damper.spring.hd);
        switch (damper.Type()) {
            case DamperType::MultiDirection:
                if (damper.flags.Has(DeviceFlag::SpringType)) {
                    text.Cell("MDD spring").Cell(spring).Empty();
                } else {
                    // A multi-direction record keeps its HD in the spring's place for either type.
                    // For a dashpot it is shown in the "Damper HD" cell.
                    text.Cell("MDD dashpot").Empty().Cell(spring);
                }
                return;
            case DamperType::Mass: {
                const std::string dashpot = HdName(model_, damper.dashpot.hd);
                // A mass with an HD for its dashpot reads "Mass+D". The "m=" tells the value from
                // the HD names that other rows show in the same column.
                text.Cell(dashpot.empty() ? "Mass" : "Mass+D").Cell("m=" + FormatNumber(damper.mass)).Cell(dashpot);
                return;
            }
            case DamperType::Composite: text.Cell("Composite").Cell(spring).Empty(); return;
            case DamperType::Maxwell:
            case DamperType::Voigt:
                text.Cell(damper.Type() == DamperType::Maxwell ? "Maxwell" : "Voigt")
                    .Cell(spring)
                    .Cell(HdName(model_, damper.dashpot.hd));
                return;
            case DamperType::Spring: text.Cell("Spring").Cell(spring).Empty(); return;
            case DamperType::Dashpot: text.Cell("Dashpot").Empty().Cell(HdName(model_, damper.dashpot.hd)); return;
        }
    }

    bool HasStory(const DamperRecord& damper) const {
        using enum DeviceFlag;
        const Flags<DeviceFlag> flags = damper.flags;
        // The same rule of direction as for springs: X or Y, or Z of a local system. A damper
        // needs no HD for it, and sub-elements have no story, as their damper's own record shows
        // it.
        const bool level = flags.HasAny({TX, TY}) || flags.Has({LocalSystem, TZ});
        return !flags.HasAny({SubElement, SwitchedOff, OneNode}) && level && damper.story >= 0 &&
               damper.story < model_.header.storyCount;
    }

    static Marks MarksOf(const DamperRecord& damper) {
        using enum DeviceFlag;
        Marks marks;
        marks.Mark(damper.flags.Has(SwitchedOff), " /e0");
        marks.Mark(damper.flags.Has(Output), " /o");
        marks.Mark(damper.flags.Has(PDelta), " [Kp]");
        return marks;
    }

    std::uint32_t options_ = 0;
    std::vector<std::int32_t> ordinals_;  ///< of the damper that each record belongs to, from 1
};

}  // namespace

// Each of these functions scans the model anew, so the cost grows with the number of members. The
// result refers to the model and must not outlive it.
std::unique_ptr<TableFormat> CableTable(const Model& model) {
    return std::make_unique<CableFormat>(model);
}

std::unique_ptr<TableFormat> SpringTable(const Model& model) {
    return std::make_unique<SpringFormat>(model);
}

std::unique_ptr<TableFormat> IsolatorTable(const Model& model) {
    return std::make_unique<IsolatorFormat>(model);
}

std::unique_ptr<TableFormat> ToggleTable(const Model& model) {
    return std::make_unique<ToggleFormat>(model);
}

std::unique_ptr<TableFormat> DamperTable(const Model& model) {
    return std::make_unique<DamperFormat>(model);
}

}  // namespace kovra::app
