/*
 * Writes a device's end offsets and its orientation into its flags and data. `SetEndOffsets` has
 * to run before `OrientDevice`, which reads the offsets back from `data` to find the line.
 */
#include "main/elements/device_draft.h"

#include "shared/geometry/device_geometry.h"

namespace kovra::app {

using enum DeviceFlag;

const kovra::EndOffsets& SetEndOffsets(const std::array<Float3, 2>& offsets, DeviceFlags& device, DeviceData& data) {
    // An offset typed for node 2 of a one-node device is ignored: (0, 0, 0) and (1, 0, 0) leave
    // `EndOffsets` unset.
    const bool twoNodes = !device.Has(OneNode);
    if (offsets[kEnd1] != Float3{} || (twoNodes && offsets[kEnd2] != Float3{})) {
        device.Set(EndOffsets);
        data.endOffsets.offsets = {offsets[kEnd1], twoNodes ? offsets[kEnd2] : Float3{}};
    }
    return data.endOffsets.offsets;
}

DeviceOrientationFindings OrientDevice(const Model& model, std::int32_t node1, std::int32_t node2,
                                       const AcrossLineInput& across, int coordSystem, DeviceFlags& device,
                                       DeviceData& data) {
    DeviceOrientationFindings found;
    const kovra::EndOffsets& ends = data.endOffsets.offsets;
    if (device.Has(AcrossLine)) {
        // Without a unit vector neither the data nor the components are written, and only
        // `badVector` is reported.
        const std::optional<Vec3> unit = NormalizeVector(Vec3(across.vector));
        found.badVector = !unit;
        if (unit) {
            data.acrossLine.direction = Narrow(*unit);
            data.acrossLine.splitLength = across.location;
            const DeviceOrientation axes = TwoNodeLocalAxes(model, node1, node2, data.acrossLine, ends);
            found.badComponent = axes.problems.Has(DeviceProblem::ZeroLength);
            found.badLocation = axes.problems.Has(DeviceProblem::SpringRelocated);
            // A vector that could be normalized may still be refused here, for it can lie along
            // the line.
            found.badVector = axes.problems.Has(DeviceProblem::BadVector);
            device.SetDofs(axes.components);
        }
    } else if (device.HasAny(LineDirections)) {
        const DeviceOrientation line = TwoNodeDirection(model, node1, node2, data.direction, ends);
        found.badComponent = !line.HasDirection();
        // A rigid body matters only to a device along its line; one about its line passes without
        // this finding.
        found.noDeformation = device.Has(AlongLine) && line.problems.Has(DeviceProblem::InsideRigidBody);
        if (line.HasDirection()) SetLineComponents(device, data.direction);
    } else if (device.Has(LocalSystem)) {
        data.coordSystem = coordSystem;
        // `at` throws when the index names no coordinate system.
        const auto& axes = model.coordSystems.at(static_cast<std::size_t>(coordSystem)).axes;
        data.direction = axes[static_cast<std::size_t>(DeviceSystemAxis(device))];
    }
    return found;
}

}  // namespace kovra::app
