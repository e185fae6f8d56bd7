/*
 * Checks the shared element tools on small structures whose results can be worked out by hand:
 * member ends, P-delta terms, story sums and story drifts. `AddBar` writes a link into a
 * `TestStructure`, `Finish` turns that into a model, and `MakeBars` gives the run a group that
 * reads the links back. The later tests set displacements directly, so their expected values
 * follow from a few products.
 */
#include <gmock/gmock.h>

#include "kv2/elements/element_rules.h"
#include "kv2/elements/member_end.h"
#include "kv2/elements/member_p_delta.h"
#include "kv2_support/element_checks.h"
#include "kv2_support/test_structure.h"

namespace kovra::kv2 {
namespace {

using ::testing::DoubleNear;
using ::testing::FloatEq;
using ::testing::Pointwise;

/// The least that an element can be: a bar on a link's record. Its stiffness comes from its gradient and its forces
/// from its ends, so the checks hold the two halves of `MemberEnd` against each other.
class BarGroup final : public ElementGroup {
public:
    // Each bar keeps a reference to its link record, so the model's links must neither move nor be
    // destroyed while the group is in use. The bars stay in the order of the links, because
    // `PDeltaCoefficient` finds a bar by the member's index.
    explicit BarGroup(const ElementContext& context) : context_(context) {
        for (const LinkRecord& link : context.model.links) {
            const MemberEnds ends = EndsOf(context.model, context.dofs, link);
            bars_.push_back({link, ends, RelativeTranslation(ends, link.axisVector)});
        }
    }

    MemberKind Kind() const override { return MemberKind::Link; }

    // Outside `Update` the whole stiffness is added from the stored state. In `Update` the
    // hysteresis rule first takes the increment of shortening, and only the change in stiffness is
    // added, which is right only on top of a matrix that already holds the previous stiffness.
    void AssembleStiffness(LateMembers, StiffnessMode mode) override {
        for (const Bar& bar : bars_) {
            if (mode != StiffnessMode::Update) {
                context_.assembler.AddStiffness(bar.shortening, StiffnessOf(State(bar), mode));
                continue;
            }
            const UniaxialResult result = context_.hysteresis.UniaxialRuleDispatch(
                bar.record.axial.state, bar.shortening.Of(context_.vectors.increment));
            if (result.stiffnessChanged) context_.assembler.AddStiffness(bar.shortening, result.stiffnessChange);
        }
    }

    // A positive force is compression. The signs are those of stiffness times displacement:
    // shortening grows when end 1 moves along the axis towards end 2, so end 1 takes the force
    // along the axis and end 2 its opposite.
    void AddRestoringForces(NodalForces& forces) const override {
        for (const Bar& bar : bars_) {
            const Vec3 force = State(bar).force * Vec3(bar.record.axisVector);
            bar.ends[kEnd1].AddForces(forces, force);
            bar.ends[kEnd2].AddForces(forces, -force);
        }
    }

    std::vector<PDeltaMember> PDeltaMembers() const override { return TwoNodePDeltaMembers(context_.model.links); }
    double PDeltaCoefficient(const PDeltaMember& member) const override {
        return SwayStiffness(State(bars_[member.index]).force, bars_[member.index].record.clearLength);
    }

private:
    struct Bar {
        const LinkRecord& record;
        MemberEnds ends;
        Gradient shortening;
    };

    const HdStateRecord& State(const Bar& bar) const { return context_.hysteresis.State(bar.record.axial.state); }

    ElementContext context_;
    std::vector<Bar> bars_;
};

ElementGroups MakeBars(const ElementContext& context) {
    ElementGroups groups;
    groups.push_back(std::make_unique<BarGroup>(context));
    return groups;
}

// The axis and the clear length run between the offset end points, not between the nodes, so these
// two points must not coincide. The returned reference holds only until another bar is added,
// which may move the links.
LinkRecord& AddBar(TestStructure& s, int node1, int node2, const PanelZoneRecord& zones = {}) {
    const Vec3 line = Vec3(s.model.nodes[node2].position) + zones.offsets[kEnd2] -
                      (Vec3(s.model.nodes[node1].position) + zones.offsets[kEnd1]);
    LinkRecord link{.flags = LinkFlag::PanelZones,
                    .nodes = {node1, node2},
                    .axial = s.Bilinear(1000, 5),
                    .clearLength = static_cast<float>(Length(line)),
                    .axisVector = Narrow(line / Length(line))};
    s.model.elementData.Append(link, {.panelZones = zones});
    return s.model.links.emplace_back(link);
}

// The rows are unit vectors at right angles, and the third is the cross product of the first two.
// No entry is zero, so each local direction mixes all three global ones.
constexpr Axes kSkewAxes{{1.0 / 3, 2.0 / 3, 2.0 / 3}, {2.0 / 3, 1.0 / 3, -2.0 / 3}, {-2.0 / 3, 2.0 / 3, -1.0 / 3}};

TEST(ElementKitTest, BarsOnArmsAndPanelsAreSoundUnderEveryKindOfConstraint) {
    TestStructure s;
    const int support = s.AddSupport({0, 0, 0});
    const int onFloor = s.AddNode({4, 1, 3}, kAllComponents);
    const int onBody = s.AddNode({-2, 5, 7});
    const int skew = s.AddNode({1, -3, 2}, kAllComponents);
    const int between = s.AddNode({0.5, -1.5, 1});
    const int floor = s.AddSupernode({1, 2, 3});
    const int body = s.AddSupernode({0, 1, 4}, kSixDofSet);
    s.CoupleToSupernode(onFloor, floor);
    s.CoupleToSupernode(onBody, body, kSixDofSet);
    s.SetLocalAxes(skew, kSkewAxes);
    // The node lies midway between the support and the skewed node, so weights of one half make it
    // follow the straight line between them. Its masters differ in kind too: one is fixed, the
    // other moves in local axes.
    for (Dof dof : kTranslations) s.CoupleToMasters(between, dof, {{support, dof, 0.5F}, {skew, dof, 0.5F}});
    s.MakeIdentical(between, Dof::RY, skew);

    const PanelZoneRecord zones{.offsets = {{{0.2F, -0.3F, 0.4F}, {-0.5F, 0.1F, -0.25F}}}, .factors = {0.5F, -0.5F}};
    for (auto [a, b] : {std::pair{support, onFloor}, {onFloor, skew}, {skew, onBody}, {between, onBody}}) {
        AddBar(s, a, b, zones);
    }
    ExpectElementProperties(s.Finish(), {.makeGroups = MakeBars});
}

// The vectors have eight entries: six for the node and, at 6 and 7, its two panel distortions. A
// unit distortion times the factor 0.5 turns the end by 0.5 about y, and the arm of 2 in z makes
// this a shift of 0.5 · 2 = 1 in x. About x the same turn shifts the end by -1 in y.
TEST(ElementKitTest, PanelDistortionTurnsAnEndAboutTheOtherAxis) {
    TestStructure s;
    const int node = s.AddNode({}, kAllComponents);
    TestRun run(s.Finish());
    const MemberEnd end(run.dofs, run.model.nodes[node], {0, 0, 2}, 0.5);
    const std::vector<double> shearX{0, 0, 0, 0, 0, 0, 1, 0};
    const std::vector<double> shearY{0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(end.Rotation({0, 1, 0}).Of(shearX), 0.5);
    EXPECT_EQ(end.Translation({1, 0, 0}).Of(shearX), 1.0);
    EXPECT_EQ(end.Translation({0, 1, 0}).Of(shearY), -1.0);
}

// The roller's one free direction is (0.6, 0, 0.8) and the bar lies along z, so a unit move
// changes its length by 0.8. The projection enters once for the deformation and once for the
// force, which gives 1000 · 0.64 = 640.
TEST(ElementKitTest, NodeOnAnInclinedRollerMovesInBothGlobalDirections) {
    TestStructure s;
    const int support = s.AddSupport({0, 0, -1});
    const int roller = s.AddNode({}, Dof::TX);
    s.SetLocalAxes(roller, {{0.6, 0, 0.8}, {0, 1, 0}, {-0.8, 0, 0.6}});
    AddBar(s, support, roller);
    EXPECT_NEAR(TestRun(s.Finish(), MakeBars).FormStiffness()[0][0], 1000 * 0.8 * 0.8, 1e-3);
    ExpectStiffnessIsForceDerivative(s.Finish(), {.makeGroups = MakeBars});
}

TEST(ElementKitTest, CompressionSoftensTheSwayAndPushesItOn) {
    TestStructure s;
    s.model.header.analysisWord = {AnalysisFlag::DeformX, AnalysisFlag::Pushover, AnalysisFlag::PDeltaEquilibrium};
    const int base = s.AddNode({0, 0, 0}, kTranslationSet);
    const int top = s.AddNode({0, 0, 2}, kTranslationSet);
    AddBar(s, base, top).flags.Set(LinkFlag::PDelta);
    TestRun run(s.Finish(), MakeBars);
    MemberPDelta pDelta(run.context, run.groups, run.memory.pDelta.coefficients);

    // The top goes down by 0.004, which gives 1000 · 0.004 = 4, below the strength of 5. Over the
    // clear length of 2 this makes a coefficient of 2, and a sway of 0.1 gives the forces of 0.2.
    // The step has to come first, because `UpdateCoefficients` reads the bar's force from its
    // state.
    run.Step({0, 0, 0, 0.1, 0.1, -0.004});  // N = 4
    pDelta.UpdateCoefficients();
    pDelta.AddPDeltaStiffness();
    NodalForces loads(run.dofs);
    pDelta.AddPDeltaForces(loads);

    const DenseMatrix factor = ToDense(run.memory.matrices.factor);
    EXPECT_THAT(factor[3], Pointwise(DoubleNear(1e-6), {2.0, 0.0, 0.0, -2.0, 0.0, 0.0}));
    // The top has also moved by 0.1 in y, but the analysis word names only `DeformX`, so y gets
    // neither stiffness nor force.
    EXPECT_EQ(factor[4][4], 0.0);
    const std::span<const double> sums = loads.OnEquations();
    EXPECT_THAT(std::vector(sums.begin(), sums.end()), Pointwise(DoubleNear(1e-6), {-0.2, 0.0, 0.0, 0.2, 0.0, 0.0}));
    EXPECT_THROW(MemberPDelta(run.context, run.groups, {}), RunError);
}

TEST(ElementKitTest, StorySumsTakeTorsionAboutTheCentreAndKeepToActiveDirections) {
    TestStructure s;
    s.model.header.analysisWord.Clear(AnalysisFlag::DeformY);
    s.model.header.outputWord = {OutputFlag::Sfc, OutputFlag::Emd};
    s.model.header.outputKindWord = ComponentKind::WallShare;
    const int story = s.AddStory(3, {1, 2, 0});
    const int lower = s.AddNode({}, Dof::TX);
    const int upper = s.AddNode({}, Dof::TX);
    TestRun run(s.Finish());
    const StoryResponses& responses = run.memory.stories;

    // The force (10, 20) acts at (4, 7) and the centre is (1, 2), so the arms are 3 and 5 and the
    // torsion is 3 · 20 - 5 · 10 = 10. With TX alone the y force drops out and -50 remains. The
    // entries of 99 belong to another story or to a component that was not selected, and must not
    // show up.
    StoryShearSums both(run.model, kHorizontalSet), active(run.model, Dof::TX);
    for (StoryShearSums* sums : {&both, &active}) {
        sums->Add(story, {10, 20, 0}, {4, 7, 0});
        sums->Add(story + 1, {99, 99, 0}, {});
        sums->AddComponent(StoryComponent::Wall, story, {6, 7, 0});
        sums->AddComponent(StoryComponent::Link, story, {99, 99, 0});
    }
    EXPECT_EQ(both.Totals()[0].torsion, 3 * 20 - 5 * 10);
    active.AddTotalsTo(responses);
    active.AddComponentsTo(responses);
    EXPECT_EQ(responses.x.storyShear[0], 10);
    EXPECT_EQ(responses.torsion.storyMz[0], -50);
    EXPECT_EQ(responses.x.block[run.model.header.floorStoryLayout.componentSlotBase], 6);

    responses.x.memberDrift[0] = -0.02F;
    StoryDriftExtremes drifts(responses, run.memory.vectors.displacement);
    // The larger magnitude wins and keeps its sign: 0.015 leaves the stored -0.02 alone, then 0.03
    // replaces it. The order matters, since the extreme carries over from one pass to the next.
    for (const auto& [sway, expected] : {std::pair{0.015F, -0.02F}, {0.03F, 0.03F}}) {
        run.memory.vectors.displacement[1] = sway;
        drifts.Measure(story, run.model.nodes[upper], run.model.nodes[lower]);
        EXPECT_THAT(responses.x.memberDrift[0], FloatEq(expected));
    }
}

}  // namespace
}  // namespace kovra::kv2
