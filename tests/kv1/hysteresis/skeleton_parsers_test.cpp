/*
 * Feeds one-line model definitions to the parser and checks what comes out: whether the line is
 * accepted, which parameters land in the binary record, and which message numbers are reported.
 * Accepted lines have their whole parameter block compared, so filled-in defaults and values moved
 * to a limit are both pinned. Refused lines are checked by verdict and messages alone. Both tests
 * are tables run through a loop, so a new case is a new row.
 */
#include <gmock/gmock.h>

#include "kv1/hysteresis/hd_fixture.h"

namespace kovra::kv1 {
namespace {

using testing::FloatNear;
using testing::Pointwise;

/// The parameters behind K0: C, Y, A, B and the model's own.
std::vector<float> ParametersOf(const UniaxialHdBuffer& hd) {
    // The record holds a fixed UniaxialHd header followed by a tail of 4-byte floats whose size
    // depends on the model. The count therefore comes from the record's own length, and a parser
    // that writes too many or too few parameters is noticed.
    const auto words = RecordsAt<float>(WholeRecord(hd), sizeof(UniaxialHd), (hd.length - sizeof(UniaxialHd)) / 4);
    return {words.begin(), words.end()};
}

// The BL2 row with B(-0.1,0.3) P(0.8) shows limits at work: the ratios become 0.1 and 0.2, the
// last value 0.7, and the line still passes with messages 270 and 295.
TEST(SkeletonParsers, FillDefaultsAndApplyLimits) {
    // clang-format off
    const struct {
        // Expected values run in positive and negative pairs before the model's own: C(30,20) in
        // the TL3 row is stored as 30, -20, and a lone Y(100) as 100, -100.
        const char* line;
        std::vector<float> parameters;
        std::vector<int> messages;
    } cases[] = {
        {"U1 BL2 5 Y(100)", {0, 0, 100, -100, 1, 1, 0.001, 0.001, 0}, {295}},
        {"U1 BL2 5 Y(100,80) B(-0.1,0.3) P(0.8)", {0, 0, 100, -80, 1, 1, 0.1, 0.2, 0.7}, {270, 295}},
        {"U1 CL2 5 Y(100) B(-2,-0.1)", {0, 0, 100, -100, 1, 1, -1, -0.1, 0}, {295}},
        {"U1 EL2 5 Y(100) B(3)", {0, 0, 100, -100, 1, 1, 3, 3}, {}},
        {"U1 CP2 5 Y(100) B(0.1) P(0.8)", {0, 0, 100, -100, 1, 1, 0.1, 0.1, 0.7, 1}, {270, 271}},
        {"U1 SB2 5 Y(100) B(0.1)", {0, 0, 100, -100, 1, 1, 0.1, 0.1, 0, 1, 0.5}, {}},
        {"U1 SL2 5 Y(0,50) B(0.1) P(3,3,3)", {0, 0, 0, -50, 1, 1, 0, 0.1, 0, 0, 1}, {272}},
        {"U1 TL3 5 C(30,20) Y(100) A(0.1,0.5) B(0.3)", {30, -20, 100, -100, 0.1, 0.1, 0.05, 0.05}, {295}},
        {"U1 DT3 5 C(30) Y(100) B(0.1)", {30, -30, 100, -100, 0.8, 0.8, 0.1, 0.1, 0.5}, {295}},
        {"U1 DT3 5 C(30) Y(100) A(0.9) B(0.1) P(1)", {30, -30, 100, -100, 0.8, 0.8, 0.1, 0.1, 0.5}, {295, 270}},
        {"U1 DT7 5 C(30) Y(100) A(0.3) B(0.5) P(0.9,7)", {30, -30, 100, -100, 0.3, 0.3, 0.2, 0.2, 0.7, 1}, {295, 270}},
        {"U1 KV3 5 C(30) Y(100) A(0.3) B(0.5) P(0.9,7)", {30, -30, 100, -100, 0.3, 0.3, 0.15, 0.15, 0.7, 0, 0}, {295}},
        {"U1 CP7 5 Y(100) A(1) B(0.1)", {0, 0, 100, -100, 1, 1, 0.1, 0.1, 0, 1, 0.5}, {}},
        {"U1 CP7 5 Y(100) A(1) B(0.1) P(0.2,0.3,2)", {0, 0, 100, -100, 1, 1, 0.1, 0.1, 0.2, 0.5, 1}, {271, 272}},
        {"U1 ST3 5 Y(100,50) A(1) B(0.1) P(0.5,0.6,0.9)",
         {0, 0, 100, -50, 1, 1, 0.1, 0.1, 0.8, 0.5, 0.8, 80, -40, 80, -40}, {270, 271, 272}},
        // The secant between the yield points is 200/(20 + 112.5 + 900) of K0.
        {"U1 DTN 5 C(10) Y(100) A(0.8,0.1) B(-0.1)", {10, -10, 100, -100, 0.45, 0.45, -0.1, -0.1}, {296}},
        {"U1 OO3 5 C(30) Y(0,80) A(0.3) B(0.1)", {0, -30, 0, -80, 1, 0.3, 0, 0.1}, {}},
        {"U1 EL3 5 C(30) Y(100) A(3) B(2,-2)", {30, -30, 100, -100, 3, 3, 2, -1}, {295}},
        {"U1 OO4 5 Y(0,80) A(1) B(0.1) U(3) G(0.05)", {0, 0, 0, -80, 1, 1, 0, 0.1, 0, 3, 0, 0.05}, {}},
        // The descending line reaches zero force at 3 times the yield deformation.
        {"U1 CP4 5 Y(100) A(1) B(-0.5) U(20,2) G(-3,0.5)",
         {0, 0, 100, -100, 1, 1, -0.5, -0.5, 0, 2, -1, 0.1, 0, 1}, {295, 276}},
        {"U1 KV4 5 Y(100) A(1) B(0.1) U(1) P(0.5,1,1)",
         {0, 0, 100, -100, 1, 1, 0.1, 0.1, 0, 0, 0, 0, 1, 0.9, 0}, {272, 270, 271}},
        {"U1 KV7 5 Y(100) A(1) B(0.1,0.05) P(-0.2,0.5,2) U(0.6) G(1,1)",
         {0, 0, 100, -100, 1, 1, 0.1, 0.05, -0.05, 1, 1, 0.5, 0, 0.9, 0}, {270, 271, 272, 275}},
        {"U1 KV7 5 Y(100,0) A(1) B(0.1) P(-0.05)", {0, 0, 100, 0, 1, 1, 0.1, 0, 0, 0, 0, 0, 0, 0, 0}, {270}},
        {"U1 EL4 5 C(30) Y(100,0) A(2) B(0) U(150) G(-2)", {30, 0, 100, 0, 2, 1, 0.0001, 0, 150, 0, -1, 0}, {295}},
        {"U1 LY2 5 Y(100) C(0.5,2) A(0.5)", {1, 2, 100, -100, 0.001, 0.001, 0.01, 0.01}, {295}},
        {"U1 LY3 5 Y(100) G(1,0.1) B(0,1)", {1, 1, 100, -100, 0, 0, 0.01, 0.05, 0.02, 0.1}, {295}},
        // A template takes limits, but no defaults.
        {"U1 CP3 A(2) P(0.4,0.8)", {0, 0, 0, 0, 1, 1, 0, 0, 0.4, 0.8}, {295}},
        {"U1 DTN A(0.8,0.1)", {0, 0, 0, 0, 0.8, 0.1, 0, 0}, {}},
    };
    // clang-format on
    for (const auto& [line, parameters, messages] : cases) {
        const ParsedLine parsed = ParseHdLine(line);
        EXPECT_TRUE(parsed.accepted) << line;
        // Pointwise also fails when the counts differ. The tolerance is absolute, yet small enough
        // to tell the 0.0001 in the EL4 row from zero.
        EXPECT_THAT(ParametersOf(parsed.hd), Pointwise(FloatNear(1e-5f), parameters)) << line;
        // The order of the messages counts, and an empty list demands that the parser stays
        // silent.
        EXPECT_EQ(parsed.messages, messages) << line;
    }
}

// Message 295 also accompanies accepted lines, so it does not itself mean refusal. In the last row
// the negative U of 90 lies below the yield force 100, which gives 235.
TEST(SkeletonParsers, RefuseStrengthsThatGiveNoSkeleton) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"U1 BL2 5 Y(0,50) B(0.1)", {236}},
        {"U1 SL2 5 Y(0,0)", {295, 237}},
        {"U1 LY2 5 B(0.1)", {236}},
        {"U1 TL3 5 C(100) Y(200,100)", {295, 238}},
        {"U1 CP3 5 Y(100,0)", {236, 238, 295}},
        {"U1 DTN 5 Y(100) A(0.5) B(0.1)", {238}},
        {"U1 KV3 5 A(1) B(0.1)", {237}},
        {"U1 OO4 5 C(90) Y(0,80) A(1) B(0.1)", {238}},
        {"U1 EL4 5 C(30) Y(100) A(0.5) B(0.1) U(150,90)", {235}},
    };
    for (const auto& [line, messages] : cases) {
        const ParsedLine parsed = ParseHdLine(line);
        EXPECT_FALSE(parsed.accepted) << line;
        // The exact list shows that a line was refused for the expected reason and not for another
        // one.
        EXPECT_EQ(parsed.messages, messages) << line;
    }
}

}  // namespace
}  // namespace kovra::kv1
