/*
 * Reads the lines of springs, each giving one HD and damping, and stores a spring for every
 * placement that PlaceDevices finds.
 */
#include "kv1/members/device_placement.h"
#include "kv1/members/member_fields.h"
#include "kv1/members/member_readers.h"

namespace kovra::kv1 {
namespace {

void ReadSprings(Model& model, MemberLine& line) {
    SpringRecord spring;
    // A missing HD is reported, but reading goes on, so the line's placements are still processed.
    if (!line.ReadComponent(spring.spring, "U", false)) line.Report(Kv1Message::HdNameRequired);
    ReadMemberDamping(line, spring);
    // The record is reused for all placements; name, nodes and flags are overwritten each time,
    // while the HD and damping carry over.
    for (const PlacedDevice& device : PlaceDevices(model, line, line.Switches(kSpringSwitches))) {
        spring.name = device.place.name;
        spring.nodes = device.place.nodes;
        spring.flags = device.flags;
        line.Store(model.springs, spring, device.data);
    }
}

}  // namespace

void ReadSpringData(MemberInput& input, SectionReader section) {
    Model& model = input.context.model;
    ReadMemberLines(
        input, section, MemberKind::Spring,
        [&](std::string_view text) { return ReadDampingLine(text, model.header.elementDamping.spring); },
        [&](MemberLine& line) { ReadSprings(model, line); });
}

}  // namespace kovra::kv1
