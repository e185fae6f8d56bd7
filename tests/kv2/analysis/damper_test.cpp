#include <gmock/gmock.h>

#include <complex>
#include <numbers>
#include <numeric>
#include <optional>

#include "chain_project.h"
#include "formats/hd/device_blocks.h"
#include "formats/work_sizes.h"
#include "kv2/solver/term_sinks.h"
#include "kv2_support/element_checks.h"
#include "kv2_support/test_run.h"
#include "kv2_support/test_structure.h"
#include "shared/control/control_constants.h"
#include "shared/geometry/device_geometry.h"
#include "shared/geometry/toggle_geometry.h"

namespace kovra::kv2 {
namespace {

using ::testing::DoubleNear;
using ::testing::FloatNear;
using ::testing::Pointwise;
using Complex = std::complex<double>;
using enum DeviceFlag;

/// Adds dampers and toggles between nodes 0 and 1 of a model.
class Devices {
public:
    /// With `yielding`, every spring and dashpot gives way at a small force.
    explicit Devices(Model prepared, bool yielding = false) : yielding_(yielding) {
        s_.model = std::move(prepared);
        s_.model.header.outputKindWord.Set({ComponentKind::ViscousDampers, ComponentKind::SeriesDampers});
    }
    Model& Built() { return s_.model; }

    /// A stiffness or coefficient of 0 leaves the part out.
    DamperRecord& Add(DeviceFlags flags, float stiffness, float coefficient, const DeviceData& data = {}) {
        DamperRecord record{.flags = flags, .nodes = {0, 1}, .spring = Spring(stiffness)};
        if (flags.Has(MassDamper)) record.MassState() = Block<MassBlock>();
        if (flags.Has(Maxwell)) Block<MaxwellDashpotBlock>();
        record.dashpot = Dashpot(coefficient);
        if (!record.IsSubElement()) s_.model.elementData.Append(record, data);
        return s_.model.dampers.emplace_back(record);
    }

    /// A spring of 20, a dashpot of 1, and a Maxwell unit of 40 and 3.
    void AddComposite(float outerStiffness) {
        Add({TX, Composite, HasSpringPart, HasDashpotPart, HasMaxwellPart}, outerStiffness, 0).SubCount() = 3;
        Add({TX, SubElement, SpringType}, 20, 0);
        Add({TX, SubElement}, 0, 1);
        Add({TX, SubElement, Maxwell}, 40, 3);
    }

    /// A spring of 40 at 60 degrees and a dashpot of 4 at 30.
    void AddMultiDirection(Flags<DeviceFlag> options = {}) {
        DeviceData data{.multiDirection = {.across = {0, 1, 0}}};
        const DofSet components = DamperLocalAxes(s_.model, 0, 1, data.multiDirection).components;
        const auto add = [&](Flags<DeviceFlag> flags, ComponentRef component, double angle) -> DamperRecord& {
            DamperRecord& record = Add({components, flags | options | MultiDirection}, 0, 0, data);
            record.spring = component;
            record.cosAngle = static_cast<float>(std::cos(angle));
            record.sinAngle = static_cast<float>(std::sin(angle));
            return record;
        };
        add({SpringType, HasSpringPart, HasDashpotPart}, Spring(40), std::numbers::pi / 3).SubCount() = 2;
        add(SubElement, Dashpot(4), std::numbers::pi / 6).MultiDirectionState() = Block<MultiDamperBlock>();
    }

    /// With stiff arms 2.6 long. The record gives flags, nodes, offsets and inner link.
    void AddToggle(ToggleRecord toggle, float stiffness, float coefficient) {
        Block<ToggleBlock>();
        toggle.dashpot = Dashpot(coefficient);
        toggle.spring = Spring(stiffness);
        toggle.arm1 = s_.Elastic(1e6);
        toggle.arm2State = s_.Elastic(1e6).state;
        if (toggle.HasInnerLink()) toggle.joint = s_.Elastic(1e4);
        toggle.armLength = 2.6F;
        ASSERT_TRUE(ToggleGeometry(s_.model, toggle).None());
        s_.model.toggles.push_back(toggle);
    }

private:
    ComponentRef Spring(float stiffness) {
        if (stiffness == 0) return {};
        return yielding_ ? s_.Bilinear(stiffness, 0.05F, 0.3F) : s_.Elastic(stiffness);
    }
    ComponentRef Dashpot(float coefficient) {
        const ComponentRef dashpot = Spring(coefficient);
        if (coefficient != 0) s_.model.hdTable.At(dashpot.hd).SetComponents(HdComponent::TranslationalDamping);
        return dashpot;
    }
    template <typename Record>
    std::int32_t Block() {
        const auto offset = static_cast<std::int32_t>(s_.model.hdStates.size());
        s_.model.hdStates.resize(offset + sizeof(Record));
        MutableRecordAt<Record>(s_.model.hdStates, offset) = Record{};
        return offset;
    }

    TestStructure s_;
    bool yielding_;
};

// A toggle from (0, 0) on the support to (0, 3) and (4, 3) on the mass, whose node lies at (1, 0).
ToggleRecord OscillatorToggle(Flags<ToggleFlag> flags = {}) {
    return {.flags = flags, .nodes = {0, 1, 1}, .offsets = {{{}, {-1, 0, 3}, {3, 0, 3}}}};
}

/// Where two arms of 2.6 from the origin and from (4 + sway, 3) meet, below their chord.
Complex Pivot(double sway) {
    const Complex chord(4 + sway, 3);
    return chord * Complex(0.5, -std::sqrt(2.6 * 2.6 / std::norm(chord) - 0.25));
}

double DamperLength(double sway) {
    return std::abs(Complex(sway, 3) - Pivot(sway));
}

constexpr double kOmega = 8;

struct Case {
    const char* name;
    std::function<void(Devices&)> add;
    Complex stiffness;  ///< force over displacement at `kOmega`
};

std::vector<Case> Cases() {
    const auto dashpot = [](double c) { return Complex(0, kOmega * c); };
    const auto series = [](Complex a, Complex b) { return a * b / (a + b); };
    const Complex parts = 20.0 + dashpot(1) + series(40, dashpot(3));
    const double gain = std::pow((DamperLength(1e-5) - DamperLength(-1e-5)) / 2e-5, 2);
    const auto grounded = [](Devices& d) {
        DamperRecord& damper = d.Add({TX, OneNode, Reversed, Maxwell}, 10, 1);
        damper.nodes = {1, 1};
        damper.factor = 2;
    };
    const auto springsOnly = [](Devices& d) {
        d.Add({TX, Composite, HasSpringPart}, 60, 0).SubCount() = 2;
        d.Add({TX, SubElement, SpringType}, 10, 0);
        d.Add({TX, SubElement, SpringType}, 20, 0);
    };
    return {
        {"dashpot", [](Devices& d) { d.Add(TX, 0, 3); }, dashpot(3)},
        {"enlarged dashpot", [](Devices& d) { d.Add(TX, 0, 1).factor = 2; }, dashpot(4)},
        {"spring",
         [](Devices& d) {
             d.Add({TX, SpringType}, 30, 0);
         },
         30},
        {"Voigt",
         [](Devices& d) {
             d.Add({TX, Voigt}, 30, 3);
         },
         30.0 + dashpot(3)},
        {"Maxwell",
         [](Devices& d) {
             d.Add({TX, Maxwell}, 40, 3);
         },
         series(40, dashpot(3))},
        {"grounded Maxwell", grounded, 4.0 * series(10, dashpot(1))},
        {"mass",
         [](Devices& d) {
             d.Add({TX, MassDamper}, 0, 2).mass = 0.25F;
         },
         dashpot(2) - 0.25 * kOmega * kOmega},
        {"composite", [](Devices& d) { d.AddComposite(0); }, parts},
        {"braced composite", [](Devices& d) { d.AddComposite(60); }, series(60, parts)},
        {"braced springs", springsOnly, 20},
        {"multi-direction", [](Devices& d) { d.AddMultiDirection(); }, 10.0 + dashpot(3)},
        {"toggle", [](Devices& d) { d.AddToggle(OscillatorToggle(), 0, 1); }, gain * dashpot(1)},
        {"Voigt toggle", [](Devices& d) { d.AddToggle(OscillatorToggle(ToggleFlag::Voigt), 5, 1); },
         gain * (5.0 + dashpot(1))},
        {"Maxwell toggle", [](Devices& d) { d.AddToggle(OscillatorToggle(ToggleFlag::Maxwell), 10, 1); },
         gain * series(10, dashpot(1))},
    };
}

constexpr double kGroundAmplitude = 0.1;
constexpr float kMassDamping = 4;

/// The ground's acceleration -0.1·sin(ωt), and the damping coefficient of the mass besides the devices'.
struct Drive {
    double omega = kOmega;
    float massDamping = kMassDamping;
};

/// A mass of 1 on a stiffness of 100, under a harmonic ground motion.
Model Oscillator(const Project& project, const std::function<void(Devices&)>& add, float timeStep, int steps,
                 bool yielding = false, const Drive& drive = {}) {
    Devices devices(Chain(AnalysisFlag::Dynamic, {{}}), yielding);
    add(devices);
    Model model = devices.Built();
    ModelHeader& header = model.header;
    header.dampingWord = DampingFlag::Coefficients;
    header.dampingWord.Set(DampingFlag::Nonlinear, yielding);
    header.dynamicControl.mass = drive.massDamping;
    header.recordInterval = timeStep;
    header.endTime = static_cast<float>(steps) * timeStep;
    project.AddRecord(model, InputFile::TX, steps,
                      [&](double t) { return -kGroundAmplitude * std::sin(drive.omega * t); });
    SetNewmarkConstants(header);
    return model;
}

TEST(Dampers, EveryKindGivesAnOscillatorItsSteadyStateAndAccountsForItsWork) {
    constexpr int kSteps = 4000;
    constexpr double kStep = 0.001;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Project project;
        const std::vector<float> u = project.Analyse(Oscillator(project, c.add, kStep, kSteps)).Of(0);
        ASSERT_EQ(u.size(), kSteps + 1U);

        // A force that acts as a load comes one step late, which is 0.8 % of a radian.
        const Complex amplitude =
            kGroundAmplitude / (Complex(100 - kOmega * kOmega, kOmega * kMassDamping) + c.stiffness);
        for (int step = kSteps - 600; step <= kSteps; step += 100) {
            EXPECT_NEAR(u[step], (amplitude * std::polar(1.0, kOmega * step * kStep)).imag(),
                        0.01 * std::abs(amplitude));
        }

        double input = 0;
        double viscous = 0;
        for (int step = 1; step <= kSteps; ++step) {
            const double movement = u[step] - u[step - 1];
            input += kGroundAmplitude * std::sin(kOmega * (step - 0.5) * kStep) * movement;
            viscous += kMassDamping * movement * movement / kStep;
        }
        const Energies e = project.Header().energies;
        EXPECT_NEAR(e.damperAsLoad + e.damperInDamping + e.toggle, input - viscous - e.kinetic - e.strain,
                    0.01 * input);
        EXPECT_NEAR(e.kinetic + e.damping + e.strain, e.input, 0.005 * input);
    }
}

TEST(Dampers, AMaxwellOneActsAStepLateAndSoConvergesAtFirstOrder) {
    // Driven near resonance, the oscillator takes three quarters of its damping from a unit of kd = 20 and c = 5. With
    // z = exp(iωΔt): the unit's force reaches the mass one step late, a factor 1/z, and its dashpot moves at the mean
    // velocity of the step, (1 - 1/z)/Δt, which lags half a step more. To first order the unit so loses the share
    // Δt·ω²·c/kd·(1 + 1/(1 + r²)) of its damping, r = ωc/kd: 0.65 % at the fine step, 6.5 % at the coarse one. The
    // average acceleration turns the oscillator's own iω into 2(z - 1)/(z + 1)/Δt.
    constexpr double kSpring = 20;
    constexpr double kDashpot = 5;
    const Drive drive{.omega = 10.8, .massDamping = 0.2F};
    const auto dynamicStiffness = [&](Complex rate, Complex unitRate, Complex delay) {
        const Complex dashpot = kDashpot * unitRate;
        return 100.0 + double{drive.massDamping} * rate + rate * rate + kSpring * dashpot / (kSpring + dashpot) / delay;
    };
    const Complex exact = dynamicStiffness({0, drive.omega}, {0, drive.omega}, 1);
    const auto predictedError = [&](double timeStep) {
        const Complex z = std::polar(1.0, drive.omega * timeStep);
        return std::abs(exact) /
                   std::abs(dynamicStiffness(2.0 * (z - 1.0) / (z + 1.0) / timeStep, (1.0 - 1.0 / z) / timeStep, z)) -
               1;
    };
    const auto peakError = [&](double timeStep) {
        const int steps = static_cast<int>(std::lround(24 / timeStep));
        Project project;
        const auto add = [&](Devices& d) { d.Add({TX, Maxwell}, kSpring, kDashpot); };
        const std::vector<float> u =
            project.Analyse(Oscillator(project, add, static_cast<float>(timeStep), steps, false, drive)).Of(0);
        // The transient has decayed by e^-9 over the last two seconds.
        float peak = 0;
        for (int step = steps - static_cast<int>(std::lround(2 / timeStep)); step <= steps; ++step) {
            peak = std::max(peak, std::abs(u[step]));
        }
        return peak * std::abs(exact) / kGroundAmplitude - 1;
    };
    // The unit loses damping, so the peak grows: by 0.48 % and 4.99 %, within 0.2 % of the prediction.
    const double fine = peakError(0.0002);
    const double coarse = peakError(0.002);
    EXPECT_NEAR(fine, predictedError(0.0002), 0.02 * predictedError(0.0002));
    EXPECT_NEAR(coarse, predictedError(0.002), 0.01 * predictedError(0.002));
    EXPECT_NEAR(coarse / fine, 10, 1);
}

TEST(Dampers, YieldingOnesGiveTheSameRunWithIncrementalForcesAndAfterRestarts) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Project project;
        Model model = Oscillator(project, c.add, 0.005F, 150, true);
        model.header.iterationLimit = 10;
        // Small enough that the steps in which a part yields iterate.
        model.header.unbalancedForceTol = 1e-10F;
        const std::vector<float> whole = project.Analyse(model).Of(0);

        model.header.dampingWord.Set(DampingFlag::ForceInTimeHistory);
        ImpatientUser user;
        const HostInstallation installation(user);
        project.Save(model);
        ASSERT_EQ(project.Run(), Kv2Message::StoppedByUser);
        while (project.Run() == Kv2Message::StoppedByUser) continue;
        EXPECT_THAT(project.ReadHistory().Of(0), Pointwise(FloatNear(2e-7F), whole));
    }
}

/// The loads that the devices have put on the equations, step by step.
struct LoadSum {
    std::vector<double> Take() {
        for (const auto& group : run.groups) group->AddStepDamperForces(loads);
        const std::span<const double> sums = loads.OnEquations();
        return {sums.begin(), sums.end()};
    }
    TestRun& run;
    NodalForces loads{run.dofs};
};

/// With `supported`, that node moves as the ground input prescribes.
Model Moving(const std::vector<Vec3>& nodes, std::optional<int> supported = std::nullopt) {
    TestStructure s;
    s.model.header.analysisWord = {AnalysisFlag::Deform3D, AnalysisFlag::Dynamic};
    s.model.header.timeStep = 0.01;
    s.AddStory(3);
    for (const Vec3& node : nodes) {
        supported == std::ssize(s.model.nodes) ? s.AddSupport(node) : s.AddNode(node);
    }
    return s.Finish();
}

TEST(Dampers, IterationsNeitherRelaxThemFurtherNorLoseTheirLoads) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto loadsAfter = [&](const std::vector<double>& movements) {
            Devices devices(Moving({{0, 0, 0}, {1, 0, 0}}));
            c.add(devices);
            TestRun run(devices.Built());
            LoadSum sum{run};
            for (int step = 0; step < 3; ++step) {
                ++run.model.header.currentStep;
                for (int i = 0; i < std::ssize(movements); ++i) {
                    std::vector<double> increment = run.ZeroVector();
                    increment[run.Equation(1, Dof::TX)] = movements[i];
                    run.Iterate(increment, i);
                }
                sum.Take();
            }
            return sum.Take();
        };
        EXPECT_THAT(loadsAfter({0.003, -0.0025, 0.0005}), Pointwise(DoubleNear(1e-4), loadsAfter({0.001})));
    }
}

TEST(Dampers, TheirForceChangesOverTheIterationsOfAStepAddUpToTheChangeOfTheirForce) {
    // Each iteration moves the free node and, as Newmark's correction would, its velocity.
    constexpr std::array<double, 3> kMovements{0.003, -0.0025, 0.0005};
    constexpr double kVelocityPerMovement = 200;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Devices devices(Moving({{0, 0, 0}, {1, 0, 0}}), true);
        c.add(devices);
        const auto forcesAfter = [&](DamperForces which) {
            TestRun run(devices.Built());
            const int equation = run.Equation(1, Dof::TX);
            NodalForces forces(run.dofs);
            for (int step = 0; step < 3; ++step) {
                ++run.model.header.currentStep;
                for (int i = 0; i < std::ssize(kMovements); ++i) {
                    std::vector<double> increment = run.ZeroVector();
                    increment[equation] = kMovements[i];
                    run.memory.vectors.velocity[equation] += kVelocityPerMovement * kMovements[i];
                    run.Iterate(increment, i);
                    const bool last = step == 2 && i == std::ssize(kMovements) - 1;
                    if (which == DamperForces::ChangeSinceLastCall || last) {
                        for (const auto& group : run.groups) group->AddDamperForces(forces, which);
                    }
                }
            }
            const std::span<const double> sums = forces.OnEquations();
            return std::vector<double>(sums.begin(), sums.end());
        };
        EXPECT_THAT(forcesAfter(DamperForces::ChangeSinceLastCall),
                    Pointwise(DoubleNear(1e-6), forcesAfter(DamperForces::Total)));
    }
}

TEST(Dampers, ARollbackOfTheDashpotKeepsWhatHasBeenApplied) {
    Devices devices(Moving({{0, 0, 0}, {1, 0, 0}}), true);
    devices.Add({TX, Maxwell}, 40, 3);
    TestRun run(devices.Built());
    Bytes committed = run.model.hdStates;
    ASSERT_TRUE(run.hysteresis.Prepare({}, committed, 0));
    LoadSum sum{run};
    for (int step = 0; step < 3; ++step) {
        ++run.model.header.currentStep;
        std::vector<double> increment = run.ZeroVector();
        for (int iteration : {0, 1}) {
            increment[0] = iteration == 0 ? 0.0004 : -0.0001;
            run.Iterate(increment, iteration);
        }
        std::ranges::copy(run.model.hdStates, committed.begin());
        EXPECT_NEAR(sum.Take()[run.Equation(1, Dof::TX)],
                    run.hysteresis.State(run.model.dampers[0].dashpot.state).force, 1e-7);
    }
}

TEST(Dampers, AMultiDirectionOneFeelsNoRigidRotation) {
    Devices devices(Moving({{1, 0, 0}, {3, -3, 6}}));
    devices.AddMultiDirection(WithRotation);
    TestRun run(devices.Built());
    run.Step(run.RigidMotion({}, {0.001, 0.002, 0.003}));
    EXPECT_NEAR(run.hysteresis.State(run.model.dampers[0].spring.state).deformation, 0, 1e-8);
}

/// [C] of the elements, column by column through the product that the dynamic step uses.
DenseMatrix DampingMatrix(const TestRun& run) {
    DenseMatrix columns;
    for (std::size_t j = 0; j < run.ZeroVector().size(); ++j) {
        std::vector<double> unit = run.ZeroVector();
        unit[j] = 1;
        std::vector<double>& column = columns.emplace_back(run.ZeroVector());
        for (const auto& group : run.groups)
            group->AddDampingTerms(ProductSink(run.model, unit, column), {.damping = 1.0});
    }
    return columns;
}

std::vector<double> Times(const DenseMatrix& matrix, const std::vector<double>& vector) {
    std::vector<double> product(vector.size());
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        product[i] = std::inner_product(matrix[i].begin(), matrix[i].end(), vector.begin(), 0.0);
    }
    return product;
}

DenseMatrix Transposed(const DenseMatrix& matrix) {
    DenseMatrix transposed(matrix.size(), std::vector<double>(matrix.size()));
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        for (std::size_t j = 0; j < matrix.size(); ++j) transposed[j][i] = matrix[i][j];
    }
    return transposed;
}

// The dampers act on the structure through their step forces, so their restoring forces have no derivative to be
// compared with [K]; what they put into [K] and [C] must still be symmetric, follow their states and, between two
// nodes, leave rigid motions free. Toggles put nothing into either.
TEST(Dampers, KeepAFreshStiffnessAndASymmetricDampingThroughCyclesOfYielding) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Devices devices(Moving({{0, 0, 0}, {1, 0, 0}}), true);
        c.add(devices);
        TestRun run(devices.Built());
        const DenseMatrix initial = run.FormStiffness();
        const int equation = run.Equation(1, Dof::TX);
        bool changed = false;
        for (int step = 1; step <= 30 && !::testing::Test::HasFailure(); ++step) {
            SCOPED_TRACE(step);
            ++run.model.header.currentStep;
            const double movement = 0.02 * std::cos(step / 2.0);
            std::vector<double> increment = run.ZeroVector();
            increment[equation] = movement;
            run.memory.vectors.velocity[equation] = 100 * movement;
            run.Step(increment);
            ExpectMatricesNear(run.Stiffness(), TestRun(run.model).FormStiffness());
            const DenseMatrix damping = DampingMatrix(run);
            ExpectMatricesNear(Transposed(damping), damping);
            changed = changed || run.Stiffness() != initial;
        }
        // Whatever springs a kind puts into [K] yield in these cycles.
        EXPECT_EQ(changed, initial[equation][equation] != 0);
        if (run.model.dampers.empty() || run.model.dampers[0].flags.Has(OneNode)) continue;
        // Without the turns of its ends, a multi-direction damper acts across its span and so resists rotations.
        const DeviceFlags flags = run.model.dampers[0].flags;
        const bool resistsRotations = flags.Has(MultiDirection) && !flags.Has(WithRotation);
        std::vector<std::vector<double>> rigidMotions;
        for (int axis = 0; axis < 3; ++axis) {
            rigidMotions.push_back(run.RigidMotion(Vec3::Unit(axis), {}));
            if (!resistsRotations) rigidMotions.push_back(run.RigidMotion({}, Vec3::Unit(axis)));
        }
        for (const std::vector<double>& rigid : rigidMotions) {
            EXPECT_THAT(Times(run.Stiffness(), rigid), ::testing::Each(DoubleNear(0, 1e-9)));
            EXPECT_THAT(Times(DampingMatrix(run), rigid), ::testing::Each(DoubleNear(0, 1e-9)));
        }
    }
}

TEST(Dampers, OnArmsTheyResistAndDampTheSameDeformationAndNoRigidMotion) {
    // A Voigt unit of 30 and 3: its spring and its dashpot act on one deformation, so [C] is [K] / 10.
    constexpr std::array<Float3, 2> kArms{{{0.2F, -0.3F, 0.4F}, {-0.5F, 0.1F, -0.25F}}};
    for (const DeviceFlags direction : {DeviceFlags{TX}, DeviceFlags{TZ}, DeviceFlags{AlongLine}}) {
        SCOPED_TRACE(direction.ToWord());
        const auto withDamper = [&](std::optional<int> supported) {
            Devices devices(Moving({{0, 0, 0}, {1, -2, 3}}, supported));
            DeviceData data{.endOffsets = {.offsets = kArms}};
            DeviceFlags flags = direction | DeviceFlags{Voigt, EndOffsets};
            if (flags.Has(AlongLine)) {
                TwoNodeDirection(devices.Built(), 0, 1, data.direction, data.endOffsets.offsets);
                SetLineComponents(flags, data.direction);
            }
            devices.Add(flags, 30, 3, data);
            return devices.Built();
        };
        TestRun run(withDamper(std::nullopt));
        const DenseMatrix stiffness = run.FormStiffness();
        const DenseMatrix damping = DampingMatrix(run);
        DenseMatrix scaled = stiffness;
        for (auto& row : scaled) {
            for (double& entry : row) entry /= 10;
        }
        ExpectMatricesNear(damping, scaled);
        if (direction == DeviceFlags{TX}) {
            // The arm tip moves by u + θ × e: along X, θy·ez - θz·ey.
            const std::vector<std::pair<int, double>> g{
                {run.Equation(0, Dof::TX), -1}, {run.Equation(0, Dof::RY), -0.4},  {run.Equation(0, Dof::RZ), -0.3},
                {run.Equation(1, Dof::TX), 1},  {run.Equation(1, Dof::RY), -0.25}, {run.Equation(1, Dof::RZ), -0.1}};
            for (const auto& [i, gi] : g) {
                for (const auto& [j, gj] : g) EXPECT_NEAR(stiffness[i][j], 30 * gi * gj, 1e-5) << i << ", " << j;
            }
        }
        // One that acts in a fixed direction across the span between its ends resists rotations.
        std::vector<std::vector<double>> rigidMotions;
        for (int axis = 0; axis < 3; ++axis) {
            rigidMotions.push_back(run.RigidMotion(Vec3::Unit(axis), {}));
            if (direction.Has(AlongLine)) rigidMotions.push_back(run.RigidMotion({}, Vec3::Unit(axis)));
        }
        for (const std::vector<double>& rigid : rigidMotions) {
            EXPECT_THAT(Times(stiffness, rigid), ::testing::Each(DoubleNear(0, 1e-4)));
            EXPECT_THAT(Times(damping, rigid), ::testing::Each(DoubleNear(0, 1e-5)));
        }

        // A moving support drags the free end through the same terms, those of its arm included.
        TestRun supported(withDamper(1));
        const ElementGroup* dampers = FindGroup(supported.groups, MemberKind::Damper);
        for (Dof moving : kSixDofs) {
            std::vector<double> velocity = supported.ZeroVector();
            velocity[supported.Equation(1, moving)] = 1;
            std::vector<double> force = supported.ZeroVector();
            dampers->AddDampingTerms(SupportProductSink(supported.model, velocity, force), {.damping = 1.0});
            for (Dof dof : kSixDofs) {
                EXPECT_NEAR(force[supported.Equation(0, dof)], -damping[run.Equation(0, dof)][run.Equation(1, moving)],
                            1e-6)
                    << DofIndex(dof) << " by " << DofIndex(moving);
            }
        }
    }
}

TEST(Dampers, AddToTheStoryShearWithTheSignOfTheDriftWhateverTheirLayout) {
    // The upper node, 3 above the origin or beside that, drifts by 0.01 with a velocity of 0.5. A damper's share of the
    // story shear is the force with which it holds the upper node back, whichever end that is and wherever its
    // direction points.
    using Adder = std::function<void(Devices&)>;
    struct Layout {
        const char* name;
        Vec3 upper;
        Vec3 drift;  ///< a unit vector in the plan
        Adder add;
        Vec3 share;
        StoryComponent component = StoryComponent::ViscousDamper;
    };
    const Adder enlarged = [](Devices& d) { d.Add({TX, SpringType}, 100, 0).factor = 2; };
    const Adder voigt = [](Devices& d) { d.Add({TX, Voigt}, 100, 1); };
    const Adder dashpot = [](Devices& d) { d.Add(TY, 0, 1); };
    const Adder maxwell = [](Devices& d) { d.Add({TX, Maxwell}, 100, 1); };
    const Adder along = [](Devices& d) {
        DeviceData data;
        DeviceFlags flags{AlongLine, SpringType};
        TwoNodeDirection(d.Built(), 0, 1, data.direction, data.endOffsets.offsets);
        SetLineComponents(flags, data.direction);
        d.Add(flags, 100, 0, data);
    };
    const auto local = [](Float3 axis) -> Adder {
        return [=](Devices& d) {
            CoordSystemRecord system = CoordSystemRecord::Global();
            system.axes[0] = axis;
            d.Built().coordSystems.push_back(system);
            d.Add({TX, LocalSystem, SpringType}, 100, 0, {.coordSystem = 0});
        };
    };
    const Adder across = [](Devices& d) {
        DeviceData data{.acrossLine = {.direction = {1, 0, 0}}};
        DeviceFlags flags{AcrossLine, SpringType};
        flags.SetDofs(TwoNodeLocalAxes(d.Built(), 0, 1, data.acrossLine, data.endOffsets.offsets).components);
        d.Add(flags, 100, 0, data);
    };
    const Adder multiDirection = [](Devices& d) { d.AddMultiDirection(); };
    constexpr Vec3 kAbove{0, 0, 3};
    constexpr Vec3 kX{1, 0, 0};
    constexpr Vec3 kY{0, 1, 0};
    const std::vector<Layout> layouts{
        {"enlarged spring along X", kAbove, kX, enlarged, {4, 0, 0}},
        {"Voigt unit along X", kAbove, kX, voigt, {1.5, 0, 0}},
        {"dashpot along Y", kAbove, kY, dashpot, {0, 0.5, 0}},
        // c/Δt = 100, so 50 in the first step.
        {"Maxwell unit along X", kAbove, kX, maxwell, {0.5, 0, 0}, StoryComponent::SeriesDamper},
        // Along (0.8, 0, 0.6) either way: 0.8 of the drift stretches it, 0.8 of its force is horizontal.
        {"brace along its line", {4, 0, 3}, kX, along, {0.64, 0, 0}},
        {"brace along a local axis down its line", {4, 0, 3}, kX, local({-0.8F, 0, -0.6F}), {0.64, 0, 0}},
        {"local axis in the plan", kAbove, kX, local({0.6F, 0.8F, 0}), {0.36, 0.48, 0}},
        {"shear damper across an upright line", kAbove, kX, across, {1, 0, 0}},
        // The spring of 40 at 60 degrees to the line holds 40·0.01·sin²60°, the dashpot of 4 at 30° 4·0.5·sin²30°.
        {"multi-direction damper", kAbove, kY, multiDirection, {0, 0.8, 0}},
    };
    for (const Layout& layout : layouts) {
        for (const bool upperFirst : {false, true}) {
            SCOPED_TRACE(::testing::Message() << layout.name << (upperFirst ? ", upper node first" : ""));
            Devices devices(Moving(upperFirst ? std::vector{layout.upper, Vec3{}} : std::vector{Vec3{}, layout.upper}));
            layout.add(devices);
            Model& model = devices.Built();
            model.header.outputWord = OutputFlag::Sfc;
            model.header.floorStoryLayout = ComputeFloorStoryLayout(model.header);
            TestRun run(model);
            const int upper = upperFirst ? 0 : 1;
            std::vector<double> increment = run.ZeroVector();
            for (Dof dof : {Dof::TX, Dof::TY}) {
                const int equation = run.Equation(upper, dof);
                increment[equation] = 0.01 * layout.drift[DofAxis(dof)];
                run.memory.vectors.velocity[equation] = 0.5 * layout.drift[DofAxis(dof)];
            }
            run.Step(increment);

            StoryShearSums sums(run.model, kHorizontalSet);
            run.groups[0]->CollectResponses(sums);
            sums.AddComponentsTo(run.memory.stories);
            EXPECT_NEAR(run.memory.stories.x.components[layout.component][0], layout.share.x, 1e-5);
            EXPECT_NEAR(run.memory.stories.y.components[layout.component][0], layout.share.y, 1e-5);
        }
    }
}

TEST(Dampers, SoftenTheSwayByTheVerticalForceTheyPutOnTheNodes) {
    // A spring of 100 between a base and a node 2 higher, which moves by `motion`; the sway stiffness is minus the
    // compression over the height, whatever sign the damper's own axis gives its force.
    struct PDeltaCase {
        const char* name;
        DeviceFlags flags;
        float factor;
        Vec3 top;
        Vec3 motion;
        double expected;
    };
    const std::vector<PDeltaCase> cases{
        {"upright", {TZ, SpringType, PDelta}, 0, {0, 0, 2}, {0, 0, -0.01}, -0.5},
        {"enlarged", {TZ, SpringType, PDelta}, 2, {0, 0, 2}, {0, 0, -0.01}, -2},
        {"minus direction", {TZ, SpringType, Reversed, PDelta}, 0, {0, 0, 2}, {0, 0, -0.01}, -0.5},
        // Along (0.6, 0, 0.8): a force of 100 * 0.8 * 0.01, of which 0.8 is vertical.
        {"oblique", {AlongLine, SpringType, PDelta}, 0, {1.5, 0, 2}, {0, 0, -0.01}, -0.32},
        {"horizontal", {TX, SpringType, PDelta}, 0, {0, 0, 2}, {0.01, 0, 0}, 0},
    };
    for (const PDeltaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Devices devices(Moving({{0, 0, 0}, c.top}));
        devices.Add(c.flags, 100, 0, {.direction = {0.6F, 0, 0.8F}}).factor = c.factor;
        TestRun run(devices.Built());
        std::vector<double> increment = run.ZeroVector();
        for (Dof dof : kTranslations) increment[run.Equation(1, dof)] = c.motion[DofAxis(dof)];
        run.Step(increment);
        const std::vector<PDeltaMember> members = run.groups[0]->PDeltaMembers();
        ASSERT_EQ(members.size(), 1U);
        EXPECT_NEAR(run.groups[0]->PDeltaCoefficient(members[0]), c.expected, 1e-5);
    }
}

TEST(Dampers, KeepTheValuesThatTheirKindsReport) {
    // Node 0 moves by 0.002 and then 0.001 in steps of 0.01, with the velocities and accelerations below.
    constexpr std::array<double, 2> kMoves{0.002, 0.001};
    constexpr std::array<double, 2> kVelocities{0.3, 0.1};
    constexpr std::array<double, 2> kAccelerations{5, -2};
    // A Maxwell unit of 40 and 3 is driven by the force of its spring, 40 on the deformation that the dashpot, of
    // 3 / 0.01 over the step, leaves to it.
    constexpr double kFlow1 = 40 * 0.002 / 340;
    constexpr double kMaxwellForce1 = 40 * (0.002 - kFlow1);
    constexpr double kFlow2 = (kMaxwellForce1 + 40 * 0.001) / 340;
    constexpr double kMaxwellForce2 = kMaxwellForce1 + 40 * (0.001 - kFlow2);

    Devices devices(Moving({{0, 0, 0}, {1, 0, 0}}));
    devices.Add(TX, 0, 3);
    devices.Add({TX, Voigt}, 30, 3);
    devices.Add({TX, Maxwell}, 40, 3);
    devices.Add({TX, MassDamper}, 0, 2).mass = 0.25F;
    DamperRecord& grounded = devices.Add({TX, OneNode, Reversed}, 0, 3);
    grounded.nodes = {0, 0};
    grounded.factor = 2;
    devices.AddComposite(0);
    TestRun run(devices.Built());
    for (std::size_t step = 0; step < kMoves.size(); ++step) {
        ++run.model.header.currentStep;
        std::vector<double> increment = run.ZeroVector();
        const int equation = run.Equation(0, Dof::TX);
        increment[equation] = kMoves[step];
        run.memory.vectors.velocity[equation] = kVelocities[step];
        run.memory.vectors.acceleration[equation] = kAccelerations[step];
        run.Iterate(increment);
        for (const auto& group : run.groups) group->UpdateExtremes();
    }

    const std::span<const DamperRecord> d = run.model.dampers;
    const auto force = [&](const ComponentRef& part) { return run.hysteresis.State(part.state).force; };
    EXPECT_NEAR(d[0].value, 0.003, 1e-7);
    EXPECT_NEAR(force(d[0].dashpot), 3 * 0.1, 1e-6);
    EXPECT_NEAR(d[1].value, 30 * 0.003 + 3 * 0.1, 1e-6);
    EXPECT_NEAR(d[2].value, 0.003, 1e-7);
    EXPECT_NEAR(force(d[2].spring), kMaxwellForce2, 1e-6);
    const auto& maxwell =
        run.hysteresis.Block<MaxwellDashpotBlock>(BlockBefore<MaxwellDashpotBlock>(d[2].dashpot.state));
    EXPECT_NEAR(maxwell.maxDeformation, kFlow1 + kFlow2, 1e-7);
    const MassBlock& mass = run.hysteresis.Block<MassBlock>(d[3].MassState());
    EXPECT_NEAR(d[3].value, 0.003, 1e-7);
    EXPECT_NEAR(mass.inertiaForce, 0.25 * -2, 1e-6);
    EXPECT_NEAR(mass.force.value, 0.25 * -2 + 2 * 0.1, 1e-6);
    EXPECT_NEAR(mass.maxInertiaForce, 0.25 * 5, 1e-6);
    EXPECT_NEAR(mass.minInertiaForce, 0.25 * -2, 1e-6);
    // Reversed and enlarged; the ground does not move.
    EXPECT_NEAR(d[4].value, -2 * 0.003, 1e-7);
    EXPECT_NEAR(force(d[4].dashpot), 3 * -2 * 0.1, 1e-6);
    // The head of a composite damper holds its force, its first part the deformation.
    EXPECT_NEAR(d[5].value, 20 * 0.003 + 1 * 0.1 + kMaxwellForce2, 1e-6);
    EXPECT_NEAR(d[6].value, 0.003, 1e-7);
}

TEST(Toggles, AreInEquilibriumInEveryPlaneAndCarryTheirFloorsLoad) {
    struct Place {
        Vec3 side, chord;
    };
    const std::vector<Place> places{
        {{0, 0, 3}, {4, 0, 3}}, {{0, 0, 3}, {0, -4, 3}}, {{0, 0, -3}, {2.4, 3.2, -3}}, {{0, 0, 3}, {-5, 0, 0}}};
    for (const auto& [side, chord] : places) {
        for (float linkLength : {0.0F, 0.4F}) {
            SCOPED_TRACE(::testing::Message() << chord.x << " link " << linkLength);
            const Float3 arm{0.1F, -0.2F, 0.15F};
            Devices devices(Moving({-Vec3(arm), side, chord}));
            devices.AddToggle({.flags = {ToggleFlag::Voigt, ToggleFlag::NoGeometricNonlinearity, ToggleFlag::PDelta},
                               .nodes = {0, 1, 2},
                               .linkLength = linkLength,
                               .linkAngle = 65,
                               .offsets = {arm}},
                              50, 1);
            Model& model = devices.Built();
            model.header.memberCounts.toggles = 1;
            model.header.outputWord = OutputFlag::Sfc;
            model.header.floorStoryLayout = ComputeFloorStoryLayout(model.header);
            TestRun run(model);
            LoadSum sum{run};
            run.Step(run.RigidMotion({0.001, 0.002, 0.003}, {0.003, -0.002, 0.001}));
            EXPECT_THAT(sum.Take(), ::testing::Each(DoubleNear(0, 1e-4)));

            std::vector<double> increment = run.ZeroVector();
            for (Dof dof : kTranslations) increment[run.Equation(0, dof)] = 0.01;
            run.Step(increment);
            const std::vector<double> loads = sum.Take();
            const auto work = [&](const std::vector<double>& motion) {
                return std::inner_product(motion.begin(), motion.end(), loads.begin(), 0.0);
            };
            EXPECT_LT(work(increment), -1e-3);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(work(run.RigidMotion(Vec3::Unit(axis), {})), 0, 1e-3);
                EXPECT_NEAR(work(run.RigidMotion({}, Vec3::Unit(axis))), 0, 1e-3);
            }

            Vec3 onUpperFloor;
            for (int node = 0; node < 3; ++node) {
                if (run.model.nodes[node].position[2] < side.z / 2) continue;
                for (Dof dof : kTranslations) onUpperFloor[DofAxis(dof)] += loads[run.Equation(node, dof)];
            }
            StoryShearSums sums(run.model, kHorizontalSet);
            run.groups[0]->CollectResponses(sums);
            sums.AddComponentsTo(run.memory.stories);
            EXPECT_NEAR(run.memory.stories.x.components[StoryComponent::Toggle][0], -onUpperFloor.x, 1e-3);
            EXPECT_NEAR(run.groups[0]->PDeltaCoefficient({}), -onUpperFloor.z / std::abs(side.z + arm[2]), 1e-3);
        }
    }
}

TEST(Toggles, FollowTheirGeometryUnlessToldNotTo) {
    constexpr double kSway = 0.1;
    constexpr int kSteps = 200;
    for (bool linear : {false, true}) {
        Devices devices(Moving({{0, 0, 0}, {1, 0, 0}}));
        Flags<ToggleFlag> flags = ToggleFlag::Voigt;
        flags.Set(ToggleFlag::NoGeometricNonlinearity, linear);
        devices.AddToggle(OscillatorToggle(flags), 100, 1e-6F);
        TestRun run(devices.Built());
        LoadSum sum{run};
        std::vector<double> increment = run.ZeroVector();
        increment[run.Equation(1, Dof::TX)] = kSway / kSteps;
        for (int step = 0; step < kSteps; ++step) {
            run.Step(increment);
            sum.Take();
        }

        // By virtual work the force on the floor is that of the spring times the present gain.
        const double at = linear ? 0 : kSway;
        const double gain = (DamperLength(at + 1e-5) - DamperLength(at - 1e-5)) / 2e-5;
        const double stretch = linear ? gain * kSway : DamperLength(kSway) - DamperLength(0);
        EXPECT_NEAR(run.model.toggles[0].damperDeformation / stretch, -1, 0.005);
        EXPECT_NEAR(sum.Take()[run.Equation(1, Dof::TX)] / (100 * stretch * gain), -1, 0.01);
    }
}

TEST(Toggles, KeepTheirPivotOnTheirArmsThroughManyCycles) {
    // Five cycles of a sway of 0.1 in 400 steps each. Motions summed along the last directions would lengthen each
    // arm by about half the square of its turn in every step, some 1e-3 in all, with no force in it.
    constexpr double kSway = 0.1;
    constexpr int kStepsPerCycle = 400;
    for (const float linkLength : {0.0F, 0.4F}) {
        SCOPED_TRACE(linkLength);
        Devices devices(Moving({{0, 0, 0}, {1, 0, 0}}));
        ToggleRecord toggle = OscillatorToggle(ToggleFlag::Voigt);
        toggle.linkLength = linkLength;
        toggle.linkAngle = 65;
        devices.AddToggle(toggle, 100, 1e-6F);
        TestRun run(devices.Built());
        LoadSum sum{run};
        double sway = 0;
        for (int step = 1; step <= 5 * kStepsPerCycle; ++step) {
            const double next = kSway * std::sin(2 * std::numbers::pi * step / kStepsPerCycle);
            std::vector<double> increment = run.ZeroVector();
            increment[run.Equation(1, Dof::TX)] = next - std::exchange(sway, next);
            run.Step(increment);
            sum.Take();
        }

        const ToggleRecord& record = run.model.toggles[0];
        const ToggleMotions& motions =
            run.hysteresis.Block<ToggleBlock>(BlockBefore<ToggleBlock>(record.dashpot.state)).motions;
        // Point 1 lies at the origin, point 3 at (4, 3) at rest.
        const Vec3 pivot = Vec3(record.arm1Span.horizontal, record.arm1Span.vertical, 0) +
                           Vec3(motions[ToggleHorizontal(kTogglePivot)], motions[ToggleVertical(kTogglePivot)], 0);
        const Vec3 point3(4 + motions[ToggleHorizontal(2)], 3 + motions[ToggleVertical(2)], 0);
        const auto shortening = [&](const ComponentRef& arm) { return run.hysteresis.State(arm.state).deformation; };
        EXPECT_NEAR(Length(pivot), 2.6 - shortening(record.arm1), 1e-6);
        EXPECT_NEAR(Length(point3 - pivot), 2.6 - shortening({record.arm1.hd, record.arm2State}), 1e-6);
        if (linkLength == 0) {
            EXPECT_NEAR(sway, 0, 1e-12);
            EXPECT_NEAR(Length(pivot - Vec3(Pivot(0).real(), Pivot(0).imag(), 0)), 0, 1e-6);
            EXPECT_NEAR(record.damperDeformation, 0, 1e-6);
        }
    }
}

TEST(Toggles, SettleTheirPivotWhereTheirArmsArePulledStraight) {
    // The arms of 2.6 reach a point 3 at (4.247, 3) at most; a sway of 0.3 pulls them straight and stretches them.
    // There their tension holds the pivot across them, and the pivot must still end each update in balance:
    // compression positive, the forces along the vectors from the pivot to their points sum to nothing.
    constexpr double kSway = 0.3;
    constexpr int kStepsPerCycle = 400;
    for (const ToggleFlag kind : {ToggleFlag::Maxwell, ToggleFlag::Voigt}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Devices devices(Moving({{0, 0, 0}, {1, 0, 0}}));
        devices.AddToggle(OscillatorToggle(kind), 100, 1e-6F);
        TestRun run(devices.Built());
        LoadSum sum{run};
        double sway = 0;
        for (int step = 1; step <= 2 * kStepsPerCycle; ++step) {
            const double next = kSway * std::sin(2 * std::numbers::pi * step / kStepsPerCycle);
            std::vector<double> increment = run.ZeroVector();
            increment[run.Equation(1, Dof::TX)] = next - std::exchange(sway, next);
            run.Step(increment);
            sum.Take();
            if (step % 50 != 0) continue;

            const ToggleRecord& record = run.model.toggles[0];
            const ToggleMotions& motions =
                run.hysteresis.Block<ToggleBlock>(BlockBefore<ToggleBlock>(record.dashpot.state)).motions;
            const auto at = [&](std::size_t point, Vec3 rest) {
                return rest + Vec3(motions[ToggleHorizontal(point)], motions[ToggleVertical(point)], 0);
            };
            const Vec3 pivot = at(kTogglePivot, {record.arm1Span.horizontal, record.arm1Span.vertical, 0});
            const auto force = [&](std::int32_t state) { return double{run.hysteresis.State(state).force}; };
            const auto towards = [&](const Vec3& point) { return (point - pivot) / Length(point - pivot); };
            // In series the dashpot carries the spring's force; in parallel they share it.
            const double damper =
                force(record.dashpot.state) + (kind == ToggleFlag::Voigt ? force(record.spring.state) : 0.0);
            const Vec3 balance = force(record.arm1.state) * towards(at(0, {0, 0, 0})) +
                                 damper * towards(at(1, {0, 3, 0})) +
                                 force(record.arm2State) * towards(at(2, {4, 3, 0}));
            // Forces are kept in single precision.
            const double scale =
                std::abs(force(record.arm1.state)) + std::abs(damper) + std::abs(force(record.arm2State));
            EXPECT_LT(Length(balance), 1e-5 * scale + 1e-6) << "step " << step;
            EXPECT_NEAR(Length(at(2, {4, 3, 0}) - pivot), 2.6 - run.hysteresis.State(record.arm2State).deformation,
                        1e-6)
                << "step " << step;
        }
    }
}

}  // namespace
}  // namespace kovra::kv2
