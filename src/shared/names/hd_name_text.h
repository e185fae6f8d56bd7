#pragma once

#include <array>
#include <string_view>
#include <vector>

// How a member line of the source data file names the HDs of its components: a prefix that names the component and
// ends in the HD's kind letter, then the rest of the name, as in "LU12" for an HD "U12" at a beam's first end. The
// preparation reads the lines so, and the windows read a kept file so to find the names that a member gives for no
// HD.

namespace kovra {

/// The HD name at the very start of a text: 'M', 'S' or 'U', a digit, then letters, digits and '-', however long.
/// Empty if none.
std::string_view LeadingHdName(std::string_view text);

/// The HD name that the first place of the prefix with a digit right behind it introduces: the name begins at the
/// prefix's last letter. Without a prefix, the name that the text begins with. Empty where there is none.
std::string_view HdNameAfter(std::string_view text, std::string_view prefix);

/// The text of a shear element's line that gives its springs in one direction: from "x(" (`key` 'x') or "z(" (`key`
/// 'z') up to the other of the two, or to the end of the line; empty when the line has none.
std::string_view ShearPairText(std::string_view text, char key);

/// The first U-type HD name in a text, wherever it begins; empty, at the text's end, when it has none.
std::string_view FirstUniaxialHdName(std::string_view text);

/// A group "C(U1 U2)" of a device's line: its key letter and the names it gives, in order; a word that begins with
/// 'U' but is no HD name stands as an empty name.
struct HdNameGroup {
    char key{};
    std::vector<std::string_view> names;
    std::string_view rest;  ///< the text behind the names
};

/// The groups of the text whose key is one of `keys`, in the order of the text.
std::vector<HdNameGroup> HdNameGroups(std::string_view text, std::string_view keys);

/// The prefixes of an HD for both planes of a column or wall, and of one for each plane.
struct PlanePrefixes {
    std::string_view both;
    std::array<std::string_view, 2> byPlane;
};

/// Beam components: the flexural springs at end 1 and end 2, shear, axial and torsion.
inline constexpr std::array<std::string_view, 2> kBeamFlexuralHdPrefixes{"LU", "RU"};
inline constexpr std::string_view kShearHdPrefix = "SU";
inline constexpr std::string_view kAxialHdPrefix = "AU";
inline constexpr std::string_view kTorsionHdPrefix = "JU";
/// Column flexural springs at end 1 and end 2, and the column's shear springs; the S-type HD of its shear ring.
inline constexpr std::array<PlanePrefixes, 2> kColumnFlexuralHdPrefixes{
    {{"BU", {"BxU", "ByU"}}, {"TU", {"TxU", "TyU"}}}};
/// Wall flexural springs at the base and at the top.
inline constexpr std::array<std::string_view, 2> kWallFlexuralHdPrefixes{"BU", "TU"};
inline constexpr PlanePrefixes kColumnShearHdPrefixes{"SU", {"SxU", "SyU"}};
inline constexpr std::string_view kShearRingHdPrefix = "SS";

}  // namespace kovra
