/*
 * Checks the text of the test bench's state table: the labels and values that HdTestStateText
 * builds from a model index, the tested parameters, a raw state and a step. Most tests plant flags
 * or values in an HdStateBuffer, turn it into rows through TextOf or HdTestStateText, and look a
 * value up by its label with ValueOf. One test instead lets the loop tracer fill the state, so
 * that parameters, tracer and rows are checked together. Labels and values are parallel lists
 * whose lengths may differ, which is why several tests compare their sizes as well as their
 * contents.
 */
#include "main/hd/bench/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "formats/hd/brace_models.h"
#include "formats/hd/kinematic_models.h"
#include "formats/hd/peak_models.h"
#include "formats/hd/shear_spring_record.h"
#include "qolt/loop_tracer.h"
#include "shared/text/number_text.h"
#include "support/hd_tables.h"

namespace kovra::app {
namespace {

/// A state with the given flags and words.
HdStateBuffer StateWith(std::uint32_t flags, std::initializer_list<std::pair<int, float>> words = {}) {
    HdStateBuffer state;
    state.flags = Flags<HdFlag>::FromWord(flags);
    // The first number of a pair counts 4-byte words from the start of the buffer, so {25, 1.5f}
    // lands at byte 100. Words are written after the flags, so a pair aimed at the flag word would
    // replace them.
    for (const auto& [word, value] : words) std::memcpy(reinterpret_cast<std::byte*>(&state) + 4 * word, &value, 4);
    return state;
}

// Passes empty parameter bytes, so it suits rows that need nothing but the state. Tests whose rows
// depend on a record or a spring group call HdTestStateText themselves.
HdTestStateRows TextOf(HdModel model, const HdStateBuffer& state, HdTestStep step = {}) {
    return HdTestStateText(IndexOf(model), HdTestedParameters(IndexOf(model), {}), state, step);
}

/// The value on the row of a label.
std::string ValueOf(const HdTestStateRows& rows, std::string_view label) {
    // Takes the first row with this label. A label without a value gives "(none)", which keeps it
    // apart from a row whose value is the empty string. A missing label fails the expectation, but
    // the lookup still goes on with the index one past the last label.
    const auto found = std::ranges::find(rows.labels, label);
    EXPECT_NE(found, rows.labels.end()) << label;
    const auto row = static_cast<std::size_t>(found - rows.labels.begin());
    return row < rows.values.size() ? rows.values[row] : "(none)";
}

using Labels = std::vector<std::string>;

// A record may fill less than its buffer, so the view stops at the record's own length, which must
// be set and fit the buffer. The span points into the argument, which has to outlive it.
std::span<const std::byte> WholeRecordBytes(const HdRecordBuffer& record) {
    return std::as_bytes(std::span(&record, 1)).first(static_cast<std::size_t>(record.length));
}

TEST(HdTestStateTest, AModelListsItsWordsBehindTheCommonRows) {
    // SR3 on a curve with three open loops: no extremes, and its curve words.
    const HdTestStateRows sr3 = TextOf(HdModel::SR3, StateWith(0x08000030, {{25, 1.5f}, {15, 2.5f}, {24, -4}}));
    EXPECT_EQ(sr3.labels, (Labels{"Step", "Rule", "UF", "Eh", "K", "d",  "f",  "d0", ">d<", "+fp", "+dp",
                                  "-fp",  "-dp",  "K1", "K2", "b", "f1", "d1", "f2", "d2",  "n"}));
    ASSERT_EQ(sr3.values.size(), sr3.labels.size());
    // Rows do not follow word order: word 25 stands on ">d<", ahead of word 15 on "+fp".
    EXPECT_EQ(ValueOf(sr3, ">d<"), "1.5");
    EXPECT_EQ(ValueOf(sr3, "+fp"), "2.5");
    EXPECT_EQ(ValueOf(sr3, "d2"), "-4.0");
    EXPECT_EQ(ValueOf(sr3, "n"), "3");
    // The labels depend on the model alone, so they can be had before there is a state.
    EXPECT_EQ(HdTestStateLabels(IndexOf(HdModel::SR3)), sr3.labels);
    // Off a curve, the curve's labels stay without values.
    EXPECT_EQ(TextOf(HdModel::SR3, StateWith(0)).values.size(), 8u);

    // CP2 writes a group of turning points only with all the bits before it.
    const HdTestStateRows cp2 = TextOf(HdModel::CP2, StateWith(0x20 | 0x80, {{23, 7}}));
    // Bit 0x40 is missing between 0x20 and 0x80, so the values end at "d20" and the group of 0x80
    // is left out. With 0x3E0, bits 5 to 9 are set without a gap and the values reach the last
    // label.
    const auto d20 = std::ranges::find(cp2.labels, "d20") - cp2.labels.begin();
    EXPECT_EQ(cp2.values.size(), static_cast<std::size_t>(d20 + 1));
    EXPECT_EQ(ValueOf(cp2, "K2"), "7.0");
    EXPECT_EQ(TextOf(HdModel::CP2, StateWith(0x3E0)).values.size(), cp2.labels.size());

    // CL2: seven values behind the extremes, the last on a row without a label.
    const HdTestStateRows cl2 = TextOf(HdModel::CL2, StateWith(0));
    // Code that walks the values must not index the labels with the same count: here the last
    // value has no label.
    EXPECT_EQ(cl2.values.size(), cl2.labels.size() + 1);
    ASSERT_FALSE(cl2.labels.empty());
    EXPECT_EQ(cl2.labels.back(), "+Fy");
}

// Where the state struct keeps a value in another word than the list's, the row follows the meaning.
TEST(HdTestStateTest, RowsReadTheMembersThatHoldTheirMeaning) {
    HdStateBuffer state;
    auto& cl2 = StateAs<Cl2State>(state);
    // Designators must follow declaration order, so this pair stores its negative side first,
    // while KV7's reloadStart below stores the positive one first. Reading both by position would
    // swap the sides of one of them.
    cl2.unloadStiffness = {.negative = -11, .positive = 12};
    cl2.peakForce = {.negative = -21, .positive = 22};
    cl2.lineZero = 3;
    cl2.lineEnd = 4;
    // Decoys: a row fed from these words would show 99.0 or -99.0 in place of the values expected
    // below.
    cl2.failureDeformation = {99, -99};
    const HdTestStateRows rows = TextOf(HdModel::CL2, state);
    EXPECT_EQ(ValueOf(rows, "-Ku"), "-11.0");
    EXPECT_EQ(ValueOf(rows, "+Ku"), "12.0");
    EXPECT_EQ(ValueOf(rows, "-Fy"), "-21.0");
    EXPECT_EQ(ValueOf(rows, "+Fy"), "22.0");
    EXPECT_EQ(ValueOf(rows, "d0"), "3.0");
    EXPECT_EQ(ValueOf(rows, "d2"), "4.0");

    HdStateBuffer kv7State;
    StateAs<Kv7State>(kv7State).reloadStart = {.positive = 5, .negative = -6};
    const HdTestStateRows kv7 = TextOf(HdModel::KV7, kv7State);
    EXPECT_EQ(ValueOf(kv7, "+ds"), "5.0");
    EXPECT_EQ(ValueOf(kv7, "-ds"), "-6.0");

    // LY3's new yield points: a side's force and deformation belong to one point, though the forces are kept
    // negative first.
    HdStateBuffer ly3State;
    auto& ly3 = StateAs<Ly3State>(ly3State);
    // Force and deformation get opposite signs on purpose. The row "dy+" must show -3.0 because it
    // belongs to the point with force 120, whatever the sign of the deformation.
    ly3.elasticEnd = {.positive = -3, .negative = 4};
    ly3.elasticEndForce = {.negative = -130, .positive = 120};
    const HdTestStateRows ly3Rows = TextOf(HdModel::LY3, ly3State);
    EXPECT_EQ(ValueOf(ly3Rows, "fy+"), "120.0");
    EXPECT_EQ(ValueOf(ly3Rows, "dy+"), "-3.0");
    EXPECT_EQ(ValueOf(ly3Rows, "fy-"), "-130.0");
    EXPECT_EQ(ValueOf(ly3Rows, "dy-"), "4.0");
}

TEST(HdTestStateTest, RuleNamesFollowTheBranchAndTheDirection) {
    struct Case {
        HdModel model;
        std::uint32_t flags;
        std::string_view name;
    };
    // A bit has no fixed meaning across models. On SD4, 0x4 alone is "+Elastic" but turns "+Crack"
    // into "++Crack"; on TL3, 0x02000000 alone is "-C unload", while adding 0x01000000 and 0x4
    // gives "+! Error".
    const Case cases[] = {
        {HdModel::SD4, 0x20004, "++Crack"},      {HdModel::SD4, 0x1000000, "-Unload"},
        {HdModel::SD4, 0x20000, "+Crack"},       {HdModel::SD4, 0x4, "+Elastic"},
        {HdModel::EM0, 0x08000004, "+Seg-last"}, {HdModel::EM0, 0x40000000, "Gap"},
        {HdModel::BL2, 0x00010003, "! Error"},   {HdModel::BL2, 0x40080000, "+Zero"},
        {HdModel::TL3, 0x03000004, "+! Error"},  {HdModel::TL3, 0x02000000, "-C unload"},
        {HdModel::CP3, 0x90000000, "+Reload Y"}, {HdModel::CP3, 0x80000004, "+Reload S"},
        {HdModel::KV3, 0x800000, "- S unload"},  {HdModel::KV3, 0x8000004, "+S unload"},
        {HdModel::DT3, 0x4008000, "+UnloadEx"},  {HdModel::EL0, 0x4, "+Elastic"},
        {HdModel::BS4, 0x2000004, "-Y/S ~ +Y"},  {HdModel::BD4, 0x4000000, "-Unload"},
        {HdModel::VH2, 0x80040000, "-loading"},  {HdModel::SLD, 0x4000, "Still"},
        {HdModel::LRB, 0x2000004, "+Unload"},    {HdModel::FRB, 0x10000000, "+L unload"},
        {HdModel::EL1, 0, "! HN error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextOf(c.model, StateWith(c.flags)).values[1], c.name) << CatalogueEntry(c.model).code;
    }
    // An index one past the last model must still give a name, the same one that EL1 gets above.
    EXPECT_EQ(HdTestStateText(kHdModelCount, HdTestedParameters(kHdModelCount, {}), StateWith(0), {}).values[1],
              "! HN error");
}

TEST(HdTestStateTest, TheUfRowShowsAValueInRedOnlyWhenTheStateFlagsAnEvent) {
    const HdTestStateRows flagged = TextOf(HdModel::BL2, StateWith(0x00010003), {4, 2.5f});
    EXPECT_EQ(flagged.values[0], "4");
    EXPECT_EQ(flagged.values[kUfRow], "2.5");
    EXPECT_TRUE(flagged.ufInRed);
    const HdTestStateRows quiet = TextOf(HdModel::BL2, StateWith(0), {4, 2.5f});
    // The quiet row holds a single space, not an empty string.
    EXPECT_EQ(quiet.values[kUfRow], " ");
    EXPECT_FALSE(quiet.ufInRed);
}

TEST(HdTestStateTest, SteelBracesShowTheirCommonRowsAsShares) {
    UniaxialHdBuffer record = UniaxialHdBuffer::Of(HdModel::STB);
    record.name.Assign("U1");
    // The force share is taken of this yield force, so the record's bytes are passed along with
    // the state.
    HdAs<StbHd>(record).tensionYieldForce = -200;
    const HdStateBuffer state = StateWith(0, {{2, 250}, {3, 1000}, {5, -0.02f}, {4, 100}, {14, 0.01f}, {10, 0.01f}});
    const auto code = static_cast<unsigned>(IndexOf(HdModel::STB));
    const HdTestStateRows rows =
        HdTestStateText(code, HdTestedParameters(code, std::as_bytes(std::span(&record, 1))), state, {});
    // Stiffness is 250 / 1000. Deformations are multiples of 0.01 with their sign turned, so -0.02
    // reads 2.0 and 0.01 reads -1.0. The force is 100 / 200 = 0.5.
    EXPECT_EQ(ValueOf(rows, "K"), "0.25K0");
    EXPECT_EQ(ValueOf(rows, "d"), "2.0");
    EXPECT_EQ(ValueOf(rows, "f"), "0.5");
    EXPECT_EQ(ValueOf(rows, "dmax"), "-1.0");
    EXPECT_EQ(rows.values.size(), rows.labels.size());
}

// Sample_SDOF's U1: BL2 with K0 36200 and Fy 300.
TEST(HdTestStateTest, ABilinearRecordShowsItsElasticLineStepByStep) {
    UniaxialHdBuffer record = UniaxialHdBuffer::Of(HdModel::BL2);
    record.name.Assign("U1");
    record.initialStiffness = 36200;
    record.yieldForce = Sided::Mirrored(300);
    record.postYieldRatio = Sided::Both(0.05f);
    qolt::LoopTracer tracer;
    HdStateBuffer state;
    // QOLT_entry is not given the state, yet the rows read from it later show the traced steps.
    // The tracer works on the object handed over here, so it must stay alive and in place.
    ASSERT_TRUE(qolt::QOLT_initialize(tracer, IndexOf(HdModel::BL2), std::cref<HdRecord>(record), state, false));
    const auto code = static_cast<unsigned>(IndexOf(HdModel::BL2));
    const HdTestedParameters tested(code, std::as_bytes(std::span(&record, 1)));
    HdTestStateRows rows = HdTestStateText(code, tested, state, {});
    EXPECT_EQ(ValueOf(rows, "K"), "36200.0");
    EXPECT_EQ(ValueOf(rows, "Rule"), "Elastic");

    // A fifth of the yield deformation. Three steps reach 0.6 of it, so the force is 0.6 · 300 =
    // 180 and the stiffness is still the initial one.
    const float step = 0.2f * 300 / 36200;
    std::vector<float> buffer(8);
    float uf = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t count = qolt::QOLT_entry(tracer, buffer, step);
        // The UF value sits right behind the count entries of the step, so the buffer needs room
        // for count + 1 floats.
        uf = buffer[count];
    }
    // Rows are a snapshot, so they are built again after the steps.
    rows = HdTestStateText(code, tested, state, {3, uf});
    EXPECT_EQ(ValueOf(rows, "Step"), "3");
    EXPECT_EQ(ValueOf(rows, "d"), FormatNumber(3 * step));
    EXPECT_EQ(ValueOf(rows, "f"), "180.0");
    EXPECT_EQ(ValueOf(rows, "fmax"), "180.0");
    EXPECT_EQ(ValueOf(rows, "K"), "36200.0");
}

// A strain-independent ring is shown as the spring that is traced: spring 0's U-type view, whose yield force is the
// ring's strength along x, not a term of the ring's head.
TEST(HdTestStateTest, ARingIsReadAsItsSpringAlongX) {
    const HdRecordBuffer ring = BilinearRing(2, {1000, 50}, {1000, 50}, 0.1f);
    const auto code = static_cast<unsigned>(IndexOf(HdModel::BL2));
    const HdTestedParameters tested(code, WholeRecordBytes(ring));
    // Stops here on null, since the next lines dereference the record.
    ASSERT_NE(tested.Record(), nullptr);
    EXPECT_NEAR(HdAs<SkeletonHd>(*tested.Record()).yieldForce.positive, 50, 1e-4);
    EXPECT_NEAR(HdAs<SkeletonHd>(*tested.Record()).initialStiffness, 1000, 1e-3);
}

// SSC reads its yield and hardening points from its spring group; without hardening (nu = 1) their rows stay empty.
TEST(HdTestStateTest, ASteelSpringShowsItsPointsFromItsGroup) {
    SpringGroup group{.flags = SpringGroupFlag::Steel, .model = HdModel::SSC, .springCount = 1, .area = 1};
    group.compressionOnly = {};
    group.compressionOnly.yield = {300, 0.0015f};
    group.compressionOnly.ultimate = {450, 0.05f};
    group.compressionOnly.hardeningStart = 0.01f;
    const auto code = static_cast<unsigned>(IndexOf(HdModel::SSC));
    const HdStateBuffer state = StateWith(0, {{13, 0.25f}});
    // 1.0 is the limit at which hardening is absent; 1.5 lies beyond it.
    for (const float nu : {1.0f, 1.5f}) {
        group.compressionOnly.nu = nu;
        const HdTestedParameters tested(code, std::as_bytes(std::span(&group, 1)));
        const HdTestStateRows rows = HdTestStateText(code, tested, state, {});
        EXPECT_EQ(ValueOf(rows, "Fy"), "300.0");
        EXPECT_EQ(ValueOf(rows, "dy"), "0.0015");
        // Without hardening the row stays in place with an empty value, so values and labels keep
        // the same length, unlike SR3 off its curve.
        EXPECT_EQ(ValueOf(rows, "dh"), nu > 1 ? "0.01" : "");
        EXPECT_EQ(ValueOf(rows, "Fu"), nu > 1 ? "450.0" : "");
        EXPECT_EQ(ValueOf(rows, "d0"), "0.25");
        EXPECT_EQ(rows.values.size(), rows.labels.size());
    }
}

TEST(HdTestStateTest, SlidingShowsItsStatus) {
    // With both bits set, 0x400 takes precedence over 0x4000.
    EXPECT_EQ(ValueOf(TextOf(HdModel::SLD, StateWith(0x400 | 0x4000)), "St"), "V-overflow");
    EXPECT_EQ(ValueOf(TextOf(HdModel::SLD, StateWith(0x4000)), "St"), "Oversliding");
    EXPECT_EQ(ValueOf(TextOf(HdModel::SLD, StateWith(0x4000)), "Qd"), "");
}

TEST(HdTestStateTest, LabelsStandByTheirLength) {
    // Length alone does not fix the position: "UF" and "Eh" differ by 2, and so do "dmax" and
    // "Step".
    EXPECT_EQ(HdTestStateLabelX("K"), 16);
    EXPECT_EQ(HdTestStateLabelX("UF"), 10);
    EXPECT_EQ(HdTestStateLabelX("Eh"), 12);
    EXPECT_EQ(HdTestStateLabelX("+Ku"), 8);
    EXPECT_EQ(HdTestStateLabelX("dmax"), 2);
    EXPECT_EQ(HdTestStateLabelX("Step"), 4);
}

}  // namespace
}  // namespace kovra::app
