/*
 * Checks the extraction of vibration modes on uniform shear buildings, whose frequencies have a
 * closed form. A building is assembled as a chain of equal springs and masses, a test may then
 * alter its stiffness, mass or flags, and the extraction returns a code and writes a text report.
 * The tests compare frequencies, mode shapes and parts of that report, including the Sturm check
 * that counts eigenvalues to reveal missed modes. Extractor and matrices live as long as the
 * building, so a second extraction can start from the result of the first.
 */
#include "kv2/solver/mode_extractor.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "kv2_support/test_run.h"
#include "kv2_support/test_structure.h"

namespace kovra::kv2 {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

constexpr double kStoryStiffness = 800;
constexpr float kFloorMass = 2;

/// ω of a uniform shear building, by mode from 0.
double ShearBuildingFrequency(int floors, int mode) {
    // For one floor this is 2 · 20 · sin(π/6) = 20, the same as √(k/m) = √(800/2).
    return 2 * std::sqrt(kStoryStiffness / kFloorMass) * std::sin((2 * mode + 1) * std::numbers::pi / (4 * floors + 2));
}

Model Floors(int floors, DofSet directions, int modes, int vectors) {
    TestStructure s;
    s.model.header.modeCount = static_cast<std::uint16_t>(modes);
    s.model.header.modeVectorCount = static_cast<std::uint16_t>(vectors);
    for (int floor = 0; floor < floors; ++floor) s.AddNode({}, directions);
    Model model = s.Finish();
    // Each equation gets the same mass, whatever its direction, so all directions share the same
    // frequencies.
    for (int equation = 0; equation < model.header.equationCount; ++equation) SetMass(model, equation, kFloorMass);
    return model;
}

/// A uniform shear building, alike in each direction.
struct Building {
    Building(int floors, DofSet directions, int modes, int vectors) : run(Floors(floors, directions, modes, vectors)) {
        const int step = CountDofs(directions);
        for (int equation = 0; equation < floors * step; ++equation) {
            // Equations run floor by floor, so the same direction one floor down is `step`
            // equations back. The lowest floor has no such equation, and its empty gradient ties
            // the spring to the ground.
            const Gradient below = equation < step ? Gradient() : Gradient(equation - step);
            run.assembler.AddStiffness(Gradient(equation) - below, kStoryStiffness);
        }
    }

    Kv2Message Extract() {
        // Without this, a search in the report of a second extraction could match text of the
        // first.
        report.clear();
        return extractor.ExtractModes([this](std::string_view text) { report += text; });
    }

    // Tests K·φ = ω²·M·φ for each mode and φi·M·φj = 1 or 0 for each pair. It reads the stiffness
    // and masses as they are now, so it must follow the extraction before either is changed.
    void ExpectOrthonormalEigenvectors() {
        for (int i = 0; i < extractor.ModeCount(); ++i) {
            const std::span<const double> shape = extractor.ModeShape(i);
            // Starts at zero because the product is added to it.
            std::vector<double> force(shape.size());
            run.solver.AddProduct(run.memory.matrices.stiffness, 1.0, shape, force);
            const double omega = extractor.CircularFrequencies()[i];
            for (std::size_t k = 0; k < shape.size(); ++k) {
                // Dividing by ω² puts the residual on the scale of mass times shape, so one
                // tolerance serves low and high modes alike. At an equation without mass it
                // requires the elastic force to vanish.
                EXPECT_NEAR(force[k] / (omega * omega), run.model.equationMass[k] * shape[k], 1e-5);
            }
            // The product is symmetric, so pairs with j above i would add nothing.
            for (int j = 0; j <= i; ++j) {
                double product = 0.0;
                for (std::size_t k = 0; k < shape.size(); ++k) {
                    product += shape[k] * run.model.equationMass[k] * extractor.ModeShape(j)[k];
                }
                EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-9);
            }
        }
    }

    TestRun run;
    // Must stay below `run`: members are initialized in the order of declaration, and this one is
    // built from parts of `run`.
    ModeExtractor extractor{run.model, run.memory.matrices, run.solver, run.log};
    std::string report;
};

TEST(ModeExtractorTest, ShearBuildingsMatchTheClosedFormAlsoWithDoubleEigenvalues) {
    struct Case {
        int floors;
        DofSet directions;
        int modes, vectors;
    };
    // The cases include as many vectors as equations (5 and 5, 9 and 9), and repeated eigenvalues
    // in buildings that move in several directions.
    for (const Case& c : {Case{40, Dof::TX, 10, 18}, Case{5, Dof::TX, 5, 5}, Case{30, kHorizontalSet, 6, 12},
                          Case{1, kHorizontalSet, 2, 2}, Case{3, kTranslationSet, 9, 9}, Case{9, Dof::TX, 1, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.floors << " floors");
        Building building(c.floors, c.directions, c.modes, c.vectors);
        ASSERT_EQ(building.Extract(), Kv2Message::NormalEnd);
        for (int mode = 0; mode < c.modes; ++mode) {
            // Each frequency occurs once per direction: with two directions, modes 0 and 1 both
            // have the first frequency, and modes 2 and 3 the second.
            const double expected = ShearBuildingFrequency(c.floors, mode / CountDofs(c.directions));
            EXPECT_NEAR(building.extractor.CircularFrequencies()[mode], expected, 1e-9 * expected);
        }
        building.ExpectOrthonormalEigenvectors();
        EXPECT_THAT(building.report, HasSubstr("Sturm Sequence Check: found the lowest"));
        // The next decomposition must begin at the first equation and reuse nothing of an older
        // factor.
        EXPECT_EQ(building.run.model.header.firstChangedEquation, 0);
    }
}

TEST(ModeExtractorTest, StartsAgainWhenTheStartVectorsMissLowModes) {
    // Sway and torsion that do not couple, as in a symmetric building. Torsion has less inertia against its stiffness,
    // so every unit start vector falls on a sway DOF and the torsion modes have the mass vector alone to start from:
    // the second torsion mode, the fifth mode, is missed by the first iteration.
    constexpr int kFloors = 10;
    constexpr double kTorsionScale = 2;  ///< ω of a torsion mode over that of the sway mode of the same order
    Building building(kFloors, {Dof::TX, Dof::RZ}, 5, 10);
    for (int floor = 0; floor < kFloors; ++floor) {
        // The odd equations are RZ. A quarter of the mass at the same stiffness doubles ω.
        building.run.model.equationMass[2 * floor + 1] = kFloorMass / (kTorsionScale * kTorsionScale);
    }
    ASSERT_EQ(building.Extract(), Kv2Message::NormalEnd);
    const auto sway = [](int mode) { return ShearBuildingFrequency(kFloors, mode); };
    // In numbers about 2.99, 5.98, 8.90, 14.61 and 17.80. The next sway mode lies at 20, so it
    // would take the fifth place if the second torsion mode stayed missed.
    const double expected[] = {sway(0), kTorsionScale * sway(0), sway(1), sway(2), kTorsionScale * sway(1)};
    for (int mode = 0; mode < 5; ++mode) {
        EXPECT_NEAR(building.extractor.CircularFrequencies()[mode], expected[mode], 1e-9 * expected[mode]);
    }
    building.ExpectOrthonormalEigenvectors();
    EXPECT_THAT(building.report, HasSubstr("Sturm Sequence Check: found the lowest"));
}

TEST(ModeExtractorTest, ReportsAnOscillator) {
    Building building(1, Dof::TX, 1, 1);
    building.Extract();
    // The mass of 2 on a spring of 800 gives ω = 20, a period of 2π/20 = 0.3142 and, scaled to
    // unit modal mass, a shape of 1/√2 = 0.707107.
    EXPECT_EQ(building.report,
              "\n* Number of required modes = 1\n* Number of iteration vectors used = 1"
              "\n* number of subspace iteration performed = 1"
              "\n* Sturm Sequence Check: found the lowest 1 eigenvalues"
              "\nMode No., Circular frequency, Period, Eigenvector\n1, 20.0000,0.3142,+0.707107");
}

TEST(ModeExtractorTest, SecondExtractionStartsFromTheFirst) {
    Building building(40, Dof::TX, 4, 8);
    building.Extract();
    // The first extraction must need some other number of iterations, or the count of 3 below
    // would not show that the earlier vectors were used.
    EXPECT_THAT(building.report, ::testing::Not(HasSubstr("performed = 3\n")));
    // A quarter of the stiffness everywhere halves each frequency and leaves the shapes as they
    // were, so the earlier vectors are already the solution.
    for (double& entry : building.run.memory.matrices.stiffness.Values()) entry /= 4;
    building.Extract();
    EXPECT_THAT(building.report, HasSubstr("performed = 3\n"));
    // The printed eigenvector of 40 entries is cut short with dots.
    EXPECT_THAT(building.report, EndsWith(",......"));
    EXPECT_NEAR(building.extractor.CircularFrequencies()[0], ShearBuildingFrequency(40, 0) / 2, 1e-9);
}

TEST(ModeExtractorTest, MasslessEquationsAreCondensed) {
    Building building(2, Dof::TX, 1, 1);
    building.run.model.equationMass[0] = 0;
    building.run.model.dofFlags[0].Clear(DofFlag::Mass);
    ASSERT_EQ(building.Extract(), Kv2Message::NormalEnd);
    // The two springs in series act as one of 800 / 2 = 400 under the upper mass, so ω = √200.
    EXPECT_NEAR(building.extractor.CircularFrequencies()[0], std::sqrt(kStoryStiffness / 2 / kFloorMass), 1e-9);
    building.ExpectOrthonormalEigenvectors();
}

TEST(ModeExtractorTest, HeldBaseLeavesTheBuildingAboveItAndNoModeOfItsOwn) {
    for (DofFlag held : {DofFlag::Device, DofFlag::Fixed}) {
        Building building(4, Dof::TX, 2, 4);
        building.run.model.header.analysisWord.Set(AnalysisFlag::ModesAtFixedBase);
        building.run.model.header.runOptionWord.Set(RunOption::BaseDevices);
        // Run before the floor is held, so the second extraction follows one whose shapes still
        // move there.
        building.Extract();
        building.run.model.dofFlags[0].Set(held);
        ASSERT_EQ(building.Extract(), Kv2Message::NormalEnd);
        // With its lowest floor held, the building acts as one of three floors: ω is about 8.90,
        // against 6.95 for all four.
        EXPECT_NEAR(building.extractor.CircularFrequencies()[0], ShearBuildingFrequency(3, 0), 1e-9);
        // Only the three floors that can move have modes; a count of 4 would include the held
        // equation.
        EXPECT_THAT(building.report, HasSubstr("found the lowest 3 eigenvalues"));
    }
}

TEST(ModeExtractorTest, SturmCheckFindsAModeThatTheStartVectorsMiss) {
    // Two equal oscillators and one vector, which moves them together.
    Building building(1, kHorizontalSet, 1, 1);
    building.Extract();
    // Both oscillators have ω² = 400, so the check counts two eigenvalues where one vector can
    // deliver only one.
    EXPECT_THAT(building.report, HasSubstr("\n* Sturm Sequence Check: !! 1 eigenvalues missing"));
}

TEST(ModeExtractorTest, FailuresHaveTheirCodes) {
    Building softened(3, Dof::TX, 2, 3);
    // Lowers the first diagonal from 1600 to 1. No diagonal is negative, but elimination takes the
    // second pivot to 1600 - 800²/1, far below zero.
    softened.run.assembler.AddStiffness(Gradient(0), -2 * kStoryStiffness + 1);
    EXPECT_EQ(softened.Extract(), Kv2Message::ModesNotPositiveDefinite);

    // One vector cannot tell two frequencies 0.1 % apart in 500 iterations.
    Building close(1, kHorizontalSet, 1, 1);
    // The eigenvalues become 400 and 400.8. Inverse iteration shrinks the unwanted share by their
    // ratio, 1.002, at each step, which is only about 2.7 times over 500 steps.
    close.run.assembler.AddStiffness(Gradient(1), 0.002 * kStoryStiffness);
    EXPECT_EQ(close.Extract(), Kv2Message::ModesNotConverged);
    // Modes are still printed from the last iteration, but the Sturm check is left out.
    EXPECT_THAT(close.report, HasSubstr("current iteration values are used\n* number of subspace iteration performed "
                                        "= 500\n!! Sturm Check quited (for no converged eigenvalues)\nMode No."));
}

}  // namespace
}  // namespace kovra::kv2
