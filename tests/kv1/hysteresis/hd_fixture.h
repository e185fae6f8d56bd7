#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "formats/hd/hd_table.h"
#include "kv1/hysteresis/parser.h"
#include "shared/hysteresis/rule.h"
#include "shared/hysteresis/state_manager.h"

// Each family of models joins the two shared suites from its own file:
//
//     INSTANTIATE_TEST_SUITE_P(Kinematic, HdCycleTest, testing::ValuesIn(kCycles), NameByModel{});
//     INSTANTIATE_TEST_SUITE_P(Kinematic, HdPropertyTest, testing::ValuesIn(kSamples), NameByModel{});

namespace kovra::kv1 {

struct ParsedLine {
    UniaxialHdBuffer hd;
    bool accepted{};
    std::vector<int> messages;  ///< their numbers, in the order printed
};

/// Parses a U-type line such as "U1 BL2 100 Y(10) B(0.1)".
ParsedLine ParseHdLine(std::string_view text, HdUnits units = {});
struct ParsedRing {
    std::optional<HdRecordBuffer> hd;  ///< none when it is refused
    std::vector<int> messages;
};

/// Parses an S-type line such as "S1 LRB 4 0.5 0.2 C(1000,50)".
ParsedRing ParseRingLine(std::string_view text, HdUnits units = {});

/// A table with the record of a line of either kind, which must be accepted.
HdTable TableOf(std::string_view text);

/// The component of the first record of a table, in a store of its own and driven as the analysis drives it.
/// A section is strained uniformly and a ring of shear springs along x; `State` is then their first spring.
class DrivenHd {
public:
    explicit DrivenHd(HdTable table);
    explicit DrivenHd(std::string_view line) : DrivenHd(TableOf(line)) {}
    DrivenHd(const DrivenHd& other);

    /// A whole step: one iteration to the deformation, which is then committed.
    UniaxialResult MoveTo(float deformation, float companion = 0);
    /// One more iteration of the current step.
    UniaxialResult IterateTo(float deformation, float companion = 0);
    void Commit();

    HdStateManager& Manager() { return manager_; }
    const HdStateRecord& State() const { return manager_.State(stateOffset_); }
    UniaxialComponent Component() const { return manager_.Uniaxial(0); }
    float Force() const { return State().force; }
    HdModel Model() const { return model_; }
    HdInitBits InitBits() const { return initBits_; }
    /// The floats of the state: all but its first two words.
    std::vector<float> Words() const;

private:
    void Bind();

    HdTable table_;
    Bytes memory_;
    Bytes committed_;
    HdStateManager manager_;
    HdModel model_{};
    HdInitBits initBits_;
    std::int32_t stateOffset_ = 0;
    int iteration_ = 0;
};

struct CyclePoint {
    float deformation{};
    float force{};  ///< expected there, worked by hand
    float companion{};
};

/// A history that is driven from point to point, one step each.
struct HdCycle {
    std::string line;
    std::vector<CyclePoint> points;
    bool noRollback = false;
    float tolerance = 1e-4f;           ///< relative to the largest force of the cycle
    std::function<HdTable()> table{};  ///< for an M-type or S-type record; `line` then only names the case
};

/// The properties that a model does not have, by its nature.
enum class Exempt {
    Continuity = 0x1,  ///< its force may jump
    Splitting = 0x2,   ///< its force depends on how a monotonic leg is cut into steps
    Work = 0x4,        ///< a closed cycle may give energy back
    Mirror = 0x8,      ///< the model, or these parameters, are not symmetric
};

struct HdSample {
    std::string line;
    float amplitude = 1;  ///< of the random histories; it should reach the last stretch of the skeleton
    Flags<Exempt> exempt{};
    float steepest = 4;  ///< no branch is steeper than this many times the initial stiffness
    /// The companion value for a step from one deformation to another.
    std::function<float(float from, float to)> companion{};
    std::function<HdTable()> table{};  ///< for an M-type or S-type record; `line` then only names the case
    /// The line with the parameters of its two sides exchanged, for a model whose sides follow one rule: it answers
    /// the mirrored history with the mirrored response, whether or not the parameters themselves are symmetric.
    std::string swapped{};
};

class HdCycleTest : public testing::TestWithParam<HdCycle> {};
class HdPropertyTest : public testing::TestWithParam<HdSample> {};

inline std::ostream& operator<<(std::ostream& out, const HdCycle& cycle) {
    return out << cycle.line;
}
inline std::ostream& operator<<(std::ostream& out, const HdSample& sample) {
    return out << sample.line;
}

/// Names a case "BL2_3", by the second word of its line and its place in the list.
struct NameByModel {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        const std::string& line = info.param.line;
        return line.substr(line.find(' ') + 1, 3) + "_" + std::to_string(info.index);
    }
};

}  // namespace kovra::kv1
