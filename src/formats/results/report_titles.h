#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "formats/enum_array.h"
#include "formats/structure_records.h"
#include "formats/work_sizes.h"

// The titles of the node, story and floor tables of the text results report, by which readers find them. A title line
// is "(<number>) <title>"; the line of column heads follows it. For the members see element_tables.h.
namespace kovra {

/// What the cells of a table hold.
enum class TableView {
    Step,     ///< the current values
    Extreme,  ///< one extreme of the run for each of them
    MaxMin,   ///< the maximum and the minimum
};
template <typename Value>
using TableViewArray = EnumArray<TableView, Value, 3>;

enum class NodeQuantity { Displacement, Acceleration, Velocity };

/// A title of a table of nodes or supernodes begins with one of these, a blank and the quantity's words.
inline constexpr std::string_view kNodeTitle = "Node";
inline constexpr std::string_view kSupernodeTitle = "Supernode";
inline constexpr EnumArray<NodeQuantity, std::string_view, 3> kNodeQuantityWords{
    {"displacement", "absolute acceleration", "relative velocity"}};
/// The beginning of the title in every view.
inline constexpr std::string_view kReactionTitle = "Support reaction";

// Step and extreme sections have one table for all quantities of the stories, and one for those of the floors.
inline constexpr std::string_view kStoryTitle = "Story shear force and interstory displacement angle";
inline constexpr std::string_view kFloorTitle = "Floor lateral force overturning moment";  ///< the beginning
inline constexpr std::string_view kStoryComponentsTitle = "Story-shear components";
inline constexpr std::string_view kSpecificStoryTitle = "Story results in specific direction";
inline constexpr std::string_view kSpecificFloorTitle = "Floor results in specific direction";
inline constexpr std::string_view kSpecificComponentsTitle = "Shear components in specific direction";

// Max~min sections have one table for each quantity.
inline constexpr std::string_view kStoryTorsionTitle = "Story torsional results";
inline constexpr std::string_view kFloorTorsionTitle = "Floor torsional results";

/// A floor none of whose nodes has a horizontal DOF of its own, such as a ground floor on fixed supports, gets no
/// acceleration of its own: the results give it 0, not the ground's acceleration. Titles that show floor
/// accelerations name such floors with this reason.
inline constexpr std::string_view kNoFloorDofReason = "no horizontal DOF of its own";

/// The names of such floors among `floors`, parted by commas; empty when there are none.
inline std::string FloorsWithoutHorizontalDof(std::span<const FloorRecord> floors) {
    std::string names;
    for (const FloorRecord& floor : floors) {
        if (!floor.flags.Has(FloorFlag::NoHorizontalDof)) continue;
        if (!names.empty()) names += ',';
        names += floor.name.View();
    }
    return names;
}

struct QuantityNames {
    std::string_view head;  ///< followed by its direction
    std::string_view maxMinTitle;
};

enum class StoryQuantity { Shear, Drift, ShearAngle, Rotation, OverturningMoment, MemberDrift, CentreDrift };
inline constexpr EnumArray<StoryQuantity, QuantityNames, 7> kStoryQuantityNames{{{
    {"Q", "Story shear force"},
    {"D", "Interstory horizontal displacement angle"},
    {"S", "Interstory shear displacement angle"},
    {"R", "Interstory rotation"},
    {"OM", "Story-base overturning moment"},
    {"EMD", "Interstory element maximum angle"},
    {"NCD", "Interstory NC displacement"},
}}};

enum class FloorQuantity { Force, Moment, Displacement, Acceleration, Velocity };
inline constexpr EnumArray<FloorQuantity, QuantityNames, 5> kFloorQuantityNames{{{
    {"F", "Floor lateral force"},
    {"M", "Floor overturning moment"},
    {"D", "Floor displacement"},
    {"A", "Floor acceleration"},
    {"V", "Floor velocity"},
}}};

inline constexpr EnumArray<StoryComponent, QuantityNames, kStoryComponents.size()> kStoryComponentNames{{{
    {"Vc", "Story shear column-component"},
    {"Vw", "Story shear wall-component"},
    {"Vk", "Story shear link-component"},
    {"Vh", "Story shear H-damper-component"},
    {"Vt", "Story shear Toggle-component"},
    {"Vd", "Story shear V-damper-component"},
    {"Vm", "Story shear M-damper-component"},
    {"Vp", "Story shear P-Delta component"},
}}};

}  // namespace kovra
