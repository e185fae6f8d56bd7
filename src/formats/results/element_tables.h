#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/member_kinds.h"
#include "formats/member_records.h"
#include "formats/model_header.h"
#include "formats/results/report_titles.h"

// The element tables of the text results report: titles, heads and the order of the cells, for the writer and for
// those who read them back.
//
// A table has a row for each member that `HasTableRow`, in record order; but among columns and walls those with
// multi-spring sections come first. A row is the name and the location (of springs and dampers also the direction), the
// energy unless the view is `Step`, and the parts. A line that ends with a comma continues on the next.
//
// A part is its marker and a cell for each column: ",value", or "," where the member lacks the value. Behind them
// stand the ductilities, ", Du1=1.5000Y", of just those components that have left their elastic range.
// In the `MaxMin` view of a kind with `HasLabelledRanges` a cell is ", label=max~min", a value that the member lacks
// has no cell, and each ductility follows its own column. So it does in the rows of the devices, whose parts begin as
// their `PartStart` says.
namespace kovra {

/// What a column shows. Some come in pairs, one for each end.
enum class ElementQuantity {
    Axial,
    Torsion,
    EndMoment,
    EndShear,
    MiddleMoment,
    MiddleShear,
    Shear,
    ShearDeformation,
    AxialDeformation,
    EndRotation,
    // Of the devices, whose parts name the unit that they show
    Force,
    Deformation,        ///< of a dashpot its velocity, of a mass its acceleration
    Energy,             ///< of the `Whole` toggle its total, of the `Whole` record of a damper the damper's
    OwnValue,           ///< of a damper its force or deformation as a whole, of a toggle the response of its damper
    StepValue,          ///< a value whose extremes are not kept
    DamperDeformation,  ///< of a toggle's dashpot, as accumulated
    ShearEnergy,        ///< of an isolator's ring of shear springs
    ResultantForce,     ///< of the ring: the largest
    ResultantDeformation,
    BlockValue,  ///< of a multi-direction damper: force and deformation in z, then in x
    Motion,      ///< of a toggle: of its ends and its pivot
};

struct ElementColumn {
    ElementQuantity quantity{};
    int end = kEnd1;
    std::string_view head{};
    std::string_view label{};      ///< of its range
    std::string_view ductility{};  ///< the label of the ductility that goes with it, if any
    /// The columns of one group share a line: in the `MaxMin` view, and for shear elements also in `Extreme`.
    int group = 0;
    int item = 0;  ///< of a `BlockValue` or a `Motion`: which one
};

/// How a part of a row is set off from what stands before it. A cell is ",value", or ", label=value" when its column
/// has a label; the first cell of a group or of a `Spaced` part has nothing before its label.
enum class PartStart {
    Line,                 ///< ",\n," and the marker; a part without a marker goes on where the row stands
    LineWithDuctilities,  ///< a `Line` where ductilities are shown; else it goes on where the row stands
    SubElementLine,       ///< "\n,Sub-element <index>,," and the marker: the line before does not go on here
    Word,                 ///< "," and the marker
    Bare,                 ///< the marker alone
    Group,                ///< ",", the marker, "(", the cells and ")": ",C(1,2,3)"
    SpacedGroup,          ///< the same behind ", ": ", S(1,2,3)"
    Spaced,               ///< ", " and the cells
};

/// What the part of a device's row shows. Of the records of a multi-direction damper each keeps its one unit, a spring
/// or a dashpot, as its `Spring`.
enum class DeviceUnit { Whole, Axial, ShearPlane, Spring, Dashpot, MaxwellDashpot, Mass, Arm, Joint };

struct ElementRowPart {
    std::string_view marker{};  ///< "x-z"
    int index = 0;  ///< the plane of a column, an isolator or a panel, the pair of a shear element, the number of a
                    ///< sub-element, the arm of a toggle
    std::vector<ElementColumn> columns{};
    PartStart start = PartStart::Line;
    DeviceUnit unit = DeviceUnit::Whole;
    int record = 0;  ///< of a damper: which of its records, its own first
    int indent = 0;  ///< empty cells before the marker of a `Line` in a row, but not in the heads
};

/// A faulty member has no row, and neither has a switched-off damper, which the results records leave out too: nothing
/// advances its states, a run does not check them on loading, and a damper that data preparation switched off for a
/// missing HD has none. Nor does a damper switched off in the source data give its type a head line. Other switched-off
/// members keep their rows, under heads that count them.
template <MemberRecord Member>
bool HasTableRow(const Member& member) {
    if constexpr (MemberOfKind<Member, DamperRecord>) {
        if (IsSwitchedOff(member)) return false;
    }
    return !IsFaulty(member);
}

/// Beams, columns, walls and shear elements: their `MaxMin` tables have no heads.
bool HasLabelledRanges(MemberKind kind);

/// All parts that a row of the kind may have; a member has those of its own planes, pairs or units. The parts of a
/// damper depend on its type: see `DamperRowParts`.
std::vector<ElementRowPart> ElementRowParts(const ModelHeader& header, MemberKind kind, TableView view);
/// The parts of the row of a damper, from its records: its own and those of its sub-elements.
std::vector<ElementRowPart> DamperRowParts(std::span<const DamperRecord> records, TableView view);

/// Dampers and toggles have tables only in a dynamic analysis.
bool HasElementTable(const ModelHeader& header, MemberKind kind);
/// What the title begins with in every view: "Beam element".
std::string_view ElementTableKey(MemberKind kind);
std::string ElementTableTitle(MemberKind kind, TableView view);
/// The lines between the title and the first row, without line breaks.
std::vector<std::string> ElementHeadLines(const ModelHeader& header, MemberKind kind, TableView view,
                                          bool withDuctilities);

/// By end: the markers of the two lines that close the row of a member with multi-spring sections.
inline constexpr std::array<std::string_view, 2> kSectionInfoMarkers{"bMS info", "tMS info"};

/// The labelled cell that ends the first line of the row of a column or wall whose stiffness the analysis has taken
/// out: " state=failed". Its forces from then on are those it had when it failed, not a response.
inline constexpr std::string_view kMemberStateLabel = "state";
inline constexpr std::string_view kFailedState = "failed";

}  // namespace kovra
