#include "kv2/output/binary_records.h"

#include <algorithm>

#include "formats/results/element_rows.h"
#include "kv2/output/damage_words.h"
#include "kv2/output/run_results.h"

namespace kovra::kv2 {
namespace {

/// Copies values into a block, unless the record lacks it.
template <typename Value>
void Fill(std::span<float> block, std::span<Value> values) {
    if (block.empty()) return;
    if (block.size() != values.size()) throw RunError(Kv2Message::IncorrectDataFile);
    std::ranges::transform(values, block.begin(), [](Value value) { return static_cast<float>(value); });
}

template <typename Value>
void Gather(std::span<float> block, std::span<Value> byDof, std::span<const std::int32_t> dofs) {
    if (block.empty()) return;
    if (block.size() != dofs.size()) throw RunError(Kv2Message::IncorrectDataFile);
    std::ranges::transform(dofs, block.begin(), [&](std::int32_t dof) { return static_cast<float>(byDof[dof]); });
}

/// One field of each record; returns the rest of the block.
template <typename Records, typename Record>
std::span<float> Collect(std::span<float> block, const Records& records, float Record::*field) {
    if (block.empty()) return block;
    if (block.size() < records.size()) throw RunError(Kv2Message::IncorrectDataFile);
    std::ranges::transform(records, block.begin(), field);
    return block.subspan(records.size());
}

void FillEnergiesAndElements(const RunContext& run, ResultRecord& record) {
    std::ranges::fill(record.Block<Energies>(ResultBlock::Energies), run.Header().energies);
    WriteElementRows(run.model, RunResults(run), record.Head().kind, record.Block(ResultBlock::Elements));
}

void FillStoryExtremes(const RunContext& run, bool maxima, ResultRecord& record) {
    const RunPeaks& peaks = run.memory.peaks;
    std::span<float> rest = record.Block(ResultBlock::FloorStory);
    if (run.Header().DeformsInX()) rest = Collect(rest, peaks.stories, maxima ? &StoryPeak::xMax : &StoryPeak::xMin);
    if (run.Header().DeformsInY()) rest = Collect(rest, peaks.stories, maxima ? &StoryPeak::yMax : &StoryPeak::yMin);
    Fill(rest, (maxima ? peaks.max : peaks.min).torsion);

    rest = record.Block(ResultBlock::SpecificDirections);
    rest = Collect(rest, peaks.stories, maxima ? &StoryPeak::alongMax : &StoryPeak::alongMin);
    Collect(rest, peaks.stories, maxima ? &StoryPeak::acrossMax : &StoryPeak::acrossMin);
}

}  // namespace

void FillStepRecord(const RunContext& run, std::span<const std::int32_t> dofs, ResultRecord& record) {
    const RunVectors& vectors = run.vectors;
    Fill(record.Block(ResultBlock::FloorStory), run.memory.stories.all);
    Gather(record.Block(ResultBlock::Displacements), vectors.displacement, dofs);
    Fill(record.Block(ResultBlock::GroundValues), std::span<const float>(run.Header().groundValues));
    Gather(record.Block(ResultBlock::Accelerations), vectors.acceleration, dofs);
    Gather(record.Block(ResultBlock::Velocities), vectors.velocity, dofs);
    Fill(record.Block(ResultBlock::Unbalanced), vectors.unbalance);
    Fill(record.Block(ResultBlock::Reactions), vectors.supportReactions);
    Collect(record.Block(ResultBlock::LimitedSupports), run.model.limitedSupports, &LimitedSupportRecord::force);
    FillEnergiesAndElements(run, record);
    FillDamageWords(run, record.Block<DamageWord>(ResultBlock::Damage));
}

void FillExtremeRecord(const RunContext& run, ResultRecord& record) {
    const bool maxima = record.Head().kind == ResultRecordKind::Extreme;
    const Extremes& extremes = maxima ? run.memory.peaks.max : run.memory.peaks.min;
    FillStoryExtremes(run, maxima, record);
    Fill(record.Block(ResultBlock::Displacements), extremes.displacement);
    if (!extremes.acceleration.empty()) {
        Fill(record.Block(ResultBlock::Accelerations), extremes.acceleration);
        Fill(record.Block(ResultBlock::Velocities), extremes.velocity);
    }
    Fill(record.Block(ResultBlock::Unbalanced), run.memory.peaks.unbalance);
    Fill(record.Block(ResultBlock::Reactions), extremes.reactions);
    Collect(record.Block(ResultBlock::LimitedSupports), run.model.limitedSupports,
            maxima ? &LimitedSupportRecord::maxForce : &LimitedSupportRecord::minForce);
    FillEnergiesAndElements(run, record);
}

void FillModeRecord(const ModeExtractor& modes, ResultRecord& record) {
    const std::span<float> periods = record.Block(ResultBlock::Periods);
    const std::span<float> shapes = record.Block(ResultBlock::ModeShapes);
    for (int mode = 0; mode < std::min<std::ptrdiff_t>(modes.ModeCount(), std::ssize(periods)); ++mode) {
        const std::size_t length = shapes.size() / periods.size();
        periods[mode] = modes.Period(mode);
        Fill(shapes.subspan(mode * length, length), modes.ModeShape(mode));
    }
}

void FillEccentricityRecord(const RunContext& run, std::span<const float> values, ResultRecord& record) {
    const std::span<float> stories = record.Block(ResultBlock::Eccentricities);
    if (values.size() < stories.size()) throw RunError(Kv2Message::IncorrectDataFile);
    Fill(record.Block(ResultBlock::FloorStory), run.memory.stories.all);
    Fill(stories, values.first(stories.size()));
    Fill(record.Block(ResultBlock::StoryLoadCases), values.subspan(stories.size()));
}

}  // namespace kovra::kv2
