#include <gtest/gtest.h>

#include <string>

#include "kv2/analysis/diagnostics.h"
#include "kv2_support/test_run.h"
#include "kv2_support/test_structure.h"

namespace kovra::kv2 {
namespace {

/// A support, node "b" free in TX, TZ and RY (equations 0, 1, 2) and node "c" free in SX and SY (3, 4).
Model TwoNodes(AnalysisFlag kind) {
    TestStructure s;
    s.AddSupport({0, 0, 0});
    const int b = s.AddNode({0, 0, 3}, {Dof::TX, Dof::TZ, Dof::RY});
    const int c = s.AddNode({4, 0, 3}, {Dof::SX, Dof::SY});
    for (const auto& [node, name] : {std::pair{b, "b"}, std::pair{c, "c"}}) {
        s.model.nodes[node].SetName(name);
        s.model.nodes[node].flags.Set(NodeFlag::OwnName);
    }
    s.model.header.analysisWord.Clear(AnalysisFlag::ExternalLoading);
    s.model.header.analysisWord.Set(kind);
    return s.Finish();
}

struct ListingRun : TestRun {
    explicit ListingRun(Model prepared) : TestRun(std::move(prepared)) {}

    void Load(int equation, float external, float restoring) {
        memory.vectors.externalForce[equation] = external;
        memory.vectors.restoringForce[equation] = restoring;
    }
    std::string List() {
        text.clear();
        CheckUnbalancedForces(run, report, UnbalanceListing::Full);
        return text;
    }

    RunContext run{context, memory, solver, groups};
    std::string text;
    ReportFile report{model.header, [this](std::string_view written) {
                          text += written;
                          return true;
                      }};
};

// Outside motion the unbalance is external less restoring force, except where an element or a change of stiffness
// left its own value; anything up to 1e-6 is left out, and so are the prescribed equations.
TEST(FullUnbalanceListing, AtRestListsExternalLessRestoringForce) {
    ListingRun r(TwoNodes(AnalysisFlag::ExternalLoading));
    r.model.header.currentStep = 3;
    r.model.header.firstChangedEquation = r.model.header.independentDofCount;
    r.Load(0, 50, 30);
    r.Load(1, 7, 7);
    r.Load(2, 0, 9);
    r.model.dofFlags[2].Set(DofFlag::Changed);
    r.memory.vectors.unbalance[2] = -0.25;
    r.Load(3, 5, 0);
    r.model.dofFlags[3].Set(DofFlag::ElementMark);
    r.memory.vectors.unbalance[3] = 1e-6;
    r.Load(4, 0.5F, 0);
    r.Load(r.model.header.independentDofCount, 100, 0);

    EXPECT_EQ(r.List(),
              "\nStep 3:\n!! No stiffness change"
              "\nb(TX0):UF20.000000,FL50.000000,Fr30.000000"
              "\nb(RY2):UF-0.250000,FL0.000000,Fr9.000000"
              "\nc(SY4):UF0.500000,FL0.500000,Fr0.000000");
}

// In motion d = b + FL - Fr - DP with the inertia force b = -m·(a + the ground's acceleration along the DOF):
// at TX, b = -2·(-0.5 + 1.5) = -2 and d = -2 + 50 - 30 - 4 = 14; at RY, b = -0.5·(1 + 3) = -2; at SY, without
// mass, d = 1 - 0.25. The initial load (step 0) is balanced without inertia and damping.
TEST(FullUnbalanceListing, InMotionAddsInertiaAndDampingForces) {
    ListingRun r(TwoNodes(AnalysisFlag::Dynamic));
    ModelHeader& header = r.model.header;
    const RunVectors& vectors = r.memory.vectors;
    header.currentStep = 2;
    header.firstChangedEquation = header.independentDofCount - 1;
    header.groundValues[Dof::TX] = 1.5F;
    header.groundValues[Dof::RY] = 3;
    SetMass(r.model, 0, 2);
    r.Load(0, 50, 30);
    vectors.dampingForce[0] = 4;
    vectors.increment[0] = 0.0123456789;
    vectors.acceleration[0] = -0.5;
    vectors.velocity[0] = 0.75;
    SetMass(r.model, 2, 0.5F);
    vectors.acceleration[2] = 1;
    r.Load(4, 1, 0);
    vectors.dampingForce[4] = 0.25;

    EXPECT_EQ(r.List(),
              "\nStep 2:\n!! Stiffness change"
              "\nb(TX0):UF14.000000,Fi-2.000000,FL50.000000,Fr30.000000,DP4.000000,DD0.0123456789,DA-0.500000,"
              "DV0.750000"
              "\nb(RY2):UF-2.000000,Fi-2.000000,FL0.000000,Fr0.000000,DP0.000000,DD0.0000000000,DA1.000000,DV0.000000"
              "\nc(SY4):UF0.750000,Fi0.000000,FL1.000000,Fr0.000000,DP0.250000,DD0.0000000000,DA0.000000,DV0.000000");

    header.currentStep = 0;
    EXPECT_EQ(r.List(),
              "\nStep 0:\n!! Stiffness change"
              "\nb(TX0):UF20.000000,FL50.000000,Fr30.000000"
              "\nc(SY4):UF1.000000,FL1.000000,Fr0.000000");
}

}  // namespace
}  // namespace kovra::kv2
