#pragma once

#include <optional>
#include <string_view>

#include "kv1/hysteresis/parser.h"

namespace kovra::kv1 {

/// Builds the whole record of an S-type line, in the model's units; nothing when it is refused. The messages are left
/// in the line.
std::optional<HdRecordBuffer> ParseShearSpringHd(HdLine& line, std::string_view name, HdModel model);

/// Reads the number of springs that stands behind the model code, makes it an even one from 2 to 20, and returns the
/// text that follows it.
std::string_view ReadSpringCount(HdLine& line, HdRecord& hd);

/// Completes the rule that the springs of a ring share, whose A and B have been read as magnitudes.
void ReadShearSpringRuleParams(HdLine& line, const ShearSpringHd& ring, UniaxialHdBuffer& rule);

// What a rule that is taken from a section's HD has in common with one that is read.

inline constexpr float kDefaultRingCrackRatio = 0.16f;
inline constexpr float kGreatestRingYieldRatio = 0.2f;

constexpr bool HasUltimatePoint(HdModel model) {
    return IsOneOf(model, HdModel::CP4, HdModel::OO4, HdModel::PO4, HdModel::KV4);
}

/// A descending yield line may reach zero force from the ductility 1 - A/B on, whatever a spring's strengths are.
inline bool LosesStrengthBeforeUltimate(const QuadrilinearHd& rule, Side side) {
    const float yieldRatio = rule.postYieldRatio[side];
    return yieldRatio < 0 && 1 - rule.postCrackRatio[side] / yieldRatio <= rule.ultimate[side];
}

}  // namespace kovra::kv1
