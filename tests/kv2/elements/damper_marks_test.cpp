/*
 * Feeds a table of device flags and end arms to `DamperMarkedComponents` and compares the returned
 * set of DOFs with the expected one. The arm adds rotations only in rows that also carry
 * `EndOffsets`.
 */
#include <gmock/gmock.h>

#include "kv2/elements/damper/damper.h"

namespace kovra::kv2 {
namespace {

using enum DeviceFlag;

struct MarkCase {
    const char* kind;
    Flags<DeviceFlag> flags;
    Vec3 arm;
    DofSet marked;
};

// The marks decide which unbalance is carried over and where the decomposition restarts, so they are the DOFs that the
// kind can reach, not only those that the damper's present direction happens to touch.
TEST(DamperMarks, AreTheComponentsThatTheKindCanReach) {
    const Vec3 none{};
    const Vec3 alongX{1, 0, 0};
    const Vec3 inYZ{0, 2, 3};
    // A force F at an arm r gives the moment r × F: with F along x, r = (0, 2, 0) gives (0, 0, -2)
    // and marks RZ, while r = (1, 0, 0) gives nothing. Line, local and multi-direction kinds with
    // translations mark the moments that a force of any direction could give, so TN with an arm in
    // x also expects RY, although that takes a force in z, which TN itself does not mark. A pure
    // rotation gains nothing from an arm.
    const MarkCase cases[] = {
        {"global TX", {TX}, none, {Dof::TX}},
        {"global RY", {RY}, none, {Dof::RY}},
        {"global TX, arm across in y", {TX, EndOffsets}, {0, 2, 0}, {Dof::TX, Dof::RZ}},
        {"global TX, arm across in z", {TX, EndOffsets}, {0, 0, 2}, {Dof::TX, Dof::RY}},
        {"global TX, arm along its axis", {TX, EndOffsets}, alongX, {Dof::TX}},
        {"global TZ, arm in x and y", {TZ, EndOffsets}, {1, 1, 0}, {Dof::TZ, Dof::RX, Dof::RY}},
        {"global RZ, arm", {RZ, EndOffsets}, {1, 1, 0}, {Dof::RZ}},
        {"TN", {TX, TY, AlongLine}, none, {Dof::TX, Dof::TY}},
        {"TN, arm in x", {TX, TY, AlongLine, EndOffsets}, alongX, {Dof::TX, Dof::TY, Dof::RY, Dof::RZ}},
        {"oblique local TN, arm in y and z",
         {TX, LocalSystem, AlongLine, EndOffsets},
         inYZ,
         {Dof::TX, Dof::RX, Dof::RY, Dof::RZ}},
        {"RN", {RX, RY, RZ, AboutLine}, alongX, {Dof::RX, Dof::RY, Dof::RZ}},
        {"SN", {TX, TZ, RY, AcrossLine}, none, {Dof::TX, Dof::TZ, Dof::RY}},
        {"SN, arm in z", {TX, RY, AcrossLine, EndOffsets}, {0, 0, 1}, {Dof::TX, Dof::RX, Dof::RY}},
        {"local translation", {TY, LocalSystem}, none, kTranslationSet},
        {"local translation, arm in x",
         {TY, LocalSystem, EndOffsets},
         alongX,
         {Dof::TX, Dof::TY, Dof::TZ, Dof::RY, Dof::RZ}},
        {"local rotation", {RZ, LocalSystem, EndOffsets}, alongX, kRotationSet},
        {"multi-direction", {TX, TY, RZ, MultiDirection}, none, {Dof::TX, Dof::TY}},
        {"multi-direction with rotations",
         {TX, TY, RZ, MultiDirection, WithRotation},
         none,
         {Dof::TX, Dof::TY, Dof::RZ}},
        {"multi-direction, arm in x",
         {TX, TY, MultiDirection, EndOffsets},
         alongX,
         {Dof::TX, Dof::TY, Dof::RY, Dof::RZ}},
        {"no component", {}, none, {}},
        {"no component, local", {LocalSystem}, none, {}},
    };
    // The row's name goes into the message because all rows share one test, and a row that fails
    // does not stop the rest.
    for (const MarkCase& c : cases) EXPECT_EQ(DamperMarkedComponents(DeviceFlags(c.flags), c.arm), c.marked) << c.kind;
}

}  // namespace
}  // namespace kovra::kv2
