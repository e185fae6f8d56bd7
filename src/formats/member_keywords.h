#pragma once

#include <array>
#include <span>
#include <string_view>

#include "formats/header_flags.h"
#include "formats/member_records.h"

// The words for the options of the member sections and for the flags of single members: what the main program writes
// into the source data file, what KV1 looks for there, and what its report calls them.

namespace kovra {

/// An entry of a section's line "Option (...)". Rows stand in the order in which they are written.
struct MemberOptionKeyword {
    RunOption flag;
    std::string_view written;
    std::string_view reported;
    std::array<std::string_view, 2> sought;  ///< either is enough for KV1
};

/// A word on a member's line that sets a flag.
template <typename Flag>
struct MemberSwitch {
    Flag flag;
    std::string_view text;      ///< empty: only the option sets the flag
    Flags<RunOption> option{};  ///< sets the flag for all members of the section, so that `text` is not needed
    std::string_view cancel{};  ///< keeps the flag clear, whatever the option says
};

/// The words that say whether a member has one of its optional springs.
struct ComponentSwitch {
    std::string_view without;
    RunOption sectionWithout;
    std::string_view with;  ///< overrides both
};

/// One word for end 1, one for end 2.
using EndWords = std::array<std::string_view, 2>;

// clang-format off

inline constexpr std::array<MemberOptionKeyword, 6> kBeamOptionKeywords{{
    {RunOption::BeamNoShear, "no shear", "no shear", {"no shear"}},
    {RunOption::BeamNoAxial, "no axial", "no axial", {"no axial"}},
    {RunOption::BeamNoTorsion, "no torsion", "no torsion", {"no torsion"}},
    {RunOption::BeamFullSpan, "full span", "full span", {"full span"}},
    {RunOption::BeamMc, "in moment-curvature relation", "in moment-curvature relation", {"moment-curvature", "MC"}},
    {RunOption::BeamClearSpanWeight, "clear-span selfweight", "clear-span selfweight", {"clear-span selfweight"}},
}};

inline constexpr std::array<MemberOptionKeyword, 7> kColumnOptionKeywords{{
    {RunOption::ColumnNoShear, "no shear", "no shear", {"no shear"}},
    {RunOption::ColumnNoAxial, "no axial", "no axial", {"no axial"}},
    {RunOption::ColumnNoTorsion, "no torsion", "no torsion", {"no torsion"}},
    {RunOption::ColumnFullSpan, "full span", "full span", {"full span"}},
    {RunOption::ColumnBiaxialShear, "biaxial shear model", "in biaxial shear model", {"biaxial shear"}},
    {RunOption::ColumnMs, "MS model", "MS model", {"MS"}},
    {RunOption::ColumnMc, "moment-curvature relation", "in MC relation", {"moment-curvature", "MC"}},
}};

/// A line of its own, and KV1 needs both of its words.
inline constexpr MemberOptionKeyword kUnevenZonesKeyword{
    RunOption::ColumnUnevenZones, "Allow for uneven rigid zone", "", {"allow", "rigid zone"}};

/// "LF" follows "MC" after a blank, without a comma.
inline constexpr std::array<MemberOptionKeyword, 10> kWallOptionKeywords{{
    {RunOption::WallContinue, "continue", "continue", {"continue", "compat"}},
    {RunOption::WallRigid, "rigid", "rigid", {"rigid"}},
    {RunOption::WallGroup, "group", "group", {"group"}},
    {RunOption::WallMidNode, "midnode", "midnode", {"midnode"}},
    {RunOption::WallNoDofSearch, "-DOF", "-DOF", {"-DOF"}},
    {RunOption::WallFullSpan, "full span", "full span", {"full span"}},
    {RunOption::WallClearSpanWeight, "clear-span selfweight", "clear span selfweight", {"clear-span selfweight"}},
    {RunOption::WallMs, "in MS model", "MS", {"MS"}},
    {RunOption::WallMc, "in MC", "MC", {"moment-curvature", "MC"}},
    {RunOption::WallLinearFlexibility, "LF", "LF", {"linear flexibility", "LF"}},
}};

inline constexpr ComponentSwitch kBeamShearSwitch{"/v0", RunOption::BeamNoShear, "/v1"};
inline constexpr ComponentSwitch kBeamAxialSwitch{"/a0", RunOption::BeamNoAxial, "/a1"};
inline constexpr ComponentSwitch kBeamTorsionSwitch{"/j0", RunOption::BeamNoTorsion, "/j1"};
inline constexpr ComponentSwitch kColumnShearSwitch{"/v0", RunOption::ColumnNoShear, "/v1"};
inline constexpr ComponentSwitch kColumnAxialSwitch{"/a0", RunOption::ColumnNoAxial, "/a1"};
inline constexpr ComponentSwitch kColumnTorsionSwitch{"/j0", RunOption::ColumnNoTorsion, "/j1"};

inline constexpr EndWords kBendingPinWords{"b1pin", "b2pin"};
inline constexpr EndWords kShearRollerWords{"s1rol", "s2rol"};
inline constexpr EndWords kAxialRollerWords{"a1rol", "a2rol"};
inline constexpr EndWords kTorsionPinWords{"j1pin", "j2pin"};

/// The words of one plane of a column.
struct ColumnPlaneWords {
    std::string_view only;  ///< the member bends, or a joint panel shears, in this plane alone
    EndWords pins;
    EndWords rollers;
    std::string_view bendingFactors;
    std::string_view shearFactors;
    std::string_view elasticZone;
};

inline constexpr std::array<ColumnPlaneWords, 2> kColumnPlaneWords{{
    {"x-z", {"bx1pin", "bx2pin"}, {"sx1rol", "sx2rol"}, "Kbx", "Ksx", "ex"},
    {"y-z", {"by1pin", "by2pin"}, {"sy1rol", "sy2rol"}, "Kby", "Ksy", "ey"},
}};

inline constexpr auto kBeamSwitches = std::to_array<MemberSwitch<BeamFlag>>({
    {BeamFlag::FullSpan, "/r0", RunOption::BeamFullSpan, "/r1"},
    {BeamFlag::MomentCurvature, "/mc", RunOption::BeamMc, "/mr"},
    {BeamFlag::Symmetric, "/sym"},
    {BeamFlag::NoStory, "/s0"},
    {BeamFlag::SwitchedOff, "/e0"},
    {BeamFlag::NoInitialLoad, "/i0"},
    {BeamFlag::Output, "/o"},
});

inline constexpr auto kBeamExtraSwitches = std::to_array<MemberSwitch<BeamExtraFlag>>({
    {BeamExtraFlag::NoSelfWeight, "/w0"},
    {BeamExtraFlag::ClearSpanWeight, "/w1", RunOption::BeamClearSpanWeight},
});

inline constexpr auto kColumnSwitches = std::to_array<MemberSwitch<ColumnFlag>>({
    {ColumnFlag::BiaxialShear, "/ss", RunOption::ColumnBiaxialShear},  // also read as "/bs"
    {ColumnFlag::MultiSpring, "/ms", RunOption::ColumnMs, "/u"},
    {ColumnFlag::MomentCurvature, "/mc", RunOption::ColumnMc, "/mr"},
    {ColumnFlag::SymmetricX, "/sx"},
    {ColumnFlag::SymmetricY, "/sy"},
});

inline constexpr auto kColumnExtraSwitches = std::to_array<MemberSwitch<ColumnExtraFlag>>({
    {ColumnExtraFlag::FullSpan, "/r0", RunOption::ColumnFullSpan, "/r1"},
    {ColumnExtraFlag::NoStory, "/s0"},
    {ColumnExtraFlag::CountsAsWall, "/4w"},
    {ColumnExtraFlag::NoSelfWeight, "/w0"},
    {ColumnExtraFlag::SwitchedOff, "/e0"},
    {ColumnExtraFlag::NoInitialLoad, "/i0"},
    {ColumnExtraFlag::Output, "/o"},
    {ColumnExtraFlag::OutputSection1, "/o1"},
    {ColumnExtraFlag::OutputSection2, "/o2"},
    {ColumnExtraFlag::OutputShearSprings, "/o8"},
});

inline constexpr auto kWallSwitches = std::to_array<MemberSwitch<WallFlag>>({
    {WallFlag::FullSpan, "/r0", RunOption::WallFullSpan, "/r1"},
    {WallFlag::Continued, "/cw", RunOption::WallContinue, "/d0"},
    {WallFlag::Rigid, "/rw", RunOption::WallRigid, "/d0"},
    {WallFlag::Grouped, "", RunOption::WallGroup, "/g0"},
    {WallFlag::MidNodes, "midnode", RunOption::WallMidNode, "/m0"},
    {WallFlag::MultiSpring, "/ms", RunOption::WallMs, "/u"},
    {WallFlag::MomentCurvature, "/mc", RunOption::WallMc, "/mr"},
    {WallFlag::LinearFlexibility, "", RunOption::WallLinearFlexibility, "/L2"},
    {WallFlag::Symmetric, "/sym"},
    {WallFlag::SwitchedOff, "/e0"},
    {WallFlag::NoInitialLoad, "/i0"},
    {WallFlag::BasePin, "pin"},
    {WallFlag::NoSelfWeight, "/w0"},
    {WallFlag::ClearSpanWeight, "/w1", RunOption::WallClearSpanWeight},
    {WallFlag::AllowSteepSides, "/z0"},
    {WallFlag::Output, "/o"},
    {WallFlag::OutputSection1, "/o1"},
    {WallFlag::OutputSection2, "/o2"},
});

/// A shear element without `ShearElementFlag::AxialSprings`.
inline constexpr std::string_view kNoAxialSpringsSwitch = "/a0";

inline constexpr auto kShearElementSwitches = std::to_array<MemberSwitch<ShearElementFlag>>({
    {ShearElementFlag::CountsAsWall, "/4w"},
    {ShearElementFlag::NoSelfWeight, "/w0"},
    {ShearElementFlag::NoStory, "/s0"},
    {ShearElementFlag::SwitchedOff, "/e0"},
    {ShearElementFlag::NoInitialLoad, "/i0"},
    {ShearElementFlag::MemberResults, "/mr"},
    {ShearElementFlag::Output, "/o"},
});

inline constexpr auto kLinkSwitches = std::to_array<MemberSwitch<LinkFlag>>({
    {LinkFlag::Output, "/o"},
    {LinkFlag::ActsAsDamper, "/d"},
    {LinkFlag::NoStory, "/s0"},
    {LinkFlag::NoSelfWeight, "/w0"},
    {LinkFlag::SwitchedOff, "/e0"},
    {LinkFlag::NoInitialLoad, "/i0"},
});

inline constexpr auto kCableSwitches = std::to_array<MemberSwitch<CableFlag>>({
    {CableFlag::OptionG, "/g"},
    {CableFlag::Output, "/o"},
    {CableFlag::SwitchedOff, "/e0"},
    {CableFlag::NoInitialLoad, "/i0"},
});

inline constexpr auto kSpringSwitches = std::to_array<MemberSwitch<DeviceFlag>>({
    {DeviceFlag::Output, "/o"},
    {DeviceFlag::NoStory, "/s0"},
    {DeviceFlag::ActsAsDamper, "/d"},
    {DeviceFlag::SwitchedOff, "/e0"},
    {DeviceFlag::NoInitialLoad, "/i0"},
});

inline constexpr auto kDamperSwitches = std::to_array<MemberSwitch<DeviceFlag>>({
    {DeviceFlag::SwitchedOff, "/e0"},
    {DeviceFlag::Output, "/o"},
});

/// A multi-direction damper without `DeviceFlag::WithRotation`, or an isolator without `IsolatorFlag::RigidZones`.
inline constexpr std::string_view kNoRotationSwitch = "/r0";

inline constexpr auto kIsolatorSwitches = std::to_array<MemberSwitch<IsolatorFlag>>({
    {IsolatorFlag::NoStory, "/s0"},
    {IsolatorFlag::ActsAsDamper, "/d"},
    {IsolatorFlag::SwitchedOff, "/e0"},
    {IsolatorFlag::NoInitialLoad, "/i0"},
    {IsolatorFlag::Output, "/o"},
    {IsolatorFlag::OutputShearSprings, "/o8"},
});

inline constexpr auto kToggleSwitches = std::to_array<MemberSwitch<ToggleFlag>>({
    {ToggleFlag::Arched, "/a"},
    {ToggleFlag::NoGeometricNonlinearity, "/g0"},
    {ToggleFlag::FixedDamperLength, "/d0"},
    {ToggleFlag::FixedArmLength, "/L0"},
    {ToggleFlag::SwitchedOff, "/e0"},
    {ToggleFlag::Output, "/o"},
});

inline constexpr auto kPanelSwitches = std::to_array<MemberSwitch<PanelFlag>>({
    {PanelFlag::SwitchedOff, "/e0"},
    {PanelFlag::NoSelfWeight, "/w0"},
    {PanelFlag::Output, "/o"},
});

// clang-format on

}  // namespace kovra
