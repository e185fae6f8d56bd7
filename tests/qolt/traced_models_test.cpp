/*
 * Checks that the loop tracer and the store's dispatch agree exactly. Cases turns the loop
 * pictures into test cases; GroupOf builds the record of a material model, and RingOf adds a ring
 * where the model can be a shear spring. For each case, once as a loop and once as skeleton only,
 * the test starts a DrivenHd and a LoopTracer from the same record and walks both along the
 * targets of History. The tracer goes first in each step, because Dispatch hands a section the
 * deformation that the tracer has reached. Each side keeps its own state, and the two are compared
 * after the step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "formats/hd/bearing_record.h"
#include "formats/material_table_file.h"
#include "hysteresis_loops/pictures.h"
#include "kv1/hysteresis/hd_fixture.h"
#include "qolt/loop_tracer.h"
#include "shared/hysteresis/ring_calibration.h"
#include "shared/section/spring_materials.h"
#include "support/hd_tables.h"

// The tracer against the store's own dispatch: every model, from the parameters of its loop picture, is driven
// through the same seeded history by both, and every word of the two states is the same after every step.

namespace kovra::qolt {
namespace {

/// The spring group of a material picture, as the picture tool builds it.
SpringGroup GroupOf(const loops::Picture& picture, HdModel model) {
    const MT_table table = DefaultMaterialTable();
    const auto materials = table.Materials();
    const auto found = std::ranges::find_if(
        materials, [&](const MaterialRecord& material) { return material.name.View() == picture.line; });
    // The picture's line must name a material of the default table, since the search result is
    // dereferenced as it is. The record is copied so that the model and the steel values set below
    // stay out of the table.
    MaterialRecord material = *found;
    material.model = model;
    if (IsOneOf(model, HdModel::SSC, HdModel::SST)) material.steel.phi = 0.5f;
    if (model == HdModel::SR3) {
        material.steel.phi = 0.3f;
        material.steel.gamma = 8;
    }
    SpringGroup group{
        .flags = material.IsSteel() ? SpringGroupFlag::Steel : SpringGroupFlag::Concrete, .springCount = 1, .area = 1};
    SetMsSpringMaterials(group, material, 0, ConfinementCoefficients{});
    return group;
}

/// A 4-spring ring whose springs follow a U-type record, stiffer and stronger along y, so that spring 0's forces
/// come from both the base and the sine terms.
HdRecordBuffer RingOf(const UniaxialHdBuffer& springs) {
    HdRecordBuffer record;
    record.name.Assign("S-ring");
    record.SetSpringModel(springs.Model());
    record.SetSpringCount(4);
    // The length is worked out from the record itself, so the model and the spring count have to
    // be in it first.
    record.length = ShearSpringRecordLength(record);
    auto& hd = HdAs<ShearSpringHd>(record);
    hd.baseStiffness = springs.initialStiffness;
    // With springs of stiffness 1000 and yield force 100, the base term is 1000, the sine term
    // 1500, and the yield force 100 along x and 125 along y.
    hd.sineStiffness = 1.5f * springs.initialStiffness;
    hd.xCrackForce = springs.crackForce;
    hd.xYieldForce = springs.yieldForce;
    for (Side side : kSides) {
        hd.yCrackForce[side] = 1.25f * springs.crackForce[side];
        hd.yYieldForce[side] = 1.25f * springs.yieldForce[side];
    }
    // Comes after the stiffnesses and the forces of both axes are filled in. It is an EXPECT
    // because an ASSERT returns without a value, which a function that returns a record cannot do.
    EXPECT_TRUE(CalibrateMultiSpring(hd));
    FillSpringAngleTable(SpringDirections(record));
    WriteRuleBlock(record, springs);
    return record;
}

struct TracedCase {
    std::string name;
    HdModel model{};
    HdTable table;
    std::optional<SpringGroup> group;  ///< the tested record, where it is one; else the table's first record
    float amplitude{};
};

std::vector<TracedCase> Cases() {
    std::vector<TracedCase> cases;
    for (const loops::Picture& picture : loops::kPictures) {
        const HdModel model = FindHdModel(picture.code).value();
        if (model == HdModel::EL1) continue;  // never tested
        const float amplitude = std::abs(picture.amplitude);
        if (IsMaterialModel(model)) {
            // The group goes into the case twice: inside a table, from which the store is driven,
            // and by itself, as the record that the tracer is given.
            const SpringGroup group = GroupOf(picture, model);
            cases.push_back({picture.code.data(), model, SectionTable({group}, {{}}), group, amplitude});
            continue;
        }
        HdTable table;
        if (model == HdModel::VED) {
            // The bench tests it only where its amplitude is that of the companion.
            UniaxialHdBuffer hd = kv1::ParseHdLine(picture.line).hd;
            hd.hdFlags.Set(HdRecordFlag::CompanionAmplitude);
            table.Append(hd);
        } else {
            table = kv1::TableOf(picture.line);
        }
        // The ring copies the first record of the table, so it must be built before the table is
        // moved into the plain case below. Such a model yields two cases, told apart by the suffix
        // in the failure trace.
        if (IsShearSpringModel(model)) {
            HdTable ring;
            ring.Append(RingOf(UniaxialHdBuffer::CopyOf(table.At(kFirstHdOffset))));
            cases.push_back({std::string(picture.code) + "_ring", model, std::move(ring), std::nullopt, amplitude});
        }
        cases.push_back({picture.code.data(), model, std::move(table), std::nullopt, amplitude});
    }
    return cases;
}

/// Growing cycles with a seeded jitter, so that reversals come at places no test chose.
std::vector<float> History(HdModel model, float amplitude) {
    std::mt19937 random(1 + IndexOf(model));
    std::uniform_real_distribution<float> jitter(-0.15f, 0.15f);
    std::vector<float> targets;
    constexpr int kSteps = 240;
    for (int step = 1; step <= kSteps; ++step) {
        const float growth = std::min(1.0f, 1.25f * step / kSteps);
        targets.push_back(amplitude * (growth * std::sin(step * 0.2f) + jitter(random)));
    }
    return targets;
}

/// The store's dispatch with the inputs that the tracer gives each model.
void Dispatch(kv1::DrivenHd& driven, const HdRecord& hd, float target, float increment) {
    HdStateManager& manager = driven.Manager();
    const HdModel model = driven.Model();
    switch (hd.Kind()) {
        case HdKind::Uniaxial: {
            // For these two models the increment is passed a second time as the companion's; the
            // others get 0 there.
            const bool companionIsIncrement = IsOneOf(model, HdModel::VED, HdModel::VH3);
            manager.UniaxialRuleDispatch(0, increment, companionIsIncrement ? increment : 0);
            break;
        }
        // A section is given the total strain, not an increment: the target is written into its
        // head before the rule is dispatched.
        case HdKind::MultiSpring:
            manager.Section(0).head.axialStrain.value = target;
            manager.MaterialRuleDispatch(0, 0, 0, 0);
            break;
        case HdKind::ShearSprings: {
            // A normal force equal to the sliding area means a mean pressure of 1 on the slider.
            const float normalForce = model == HdModel::SLD ? HdAs<SlidingBearingHd>(hd).slidingArea : 0;
            manager.IsolatorRuleDispatch(0, increment, 0, normalForce, model == HdModel::SLD ? increment : 0);
            break;
        }
    }
    manager.CompleteStep();
}

TEST(TracedModelsTest, EveryModelTracesAsTheStoreDrivesIt) {
    const std::vector<TracedCase> cases = Cases();
    std::vector<bool> seen(kHdModelCount);
    for (const TracedCase& tested : cases) {
        seen[IndexOf(tested.model)] = true;
        for (bool skeletonOnly : {false, true}) {
            SCOPED_TRACE(tested.name + (skeletonOnly ? " skeleton" : " loop"));
            kv1::DrivenHd driven(tested.table);
            // Set before the first step, so that the store follows the same skeleton-only mode
            // that the tracer is initialised with.
            driven.Manager().SetNoRollback(skeletonOnly);
            const HdRecord& hd = tested.table.At(kFirstHdOffset);
            LoopTracer tracer;
            HdStateBuffer state;
            // Holds a reference, not a copy, to the group or the table's record, so the list of
            // cases has to outlive the tracer.
            const TestedRecord record =
                tested.group ? TestedRecord(std::cref(*tested.group)) : TestedRecord(std::cref(hd));
            ASSERT_TRUE(QOLT_initialize(tracer, IndexOf(tested.model), record, state, skeletonOnly));
            std::vector<float> buffer(kPointLimit + 128);
            std::uint32_t count = 0;
            const std::size_t words = CatalogueEntry(tested.model).stateBytes / sizeof(float);
            // Returns a result instead of asserting inside, because an ASSERT in a lambda would
            // leave only the lambda and the history would run on.
            const auto same = [&](int step) -> testing::AssertionResult {
                if (state.flags.ToWord() != driven.State().flags.ToWord()) {
                    return testing::AssertionFailure() << "flags, step " << step;
                }
                const auto* mine = reinterpret_cast<const float*>(&state);
                const auto* store = reinterpret_cast<const float*>(&driven.State());
                // Only the words of this model's own state size are read. The comparison is exact,
                // so a mere rounding difference fails, and so does a NaN on both sides.
                for (std::size_t word = 2; word < words; ++word) {
                    if (mine[word] != store[word]) {
                        return testing::AssertionFailure() << "word " << word << ", step " << step << ": " << mine[word]
                                                           << " against " << store[word];
                    }
                }
                return testing::AssertionSuccess();
            };
            ASSERT_TRUE(same(0));
            for (int step = 0; const float target : History(tested.model, tested.amplitude)) {
                // Measured from the deformation really reached, not from the previous target, so
                // rounding does not add up over the steps.
                const float increment = target - state.deformation;
                count += QOLT_entry(tracer, std::span(buffer).subspan(count), increment);
                // A section takes its strain whole: the one that the tracer's increment reached.
                Dispatch(driven, hd, state.deformation, increment);
                ASSERT_TRUE(same(++step));
                // The step's point lies just below count, force first and then deformation; the
                // stop mark lies one past the slot at count.
                ASSERT_EQ(buffer[count - 2], state.force);
                ASSERT_EQ(buffer[count - 1], state.deformation);
                ASSERT_EQ(buffer[count + 1], 0) << "no rule meets a branch it does not know";
            }
        }
    }
    // A model that is added to the catalogue without a loop picture fails here instead of going
    // untested.
    for (std::size_t code = 0; code < kHdModelCount; ++code) {
        EXPECT_TRUE(seen[code] || code == IndexOf(HdModel::EL1)) << HdModelCatalogue[code].code;
    }
}

}  // namespace
}  // namespace kovra::qolt
