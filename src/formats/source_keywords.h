#pragma once

#include <array>
#include <string_view>

#include "formats/event_data.h"
#include "formats/header_flags.h"
#include "formats/member_kinds.h"

// The words for the flags of the control data and of the events: what the main program writes into the source data
// file, what KV1 looks for there, and what its report calls them. Rows stand in the order in which they are written.
// Existing files hold these words, so their spelling is fixed.

namespace kovra {

template <typename Flag>
struct SourceKeyword {
    Flag flag;
    std::string_view written;       ///< a whole line without its line break, or an item with its separator
    std::string_view sought;        ///< the part of it that is enough for KV1
    std::string_view reported{};    ///< empty: the report says nothing, or says it in its own way
    std::string_view alsoSought{};  ///< a second part that the same line must hold
};

using AnalysisKeyword = SourceKeyword<AnalysisFlag>;
using DampingKeyword = SourceKeyword<DampingFlag>;
using OutputKeyword = SourceKeyword<OutputFlag>;

/// The row of a flag that the table holds.
template <typename Table, typename Flag>
constexpr const auto& KeywordOf(const Table& table, Flag flag) {
    std::size_t row = 0;
    while (table.at(row).flag != flag) ++row;
    return table[row];
}

// clang-format off

/// The line of a mode-based pushover goes behind one of `kPushoverModeWords`, and is followed by three values.
inline constexpr std::array<AnalysisKeyword, 7> kAnalysisKindKeywords{{
    {AnalysisFlag::FixedLoad, "static analysis of fixed load", "static", "FIXED LOAD STATIC", "fixed load"},
    {AnalysisFlag::AutomaticLoading, "static analysis automatic loading", "static", "STATIC AUTOMATIC LOADING",
     "automatic load"},
    {AnalysisFlag::ExternalLoading, "static analysis external loading", "static", "EXTERNAL LOADING STATIC",
     "external load"},
    {AnalysisFlag::ModePushover, "-based load pushover analysis (", "pushover", "-BASED LOAD PUSHOVER"},
    {AnalysisFlag::Pushover, "pushover static analysis", "pushover", "STATIC PUSHOVER"},
    {AnalysisFlag::PseudoDynamic, "pseudo danymic analysis", "pseudo", "PSEUDO-DYNAMIC"},
    {AnalysisFlag::Dynamic, "dynamic analysis", "", "DYNAMIC"},  // what remains when no kind is named
}};

/// For the header's `pushoverMode`.
inline constexpr std::array<SourceKeyword<ControlLetter>, 2> kPushoverModeWords{{
    {ControlLetter::Mode, "mode", "mode", "MODE"},
    {ControlLetter::Displacement, "mode/displacement", "displ", "MODE/DISPLACEMENT"},
}};

/// A 3-D model has neither line.
inline constexpr std::array<AnalysisKeyword, 2> kPlaneKeywords{{
    {AnalysisFlag::DeformX, "2D deformation in X-direction", "X-direction"},
    {AnalysisFlag::DeformY, "2D deformation in Y-direction", "Y-direction"},
}};

/// Only the first form that is set is written.
inline constexpr std::array<AnalysisKeyword, 3> kPDeltaKeywords{{
    {AnalysisFlag::PDeltaEquilibrium, "P-Delta in equilibrium load", "equilib",
     "P-Delta effect in equilibrium lateral load"},
    {AnalysisFlag::PDeltaEquivalent, "P-Delta in equivalent load", "equival",
     "P-Delta effect in equivalent lateral load"},
    {AnalysisFlag::PDeltaGeometric, "P-Delta in geometrical stiffness", "geom",
     "P-Delta effect in geometrical stiffness"},
}};

/// Items of the line of `PDeltaEquilibrium`.
inline constexpr std::array<AnalysisKeyword, 2> kPDeltaOptionKeywords{{
    {AnalysisFlag::PDeltaInElement, ", always in element", "element", ", in element"},
    {AnalysisFlag::PDeltaInitialAxial, ", initial axial force", "initial", ", at initial axial force"},
}};

inline constexpr std::array<AnalysisKeyword, 3> kAnalysisOptionKeywords{{
    {AnalysisFlag::RebuildHd, "to rebuild HD after static load analysis", "rebuild HD"},
    {AnalysisFlag::IncludeI0, "include i0-element", "includ", "", "i0"},
    {AnalysisFlag::IncludeE0, "include e0-element", "includ", "", "e0"},
}};

/// The first excludes the second.
inline constexpr std::array<AnalysisKeyword, 2> kWeightKeywords{{
    {AnalysisFlag::CollectWeight, "collect weight", "collect weight", "collecting dead load for node weight"},
    {AnalysisFlag::WeightAsInitialForce, "treat node weight as element initial force", "weight",
     "including node weight in element initial force", "initial force"},
}};

/// Sought on a line with "terminate".
inline constexpr std::array<DampingKeyword, 2> kTerminationKeywords{{
    {DampingFlag::StopAtColumnFailure, "terminate at column failure", "column", "terminate when any column failed",
     "fail"},
    {DampingFlag::StopAtWallFailure, "terminate at wall failure", "wall", "terminate when any wall element failed",
     "fail"},
}};

// The items of the lines that begin with "output".

inline constexpr std::array<OutputKeyword, 7> kResultOutputKeywords{{
    {OutputFlag::Damage, " damage info", "damage info", "damage information"},
    {OutputFlag::Emd, " EMD", "EMD", "interstory displacement of element maximum"},
    {OutputFlag::Ncd, " NCD", "NCD", "interstory displacement at story gravity center (NC)"},
    {OutputFlag::Sfc, " SFC", "SFC", "shear force components"},
    {OutputFlag::Reactions, " support reactions", "reaction", "support reactions"},
    {OutputFlag::Unbalanced, " unbalanced forces", "unbalance", "unbalanced forces"},
    {OutputFlag::Peaks, " peak results", "peak", "responses at major peaks of all elements"},
}};

/// The first row whose flag is set applies; the last has none and stands for the nodes marked "/o".
inline constexpr std::array<OutputKeyword, 3> kNodeScopeKeywords{{
    {OutputFlag::AllNodes, " all node", "all node", "all nodes"},
    {OutputFlag::Supernodes, " supernode", "supernode", "supernode"},
    {OutputFlag{}, " selected node", "node", "selected nodes"},
}};

inline constexpr std::array<OutputKeyword, 3> kNodeQuantityKeywords{{
    {OutputFlag::Displacement, " displacement", "displ", "displacement"},
    {OutputFlag::Acceleration, " acceleration", "accel", "acceleration"},
    {OutputFlag::Velocity, " velocity", "veloc", "velocity"},
}};

/// A member kind in the lines "output selected" and "output all". Its flags are in `kMemberKinds`.
struct MemberOutputKeyword {
    MemberKind kind;
    std::string_view writtenSelected;
    std::string_view writtenAll;
    std::string_view reportedSelected;
    std::string_view reportedAll;
    std::string_view sought;
    std::string_view otherSpelling{};
};

/// The toggles go with the dampers.
inline constexpr std::array<MemberOutputKeyword, 10> kMemberOutputKeywords{{
    {MemberKind::Beam, " beam", " beam", "beams", "beams", "beam"},
    {MemberKind::Column, " column", " column", "columns", "columns", "column"},
    {MemberKind::Wall, " wall", " wall", "walls", "walls", "wall"},
    {MemberKind::ShearElement, " shear-element", " shear-element", "shear element", "shear elements", "shear-element",
     "shear element"},
    {MemberKind::Link, " link", " link", "link elements", "link elements", "link"},
    {MemberKind::Cable, " cable", " cable", "cable elements", "cable elements", "cable"},
    {MemberKind::Spring, " spring", " spring", "spring elements", "spring elements", "spring"},
    {MemberKind::Isolator, " isolation", " isolator", "isolation elements", "isolation elements", "isolat"},
    {MemberKind::Damper, " damper", " damper", "damping/toggle elements", "damping/toggle elements", "damper",
     "damping"},
    {MemberKind::Panel, " panel", " panel", "panel elements", "panels", "panel"},
}};

inline constexpr std::array<SourceKeyword<CombinationOption>, 3> kCombinationKeywords{{
    {CombinationOption::NodeDisplacements, " /d", "/d"},
    {CombinationOption::FixedEndForces, " /f", "/f"},
    {CombinationOption::InitialForce, " /i", "/i"},
}};

// The lines of an event section.

/// The kinds of destinations of automatic loading; the value follows the text.
inline constexpr std::array<SourceKeyword<ControlLetter>, 3> kDestinationKeywords{{
    {ControlLetter::BaseShear, "base shear factor ", "base shear", "base shear factor "},
    {ControlLetter::Force, "load ", "load", "load factor "},
    {ControlLetter::Displacement, "displacement ", "displ", "displacement "},
}};

inline constexpr AnalysisKeyword kFloorLateralLoadKeyword{
    AnalysisFlag::FloorLateralLoad, "Floor lateral load mode", "floor lateral load"};

inline constexpr std::array<SourceKeyword<StatusFlag>, 2> kEventLinkKeywords{{
    {StatusFlag::ContinualInput, "Continual input", "continual input"},
    {StatusFlag::InheritDamping, "Inherit damping", "inherit damping"},
}};

/// These begin a line of [K], [M] and [K0] terms. Constants without such tags are those of Rayleigh's damping.
inline constexpr std::array<DampingKeyword, 2> kDampingTermKeywords{{
    {DampingFlag::Constants, "damping constant", "damping constant"},
    {DampingFlag::Coefficients, "damping coefficient", "damping coefficient"},
}};

/// Sought on a line with "mode damping". The last is an item of the line before it.
inline constexpr std::array<DampingKeyword, 3> kModeDampingKeywords{{
    {DampingFlag::ModeDampingFullMatrix, "mode damping in full matrix", "full matrix", "mode damping in full matrix"},
    {DampingFlag::ModeDampingFromElements, "mode damping based on element damping data", "element damping",
     "mode damping factors based element damping data"},
    {DampingFlag::ModeDampingScaled, " /h", "/h"},
}};

/// Behind each damping line of a form that is not in force (mode damping, the [K], [M] and [K0] terms, Rayleigh's
/// constants): the values are kept, and the line does not switch the form on.
inline constexpr DampingKeyword kModeDampingOffKeyword{DampingFlag::ModeDamping, " /off", "/off"};

inline constexpr DampingKeyword kElementDampingOnInitialKeyword{
    DampingFlag::ElementDampingOnInitial, "element damping based on element initial stiffness", "element damping",
    "element damping on initial stiffness", "initial stiffness"};

inline constexpr std::array<DampingKeyword, 3> kDynamicOptionKeywords{{
    {DampingFlag::TimeVarying, "time-varying damping coefficient", "time-varying damping",
     "time-varying damping coefficient"},
    {DampingFlag::ForceInTimeHistory, "damping force in time history", "damping", "damping force in time history",
     "time history"},
    {DampingFlag::NondiagonalMass, "nondiagonal mass matrix", "nondiagonal"},
}};

/// The lines of these two are written when the flag is clear, and clear it. The report speaks when it is set.
inline constexpr DampingKeyword kExcludeElementDampingKeyword{
    DampingFlag::IncludeElementDamping, "excluding element damping", "exclud",
    "including element damping if the damping is specified", "element damping"};
inline constexpr DampingKeyword kMassedDofsOnlyKeyword{
    DampingFlag::EquilibriumAtAllDofs, "dynamic equilibrium at massed DOFs only", "dynamic",
    "Dynamic equlibrium at all massed and mass-less DOFs", "mass"};

// clang-format on

}  // namespace kovra
