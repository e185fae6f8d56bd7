/*
 * Gathers story weights, centres of gravity and floor shares, and later tabulates story stiffness
 * and eccentricity when a listed trigger falls due. A `StoryProbe` produces the numbers by loading
 * or displacing the model; the functions here decide when that happens, turn its matrices into
 * report rows and collect a flat record of floats for the results writer. Probe and analysis work
 * on the same factor matrix, increment and equation marks, so the order of steps in
 * `ComputeStoryEccentricity` matters, and with secant stiffness it puts marks and member
 * coefficients back before it returns.
 */
#include "kv2/response/story_eccentricity.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "kv2/analysis/limited_supports.h"
#include "shared/text/number_text.h"

namespace kovra::kv2 {

namespace {

// The table entry is a printf format, so the arguments have to match its placeholders in number,
// order and kind.
template <typename... Arguments>
std::string StoryText(Kv2StoryText text, const Arguments&... arguments) {
    return fmt::sprintf(Kv2StoryTextTable(text), arguments...);
}

std::string StoryMessage(Kv2Message message, const Model& model, const StoryRecord& story) {
    return fmt::sprintf(Kv2MessageTable(message), model.floors[story.lowerFloor].name.View(),
                        model.floors[story.upperFloor].name.View());
}

std::string RowHead(const Model& model, const StoryRecord& story) {
    return fmt::format("\n{}-{}", model.floors[story.lowerFloor].name.View(),
                       model.floors[story.upperFloor].name.View());
}

// The separators come with the numbers, so a caller appends the result directly to a row's name or
// to a bare newline. Values are narrowed to float before they are formatted.
std::string Cells(std::initializer_list<double> values) {
    std::string text;
    for (double value : values) text += FormatCommaNumber(static_cast<float>(value));
    return text;
}

std::string Cells(PlanPoint point) {
    return Cells({point.x, point.y});
}

std::string RowCells(const SmallMatrix<3>& matrix, std::size_t row) {
    return Cells({matrix(row, 0), matrix(row, 1), matrix(row, 2)});
}

std::string Cells(PlanPoint rigidityCentre, const Eccentricity& e) {
    return Cells(rigidityCentre) + Cells({e.ex, e.ey, e.rx, e.ry, e.erx, e.ery});
}

// Takes the matrix by value, so the caller's own stays unsymmetric. Entry (1,0) receives the value
// of (0,1), and so on; the diagonal is untouched.
SmallMatrix<3> MirroredFromUpper(SmallMatrix<3> matrix) {
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < row; ++column) matrix(row, column) = matrix(column, row);
    }
    return matrix;
}

/// A point that is given from a story's centre, along and across the direction (c, s), in global coordinates.
PlanPoint InPlan(PlanPoint point, const StoryRecord& story, double c = 1.0, double s = 0.0) {
    // Turns first, then shifts. With (c, s) = (0, 1) the point (2, 0) lands two units in Y from
    // the story's centre; with the defaults the point is merely shifted.
    return {story.centre[0] + c * point.x - s * point.y, story.centre[1] + s * point.x + c * point.y};
}

/// Forces, then drifts; within each, load after load; within a load, story after story.
void AppendResponses(std::vector<float>& record, std::span<const StoryResponse> stories) {
    // The matrices hold one load per column, hence the fixed `load` outside and the running `row`
    // inside. A story adds 18 values: with two stories, the first 12 of the 36 are... the X and Y
    // loads' forces, and the drifts start at value 18, counted from 0.
    for (const auto quantity : {&StoryResponse::forces, &StoryResponse::drifts}) {
        for (std::size_t load = 0; load < 3; ++load) {
            for (const StoryResponse& story : stories) {
                for (std::size_t row = 0; row < 3; ++row) record.push_back((story.*quantity)(row, load));
            }
        }
    }
}

// A result array that was not filled counts as zero throughout. A filled one has to reach `index`,
// as no bound is checked.
double ValueAt(std::span<const float> results, std::size_t index) {
    return results.empty() ? 0.0 : results[index];
}

}  // namespace

StoryEccentricity::StoryEccentricity(const RunContext& run, ReportFile& report, ResultsWriter& results)
    : run_(run), probe_(run), report_(report), results_(results) {}

bool StoryEccentricity::WeighsByMembers() const {
    return run_.Header().HasStaticLoads() && run_.Has(Kv2Option::StoryWeightFromMembers);
}

// Weights are collected before the floors are shared, because the sharing falls back on
// `weightAbove`. When neither task applies, the function leaves before `NextSection`, so no
// section number is used up.
void StoryEccentricity::ComputeStoryWeights() {
    const bool sharedFloors = !run_.Header().Has(DampingFlag::SimpleStories);
    if (WeighsByMembers()) CollectWeights();
    if (sharedFloors) ShareFloorsAmongStories();
    if (!WeighsByMembers() && !sharedFloors) return;

    report_.Write(StoryText(Kv2StoryText::WeightSection, report_.NextSection()));
    for (const StoryRecord& story : run_.model.stories) {
        report_.Write(RowHead(run_.model, story) + Cells({story.weightAbove}) + Cells(PlanPoint(story.gravityCentre)) +
                      Cells({story.share[0], story.share[1]}));
    }
}

// Divides the summed first moments by the summed weight: 30 at x = 2 and 10 at x = 6 give 120 / 40
// = 3.
void StoryEccentricity::CollectWeights() const {
    StoryWeightSums sums(run_.model);
    for (const auto& group : run_.groups) group->AddStoryWeight(sums);
    for (std::size_t index = 0; index < run_.model.stories.size(); ++index) {
        StoryRecord& story = run_.model.stories[index];
        const StoryWeight& sum = sums.Weights()[index];
        if (sum.weight == 0.0) run_.log.ToFile(StoryMessage(Kv2Message::ZeroStoryWeight, run_.model, story));
        // A story without weight is logged and the run goes on; the divisor 1 keeps the centre
        // finite.
        const double divisor = sum.weight != 0.0 ? sum.weight : 1.0;
        story.weightAbove = static_cast<float>(sum.weight);
        story.gravityCentre = {static_cast<float>(sum.timesX / divisor), static_cast<float>(sum.timesY / divisor)};
    }
}

/// By their shears under the lateral load pattern or, where it gives none, by their weights.
void StoryEccentricity::ShareFloorsAmongStories() {
    Model& model = run_.model;
    // One solve with the load in X and Y together serves both axes. The span looks into the
    // probe's own sums, so no other probe call may come before the loop is done with it.
    const std::span<const StoryForce> shears = probe_.ShearsUnderFloorLoad(1, 1);
    for (const FloorStories& floor : StoriesByFloor(model)) {
        // With a single story below there is nothing to divide, and the share already stored stays
        // as it is.
        if (floor.below.size() < 2) continue;
        for (int axis : {0, 1}) {
            const auto shearOf = [&](int story) { return axis == 0 ? shears[story].x : shears[story].y; };
            double shear = 0.0;
            double weight = 0.0;
            for (int story : floor.below) {
                shear += shearOf(story);
                weight += model.stories[story].weightAbove;
            }
            // Neither measure can divide the floor, so the stored share is kept and 0/0 avoided.
            // The choice between shear and weight is made per floor and axis.
            if (shear == 0.0 && weight == 0.0) continue;
            for (int index : floor.below) {
                StoryRecord& story = model.stories[index];
                // Shears of 30 and 10 give shares of 0.75 and 0.25. The shares of one floor add up
                // to 1 apart from rounding.
                story.share[axis] =
                    static_cast<float>(shear != 0.0 ? shearOf(index) / shear : story.weightAbove / weight);
            }
        }
    }
}

// Without a loading direction the value keeps its sign and is chosen by magnitude: of -3 and 2 it
// returns -3. At equal magnitudes it returns y.
double StoryEccentricity::GoverningValue(double x, double y) const {
    const ModelHeader& header = run_.Header();
    if (header.MeasuresAlongLoading()) return header.directionCos * x + header.directionSin * y;
    return std::abs(x) > std::abs(y) ? x : y;
}

// The header's flags decide what the same integer means: a step number, a base shear in hundredths
// of the total weight, or the denominator of a drift. The step flag wins over the base shear flag,
// and drift is the case left over. The caller has already sifted out 0, by which the drift branch
// would divide.
std::optional<std::string> StoryEccentricity::DueTrigger(int value) const {
    const Model& model = run_.model;
    const ModelHeader& header = model.header;
    const StoryResponses& results = run_.memory.stories;
    if (header.Has(DampingFlag::EccentricityByStep)) {
        if (value != header.currentStep) return std::nullopt;
        return StoryText(Kv2StoryText::EccentricityAtStep, header.currentStep);
    }
    if (header.Has(DampingFlag::EccentricityByBaseShear)) {
        PlanPoint shear;
        for (std::size_t floor = 0; floor < model.floors.size(); ++floor) {
            // The sum ends at the first floor that cannot move horizontally; floors listed after
            // it are not counted.
            if (model.floors[floor].flags.Has(FloorFlag::NoHorizontalDof)) break;
            shear = {shear.x + ValueAt(results.x.floorForce, floor), shear.y + ValueAt(results.y.floorForce, floor)};
        }
        // An axis without total weight yields the factor 0, which cannot reach a positive trigger.
        const auto factor = [&](double force, int axis) {
            return header.totalWeight[axis] != 0 ? force / header.totalWeight[axis] : 0.0;
        };
        const double governing = GoverningValue(factor(shear.x, 0), factor(shear.y, 1));
        // A value of 20 is due once the magnitude reaches 0.20. The text still shows the factor
        // with its sign.
        if (std::abs(governing) < 0.01 * value) return std::nullopt;
        return FormatNumber(Kv2StoryTextTable(Kv2StoryText::EccentricityAtBaseShear), static_cast<float>(governing));
    }
    for (std::size_t story = 0; story < model.stories.size(); ++story) {
        const auto drift = static_cast<float>(
            std::abs(GoverningValue(ValueAt(results.x.storyDrift, story), ValueAt(results.y.storyDrift, story))));
        // The first story to reach the limit supplies the text, even if a later one drifts more. A
        // value of 200 means 0.005; a drift of 0.008 passes it and is announced with 1/0.008 =
        // 125.
        if (drift >= 1.0F / value) return StoryText(Kv2StoryText::EccentricityAtDrift, std::lround(1 / drift));
    }
    return std::nullopt;
}

// Looks at the current entry alone, so the values fire in list order and at most one per call. A
// zero entry is never due and the index does not pass it, so it closes the list.
bool StoryEccentricity::CheckEccentricityTrigger() {
    ModelHeader& header = run_.model.header;
    if (header.eccentricityIndex >= header.eccentricityValues.size()) return false;
    const int value = header.eccentricityValues[header.eccentricityIndex];
    const std::optional<std::string> text = value != 0 ? DueTrigger(value) : std::nullopt;
    if (!text) return false;

    // Moving on before the output makes an entry fire once, even while its condition continues to
    // hold at later steps.
    ++header.eccentricityIndex;
    run_.log.Print(*text);
    report_.BeginSection(TitleOf(*text));
    return true;
}

// An unloaded model without initial force is probed with a copy of [K]; any other state gets a
// freshly assembled secant stiffness. Either way the tables and the record are produced only after
// a successful decomposition.
Kv2Message StoryEccentricity::ComputeStoryEccentricity(RunStage stage) {
    Model& model = run_.model;
    const bool secant = stage != RunStage::Unloaded || model.header.Has(AnalysisFlag::InitialForce);
    // The marks belong to [K], and the analysis goes on with them.
    const std::vector<DofFlags> marks = model.dofFlags;
    const bool singularTreated = model.header.Has(AnalysisFlag::SingularTreated);

    // The factor matrix is about to be replaced as a whole, so the decomposition has to begin at
    // the first equation.
    model.header.firstChangedEquation = 0;
    if (!secant) run_.solver.CopyStiffnessToFactor();
    const bool decomposed = secant ? DecomposeSecantStiffness() : run_.solver.DecomposeLdu() == Kv2Message::NormalEnd;
    Kv2Message result = Kv2Message::SecantLduFailure;
    if (decomposed) {
        // These calls depend on their order. The three loads need the new decomposition, the
        // response table restarts the numbering that the next two tables continue, and the record
        // takes the secant values first and the raw responses after them.
        const std::vector<StoryResponse> stories = probe_.ResponsesToThreeLoads();
        WriteResponseTable(stories);
        std::vector<float> record = WriteSecantTable(stories);
        AppendResponses(record, stories);
        WriteUnitDisplacementTable(stories);
        result = results_.WriteEccentricityRecord(stage, record);
    }

    model.header.firstChangedEquation = 0;
    // Runs after a failed decomposition too, so the analysis gets its coefficients and marks back
    // in both cases. The copy writes into the existing flag array, whose size must not have
    // changed meanwhile.
    if (secant) {
        for (const auto& group : run_.groups) group->UpdateElasticCoefficients();
        std::ranges::copy(marks, model.dofFlags.begin());
        model.header.analysisWord.Set(AnalysisFlag::SingularTreated, singularTreated);
    }
    return result;
}

// Borrows the factor matrix as assembly target. The target is switched before the clearing, which
// would otherwise wipe [K], and is set back before the solver runs, so that a failure leaves the
// assembler on [K] as well.
bool StoryEccentricity::DecomposeSecantStiffness() const {
    const RunMatrices& matrices = run_.memory.matrices;
    run_.assembler.SetStiffnessTarget(matrices.factor);
    run_.assembler.ClearStiffness();
    for (const auto& group : run_.groups) group->AssembleStiffness(LateMembers::Include, StiffnessMode::Secant);
    AddLimitedSupportStiffness(run_, matrices.factor);
    run_.assembler.SetStiffnessTarget(matrices.stiffness);
    // The pivots are checked first; if that fails, the decomposition is skipped.
    return run_.solver.CheckPivots(matrices.factor) == Kv2Message::NormalEnd &&
           run_.solver.DecomposeLdu() == Kv2Message::NormalEnd;
}

// A story takes three lines, one per force component, with forces on the left and drifts on the
// right. The columns are the loads, just as in the matrices.
void StoryEccentricity::WriteResponseTable(std::span<const StoryResponse> stories) const {
    const ModelHeader& header = run_.Header();
    report_.RestartTables();
    std::string text = fmt::format("\n\n({}) Story Q-D under 3-load", report_.NextTable());
    if (header.HasSpecificDirection()) {
        text += fmt::format(" (in direction of {},{})", header.specificDir[0], header.specificDir[1]);
    }
    text += "\nStory,,X-load,Y-load,MZ-load,,X-load,Y-load,MZ-load";
    for (std::size_t index = 0; index < stories.size(); ++index) {
        const auto& [forces, drifts] = stories[index];
        text += RowHead(run_.model, run_.model.stories[index]);
        text += ",QX" + RowCells(forces, 0) + ",DX" + RowCells(drifts, 0);
        text += "\n,QY" + RowCells(forces, 1) + ",DY" + RowCells(drifts, 1);
        text += "\n,MZ" + RowCells(forces, 2) + ",RZ" + RowCells(drifts, 2);
    }
    report_.Write(text);
}

// The two empty cells stand in for x and y, so the stiffness row behind them stays in its columns.
std::string StoryEccentricity::GravityCentreCells(const StoryRecord& story) const {
    return WeighsByMembers() ? Cells(PlanPoint(story.gravityCentre)) : ",,";
}

/// Q·D⁻¹ is not quite symmetric, for the stories act on one another. The first line of a story takes its upper
/// triangle, the second line its symmetric part.
std::vector<float> StoryEccentricity::WriteSecantTable(std::span<const StoryResponse> stories) const {
    const ModelHeader& header = run_.Header();
    const bool turned = header.HasSpecificDirection();
    std::string text = StoryText(Kv2StoryText::SecantMethodTable, report_.NextTable());
    if (turned) {
        text +=
            fmt::format(" (in direction of {},{}, QC,SC related to GC)", header.specificDir[0], header.specificDir[1]);
    }
    text += Kv2StoryTextTable(Kv2StoryText::EccentricityColumns);

    std::vector<float> record;
    for (std::size_t index = 0; index < stories.size(); ++index) {
        const StoryRecord& story = run_.model.stories[index];
        // Centres come out of the responses relative to the story and, with a specific direction,
        // along and across it. This brings them back to global coordinates; `ex` and `ey` are not
        // turned.
        const auto place = [&](PlanPoint point) {
            return turned ? InPlan(point, story, header.directionCos, header.directionSin) : InPlan(point, story);
        };
        const auto stiffness = stories[index].Stiffness();
        if (!stiffness) run_.log.ToFile(StoryMessage(Kv2Message::StoryStiffnessFailed, run_.model, story));
        // A failed story goes on with a zero matrix, for which `EccentricityOf` returns an empty
        // result. The table and the record thus keep an entry for it, and later stories stay in
        // position.
        const SmallMatrix<3> k = stiffness.value_or(SmallMatrix<3>{});
        // For entries of 4 above and 6 below the diagonal, `e` works with 4 on both sides and
        // `mean` with 5.
        const Eccentricity e = EccentricityOf(MirroredFromUpper(k), stories[index].ShearCentre());
        const Eccentricity mean = EccentricityOf(0.5 * (k + Transposed(k)), stories[index].ShearCentre());
        const PlanPoint shear = place(stories[index].ShearCentre());
        const PlanPoint rigidity = place(e.rigidityCentre);

        text += RowHead(run_.model, story) + Cells(PlanPoint(story.centre)) + RowCells(k, 0) + Cells(rigidity, e);
        text += "\n" + Cells(shear) + RowCells(k, 1) + Cells(place(mean.rigidityCentre), mean);
        text += "\n" + GravityCentreCells(story) + RowCells(k, 2);
        // The record takes ten values from the upper-triangle version, then the matrix as
        // computed, not mirrored. The symmetric version appears in the report alone.
        for (double value : {shear.x, shear.y, rigidity.x, rigidity.y, e.ex, e.ey, e.rx, e.ry, e.erx, e.ery}) {
            record.push_back(static_cast<float>(value));
        }
        record.insert(record.end(), k.entries.begin(), k.entries.end());
    }
    report_.Write(text);
    return record;
}

// The stiffness here comes from imposed displacements, but the shear centre is still that of the
// three loads.
void StoryEccentricity::WriteUnitDisplacementTable(std::span<const StoryResponse> stories) {
    const ModelHeader& header = run_.Header();
    const std::vector<SmallMatrix<3>> matrices = probe_.UnitDisplacementStiffness();
    std::string text = StoryText(Kv2StoryText::UnitDisplacementTable, report_.NextTable());
    text += Kv2StoryTextTable(Kv2StoryText::EccentricityColumns);
    for (std::size_t index = 0; index < stories.size(); ++index) {
        const StoryRecord& story = run_.model.stories[index];
        const SmallMatrix<3>& k = matrices[index];
        const PlanPoint along = stories[index].ShearCentre();
        const PlanPoint shear = header.HasSpecificDirection()
                                    ? InPlan(along, story, header.directionCos, header.directionSin)
                                    : InPlan(along, story);
        // These matrices are in global axes, so the shear centre is turned to global first and
        // then taken relative to the story's centre. For the same reason the rigidity centre below
        // needs a shift but no turn.
        const Eccentricity e = EccentricityOf(k, {shear.x - story.centre[0], shear.y - story.centre[1]});
        text += RowHead(run_.model, story) + Cells(PlanPoint(story.centre)) + RowCells(k, 0) +
                Cells(InPlan(e.rigidityCentre, story), e);
        text += "\n" + Cells(shear) + RowCells(k, 1);
        text += "\n" + GravityCentreCells(story) + RowCells(k, 2);
    }
    report_.Write(text);
}

}  // namespace kovra::kv2
