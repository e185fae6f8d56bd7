/*
 * Reads the wall section: option lines set run-wide choices, and member lines give properties and
 * locations. ReadProperties turns a line into a record, settling which switches fit together once
 * sections and HDs are known. The record is kept between lines so that continuing lines can reuse
 * it. AddWall gives a copy its name and nodes, checks the geometry, reports the problems and
 * stores the wall unless one of them is fatal.
 */
#include "kv1/members/member_fields.h"
#include "kv1/members/member_locations.h"
#include "kv1/members/member_readers.h"
#include "shared/geometry/wall_geometry.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {
namespace {

using enum WallFlag;

constexpr float kDefaultMidNodeRatio = 0.99F;
constexpr float kMinMidNodeRatio = 0.9F;

constexpr auto kWallProblemMessages = std::to_array<ProblemMessage<WallProblem>>({
    {WallProblem::Size, Kv1Message::ElementSize},
    {WallProblem::AxialOffsetTooLarge, Kv1Message::WallAxisOffset},
    {WallProblem::BaseOrTopSlopes, Kv1Message::WallBaseInclined},
    {WallProblem::SidesLean, Kv1Message::WallSideInclined},
    {WallProblem::LeansOutOfPlane, Kv1Message::WallInclinedOutOfPlane},
    {WallProblem::CornersOutOfOrder, Kv1Message::CornersDisordered},
    {WallProblem::NotPlanar, Kv1Message::CornersNotCoplanar},
    {WallProblem::ZeroWidth, Kv1Message::WallZeroWidth},
    {WallProblem::DifferentFloors, Kv1Message::CornersOnDifferentFloors},
    {WallProblem::DifferentSupernodes, Kv1Message::CornersOnDifferentSupernodes},
    {WallProblem::TopAndBaseExchanged, Kv1Message::WallSidesExchanged},
});

// Only a lower limit applies: 0.5 becomes 0.9, while 0.95 stays. The limit holds for the fallback
// value too.
float ReadMidNodeRatio(std::string_view text, float otherwise) {
    return std::max(ReadField(text, "+\tmidnode").value_or(otherwise), kMinMidNodeRatio);
}

/// A flexural HD, or the lack of a section, rules out multi-spring sections.
void ReadSprings(MemberLine& line, WallRecord& wall) {
    const bool hasSection = HasSection(wall);
    auto& [base, top] = wall.flexural;
    bool complete = line.ReadComponent(base, kWallFlexuralHdPrefixes[kEnd1], hasSection);
    // The &= operator evaluates its right side even after a failure, so the remaining components
    // are still read from the line.
    complete &= line.ReadComponent(top, kWallFlexuralHdPrefixes[kEnd2], hasSection);
    // Must come before the axial HD is read, because losing MultiSpring makes that HD necessary.
    if (base.hd != 0 || top.hd != 0 || !hasSection) wall.flags.Clear(MultiSpring);
    if (!wall.flags.Has(MultiSpring)) complete &= line.ReadComponent(wall.axial, kAxialHdPrefix, hasSection);
    complete &= line.ReadComponent(wall.shear, kShearHdPrefix, hasSection);
    if (complete) return;
    line.Report(Kv1Message::SectionOrHdRequired);
    wall.flags.Set(Faulty);
}

// Runs after ReadSprings, which may clear MultiSpring; the output sections depend on the final
// state of that flag.
void DropUnfitSwitches(MemberLine& line, Flags<WallFlag>& flags) {
    if (flags.HasAny({MultiSpring, BasePin, MomentCurvature})) flags.Clear(Symmetric);
    if (!flags.Has(MultiSpring)) flags.Clear({OutputSection1, OutputSection2});
    if (flags.Has(FullSpan) && !MayIgnoreRigidZones(flags)) {
        line.Report(Kv1Message::InvalidRigidZoneOption);
        flags.Clear(FullSpan);
    }
}

WallRecord ReadProperties(MemberLine& line, float sectionMidNodeRatio) {
    WallRecord wall;
    wall.flags = line.Switches(kWallSwitches);
    // A rigid wall is treated as continued as well, so later code need not test both switches for
    // it.
    if (wall.flags.Has(Rigid)) wall.flags.Set(Continued);
    wall.sections = line.Sections();
    ReadSprings(line, wall);
    DropUnfitSwitches(line, wall.flags);

    ReadMemberDamping(line, wall);
    // The wall's own ratio wins over the one from the section's option lines.
    wall.midNodeRatio = ReadMidNodeRatio(line.PlainText(), sectionMidNodeRatio);
    wall.ssRatio = ReadSsRatio(line);
    wall.rigidZones = ReadRigidZones(line);
    wall.axialOffset = FirstOr(line.Field("\aoffset", line.Scale().length));
    wall.perforation = Padded<2>(line.Field("+2\aperforate", line.Scale().length));
    return wall;
}

// The wall is taken by value because its name and nodes change per place, and the caller's record
// must stay fit for the next one.
void AddWall(Model& model, MemberLine& line, WallRecord wall, const Place<4>& place) {
    wall.name = place.name;
    wall.nodes = place.nodes;
    WallData data;
    const WallProblems problems = CheckWallGeometry(model, wall, data);
    line.Report(problems, kWallProblemMessages);
    // Problems outside the Fatal group are reported, yet the wall is kept.
    if (!problems.HasAny(WallProblem::Fatal)) line.Store(model.walls, wall, data);
}

}  // namespace

void ReadWallData(MemberInput& input, SectionReader section) {
    Model& model = input.context.model;
    ModelHeader& header = model.header;
    header.memberSectionUnits.wall.units = section.Units();
    float midNodeRatio = kDefaultMidNodeRatio;
    const auto readSetting = [&](std::string_view text) {
        // A line that is not an option line may still give damping, and that result tells the
        // caller whether the text was a setting at all.
        if (!ReadOptionLine(text, kWallOptionKeywords, header, input.context.flags.arrangeWalls)) {
            return ReadDampingLine(text, header.elementDamping.wall);
        }
        ReadMcEquilibration(text, header);
        // An option line without a mid-node ratio keeps the earlier one. A change reaches only
        // walls whose properties are read afterwards.
        midNodeRatio = ReadMidNodeRatio(text, midNodeRatio);
        return true;
    };
    WallRecord wall;
    ReadMemberLines(input, section, MemberKind::Wall, readSetting, [&](MemberLine& line) {
        // Until a wall has been stored, a continuing line is read as a full one, since there may
        // be no properties to carry on.
        if (!line.Continues() || model.walls.empty()) wall = ReadProperties(line, midNodeRatio);
        for (const Place<4>& place : LocatePlaneMembers(line, false)) AddWall(model, line, wall, place);
    });
}

}  // namespace kovra::kv1
