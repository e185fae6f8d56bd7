/*
 * Pins down how WorkMemory sizes and arranges its arrays and how RunLog words its messages. One
 * small structure is built with different flags, so a change in the expected sums comes from the
 * analysis and output options alone. Lengths are written as sums of blocks, and pointers show
 * which block comes last or follows another.
 */
#include <gmock/gmock.h>

#include "kv2_support/test_run.h"
#include "kv2_support/test_structure.h"

namespace kovra::kv2 {
namespace {

/// I = 6, E = 12, D = 14; 2 floors, 1 story, 1 link; 78 entries in [K] and 21 in the factor matrix.
Model SmallModel(Flags<AnalysisFlag> analysis, Flags<DampingFlag> damping, Flags<OutputFlag> output) {
    TestStructure s;
    s.model.header.analysisWord = analysis;
    s.model.header.dampingWord = damping;
    s.model.header.outputWord = output;
    s.AddStory(3);
    s.AddSupport({});
    const int node = s.AddNode({});
    s.CoupleToSupernode(node, s.AddSupernode({}));
    s.model.links.push_back({.flags = LinkFlag::PDelta});
    Model model = s.Finish();
    // Written to the finished model, so the count holds whatever Finish() made of the link.
    model.header.pDeltaMemberCount = 1;
    return model;
}

// Two views with equal ends stop at the same address whatever their lengths, so comparing ends
// shows that a block closes a larger array.
template <typename Value>
const Value* End(std::span<Value> view) {
    return view.data() + view.size();
}

TEST(WorkMemoryTest, SavedArraysHaveTheStoredLengthsAndEndWithTheirLastBlock) {
    using enum AnalysisFlag;
    {
        const Model model = SmallModel({Deform3D, FixedLoad, StaticLoads}, {}, {});
        const WorkMemory memory(model);
        // The sum is 39 + 8 + 22 + 6 = 75. The U suffix makes it unsigned, like size().
        EXPECT_EQ(memory.SavedFloats().size(), 39U + 8 + (2 * 8 + 6) + 6);
        EXPECT_EQ(End(memory.vectors.supportReactions), End(memory.SavedFloats()));
        EXPECT_EQ(memory.SavedDoubles().size(), 78U + 21 + 15 + 6);
        EXPECT_EQ(End(memory.vectors.unbalance), End(memory.SavedDoubles()));
    }
    {
        const Model model = SmallModel({DeformY, Pushover, Monotonic, PDeltaEquivalent}, {}, OutputFlag::Ncd);
        const WorkMemory memory(model);
        // A direction block: 6 story values, 3·2 floor values and the P-delta shear.
        EXPECT_EQ(memory.SavedFloats().size(), 39U + 2 + (13 + 2 * 6) + 12 * 13 + 2 * 6 + 14);
        EXPECT_EQ(End(memory.peaks.max.displacement), End(memory.SavedFloats()));
        EXPECT_FALSE(memory.stories.x.IsActive());
        // Torsion must start right where the P-delta shear of Y stops, with no gap between them.
        EXPECT_EQ(End(memory.stories.y.components[StoryComponent::PDelta]), memory.stories.torsion.block.data());
        EXPECT_EQ(End(memory.vectors.unitDisplacement), End(memory.SavedDoubles()));
        EXPECT_EQ(memory.memberForces.links.size(), 1U);
        EXPECT_EQ(memory.vectors.velocity.size(), 15U);
    }
    {
        Model model = SmallModel({Deform3D, Dynamic, StaticLoads, PDeltaEquilibrium},
                                 {DampingFlag::Nonlinear, DampingFlag::ModeDamping, DampingFlag::ForceInTimeHistory},
                                 {OutputFlag::Sfc, OutputFlag::Emd});
        model.header.statusWord.Set(StatusFlag::TxFile);
        const WorkMemory memory(model);
        // A direction block: 6 story values, 5·2 floor values, the links' shear and the P-delta shear.
        EXPECT_EQ(memory.StateFloats().size(), 39U + 8 + 1 + 4 + (2 * 18 + 3 * 6) + 12 * 18 + 6 + 3 * 6 + 6 * 14);
        // The input values lie directly behind the last peak block.
        EXPECT_EQ(End(memory.peaks.min.velocity), memory.inputValues.data());
        EXPECT_EQ(memory.inputValues.size(), 30U);
        EXPECT_EQ(memory.SavedDoubles().size(), 2 * 78U + 21 + 15 + 6 + 12 + 2 * 15 + 12);
        EXPECT_EQ(End(memory.MotionState()), End(memory.vectors.acceleration));
        EXPECT_EQ(End(memory.vectors.velocityIncrement), End(memory.SavedDoubles()));
    }
}

TEST(WorkMemoryTest, RefusesAProfileThatContradictsTheHeader) {
    Model model = SmallModel({AnalysisFlag::Deform3D, AnalysisFlag::Pushover}, {}, {});
    // The profile of this model needs 78 entries, so 20 cannot be right and the constructor has to
    // throw.
    model.header.skylineLength = 20;
    // The braces matter: WorkMemory(model) as a statement would declare a new variable called
    // model.
    EXPECT_THROW(WorkMemory{model}, RunError);
}

TEST(RunLogTest, ComposesMessagesAndRemembersRuleErrors) {
    Model model;
    model.header.currentStep = 12;
    std::string file, callback;
    RunLog log(
        model, [&](std::string_view text) { file += text; }, [&](std::string_view text) { callback += text; });

    log.HdMessageCallback("U1: negative energy");
    EXPECT_FALSE(model.header.Has(DampingFlag::HysteresisError));
    // This text sets the error flag, which the one before did not. Its %s must come out unchanged,
    // so the text may not be used as a format string.
    log.HdMessageCallback("100%s");
    EXPECT_TRUE(model.header.Has(DampingFlag::HysteresisError));
    log.PrintElementMessage(Kv2Message::MsDamaged, "C1", 1.5F, 2, 2.5F);
    log.PrintMessageF0(Kv2Message::SectionAnalysisFailed, "Ub-C1", 3.5F);
    EXPECT_EQ(file,
              "\n\n41 Error!! Hysteresis rule error: 100%s"
              "\n22 Error!! MS element damaged or negative stiffness: C1 N=1.5(N1=2.0 N2=2.5) at step 12"
              "\n24 Warning!! Ub-C1: Section analysis failed to rebuild the HD f0=3.5\n");
    // Both sinks must receive the same text.
    EXPECT_EQ(callback, file);
}

}  // namespace
}  // namespace kovra::kv2
