/*
 * Reads the skeleton and loop parameters of two brace models that share one record and one reader.
 * Values are read first, then the skeleton is repaired, and only then are the parameters limited,
 * because the BD4 gap force is a share of the repaired crack force. The six parameters mean
 * different things to the two models, so defaults and limits for the first three branch on the
 * model, while the last three are treated alike.
 */
#include <algorithm>
#include <array>

#include "formats/hd/axial_models.h"
#include "formats/units.h"
#include "kv1/hysteresis/skeleton_checks.h"
#include "kv1/hysteresis/slip_parsers.h"

// The parser of BD3 and BD4, which read their own skeleton.

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

/// A force in tonnes-force, in the force unit of the HD section.
float FromTonnesForce(const HdLine& line, float tonnes) {
    // The result is used unchecked, so the table must keep a row named "tonf".
    const auto tonf = std::ranges::find(kForceUnitTable, std::string_view("tonf"), &UnitRow::name);
    return tonnes * tonf->factor / line.Units().hdForce;
}

void LimitSkeleton(HdLine& line, AxialBraceHd& hd) {
    // The sign is dropped first, since the yield ratio is compared with this value. A crack ratio
    // of 0 becomes 0.4, and a yield ratio of 0.5 then becomes 0.05 · 0.4 = 0.02.
    if (hd.crackRatio < 0) hd.crackRatio = -hd.crackRatio;
    if (hd.crackRatio == 0) line.Replace(hd.crackRatio, 0.4f, StiffnessFactorModified);
    if (hd.yieldRatio >= hd.crackRatio) line.Replace(hd.yieldRatio, 0.05f * hd.crackRatio, StiffnessFactorModified);
    if (hd.ultimateRatio > 0) hd.ultimateRatio = -hd.ultimateRatio;
    if (hd.ultimateRatio == 0) hd.ultimateRatio = -0.175f;
    if (hd.crackForce == 0) hd.crackForce = FromTonnesForce(line, 1);
    if (hd.yieldForce == 0) hd.yieldForce = FromTonnesForce(line, 2.5f);
    if (hd.yieldForce < hd.crackForce) line.Note(BadYieldStrength);
    // A flat last segment cannot reach another force, so the ultimate force is set to the yield
    // force. A rising one must end above yield and a falling one below it.
    if (hd.yieldRatio == 0) {
        hd.ultimateForce = hd.yieldForce;
    } else if ((hd.yieldRatio > 0 && hd.yieldForce >= hd.ultimateForce) ||
               (hd.yieldRatio < 0 && hd.yieldForce <= hd.ultimateForce)) {
        line.Note(BadYieldStrength);
    }
}

/// Keeps a value within [least, greatest] and notes each change.
void Keep(HdLine& line, float& value, float least, float greatest) {
    line.LimitBelow(value, least, ParameterModified);
    line.LimitAbove(value, greatest, ParameterModified);
}

}  // namespace

bool ReadHdBD3(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<AxialBraceHd>(buffer);
    const bool bd4 = hd.Model() == HdModel::BD4;
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    ReadSoftDescent(line, hd);
    line.Read("+3F(", hd.crackForce, hd.yieldForce, hd.ultimateForce);
    line.Read("3K(", hd.crackRatio, hd.yieldRatio, hd.ultimateRatio);
    std::array<float, 6> p{};
    // The defaults apply only when the whole group is absent. Parameters left out of a shorter
    // group stay 0 and are dealt with one by one below.
    if (line.Read("+6P(", p[0], p[1], p[2], p[3], p[4], p[5]) == 0) {
        p = bd4 ? std::array{0.4f, 0.5f, 0.75f, 0.25f, 0.75f, 1.05f}
                : std::array{1.0f, 1.0f, 3.0f, 0.25f, 0.75f, 1.05f};
    }
    auto& [width, second, third, pinchForce, pinchDeformation, target] = p;
    LimitSkeleton(line, hd);
    if (bd4) {
        if (width == 0 || width >= 1) line.Replace(width, 0.4f, ParameterModified);
        line.LimitAbove(second, 0.75f, ParameterModified);
        // Zero means left out and gets the default. Keep alone would raise it to 0.5 instead.
        if (third == 0) line.Replace(third, 0.75f, ParameterModified);
        Keep(line, third, 0.5f, 1);
        hd.gapForce = hd.crackForce * width;
    } else {
        if (width == 0) line.Replace(width, 1, ParameterModified);
        if (second == 0) line.Replace(second, 1, ParameterModified);
        if (third <= 1) line.Replace(third, 3, ParameterModified);
        line.LimitAbove(third, 4, ParameterModified);
        // The checks above leave a value above 1 and at most 4, so the division is defined: 3
        // gives 1/9, 4 gives 1/16.
        hd.compressionFactor = 1 / (third * third);
    }
    line.LimitAbove(pinchForce, 0.5f, ParameterModified);
    // 0 and values from 1 up turn into 0.75, whereas a small one such as 0.3 is only raised to 0.5
    // by the next line.
    if (pinchDeformation == 0 || pinchDeformation >= 1) line.Replace(pinchDeformation, 0.75f, ParameterModified);
    line.LimitBelow(pinchDeformation, 0.5f, ParameterModified);
    Keep(line, target, 1, 1.25f);
    hd.slideWidth = width;
    hd.compressionStiffness = second;
    hd.compressionRatio = third;
    hd.pinchForceFactor = pinchForce;
    hd.pinchDeformationFactor = pinchDeformation;
    hd.targetFactor = target;
    return line.Finish({BadYieldStrength, StiffnessFactorModified, ParameterModified});
}

}  // namespace kovra::kv1
