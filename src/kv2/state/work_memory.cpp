/*
 * Sizes the storage of a run from the model's counts and divides it into the named views. The
 * constructor lays out the floats and then the doubles; in both, a `Cursor` walks through one
 * block, so the order of the `Take` calls is the storage order. Data that is not saved goes to
 * separate vectors, which lets the engine use the same views in either case. Counts that do not
 * fit the storage end in a `RunError`. The vectors must not be resized after the layout, because
 * the views point into them.
 */
#include "kv2/state/work_memory.h"

#include <algorithm>

#include "formats/bytes.h"
#include "formats/run_state.h"
#include "kv2/state/messages.h"

namespace kovra::kv2 {
namespace {

/// Hands out one stretch of a block after the other.
template <typename Value>
class Cursor {
public:
    explicit Cursor(std::span<Value> block) : rest_(block) {}

    std::span<Value> Take(std::size_t count) {
        // `first` has no bounds check of its own. With 6 values left, a request for 7 throws here
        // instead of yielding a view past the end.
        if (count > rest_.size()) throw RunError(Kv2Message::IncorrectDataFile);
        const std::span<Value> taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }
    // An absent quantity takes no room, so those after it move up. The conditions passed here must
    // therefore agree with the ones used to compute the block size.
    std::span<Value> TakeIf(bool present, std::size_t count) { return present ? Take(count) : std::span<Value>(); }

private:
    std::span<Value> rest_;
};

DirectionResponses DivideDirectionBlock(std::span<float> block, const ModelHeader& header) {
    if (block.empty()) return {};
    const std::size_t stories = header.storyCount;
    const std::size_t floors = header.floorCount;
    const bool inSteps = !header.IsFixedLoad();
    Cursor cursor(block);
    // A braced list is evaluated from left to right, so the field order is the storage order. With
    // 3 stories and 4 floors, a fixed load takes 2·3 + 3·4 = 18 floats before the components; a
    // dynamic run with both optional drifts takes 7·3 + 5·4 = 41.
    DirectionResponses responses{
        .block = block,
        .storyShear = cursor.Take(stories),
        .storyDrift = cursor.Take(stories),
        .storyShearAngle = cursor.TakeIf(inSteps, stories),
        .storyRotation = cursor.TakeIf(inSteps, stories),
        .overturningMoment = cursor.TakeIf(inSteps, stories),
        .memberDrift = cursor.TakeIf(inSteps && header.Has(OutputFlag::Emd), stories),
        .centreDrift = cursor.TakeIf(inSteps && header.Has(OutputFlag::Ncd), stories),
        .floorForce = cursor.Take(floors),
        .floorMoment = cursor.Take(floors),
        .floorDisplacement = cursor.Take(floors),
        .floorAcceleration = cursor.TakeIf(header.IsDynamic(), floors),
        .floorVelocity = cursor.TakeIf(header.IsDynamic(), floors),
    };
    for (StoryComponent component : kStoryComponents) {
        responses.components[component] = cursor.TakeIf(HasStoryComponent(header, component), stories);
    }
    return responses;
}

StoryResponses TakeStoryResponses(Cursor<float>& memory, const ModelHeader& header) {
    const FloorStoryLayout layout = ComputeFloorStoryLayout(header);
    // Without floor and story results the views stay empty, and nothing is taken from the memory.
    if (layout.floorStoryFloats == 0) return {};
    StoryResponses responses{.all = memory.Take(layout.floorStoryFloats)};
    Cursor directions(responses.all);
    // X comes before Y, and a direction in which the model does not deform gets an empty block and
    // leaves no gap.
    responses.x = DivideDirectionBlock(directions.TakeIf(header.DeformsInX(), layout.directionBlockFloats), header);
    responses.y = DivideDirectionBlock(directions.TakeIf(header.DeformsInY(), layout.directionBlockFloats), header);
    // Torsion is counted from the end, so it is found without regard to which directions are
    // present. It needs two values for each story and two for each floor: 14 floats for 3 stories
    // and 4 floors.
    const std::span<float> block = responses.all.last(layout.floorStoryPairFloats);
    Cursor torsion(block);
    responses.torsion = {block, torsion.Take(header.storyCount), torsion.Take(header.storyCount),
                         torsion.Take(header.floorCount), torsion.Take(header.floorCount)};
    return responses;
}

void TakeNodeExtremes(Cursor<float>& memory, const ModelHeader& header, Extremes& extremes) {
    const std::size_t dofs = header.dofCount;
    const bool withMotion = header.IsDynamic() && !header.IsMonotonic();
    // These have `dofCount` entries, without the extra one for the absent DOF that
    // `vectors.displacement` has. With 100 DOFs the block is 300 floats with motion and 100
    // without.
    extremes.nodes = memory.Take((withMotion ? 3 : 1) * dofs);
    Cursor nodes(extremes.nodes);
    extremes.displacement = nodes.Take(dofs);
    extremes.acceleration = nodes.TakeIf(withMotion, dofs);
    extremes.velocity = nodes.TakeIf(withMotion, dofs);
}

/// The current support reactions lie among the peaks.
RunPeaks TakePeaks(Cursor<float>& memory, const ModelHeader& header, std::span<float>& supportReactions) {
    const FloorStoryLayout layout = ComputeFloorStoryLayout(header);
    // Under monotonic loading the minima are left out of the storage altogether, so their spans
    // are empty.
    const bool withMinima = !header.IsMonotonic();
    RunPeaks peaks;
    peaks.max.torsion = memory.Take(layout.floorStoryPairFloats);
    peaks.min.torsion = memory.TakeIf(withMinima, layout.floorStoryPairFloats);
    // One record covers a value of the X block and its counterpart in Y, so the block is taken
    // once. `StoryPeak` is 12 floats: a direction block of 41 values needs 492. It must go on
    // holding floats only, since its records are laid over float storage.
    const std::span<float> stories = memory.Take(layout.directionBlockFloats * sizeof(StoryPeak) / sizeof(float));
    peaks.stories = MutableRecordsAt<StoryPeak>(std::as_writable_bytes(stories), 0, layout.directionBlockFloats);
    peaks.unbalance = memory.TakeIf(header.IsNonlinear(), header.independentDofCount);
    supportReactions = memory.Take(header.prescribedDofCount);
    peaks.max.reactions = memory.Take(header.prescribedDofCount);
    peaks.min.reactions = memory.TakeIf(withMinima, header.prescribedDofCount);
    TakeNodeExtremes(memory, header, peaks.max);
    if (withMinima) TakeNodeExtremes(memory, header, peaks.min);
    return peaks;
}

SkylineMatrix TakeMatrix(Cursor<double>& memory, std::span<const std::int32_t> pointers) {
    // The last pointer is the number of stored entries, so the pointers must not be empty;
    // `LayOutDoubles` checks their count first.
    return {pointers, memory.Take(pointers.back())};
}

}  // namespace

WorkMemory::WorkMemory(const Model& model) {
    LayOutFloats(model.header);
    LayOutDoubles(model);
}

void WorkMemory::LayOutFloats(const ModelHeader& header) {
    const std::size_t stateSize = ComputeSingleWorkSize(header);
    // State and input values share one allocation so that they can be saved as one stretch. With
    // 1000 state floats and 50 input words, `inputValues` covers 1000 to 1049.
    floats_.resize(stateSize + InputBufferWords(header));
    savedFloats_ = floats_;
    stateFloats_ = savedFloats_.first(stateSize);
    inputValues = savedFloats_.subspan(stateSize);

    Cursor memory(stateFloats_);
    vectors.displacement = memory.Take(header.dofCount + 1);
    vectors.externalForce = memory.Take(header.equationCount);
    vectors.restoringForce = memory.Take(header.equationCount);
    // Must be sized before the span below is formed, since resizing can move the storage.
    if (!header.HasStaticLoads()) unsavedFloats_.resize(header.memberCounts.LoadVectorPart());
    memberForceBlock = header.HasStaticLoads() ? memory.Take(header.loadVectorPart) : std::span(unsavedFloats_);
    memberForces = MemberForcesIn(memberForceBlock, header.memberCounts);

    // A fixed load has no steps: the reactions directly follow the story results, and `pDelta` and
    // `peaks` stay empty. Otherwise `TakePeaks` places the reactions.
    if (header.IsFixedLoad()) {
        stories = TakeStoryResponses(memory, header);
        vectors.supportReactions = memory.Take(header.prescribedDofCount);
        return;
    }
    pDelta.coefficients = memory.TakeIf(header.Has(AnalysisFlag::PDeltaEquilibrium), header.pDeltaMemberCount);
    pDelta.floorLoadsX = memory.TakeIf(header.HasPDeltaLoads() && header.DeformsInX(), header.floorCount);
    pDelta.floorLoadsY = memory.TakeIf(header.HasPDeltaLoads() && header.DeformsInY(), header.floorCount);
    stories = TakeStoryResponses(memory, header);
    peaks = TakePeaks(memory, header, vectors.supportReactions);
}

void WorkMemory::LayOutDoubles(const Model& model) {
    const ModelHeader& header = model.header;
    const std::size_t byDof = header.dofCount + 1;
    const std::size_t equations = header.equationCount;
    const std::size_t independent = header.independentDofCount;
    const std::span<const std::int32_t> pointers = model.columnPointers;
    // Checked before anything is sized or divided: the matrices trust these pointers, and
    // `first(independent + 1)` below needs them to be long enough.
    if (!IsSkylineProfile(pointers) || pointers.size() != equations + 1 || independent > equations) {
        throw RunError(Kv2Message::IncorrectDataFile);
    }
    doubles_.resize(ComputeDoubleWorkSize(header));
    savedDoubles_ = doubles_;

    Cursor memory(savedDoubles_);
    matrices.stiffness = TakeMatrix(memory, pointers);
    // Uses the leading columns only, so the independent equations must be numbered first. With 8
    // equations, 6 of them independent, it takes 7 of the 9 pointers.
    matrices.factor = TakeMatrix(memory, pointers.first(independent + 1));
    if (header.HasDampingMatrix()) matrices.damping = TakeMatrix(memory, pointers);
    vectors.increment = memory.Take(byDof);
    vectors.unbalance = memory.Take(independent);
    if (header.IsPushKind() || header.IsPseudoDynamic()) {
        vectors.unitLoad = memory.Take(independent);
        vectors.unitDisplacement = memory.Take(independent);
    }

    // A dynamic run needs room here for `velocityIncrement` at most; any other puts all four
    // motion vectors here. With 8 equations and 11 entries by DOF that is 8 + 11 + 11 + 8 = 38.
    unsavedDoubles_.resize(header.IsDynamic() ? equations : 2 * (equations + byDof));
    Cursor unsaved{std::span(unsavedDoubles_)};
    Cursor<double>& motion = header.IsDynamic() ? memory : unsaved;
    vectors.dampingForce = motion.Take(equations);
    vectors.velocity = motion.Take(byDof);
    vectors.acceleration = motion.Take(byDof);
    // Saved only in a dynamic run with this flag; otherwise `motion` is the unsaved cursor or is
    // passed over.
    vectors.velocityIncrement = (header.Has(DampingFlag::ForceInTimeHistory) ? motion : unsaved).Take(equations);
    // One stretch that starts at `unbalance` and runs on through the saved storage. Whatever is
    // taken between `unbalance` and `acceleration` falls inside it, so a change of that order
    // changes what `MotionState` hands on.
    if (header.IsDynamic()) motionState_ = std::span(vectors.unbalance.data(), MotionDoubles(header));
}

void WorkMemory::Clear() {
    // Fills the state part and not `floats_`, whose tail is `inputValues`. Filling in place keeps
    // the views valid.
    std::ranges::fill(stateFloats_, 0.0F);
    std::ranges::fill(unsavedFloats_, 0.0F);
    std::ranges::fill(doubles_, 0.0);
    std::ranges::fill(unsavedDoubles_, 0.0);
}

}  // namespace kovra::kv2
