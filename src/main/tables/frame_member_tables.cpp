/*
 * Writes beams and columns as rows of text whose columns depend on the members present. The
 * constructor of each format walks its members first and gathers bits in sections_ and options_,
 * then lays out the heads from these bits. RowText tests the same bits in the same order, so a
 * cell stands under its head even for a member that has nothing to show there. A new column
 * therefore needs a bit, a head and a cell at matching places. FrameMemberFormat holds what both
 * tables share, and the free functions write groups of cells that look alike in both.
 */
#include <fmt/format.h>

#include <array>

#include "main/tables/component_hd_cell.h"
#include "main/tables/end_offset_cells.h"
#include "main/tables/row_text.h"
#include "main/tables/table_format.h"
#include "shared/geometry/line_members.h"
#include "shared/hysteresis/automatic_hd.h"
#include "shared/names/node_names.h"

// The tables of beams and columns. A column is present only when some member needs it.

namespace kovra::app {
namespace {

// Indexed by axis in step with kAxes in Leading, so both keep the order X, Y, Z.
constexpr std::array<std::string_view, 3> kAxisLetters{"X", "Y", "Z"};

/// Column options shared by both kinds.
enum SectionOption : std::uint32_t {
    // Kept in sections_, apart from the Option bits of the derived classes, which live in
    // options_; the values may therefore overlap with those.
    MiddleSection = 0x1,
    Section1 = 0x2,
    Section2 = 0x4,
};

// Tells which section columns one member asks for. Sections 5, 5, 5 give Section1 alone; 5, 7, 5
// and 5, 5, 7 give all three bits; 0, 0, 0 gives none. The caller ORs the results over the
// members.
template <typename Member>
std::uint32_t SectionOptions(const Member& member) {
    // The binding relies on the order end 1, middle, end 2 in the array, which Sections reads
    // through its named indices.
    const auto& [end1, middle, end2] = member.sections;
    std::uint32_t options = 0;
    if (end1 != 0) options |= Section1;
    if (middle != end1 || middle != end2) options |= MiddleSection;
    if (end2 != middle || end2 != end1) options |= Section2;
    return options;
}

/// The shared parts of the two tables: names, locations, sections and the HDs of the components.
template <typename Member>
class FrameMemberFormat : public TableFormat {
public:
    // The vector is kept by reference, so it must outlive the table. Both derived classes pass the
    // vector that belongs to the model itself.
    explicit FrameMemberFormat(const Model& model, const std::vector<Member>& members)
        : TableFormat(model), members_(members), automatic_(model) {}

    int RowCount() const override { return static_cast<int>(members_.size()); }

protected:
    char Letter() const { return InfoOf(KindOf<Member>()).prefix.front(); }
    ElementDataOf<Member> DataOf(const Member& member) const { return app::DataOf(model_, member); }

    // Called from the derived constructors once their scan is over. Its choice between location
    // and two nodes hangs on model_.frames, and Leading makes the same choice for the cells.
    void LeadingColumns() {
        const bool frames = !model_.frames.empty();
        if (!frames) layout_.Single("No.");
        layout_.Single("Name", true);
        if (frames) {
            layout_.Single("Location", true);
        } else {
            layout_.Single("Node 1", true);
            layout_.Single("Node 2", true);
        }
        layout_.Single("Dir");
    }

    void SectionColumns() {
        // If no member differs along its length, one column headed "Section" is enough. As soon as
        // a single member brings another bit, the table turns to numbered heads for all its rows.
        if ((sections_ & Section1) && !(sections_ & (MiddleSection | Section2))) {
            layout_.Single("Section", true);
            return;
        }
        if (sections_ & Section1) layout_.Single("Section 1", true);
        if (sections_ & MiddleSection) layout_.Single("Section mid", true);
        if (sections_ & Section2) layout_.Single("Section 2", true);
    }

    /// "No.", "Name", the nodes or the location, and the letters of the directions in which it extends.
    RowCells Leading(int row, const Member& member) const {
        const bool frames = !model_.frames.empty();
        // With frames there is no "No." column, so the row starts from an empty text and the name
        // is appended to it; a new cell would shift the row by one. Without frames the name is the
        // second cell.
        RowCells text(frames ? std::string() : fmt::format("{}", row + 1));
        std::string name = member.name.Text();
        // A member without a name gets one from its letter and automatic number, such as "B12" for
        // the letter B and number 12. This happens in a model with frames; otherwise the cell
        // stays empty and the row number identifies the member.
        if (member.name.Empty() && frames) name = fmt::format("{}{}", Letter(), member.name.AutomaticNumber());
        frames ? text.Append(name) : text.Cell(name);
        if (frames) {
            text.Cell(FormatFrameLocation(model_, member.nodes[kEnd1], member.nodes[kEnd2], false));
        } else {
            text.Cell(NodeName(model_, member.nodes[kEnd1])).Cell(NodeName(model_, member.nodes[kEnd2]));
        }
        std::string dir;
        using Flag = typename Member::Flag;
        // A member may extend along several axes: the flags for X and Z together give "XZ".
        constexpr std::array kAxes{Flag::AlongX, Flag::AlongY, Flag::AlongZ};
        for (int axis = 0; axis < 3; ++axis) {
            if (member.flags.Has(kAxes[axis])) dir += kAxisLetters[axis];
        }
        // This has to stay the last cell written here, because ColumnFormat::RowText appends the
        // letters of the column's planes to it.
        text.Cell(dir);
        return text;
    }

    void Sections(RowCells& text, const Member& member) const {
        const auto section = [&](int k) { return SectionName(model_, member.sections[k]); };
        // Repeats the test of SectionColumns, and the two must change together. A member with one
        // section throughout still fills the three cells when another member has brought in the
        // three columns.
        if ((sections_ & Section1) && !(sections_ & (MiddleSection | Section2))) {
            text.Cell(section(kSectionEnd1));
            return;
        }
        if (sections_ & Section1) text.Cell(section(kSectionEnd1));
        if (sections_ & MiddleSection) text.Cell(section(kSectionMiddle));
        if (sections_ & Section2) text.Cell(section(kSectionEnd2));
    }

    // `select` is given a member it may change and must return a reference to the component inside
    // that member, not a copy; hence the `auto&` results of the lambdas in the RowText methods.
    template <typename Select>
    std::string HdCell(const Member& member, Select select) const {
        return ComponentHdCell(model_, automatic_, member, select);
    }

    void AxesCells(RowCells& text, const Member& member, const LocalAxesRecord& axes) const {
        if (!member.flags.Has(Member::Flag::LocalAxes)) {
            // Nine cells for the three groups of three heads that AddAxesColumns lays out.
            text.Empty(9);
            return;
        }
        for (const Float3& axis : axes.axes) {
            for (const float value : axis) text.Number(value);
        }
    }

    // A reference to the model's own vector; the index of a row is the index of the member.
    const std::vector<Member>& members_;
    // Made once from the model and used by the HD cells of all rows.
    AutomaticHdNames automatic_;
    // Union of the SectionOptions of the members, complete only after the derived constructor's
    // loop. SectionColumns must not run before that.
    std::uint32_t sections_ = 0;
};

void AddAxesColumns(TableLayout& layout) {
    for (const char* vector : {"Vector x", "Vector y", "Vector z"}) layout.Group(vector, {"X", "Y", "Z"});
}

/// A spring's stiffness, or "0" at a released end, or empty.
void SpringCell(RowCells& text, bool given, float stiffness, bool released) {
    // A given stiffness other than 0 wins over a release. A given 0 at an end that is not released
    // leaves the cell empty, so "0" in the table means a release.
    if (given && stiffness != 0) {
        text.Number(stiffness);
    } else {
        text.Cell(released ? "0" : "");
    }
}

/// Of an axial or torsion connection: "0" at both ends when released at one.
void SeriesCells(RowCells& text, bool released, bool given, const std::array<float, 2>& stiffness) {
    for (int end : kBothEnds) {
        // The release is tested before the stiffness, so values given for such a member do not
        // show. Without a release, an end whose stiffness is 0 stays empty while the other shows
        // its number.
        if (released) {
            text.Cell("0");
        } else if (given) {
            text.NonZero(stiffness[end]);
        } else {
            text.Empty();
        }
    }
}

// Beams bend in one plane, so their connections and zones need one bit for both ends, while end
// offsets and panel faces have a bit for each end.
class BeamFormat final : public FrameMemberFormat<BeamRecord> {
public:
    // Each value must be a bit of its own. The names must also differ from the BeamFlag names used
    // in the methods: `using enum BeamFlag` there would hide an option spelled the same.
    enum Option : std::uint32_t {
        FlexuralHd = 0x10,
        ShearHd = 0x40,
        AxialHd = 0x100,
        TorsionHd = 0x200,
        RigidZones = 0x400,
        ElasticZones = 0x800,
        Damping = 0x1000,
        Offsets1 = 0x2000,
        Offsets2 = 0x4000,
        Panel1 = 0x8000,
        Panel2 = 0x10000,
        BendingConnection = 0x20000,
        ShearConnection = 0x40000,
        AxialConnection = 0x80000,
        TorsionConnection = 0x100000,
        Axes = 0x10000000,
        Story = 0x40000000,
        Marks = 0x80000000,
    };

    explicit BeamFormat(const Model& model) : FrameMemberFormat(model, model.beams) {
        using enum BeamFlag;
        for (const BeamRecord& beam : model.beams) {
            const BeamData data = DataOf(beam);
            const Flags<BeamFlag> flags = beam.flags;
            // The loop only adds bits, so the order of the members does not matter, and one member
            // is enough to bring in a column. A model without beams keeps the leading columns and
            // the length.
            sections_ |= SectionOptions(beam);
            // One end with a bending component is enough for the HD pair. Further down, the lack
            // of it at either end brings in the flexural connection columns, where SpringCell
            // writes "0" for that end.
            if (flags.HasAny(Flexural)) options_ |= FlexuralHd;
            if (flags.Has(Shear)) options_ |= ShearHd;
            if (flags.Has(Axial)) options_ |= AxialHd;
            if (flags.Has(Torsion)) options_ |= TorsionHd;
            if (beam.rigidZones[kEnd1] != 0 || beam.rigidZones[kEnd2] != 0) options_ |= RigidZones;
            if (flags.Has(ElasticZone)) options_ |= ElasticZones;
            if (beam.dampingRatio != 0 || beam.dampingCoeff != 0) options_ |= Damping;
            if (flags.HasAny(Offsets)) {
                const auto& offsets = EffectiveOffsets(beam, data);
                // The flag alone does not bring in the columns: offsets that come out as zero in
                // all three directions at an end leave that end without its bit.
                if (offsets[kEnd1] != Float3{}) options_ |= Offsets1;
                if (offsets[kEnd2] != Float3{}) options_ |= Offsets2;
            }
            if (flags.Has(PanelZones)) {
                if (data.panelZones.factors[kEnd1] != 0) options_ |= Panel1;
                if (data.panelZones.factors[kEnd2] != 0) options_ |= Panel2;
            }
            if (!flags.Has(Flexural) || flags.Has(BendingFactors)) options_ |= BendingConnection;
            if (flags.HasAny(ShearRollers) || flags.Has(ShearFactors)) options_ |= ShearConnection;
            if (flags.HasAny({AxialRoller, AxialFactors})) options_ |= AxialConnection;
            if (flags.HasAny({TorsionPin, TorsionFactors})) options_ |= TorsionConnection;
            if (flags.Has(LocalAxes)) options_ |= Axes;
            if (HasStory(beam)) options_ |= Story;
            // Asks MarksOf for the whole text, so a new mark added there brings in the column
            // without a change here.
            if (!MarksOf(beam).empty()) options_ |= Marks;
        }

        LeadingColumns();
        SectionColumns();
        std::vector<std::string_view> hds;
        // The heads b1 and b2 always come as a pair, just as RowText writes a cell for both ends
        // under this one bit.
        if (options_ & FlexuralHd) hds.insert(hds.end(), {"b1", "b2"});
        if (options_ & ShearHd) hds.push_back("Shear");
        if (options_ & AxialHd) hds.push_back("Axial");
        if (options_ & TorsionHd) hds.push_back("Torsion");
        if (!hds.empty()) layout_.Group("HD", hds);
        layout_.Single("L");
        if (options_ & RigidZones) layout_.Group("Rigid zone", {"r1", "r2"});
        if (options_ & ElasticZones) layout_.Group("Elastic zone", {"e1", "e2"});
        if (options_ & Damping) layout_.Single("he");
        AddEndOffsetColumns(layout_, {Has(Offsets1), Has(Offsets2)}, {Has(Panel1), Has(Panel2)});
        if (options_ & BendingConnection) layout_.Group("Flexural connection", {"Kf1", "Kf2"});
        if (options_ & ShearConnection) layout_.Group("Shear connection", {"Ks1", "Ks2"});
        if (options_ & AxialConnection) layout_.Group("Axial connection", {"Ka1", "Ka2"});
        if (options_ & TorsionConnection) layout_.Group("Torsion connection", {"Kj1", "Kj2"});
        if (options_ & Axes) AddAxesColumns(layout_);
        if (options_ & Story) layout_.Single("Story");
        if (options_ & Marks) layout_.Single("Option", true);
    }

    std::string RowText(int row) const override {
        using enum BeamFlag;
        // at() throws std::out_of_range for a row outside the table.
        const BeamRecord& beam = members_.at(row);
        const BeamData data = DataOf(beam);
        RowCells text = Leading(row, beam);
        Sections(text, beam);
        if (options_ & FlexuralHd) {
            for (int end : kBothEnds)
                text.Cell(HdCell(
                    beam, [end](BeamRecord & b) -> auto& { return b.flexural[end]; }));
        }
        if (options_ & ShearHd)
            text.Cell(HdCell(
                beam, [](BeamRecord & b) -> auto& { return b.shear; }));
        if (options_ & AxialHd)
            text.Cell(HdCell(
                beam, [](BeamRecord & b) -> auto& { return b.axial; }));
        if (options_ & TorsionHd)
            text.Cell(HdCell(
                beam, [](BeamRecord & b) -> auto& { return b.torsion; }));
        text.Number(beam.length);
        if (options_ & RigidZones) {
            // The conversion writes into the record it is given, so it works on a copy and the
            // model keeps its values. A faulty beam is not converted and shows its zones as
            // stored.
            BeamRecord zones = beam;
            if (!IsFaulty(beam)) RigidZonesToLengths(zones);
            for (const float zone : zones.rigidZones) text.NonZero(zone);
        }
        if (options_ & ElasticZones) {
            for (int end : kBothEnds) {
                // The lengths are read only for a beam that has the flag; the others still need
                // two cells to hold the columns that follow in place.
                beam.flags.Has(ElasticZone) ? text.NonZero(data.elasticZone.lengths[end]) : text.Empty();
            }
        }
        // The two share one column, and a ratio takes precedence over a coefficient. With neither,
        // the cell is empty.
        if (options_ & Damping) text.NonZero(beam.dampingRatio != 0 ? beam.dampingRatio : beam.dampingCoeff);
        // A panel face alone also brings in the three offset columns, hence the test of both bits.
        // The last argument tells whether the group has its fourth cell, for this table and not
        // for this beam.
        if (options_ & (Offsets1 | Panel1)) EndOffsetCells(text, beam, data, kEnd1, Has(Panel1));
        if (options_ & (Offsets2 | Panel2)) EndOffsetCells(text, beam, data, kEnd2, Has(Panel2));
        const BeamStiffnessFactors& factors = data.factors;
        if (options_ & BendingConnection) {
            for (int end : kBothEnds) {
                // Bending is stored as a flexibility but shown as a stiffness: 0.0005 becomes
                // 2000. A flexibility of 0 is passed on as stiffness 0, which avoids a division by
                // zero and leaves the cell empty unless the end is released.
                const float flexibility = factors.flexural.bending[end];
                SpringCell(text, beam.flags.Has(BendingFactors), flexibility != 0 ? 1 / flexibility : 0,
                           !beam.HasFlexural(end));
            }
        }
        if (options_ & ShearConnection) {
            for (int end : kBothEnds) {
                // Unlike bending, the shear value is already a stiffness and goes out as it is.
                SpringCell(text, beam.flags.Has(ShearFactors), factors.flexural.shear[end],
                           beam.flags.Has(BeamShearRollerFlag(end)));
            }
        }
        if (options_ & AxialConnection) {
            SeriesCells(text, beam.flags.Has(AxialRoller), beam.flags.Has(AxialFactors), factors.axial.stiffness);
        }
        if (options_ & TorsionConnection) {
            SeriesCells(text, beam.flags.Has(TorsionPin), beam.flags.Has(TorsionFactors), factors.torsion.stiffness);
        }
        if (options_ & Axes) AxesCells(text, beam, data.localAxes);
        // Stories count from 0 in the record and from 1 in the table: story 0 shows as "S1".
        if (options_ & Story) HasStory(beam) ? text.Cell(fmt::format("S{}", beam.story + 1)) : text.Empty();
        if (options_ & Marks) MarksCell(text, MarksOf(beam));
        return std::move(text).Text();
    }

private:
    // Decides both the column and the cell. The beam must be switched on, not faulty and extend
    // along Z, and its story index must lie below the header's count; -1 counts as no story.
    bool HasStory(const BeamRecord& beam) const {
        return !beam.flags.HasAny({BeamFlag::SwitchedOff, BeamFlag::Faulty}) && beam.flags.Has(BeamFlag::AlongZ) &&
               beam.story >= 0 && beam.story < model_.header.storyCount;
    }

    static std::string MarksOf(const BeamRecord& beam) {
        using enum BeamFlag;
        std::string marks;
        // Each mark carries its leading space, so they can be joined without a separator: a
        // symmetric beam with output gives " /sym /o". An empty result means that the beam has no
        // marks.
        const auto mark = [&](bool on, std::string_view text) {
            if (on) marks += text;
        };
        mark(beam.flags.Has(Symmetric), " /sym");
        mark(beam.flags.Has(MomentCurvature), " /mc");
        mark(beam.flags.Has(SwitchedOff), " /e0");
        mark(beam.flags.Has(NoInitialLoad), " /i0");
        mark(beam.flags.Has(NoStory), " /s0");
        mark(beam.flags.Has(FullSpan), " /r0");
        mark(beam.extraFlags.Has(BeamExtraFlag::NoSelfWeight), " /w0");
        mark(beam.extraFlags.Has(BeamExtraFlag::ClearSpanWeight), " /w1");
        mark(beam.flags.Has(Output), " /o");
        mark(beam.extraFlags.Has(BeamExtraFlag::PDelta), " [Kp]");
        return marks;
    }

    // Gives a real bool, which the braced arrays for AddEndOffsetColumns need: an unsigned value
    // would not convert to bool there without a narrowing error.
    bool Has(std::uint32_t option) const { return (options_ & option) != 0; }

    // Set by the constructor's loop and only read afterwards; the layout and the rows depend on
    // its staying the same.
    std::uint32_t options_ = 0;
};

// Differs from the beams mainly in having two bending planes, x and y. Many options come in pairs
// for them, and a plane that no column uses gets no heads.
class ColumnFormat final : public FrameMemberFormat<ColumnRecord> {
public:
    enum Option : std::uint32_t {
        FlexuralHdX = 0x8,
        FlexuralHdY = 0x10,
        ShearX = 0x20,
        ShearY = 0x40,
        AxialHd = 0x100,
        TorsionHd = 0x200,
        // For zones and connections the Y option must be the bit right after its X option, since
        // the code reaches it by a shift: RigidZonesX 0x400 shifted by 1 is RigidZonesY 0x800.
        RigidZonesX = 0x400,
        RigidZonesY = 0x800,
        ElasticZonesX = 0x1000,
        ElasticZonesY = 0x2000,
        Damping = 0x4000,
        Offsets1 = 0x10000,
        Offsets2 = 0x20000,
        Panel1 = 0x40000,
        Panel2 = 0x80000,
        BendingConnectionX = 0x100000,
        BendingConnectionY = 0x200000,
        ShearConnectionX = 0x400000,
        ShearConnectionY = 0x800000,
        AxialConnection = 0x1000000,
        TorsionConnection = 0x2000000,
        Axes = 0x10000000,
        Story = 0x40000000,
        Marks = 0x80000000,
    };

    explicit ColumnFormat(const Model& model) : FrameMemberFormat(model, model.columns) {
        using enum ColumnFlag;
        for (const ColumnRecord& column : model.columns) {
            const ColumnData data = DataOf(column);
            const Flags<ColumnFlag> flags = column.flags;
            sections_ |= SectionOptions(column);
            // A multi-spring column shows its springs under the x heads, and the next line keeps
            // it from bringing in the y heads, even when it has a y plane.
            if (flags.HasAny({FlexuralX1, FlexuralX2, MultiSpring})) options_ |= FlexuralHdX;
            if (column.HasPlane(kPlaneY) && !flags.Has(MultiSpring)) options_ |= FlexuralHdY;
            // Biaxial shear brings in both directions at once; uniaxial shear brings in those
            // whose plane the column has.
            if (flags.Has(BiaxialShear)) options_ |= ShearX | ShearY;
            if (flags.Has(UniaxialShear) && column.HasPlane(kPlaneX)) options_ |= ShearX;
            if (flags.Has(UniaxialShear) && column.HasPlane(kPlaneY)) options_ |= ShearY;
            if (flags.Has(Axial)) options_ |= AxialHd;
            if (flags.Has(Torsion)) options_ |= TorsionHd;
            for (int plane : kBothPlanes) {
                const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
                const std::uint32_t shift = plane == kPlaneX ? 0 : 1;
                if (column.rigidZones[plane] != std::array<float, 2>{}) options_ |= RigidZonesX << shift;
                if (flags.Has(own.elasticZone)) options_ |= ElasticZonesX << shift;
                // True when the component is missing at one end or at both, which is enough to
                // need the connection columns of this plane.
                const bool pinned = !flags.Has(own.bothFlexural);
                if (pinned || flags.Has(own.factors)) options_ |= BendingConnectionX << shift;
                // One flag per plane covers the bending and the shear factors, so a column with
                // factors brings in both connection groups for that plane.
                if (flags.HasAny(own.shearRollers) || flags.Has(own.factors)) options_ |= ShearConnectionX << shift;
            }
            if (column.dampingRatio != 0 || column.dampingCoeff != 0) options_ |= Damping;
            if (flags.HasAny(Offsets)) {
                const auto& offsets = EffectiveOffsets(column, data);
                if (offsets[kEnd1] != Float3{}) options_ |= Offsets1;
                if (offsets[kEnd2] != Float3{}) options_ |= Offsets2;
            }
            if (flags.Has(PanelZones)) {
                if (data.panelZones.factors[kEnd1] != 0) options_ |= Panel1;
                if (data.panelZones.factors[kEnd2] != 0) options_ |= Panel2;
            }
            if (flags.HasAny({AxialRoller, AxialFactors})) options_ |= AxialConnection;
            if (flags.HasAny({TorsionPin, TorsionFactors})) options_ |= TorsionConnection;
            if (flags.Has(LocalAxes)) options_ |= Axes;
            if (HasStory(column)) options_ |= Story;
            if (!MarksOf(column).empty()) options_ |= Marks;
        }

        LeadingColumns();
        SectionColumns();
        if (options_ & (FlexuralHdX | FlexuralHdY)) {
            std::vector<std::string_view> subs;
            // The heads go by end first and then by plane, b1x, b1y, b2x, b2y, as the loop over
            // the ends in RowText writes the cells. With x alone they are b1x, b2x.
            if (options_ & FlexuralHdX) subs.push_back("b1x");
            if (options_ & FlexuralHdY) subs.push_back("b1y");
            if (options_ & FlexuralHdX) subs.push_back("b2x");
            if (options_ & FlexuralHdY) subs.push_back("b2y");
            layout_.Group("Flexural HD", subs);
        }
        if (options_ & (ShearX | ShearY)) {
            std::vector<std::string_view> subs;
            if (options_ & ShearX) subs.push_back("x");
            if (options_ & ShearY) subs.push_back("y");
            layout_.Group("Shear HD", subs);
        }
        if (options_ & AxialHd) layout_.Single("Axial");
        if (options_ & TorsionHd) layout_.Single("Torsion");
        layout_.Single("L");
        // Zones are grouped by plane, x1, x2, y1, y2, while the connections below go by end, x1,
        // y1, x2, y2. The nesting of the loops in RowText follows this difference, so a group
        // cannot move from one helper to the other without turning its loops around.
        PlaneGroup("Rigid zone", {"rx1", "rx2"}, {"ry1", "ry2"}, RigidZonesX);
        PlaneGroup("Elastic zone", {"ex1", "ex2"}, {"ey1", "ey2"}, ElasticZonesX);
        if (options_ & Damping) layout_.Single("he");
        AddEndOffsetColumns(layout_, {Has(Offsets1), Has(Offsets2)}, {Has(Panel1), Has(Panel2)});
        EndPlaneGroup("Flexural connection", {"Kfx1", "Kfx2"}, {"Kfy1", "Kfy2"}, BendingConnectionX);
        EndPlaneGroup("Shear connection", {"Ksx1", "Ksx2"}, {"Ksy1", "Ksy2"}, ShearConnectionX);
        if (options_ & AxialConnection) layout_.Group("Axial connection", {"Ka1", "Ka2"});
        if (options_ & TorsionConnection) layout_.Group("Torsion connection", {"Kj1", "Kj2"});
        if (options_ & Axes) AddAxesColumns(layout_);
        if (options_ & Story) layout_.Single("Story");
        if (options_ & Marks) layout_.Single("Option", true);
    }

    std::string RowText(int row) const override {
        using enum ColumnFlag;
        const ColumnRecord& column = members_.at(row);
        const ColumnData data = DataOf(column);
        RowCells text = Leading(row, column);
        // Extends the direction cell that Leading wrote last: a vertical column with both planes
        // reads "Zxy". A cell added before these lines would receive the letters instead.
        if (column.HasPlane(kPlaneX)) text.Append("x");
        if (column.HasPlane(kPlaneY)) text.Append("y");
        Sections(text, column);
        for (int end : kBothEnds) {
            if (options_ & FlexuralHdX)
                text.Cell(HdCell(
                    column, [end](ColumnRecord & c) -> auto& { return c.endSprings[end][kPlaneX]; }));
            if (options_ & FlexuralHdY)
                text.Cell(HdCell(
                    column, [end](ColumnRecord & c) -> auto& { return c.endSprings[end][kPlaneY]; }));
        }
        if (options_ & ShearX)
            text.Cell(HdCell(
                column, [](ColumnRecord & c) -> auto& { return c.shear[kPlaneX]; }));
        if (options_ & ShearY)
            text.Cell(HdCell(
                column, [](ColumnRecord & c) -> auto& { return c.shear[kPlaneY]; }));
        if (options_ & AxialHd)
            text.Cell(HdCell(
                column, [](ColumnRecord & c) -> auto& { return c.axial; }));
        if (options_ & TorsionHd)
            text.Cell(HdCell(
                column, [](ColumnRecord & c) -> auto& { return c.torsion; }));
        text.Number(column.length);
        ColumnRecord zones = column;
        // Works on a copy for the same reason as in the beam table, and a faulty column likewise
        // keeps its stored zones.
        if (!IsFaulty(column)) RigidZonesToLengths(zones);
        for (int plane : kBothPlanes) {
            // The plane itself is the shift, which needs kPlaneX to be 0 and kPlaneY to be 1. A
            // plane without its bit has no heads, so it is passed over without empty cells.
            if (!(options_ & (RigidZonesX << plane))) continue;
            for (const float zone : zones.rigidZones[plane]) text.NonZero(zone);
        }
        for (int plane : kBothPlanes) {
            if (!(options_ & (ElasticZonesX << plane))) continue;
            // Looked up for each plane, since a column may have elastic zones in x and none in y;
            // it then fills two cells and leaves two empty.
            const bool has = column.flags.Has(kColumnPlaneFlags[plane].elasticZone);
            for (int end : kBothEnds) has ? text.NonZero(data.elasticZones[plane].lengths[end]) : text.Empty();
        }
        if (options_ & Damping) text.NonZero(column.dampingRatio != 0 ? column.dampingRatio : column.dampingCoeff);
        if (options_ & (Offsets1 | Panel1)) EndOffsetCells(text, column, data, kEnd1, Has(Panel1));
        if (options_ & (Offsets2 | Panel2)) EndOffsetCells(text, column, data, kEnd2, Has(Panel2));
        const ColumnStiffnessFactors& factors = data.factors;
        if (options_ & (BendingConnectionX | BendingConnectionY)) {
            for (int end : kBothEnds) {
                for (int plane : kBothPlanes) {
                    if (!(options_ & (BendingConnectionX << plane))) continue;
                    // A flexibility again, turned into a stiffness for display, with 0 kept as 0:
                    // 0.001 shows as 1000.
                    const float flexibility = factors.flexural[plane].bending[end];
                    SpringCell(text, column.flags.Has(kColumnPlaneFlags[plane].factors),
                               flexibility != 0 ? 1 / flexibility : 0, !column.HasFlexural(plane, end));
                }
            }
        }
        if (options_ & (ShearConnectionX | ShearConnectionY)) {
            for (int end : kBothEnds) {
                for (int plane : kBothPlanes) {
                    if (!(options_ & (ShearConnectionX << plane))) continue;
                    const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
                    // The factor flag is the one used for bending, while the roller flag belongs
                    // to one plane and one end. A roller without a stiffness shows "0" at its own
                    // end alone.
                    SpringCell(text, column.flags.Has(own.factors), factors.flexural[plane].shear[end],
                               column.flags.Has(own.shearRoller[end]));
                }
            }
        }
        if (options_ & AxialConnection) {
            SeriesCells(text, column.flags.Has(AxialRoller), column.flags.Has(AxialFactors), factors.axial.stiffness);
        }
        if (options_ & TorsionConnection) {
            SeriesCells(text, column.flags.Has(TorsionPin), column.flags.Has(TorsionFactors),
                        factors.torsion.stiffness);
        }
        if (options_ & Axes) AxesCells(text, column, data.localAxes);
        if (options_ & Story) HasStory(column) ? text.Cell(fmt::format("S{}", column.story + 1)) : text.Empty();
        if (options_ & Marks) MarksCell(text, MarksOf(column));
        return std::move(text).Text();
    }

private:
    /// A group whose pair of a plane is present with its option (`firstOption` for x-z, the next bit for y-z).
    void PlaneGroup(std::string_view head, std::initializer_list<std::string_view> x,
                    std::initializer_list<std::string_view> y, std::uint32_t firstOption) {
        // With both bits set, the rigid zones get rx1, rx2, ry1, ry2; with the second alone, ry1,
        // ry2. With neither there is no group at all.
        std::vector<std::string_view> subs;
        if (options_ & firstOption) subs.insert(subs.end(), x);
        if (options_ & (firstOption << 1)) subs.insert(subs.end(), y);
        if (!subs.empty()) layout_.Group(head, subs);
    }

    /// The same by end first: x1, y1, x2, y2.
    void EndPlaneGroup(std::string_view head, std::array<std::string_view, 2> x, std::array<std::string_view, 2> y,
                       std::uint32_t firstOption) {
        // Goes through the ends outside and the planes inside: both bits give Kfx1, Kfy1, Kfx2,
        // Kfy2, and the first alone gives Kfx1, Kfx2.
        std::vector<std::string_view> subs;
        for (int end : kBothEnds) {
            if (options_ & firstOption) subs.push_back(x[end]);
            if (options_ & (firstOption << 1)) subs.push_back(y[end]);
        }
        if (!subs.empty()) layout_.Group(head, subs);
    }

    bool HasStory(const ColumnRecord& column) const {
        // For columns the switched-off and faulty states are in extraFlags, while the direction is
        // in flags; for beams all three are in flags.
        return !column.extraFlags.HasAny({ColumnExtraFlag::SwitchedOff, ColumnExtraFlag::Faulty}) &&
               column.flags.Has(ColumnFlag::AlongZ) && column.story >= 0 && column.story < model_.header.storyCount;
    }

    static std::string MarksOf(const ColumnRecord& column) {
        using enum ColumnExtraFlag;
        std::string marks;
        const auto mark = [&](bool on, std::string_view text) {
            if (on) marks += text;
        };
        // Symmetry and moment-curvature come from the column's main flags, the other marks from
        // this set. The order of the calls is the order in the text: a column symmetric in x with
        // output gives " /sx /o".
        const Flags<ColumnExtraFlag> options = column.extraFlags;
        mark(column.flags.Has(ColumnFlag::SymmetricX), " /sx");
        mark(column.flags.Has(ColumnFlag::SymmetricY), " /sy");
        mark(column.flags.Has(ColumnFlag::MomentCurvature), " /mc");
        mark(options.Has(FullSpan), " /r0");
        mark(options.Has(SwitchedOff), " /e0");
        mark(options.Has(NoStory), " /s0");
        mark(options.Has(NoInitialLoad), " /i0");
        mark(options.Has(CountsAsWall), " /4w");
        mark(options.Has(NoSelfWeight), " /w0");
        mark(options.Has(Output), " /o");
        mark(options.Has(OutputSection1), " /o1");
        mark(options.Has(OutputSection2), " /o2");
        mark(options.Has(OutputShearSprings), " /o8");
        mark(options.Has(PDelta), " [Kp]");
        return marks;
    }

    bool Has(std::uint32_t option) const { return (options_ & option) != 0; }

    // Filled by the constructor before the heads are laid out. RowText depends on it for its
    // cells, so it must not change once the layout exists.
    std::uint32_t options_ = 0;
};

}  // namespace

std::unique_ptr<TableFormat> BeamTable(const Model& model) {
    return std::make_unique<BeamFormat>(model);
}

std::unique_ptr<TableFormat> ColumnTable(const Model& model) {
    return std::make_unique<ColumnFormat>(model);
}

}  // namespace kovra::app
