/*
 * Reads the isolator section into model.isolators. ReadIsolatorData notes the units and hands
 * ReadMemberLines two callbacks, one for the damping setting of the section and one for an
 * isolator's line. For the latter, ReadProperties fills a record with all that does not depend on
 * the location, and ReadIsolators stores that record once for each place.
 */
#include "kv1/members/member_fields.h"
#include "kv1/members/member_locations.h"
#include "kv1/members/member_readers.h"
#include "shared/text/field_pattern.h"
#include "shared/text/keyword_search.h"
#include "shared/text/member_settings.h"

// An isolator's line: "I1 N1-N2 AU1 SS2 thickness 0.2 r1=0.1 r2=0.1 he=0.02,0.01". At a single node it stands on the
// ground. Of two damping values the first is that of the shear springs and the second that of the axial spring.
namespace kovra::kv1 {
namespace {

using enum IsolatorFlag;

/// One value serves both components.
IsolatorValues ForBothComponents(std::span<const float> values) {
    // Of 0.02 and 0.01 the front goes to shear and the back to axial; with 0.02 alone front and
    // back are the same value. Signs are dropped.
    if (values.empty()) return {};
    return {std::abs(values.front()), std::abs(values.back())};
}

void ReadIsolatorZones(const MemberLine& line, IsolatorRecord& isolator) {
    const float scale = line.Scale().length;
    const std::vector<float> both = line.Keyed("r", 2, scale);
    const std::array single{line.Keyed("r1", 1, scale), line.Keyed("r2", 1, scale)};
    // A value keyed r1 or r2 wins over the one that the pair keyed r gives for the same end.
    for (int end : kBothEnds) isolator.rigidZones[end] = std::abs(FirstOr(single[end], Padded<2>(both)[end]));
    const bool given = !both.empty() || !single[kEnd1].empty() || !single[kEnd2].empty();
    // The switch against rotation keeps the flag off even where lengths are given.
    isolator.flags.Set(RigidZones, given && !line.Has(kNoRotationSwitch));
}

IsolatorRecord ReadProperties(MemberLine& line) {
    IsolatorRecord isolator;
    isolator.flags = line.Switches(kIsolatorSwitches);
    if (line.Has("(damper)")) isolator.flags.Set(ActsAsDamper);
    isolator.axial.hd = line.Hd("AU");
    isolator.shear.hd = line.Hd("SS");
    // A missing HD does not stop the reading; the flag goes into each record stored from this
    // line.
    if (LacksAnyHd(isolator)) {
        line.Report(Kv1Message::HdNameRequired);
        isolator.flags.Set(Faulty);
    }
    const float scale = line.Scale().length;
    isolator.thickness = FirstOr(line.Field("+\tthickness", scale), std::abs(FirstOr(line.Keyed("Tr", 1, scale))));
    isolator.dampingRatio = ForBothComponents(line.Keyed("he", 2));
    isolator.dampingCoeff = ForBothComponents(line.Keyed("Ce", 2));
    ReadIsolatorZones(line, isolator);
    return isolator;
}

void ReadIsolators(Model& model, MemberLine& line) {
    IsolatorRecord isolator = ReadProperties(line);
    const auto [places, oneNode] = LocateDevices(line, false);
    isolator.flags.Set(OneNode, oneNode);
    if (oneNode) isolator.rigidZones[kEnd1] = 0;
    for (const Place<2>& place : places) {
        isolator.name = place.name;
        isolator.nodes = place.nodes;
        auto& [lower, upper] = isolator.nodes;
        // The lower node comes first: heights of 3.5 and 0 are swapped, and equal heights keep the
        // order of the line.
        if (model.nodes[lower].position[2] > model.nodes[upper].position[2]) std::swap(lower, upper);
        line.Store(model.isolators, isolator);
    }
}

}  // namespace

void ReadIsolatorData(MemberInput& input, SectionReader section) {
    Model& model = input.context.model;
    model.header.memberSectionUnits.isolator.units = section.Units();
    const auto readSetting = [&](std::string_view text) {
        // Any other text is refused here, before the header is touched.
        if (!IsMemberDampingLine(text)) return false;
        const auto [shear, axial] = ForBothComponents(ReadFieldPattern(text, "+2\adamping"));
        model.header.elementDamping.isolator = {shear, axial};
        return true;
    };
    ReadMemberLines(input, section, MemberKind::Isolator, readSetting,
                    [&](MemberLine& line) { ReadIsolators(model, line); });
}

}  // namespace kovra::kv1
