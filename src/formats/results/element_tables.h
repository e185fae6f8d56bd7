#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/member_kinds.h"
#include "formats/model_header.h"
#include "formats/results/report_titles.h"

// The element tables of the text results report: titles, heads and the order of the cells, for the writer and for
// those who read them back.
//
// A table has a row for each member that is not `IsFaulty`, in record order; but among columns and walls those with
// multi-spring sections come first. A row is the name and the location (of springs and dampers also the direction), the
// energy unless the view is `Step`, and the parts. A line that ends with a comma continues on the next.
//
// A part is its marker and a cell for each column: ",value", or "," where the member lacks the value. Behind them
// stand the ductilities, ", Du1=1.5000Y", of just those components that have left their elastic range.
// In the `MaxMin` view of a kind with `HasLabelledRanges` a cell is ", label=max~min", a value that the member lacks
// has no cell, and each ductility follows its own column.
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
};

struct ElementColumn {
    ElementQuantity quantity{};
    int end = kEnd1;
    std::string_view head{};
    std::string_view label{};      ///< of its range
    std::string_view ductility{};  ///< the label of the ductility that goes with it, if any
    /// The columns of one group share a line: in the `MaxMin` view, and for shear elements also in `Extreme`.
    int group = 0;
};

struct ElementRowPart {
    std::string_view marker{};  ///< "x-z": it begins a line of its own; empty for the part that follows the name
    int index = 0;              ///< the plane of a column, the pair of a shear element
    std::vector<ElementColumn> columns{};
};

/// Whether the rows of the kind are made of columns: all but those of isolators, dampers, toggles and panels.
bool HasColumns(MemberKind kind);
/// Beams, columns, walls and shear elements: their `MaxMin` tables have no heads.
bool HasLabelledRanges(MemberKind kind);

/// All parts that a row of the kind may have; a member has those of its own planes or pairs.
std::vector<ElementRowPart> ElementRowParts(const ModelHeader& header, MemberKind kind, TableView view);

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

/// The labels of one plane of an isolator or a panel, whose cells have labels in every view.
struct PlaneLabels {
    std::string_view marker;
    std::string_view force;
    std::string_view deformation;
};
inline constexpr std::array<PlaneLabels, 2> kIsolatorPlaneLabels{{{"X-Z", "Fx", "Dx"}, {"Y-Z", "Fy", "Dy"}}};
inline constexpr std::array<PlaneLabels, 2> kPanelPlaneLabels{{{"Sx", "Msy", "ry"}, {"Sy", "Msx", "rx"}}};

}  // namespace kovra
