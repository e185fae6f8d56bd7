/*
 * Checks a panel, an element at a single node with a shear spring for one or two planes. OnePanel
 * builds the model, and the tests pass it to the shared element and damping checks or step it by a
 * known distortion.
 */
#include <gtest/gtest.h>

#include "kv2_support/element_checks.h"
#include "kv2_support/test_structure.h"

namespace kovra::kv2 {
namespace {

Model OnePanel(const Vec3& x, bool bothPlanes, DofSet dofs = kShearDofSet) {
    TestStructure s;
    PanelRecord panel{.node = s.AddNode({}, dofs)};
    // The global axes need no coordinate system of their own; only a turned x axis adds one.
    if (x != Vec3::Unit(0)) panel.coordSystem = s.AddCoordSystem({x, CrossProduct(Vec3::Unit(2), x), Vec3::Unit(2)});
    panel.shear[kPlaneY] = s.Bilinear(500, 2);
    if (bothPlanes) panel.shear[kPlaneX] = s.Bilinear(300, 2);
    s.model.panels.push_back(panel);
    return s.Finish();
}

TEST(PanelTest, HasThePropertiesOfAnElement) {
    for (const Vec3& x : {Vec3::Unit(0), Vec3(0.6, 0.8, 0)}) {
        for (bool bothPlanes : {false, true}) ExpectElementProperties(OnePanel(x, bothPlanes));
        ExpectElementProperties(OnePanel(x, true, Dof::SY));
    }
}

TEST(PanelTest, DampsInProportionToItsStiffness) {
    Model model = OnePanel({0.6, 0.8, 0}, true);
    model.panels[0].dampingRatio = 0.05F;
    ExpectDampingProportionalToStiffness(model, 0.05);
}

TEST(PanelTest, EachPlaneTakesTheDistortionAboutItsOwnNormal) {
    for (const Vec3& x : {Vec3::Unit(0), Vec3::Unit(1), Vec3(0.6, 0.8, 0)}) {
        TestRun run(OnePanel(x, true));
        const Vec3 y = CrossProduct(Vec3::Unit(2), x);
        const Vec3 turn = 0.001 * x + 0.002 * y;
        std::vector<double> increment = run.ZeroVector();
        // SY holds the distortion about X, and SX the one about Y.
        increment[run.Equation(0, Dof::SY)] = turn.x;
        increment[run.Equation(0, Dof::SX)] = turn.y;
        run.FormStiffness();
        run.Step(increment);

        const PanelRecord& panel = run.model.panels[0];
        // Plane x takes the turn about y, 300·0.002 = 0.6. Plane y takes the one about x with its
        // sign reversed, 500·(-0.001) = -0.5, yet the moment at the node still follows the turn.
        EXPECT_NEAR(run.hysteresis.State(panel.shear[kPlaneX].state).force, 0.6, 1e-6);
        EXPECT_NEAR(run.hysteresis.State(panel.shear[kPlaneY].state).force, -0.5, 1e-6);
        const Vec3 moment = 0.5 * x + 0.6 * y;
        EXPECT_NEAR(run.RestoringForces()[run.Equation(0, Dof::SY)], moment.x, 1e-6);
        EXPECT_NEAR(run.RestoringForces()[run.Equation(0, Dof::SX)], moment.y, 1e-6);
    }
}

}  // namespace
}  // namespace kovra::kv2
