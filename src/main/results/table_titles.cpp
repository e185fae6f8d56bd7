/*
 * Names one table of the text results report in two ways: by the key its title line begins with,
 * and by the title and units shown in a label. The choices turn on the result kind and the view,
 * since max~min sections split into single quantities what other sections gather in one table.
 * LabelTitle falls back on TableKey wherever the two titles agree, and LabelUnits fills a pattern
 * from UnitPattern. Nothing here keeps state, so the functions can be called in any order, but a
 * new kind needs its cases in both switches.
 */
#include "main/results/table_titles.h"

#include <fmt/format.h>

#include "formats/results/element_tables.h"
#include "main/results/result_kinds.h"

namespace kovra::app {
namespace {

using enum ResultTextKind;

/// The units of a table, with {F} and {L} standing for the model's force and length units.
std::string_view UnitPattern(ResultTextKind kind, TableView view) {
    // These views point at string literals, so they stay valid after the function returns. The
    // spacing after the commas differs between patterns and reaches the label unchanged.
    constexpr std::string_view kFloors = " ({F},{L},sec,rad)";
    constexpr std::string_view kStories = " ({F}, {L}, rad)";
    constexpr std::string_view kForceAndLength = " ({F},{L})";
    const bool maxMin = view == TableView::MaxMin;
    switch (kind) {
        case Modes: return " (1/sec, sec)";
        case FloorSpecific: return kFloors;
        // With kN and m, a floor force reads " (kN)" in a max~min section and " (kN,m,sec,rad)" in
        // the others, where its table also holds displacements and rotations.
        case FloorForce: return maxMin ? " ({F})" : kFloors;
        case FloorMoment: return maxMin ? kForceAndLength : kFloors;
        case FloorDisplacement: return maxMin ? " ({L})" : kFloors;
        case FloorAcceleration: return maxMin ? " ({L}/sec2)" : kFloors;
        case FloorVelocity: return maxMin ? " ({L}/sec)" : kFloors;
        case FloorTorsion: return maxMin ? kStories : kFloors;
        case StoryEccentricity: return kForceAndLength;
        case StoryShear:
        case StoryPDelta: return maxMin ? " ({F})" : kStories;
        case StoryDrift:
        case StoryShearAngle:
        case StoryRotation:
        case StoryMemberDrift:
        case StoryNcDrift: return maxMin ? " (rad)" : "";
        // Only an extreme section has a table of the moments without the angles.
        case StoryMoment: return view == TableView::Extreme ? " ({F}, {L})" : kStories;
        case StoryTorsion:
        case StorySpecific: return kStories;
        default: break;
    }
    // Kinds without a case above, such as reactions, end here with force and length. The test must
    // precede NodeQuantityOf, which is asked only about node quantities.
    if (!IsNodeQuantity(kind)) return kForceAndLength;
    switch (NodeQuantityOf(kind)) {
        case NodeQuantity::Acceleration: return " ({L}/sec2)";
        case NodeQuantity::Velocity: return " ({L}/sec)";
        case NodeQuantity::Displacement: break;
    }
    return " ({L})";
}

}  // namespace

std::string TableKey(ResultTextKind kind, TableView view) {
    const bool maxMin = view == TableView::MaxMin;
    // Element kinds leave here, so the switch below needs no cases for them.
    if (const auto member = ElementKindOf(kind)) return std::string(ElementTableKey(*member));
    if (IsNodeQuantity(kind)) {
        const std::string_view items = IsSupernodeQuantity(kind) ? kSupernodeTitle : kNodeTitle;
        return fmt::format("{} {}", items, kNodeQuantityWords[NodeQuantityOf(kind)]);
    }
    // Step and extreme sections have one table of all floors and one of all stories; max~min ones one of each.
    const auto floor = [&](FloorQuantity quantity) {
        return std::string(maxMin ? kFloorQuantityNames[quantity].maxMinTitle : kFloorTitle);
    };
    const auto story = [&](StoryQuantity quantity) {
        return std::string(maxMin ? kStoryQuantityNames[quantity].maxMinTitle : kStoryTitle);
    };
    switch (kind) {
        case Modes: return "Circular frequency, Period";
        case StoryEccentricity: return "Story eccentricity";
        // The specific kinds turn on Extreme, not on max~min: a max~min view gets the general
        // floor title.
        case FloorSpecific: return std::string(view == TableView::Extreme ? kSpecificFloorTitle : kFloorTitle);
        case StorySpecific: return std::string(view == TableView::Extreme ? kSpecificStoryTitle : kStoryTitle);
        case FloorForce: return floor(FloorQuantity::Force);
        case FloorMoment: return floor(FloorQuantity::Moment);
        case FloorDisplacement: return floor(FloorQuantity::Displacement);
        case FloorAcceleration: return floor(FloorQuantity::Acceleration);
        case FloorVelocity: return floor(FloorQuantity::Velocity);
        case FloorTorsion: return std::string(maxMin ? kFloorTorsionTitle : kFloorTitle);
        case StoryShear: return story(StoryQuantity::Shear);
        case StoryDrift: return story(StoryQuantity::Drift);
        case StoryShearAngle: return story(StoryQuantity::ShearAngle);
        case StoryRotation: return story(StoryQuantity::Rotation);
        case StoryMoment: return story(StoryQuantity::OverturningMoment);
        case StoryMemberDrift: return story(StoryQuantity::MemberDrift);
        case StoryNcDrift: return story(StoryQuantity::CentreDrift);
        case StoryPDelta:
            return std::string(maxMin ? kStoryComponentNames[StoryComponent::PDelta].maxMinTitle
                                      : kStoryComponentsTitle);
        case StoryTorsion: return std::string(maxMin ? kStoryTorsionTitle : kStoryTitle);
        case Reactions: return std::string(kReactionTitle);
        // A kind without a title gives an empty key.
        default: return {};
    }
}

std::string LabelTitle(ResultTextKind kind, TableView view) {
    constexpr std::string_view kStories = "Story shear force and interstory displacement";
    // Tested first because this kind keeps the long title even in a max~min view, where the rule
    // below would hand it to TableKey.
    if (kind == StorySpecific) return std::string(view == TableView::Extreme ? kSpecificStoryTitle : kStories);
    // Outside max~min sections one table holds every quantity of the stories but the components of their shear.
    const bool inStoryTable =
        IsStoryTable(kind) && kind != StoryEccentricity && kind != StoryPDelta && view != TableView::MaxMin;
    return inStoryTable ? std::string(kStories) : TableKey(kind, view);
}

std::string LabelUnits(ResultTextKind kind, TableView view, UnitPair units) {
    // The pattern is known only at run time, so fmt cannot check it while compiling: a placeholder
    // other than {F} or {L} would throw here. Arguments that a pattern leaves unused are ignored,
    // so " (rad)" passes through unchanged.
    return fmt::format(fmt::runtime(UnitPattern(kind, view)), fmt::arg("F", units.ForceName()),
                       fmt::arg("L", units.LengthName()));
}

}  // namespace kovra::app
