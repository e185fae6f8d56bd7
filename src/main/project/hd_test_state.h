#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/hd/hd_state.h"
#include "qolt/loop_tracer.h"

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

/// The row of the UF value.
inline constexpr int kUfRow = 2;

/// The labels of model `code`: the common rows, the extremes where the model has them, then its own.
std::vector<std::string> HdTestStateLabels(unsigned code);

/// The name of the rule branch that the state is on.
std::string HdRuleStateName(unsigned code, const qolt::LoopTracer& tracer, const HdStateRecord& state);

/// Both columns. `tracer` gives the record that the rows read; `state` is the one it traces.
HdTestStateRows HdTestStateText(unsigned code, const qolt::LoopTracer& tracer, const HdStateBuffer& state,
                                HdTestStep step);

/// The x of a label in the label column, by its length.
int HdTestStateLabelX(std::string_view label);

}  // namespace kovra::app
