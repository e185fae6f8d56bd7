/*
 * Drives each pictured hysteresis rule except EL1 through a long, growing, irregular loop and
 * collects the states for which the panel's naming function answers with an error text. The
 * picture's line is first turned into raw parameter bytes, and both the tracer and the naming
 * function read those same bytes. The tracer and the naming function also share one state buffer,
 * so a name is asked for after each step.
 */
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../tools/hysteresis_loops/pictures.h"
#include "formats/material_table_file.h"
#include "kv1/hysteresis/parser.h"
#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/uniaxial_line.h"
#include "main/hd/bench/state.h"
#include "qolt/loop_tracer.h"
#include "shared/section/spring_materials.h"

// The branch lists of the state panel against the rules: every branch that a rule reaches on a long history has a
// name, on whichever side it is reached.

namespace kovra::app {
namespace {

/// The parameters of a picture as the bench hands them over: a whole record, or the spring group of a material.
std::vector<std::byte> TestedOf(const loops::Picture& picture, HdModel model) {
    if (IsMaterialModel(model)) {
        const MT_table table = DefaultMaterialTable();
        const auto materials = table.Materials();
        // The picture's line must equal the name of a material in the default table, since the
        // search result is dereferenced directly.
        MaterialRecord material =
            *std::ranges::find_if(materials, [&](const MaterialRecord& m) { return m.name.View() == picture.line; });
        // Set before the group is built from the material, so that the springs are made for the
        // model under test.
        material.model = model;
        SpringGroup group{.flags = material.IsSteel() ? SpringGroupFlag::Steel : SpringGroupFlag::Concrete,
                          .springCount = 1,
                          .area = 1};
        SetMsSpringMaterials(group, material, 0, ConfinementCoefficients{});
        const auto bytes = std::as_bytes(std::span(&group, 1));
        return {bytes.begin(), bytes.end()};
    }
    const std::string_view text = picture.line;
    const std::size_t nameEnd = text.find(' ');
    // The parser gets the text from four characters past the end of the name: with a two-character
    // name, from index 6.
    kv1::HdLine line(text, text.substr(nameEnd + 4));
    HdRecordBuffer record;
    if (text.starts_with('S')) {
        record = kv1::ParseShearSpringHd(line, text.substr(0, nameEnd), model).value();
    } else {
        record = HdRecordBuffer::CopyOf(kv1::ParseUniaxialHd(line, text.substr(0, nameEnd), model).hd);
    }
    if (model == HdModel::VED) record.hdFlags.Set(HdRecordFlag::CompanionAmplitude);
    // Only the record's own length is handed over, not the whole buffer, which has room for longer
    // records.
    const auto bytes = std::as_bytes(std::span(&record, 1)).first(static_cast<std::size_t>(record.length));
    return {bytes.begin(), bytes.end()};
}

TEST(HdTestStateNamesTest, EveryBranchThatARuleReachesHasAName) {
    for (const loops::Picture& picture : loops::kPictures) {
        const HdModel model = *FindHdModel(picture.code);
        if (model == HdModel::EL1) continue;
        const unsigned code = IndexOf(model);
        const std::vector<std::byte> bytes = TestedOf(picture, model);
        // The tested record holds a reference into the bytes, so they must outlive the tracer's
        // run.
        const qolt::TestedRecord tested = IsMaterialModel(model)
                                              ? qolt::TestedRecord(std::cref(RecordAt<SpringGroup>(bytes, 0)))
                                              : qolt::TestedRecord(std::cref(RecordAt<HdRecord>(bytes, 0)));
        qolt::LoopTracer tracer;
        HdStateBuffer state;
        ASSERT_TRUE(qolt::QOLT_initialize(tracer, code, tested, state, false)) << picture.code;
        const HdTestedParameters parameters(code, bytes);

        // A fixed seed per model gives the same history on every run, so a failure can be
        // repeated.
        std::mt19937 random(code + 1);
        std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
        const float amplitude = std::abs(picture.amplitude);
        std::set<std::string> unnamed;
        std::vector<float> buffer(qolt::kStepFloats);
        for (int step = 1; step <= 800; ++step) {
            // The amplitude grows until step 500, where it reaches 1, and stays full for the last
            // 300. At step 250 the factor is 0.5, and with jitter a target stays within 1.2 times
            // the picture's amplitude.
            const float growth = std::min(1.0f, step / 500.0f);
            const float target = amplitude * (growth * std::sin(step * 0.15f) + jitter(random) * growth);
            // The tracer takes an increment, so the target is passed as its distance from the
            // deformation now in the state.
            qolt::QOLT_entry(tracer, buffer, target - state.deformation);
            if (HdRuleStateName(code, parameters, state).find("! Error") != std::string::npos) {
                // The set keeps each flag word once, so one failure lists all the unnamed states
                // of a picture.
                unnamed.insert(fmt::format("{:#x}", state.flags.ToWord()));
            }
        }
        EXPECT_TRUE(unnamed.empty()) << picture.code << ": " << fmt::format("{}", fmt::join(unnamed, " "));
    }
}

}  // namespace
}  // namespace kovra::app
