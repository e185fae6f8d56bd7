/*
 * Turns one input line into the springs or dampers that it stands for. The direction words and end
 * offsets are read first, because the lookup of the places is told whether the line names
 * components. Each place then yields either one device per named component or, with none named, at
 * most one device whose direction Orient works out from the two ends. An empty result means that
 * the line gave no usable place or direction.
 */
#include "kv1/members/device_placement.h"

#include "kv1/members/member_fields.h"
#include "kv1/source/keywords.h"
#include "shared/geometry/device_geometry.h"
#include "shared/names/dof_names.h"

namespace kovra::kv1 {
namespace {

using enum DeviceFlag;

constexpr auto kDeviceProblemMessages = std::to_array<ProblemMessage<DeviceProblem>>({
    {DeviceProblem::SpringRelocated, Kv1Message::ShearSpringRelocated},
    {DeviceProblem::ZeroLength, Kv1Message::InvalidComponent},
    {DeviceProblem::BadVector, Kv1Message::DirectionNotOrthogonal},
    {DeviceProblem::InsideRigidBody, Kv1Message::ElementInRigidBody},
});

/// What a line says of the direction, before the places are known.
struct LineDirection {
    Flags<DeviceFlag> flags;
    DofSet components{};  ///< none when the direction follows from the line between the ends
    DofSet reversed{};
    DeviceData data{};
};

/// Looks at whole words, because the names of nodes, frames and systems may hold the same letters.
void ReadDirectionWords(const MemberLine& line, LineDirection& direction) {
    // SN wins over RN in whichever order they stand: after SN a later RN is passed over, and after
    // RN a later SN replaces it.
    Flags<DeviceFlag> byLine = AlongLine;
    for (Scanner scanner(line.PlainText()); !scanner.AtEnd();) {
        const std::string_view word = scanner.NextWord();
        if (IsOneOf(CharAt(word, 0), "TRP56")) direction.components |= ParseDofMask(word);
        if (word == "SN") byLine = AcrossLine;
        if (word == "RN" && byLine != AcrossLine) byLine = AboutLine;
    }
    // A named component rules out following the line, so an SN or RN beside TX has no effect.
    if (direction.components.None()) direction.flags |= byLine;
}

void ReadComponents(MemberLine& line, LineDirection& direction) {
    direction.data.coordSystem = line.CoordSystem();
    direction.flags.Set(LocalSystem, direction.data.coordSystem != 0);
    // Translations and rotations cannot share a line: of TX and RZ only TX is kept, and reading
    // goes on.
    if (direction.components.HasAny(kTranslationSet) && direction.components.HasAny(kRotationSet)) {
        line.Report(Kv1Message::ComponentConflict);
        direction.components &= kTranslationSet;
    }
    for (Dof dof : kSixDofs) direction.reversed.Set(dof, Contains(line.PlainText(), '-' + DofText(dof)));
}

std::optional<LineDirection> ReadDirection(MemberLine& line, Flags<DeviceFlag> flags) {
    LineDirection direction{flags};
    if (!flags.Has(MultiDirection)) ReadDirectionWords(line, direction);
    if (direction.components.Any()) ReadComponents(line, direction);
    ReadEndOffsets(line, direction.data.endOffsets);
    // Only these two kinds need a reference vector; without one that can be normalised the whole
    // line is given up.
    if (!direction.flags.HasAny({AcrossLine, MultiDirection})) return direction;

    const std::optional<Vec3> reference = NormalizeVector(Padded<3>(line.Field("3x(")));
    if (!reference) {
        line.Report(Kv1Message::DirectionNotOrthogonal);
        return std::nullopt;
    }
    direction.data.multiDirection.across = direction.data.acrossLine.direction = Narrow(*reference);
    direction.data.acrossLine.splitLength = FirstOr(line.Field("\tSL", line.Scale().length));
    return direction;
}

/// Gives a device the direction that follows from the line between its ends.
DeviceOrientation Orient(const Model& model, PlacedDevice& device) {
    const auto [nodeA, nodeB] = device.place.nodes;
    DeviceData& data = device.data;
    const std::array<Float3, 2>& offsets = data.endOffsets.offsets;
    DeviceOrientation result;
    if (device.flags.Has(MultiDirection)) {
        result = DamperLocalAxes(model, nodeA, nodeB, data.multiDirection, offsets);
        // Without WithRotation the rotations found for the axes are dropped and just the
        // translations stay.
        device.flags.SetDofs(result.components & (device.flags.Has(WithRotation) ? kSixDofSet : kTranslationSet));
    } else if (device.flags.Has(AcrossLine)) {
        result = TwoNodeLocalAxes(model, nodeA, nodeB, data.acrossLine, offsets);
        device.flags.SetDofs(result.components);
    } else {
        result = TwoNodeDirection(model, nodeA, nodeB, data.direction, offsets);
        // For a device about the line this problem does not count, so it is cleared before
        // PlaceDevices reports what is left.
        if (device.flags.Has(AboutLine)) result.problems.Clear(DeviceProblem::InsideRigidBody);
        SetLineComponents(device.flags, data.direction);
    }
    return result;
}

PlacedDevice InComponent(const Model& model, PlacedDevice device, Dof dof, bool reversed) {
    device.flags.SetDofs(dof);
    // The sign matters only at a single node; between two nodes a minus is dropped.
    device.flags.Set(Reversed, reversed && device.flags.Has(OneNode));
    if (device.flags.Has(LocalSystem)) {
        device.data.direction = model.coordSystems[device.data.coordSystem].axes[DofAxis(dof)];
    }
    return device;
}

}  // namespace

std::vector<PlacedDevice> PlaceDevices(const Model& model, MemberLine& line, Flags<DeviceFlag> flags) {
    std::optional<LineDirection> direction = ReadDirection(line, flags);
    if (!direction) return {};
    const bool followsLine = direction->components.None();
    const auto [places, oneNode] = LocateDevices(line, followsLine);
    if (places.empty()) return {};
    if (!oneNode && direction->reversed.Any()) line.Report(Kv1Message::MinusHasNoEffect);
    if (oneNode && followsLine) {
        line.Report(Kv1Message::InvalidComponent);
        return {};
    }

    std::array<Float3, 2>& offsets = direction->data.endOffsets.offsets;
    // A single node has no second end. Its offset is cleared before the EndOffsets flag is worked
    // out, so that an offset there alone does not set the flag.
    if (oneNode) offsets[kEnd2] = {};
    direction->flags.Set(OneNode, oneNode);
    direction->flags.Set(DeviceFlag::EndOffsets, std::ranges::any_of(offsets, AnyNonZero));

    std::vector<PlacedDevice> devices;
    for (const Place<2>& place : places) {
        // Each place starts from its own copy, since Orient changes the flags of the device it is
        // given.
        PlacedDevice device{place, direction->flags, direction->data};
        if (followsLine) {
            const DeviceOrientation orientation = Orient(model, device);
            line.Report(orientation.problems, kDeviceProblemMessages);
            if (orientation.HasDirection()) devices.push_back(device);
        }
        // This loop adds nothing when the direction follows the line, as no component is set then.
        // Otherwise two places with TX and TY give four devices, both components of the first
        // place before those of the second.
        for (Dof dof : kSixDofs) {
            if (!direction->components.Has(dof)) continue;
            devices.push_back(InComponent(model, device, dof, direction->reversed.Has(dof)));
        }
    }
    return devices;
}

}  // namespace kovra::kv1
