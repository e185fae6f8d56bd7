#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_state.h"
#include "formats/hd/multi_spring_record.h"

// The state panel of the HD test bench: a column of labels and a column of values, one row each, read from the
// traced state and the traced record. No Qt: the widget only paints the two lists.

namespace kovra::app {

/// What the panel shows besides the state: the owner's step number and the UF value behind the last point.
struct HdTestStep {
    unsigned stepNumber = 0;
    float ufValue = 0;
};

/// The rows of the panel of model `code`. Labels depend on the model alone; values are one shorter list or the same
/// length (a bracketed group of a model writes its values only under its condition).
struct HdTestStateRows {
    std::vector<std::string> labels;
    std::vector<std::string> values;
    /// The UF row is drawn in red: it shows a value.
    bool ufInRed = false;
};

/// Branch codes and flags of a state, as one word of its flags.
template <typename... Bits>
constexpr std::uint32_t BitsOf(Bits... bits) {
    return (static_cast<std::uint32_t>(bits) | ...);
}

/// The row of the UF value.
inline constexpr int kUfRow = 2;

/// The record that the rows read as R(n): the record tested, the U-type view of spring 0 of a strain-independent
/// ring (the spring that is traced), or the spring group of an M-type record.
class HdTestedParameters {
public:
    /// The parameters as the bench hands them to the tracer: a whole record, or a spring group for a material model.
    HdTestedParameters(unsigned code, std::span<const std::byte> tested);
    HdTestedParameters(const HdTestedParameters&) = delete;
    HdTestedParameters& operator=(const HdTestedParameters&) = delete;

    const HdRecord* Record() const { return record_; }
    const SpringGroup* Group() const { return group_; }

private:
    const HdRecord* record_ = nullptr;
    const SpringGroup* group_ = nullptr;
    UniaxialHdBuffer view_{};
};

/// The labels of model `code`: the common rows, the extremes where the model has them, then its own.
std::vector<std::string> HdTestStateLabels(unsigned code);

/// The name of the rule branch that the state is on.
std::string HdRuleStateName(unsigned code, const HdTestedParameters& tested, const HdStateRecord& state);

/// Both columns, for the state of the tested parameters.
HdTestStateRows HdTestStateText(unsigned code, const HdTestedParameters& tested, const HdStateBuffer& state,
                                HdTestStep step);

/// The x of a label in the label column, by its length.
int HdTestStateLabelX(std::string_view label);

}  // namespace kovra::app
