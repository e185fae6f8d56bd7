/*
 * Checks the binary results of a run, first as bare element rows and then as whole records in a
 * file. A test fills a MarkedStructure with numbers that tell where they came from, makes an
 * OutputRun of it, and compares the floats that come out place by place. The row tests call
 * WriteElementRows and ReadElementRows directly, while the record tests write through run.writer
 * and walk the file with ReadRecords. The structure is set up before the run is made from it;
 * later changes go to the run's own model and memory and have to come before the write they are
 * meant for.
 */
#include <gmock/gmock.h>

#include <numbers>
#include <numeric>

#include "formats/results/element_rows.h"
#include "kv2/output/run_results.h"
#include "kv2_support/output_fixture.h"

namespace kovra::kv2 {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using ::testing::Pointwise;
using Floats = std::vector<float>;
using Kind = ResultRecordKind;

/// Walks the file as a reader does; it must end with a record.
std::vector<ResultRecord> ReadRecords(const OutputRun& run) {
    File file(run.path, File::Mode::Read);
    std::vector<ResultRecord> records;
    for (ResultRecordHead head; file.Remaining() > 0;) {
        // The record is built between the two reads, because its payload is sized from the head
        // just read and the header of the run's model. Output settings changed after the writing
        // would therefore shift the place where the next head is looked for.
        if (!file.ReadRecord(head) || !file.ReadBytes(records.emplace_back(run.model.header, head).Payload())) {
            ADD_FAILURE() << "the last record is cut off";
        }
    }
    return records;
}

Floats ValuesOf(ResultRecord& record, ResultBlock block) {
    const std::span<float> values = record.Block(block);
    return {values.begin(), values.end()};
}

Floats RowsOf(const OutputRun& run, Kind kind) {
    // The buffer takes its size from the record layout and starts as zeros. A layout that counts
    // more floats than the writer fills therefore shows up as trailing zeros in the comparison.
    Floats rows(ResultRecordLayout(run.model.header, {.kind = kind}).Words(ResultBlock::Elements));
    WriteElementRows(run.model, RunResults(run.run), kind, rows);
    return rows;
}

// The three rows expected of one build step. A component marked from 10 has 11 and 12 as its
// present force and deformation, 13 as its energy, 17 and 15 as maxima and -14 and -16 as minima.
// So a place that shows 11, 17, -14 across the rows holds a force, and the tens digit tells which
// component it belongs to.
struct RowCase {
    const char* name;
    std::function<void(MarkedStructure&)> build;
    Floats step, extreme, maxMin;
};

// In rows of plain columns and walls the bottom swaps sides without a change of sign: its place
// has -14 and -16 in the row of maxima, and 17 and 15 in the row of minima. The printed tables
// turn the sign as well, so their numbers cannot be copied over here.
TEST(ElementRows, HoldEachValueInItsPlace) {
    const auto damper = [](DamperType type) { return [type](MarkedStructure& s) { s.AddDamper(type); }; };
    // clang-format off
    const std::vector<RowCase> cases{
        {"beam", &MarkedStructure::AddBeam,
         {0.5, 11, 12, 21, 22, 31, 32, 41, 42, 20, 23, 26, 29},
         {0.5, 17, 15, 27, 25, 37, 35, 47, 45, 21, 24, 27, 30},
         {0.5, -14, -16, -24, -26, -34, -36, -44, -46, 22, 25, 28, 31}},
        {"column: the bottom takes the opposite side", &MarkedStructure::AddColumn,
         {0.5, 51, 52, 41, 42, 11, 12, 21, 22, 31, 32, 24, 27, 30, 33, 36, 39, 42, 45},
         {0.5, 57, 55, 47, 45, -14, -16, 27, 25, 37, 35, 25, 28, 31, 34, 37, 40, 43, 46},
         {0.5, -54, -56, -44, -46, 17, 15, -24, -26, -34, -36, 26, 29, 32, 35, 38, 41, 44, 47}},
        {"column with sections", &MarkedStructure::AddSectionColumn,
         {0.5, 11, 0.11, 17, 0.17, 0, 0.5, 1, -0.5, 0.5, 0, 21, 0.21, 27, 0.27, 0, 0.5, 1, -0.5, 0.5, 0,
          34, 52, 24, 27, 30, 33, 36, 39, 42, 45},
         {0.5, 12, 0.12, 19, 0.19, 0, 0.5, 2, -0.625, 0.75, 0, 22, 0.22, 29, 0.29, 0, 0.5, 2, -0.625, 0.75, 0,
          36, 55, 25, 28, 31, 34, 37, 40, 43, 46},
         {0.5, -13, -0.13, -18, -0.18, 0, 0, 0, 0, 0, 0, -23, -0.23, -28, -0.28, 0, 0, 0, 0, 0, 0,
          -35, -56, 26, 29, 32, 35, 38, 41, 44, 47}},
        {"wall", &MarkedStructure::AddWall,
         {0.5, 41, 42, 11, 12, 21, 22, 31, 32, 6, 9},
         {0.5, 47, 45, -14, -16, 27, 25, 37, 35, 7, 10},
         {0.5, -44, -46, 17, 15, -24, -26, -34, -36, 8, 11}},
        {"wall with sections", &MarkedStructure::AddSectionWall,
         {0.5, 11, 0.11, 14, 0.14, 0.5, 1, -0.5, 0.5, 0, 21, 0.21, 24, 0.24, 0.5, 1, -0.5, 0.5, 0, 31, 32, 6, 9},
         {0.5, 12, 0.12, 15, 0.15, 0.5, 2, -0.625, 0.75, 0, 22, 0.22, 25, 0.25, 0.5, 2, -0.625, 0.75, 0, 37, 35, 7, 10},
         {0.5, -13, -0.13, -16, -0.16, 0, 0, 0, 0, 0, -23, -0.23, -26, -0.26, 0, 0, 0, 0, 0, -34, -36, 8, 11}},
        {"shear element", &MarkedStructure::AddShearElement,
         {11, 12, 21, 22, 31, 32, 1, 4, 7, 9, 11, 14, 17, 19, 69},
         {17, 15, 27, 25, 37, 35, 2, 6, 8, 9, 12, 16, 18, 19, 69},
         {-14, -16, -24, -26, -34, -36, -3, -5, -8, 0, -13, -15, -18, 0, 69}},
        {"link, cable, spring", &MarkedStructure::AddLinkCableAndSpring,
         {11, 12, 13, 21, 22, 23, 31, 32, 33}, {17, 15, 13, 27, 25, 23, 37, 35, 33},
         {-14, -16, 13, -24, -26, 23, -34, -36, 33}},
        {"isolator", &MarkedStructure::AddIsolator,
         {11, 12, 13, 21, 32, 24, 42, 38}, {17, 15, 13, 22, 35, 26, 45, 38}, {-14, -16, 13, -23, -36, -25, -46, 38}},
        {"dashpot", damper(DamperType::Dashpot), {21, 22, 1, 23}, {27, 25, 2, 23}, {-24, -26, -2, 23}},
        {"Maxwell", damper(DamperType::Maxwell),
         {1, 21, 22, 23, 11, 12, 13}, {2, 27, 25, 8, 23, 17, 15, 13}, {-2, -24, -26, -9, 23, -14, -16, 13}},
        {"Voigt", damper(DamperType::Voigt),
         {21, 22, 23, 11, 12, 13}, {2, 27, 25, 23, 17, 15, 13}, {-2, -24, -26, 23, -14, -16, 13}},
        {"mass", damper(DamperType::Mass),
         {1, 31, 32, 33, 41, 21, 22, 23}, {2, 37, 35, 33, 42, 27, 25, 23}, {-2, -34, -36, 33, -43, -24, -26, 23}},
        {"composite", damper(DamperType::Composite),
         {1, 3, 4, 11, 12, 13, 31, 32, 33, 21, 22, 23, 41, 42, 43},
         {2, 6, 4, 17, 15, 13, 37, 35, 33, 27, 25, 23, 47, 45, 43},
         {-2, -6, 4, -14, -16, 13, -34, -36, 33, -24, -26, 23, -44, -46, 43}},
        {"multi-direction", damper(DamperType::MultiDirection),
         {31, 51, 41, 61, 4, 11, 12, 13, 21, 22, 3, 23}, {32, 52, 42, 63, 4, 17, 15, 13, 27, 25, 0, 23},
         {-33, -53, -43, -62, 4, -14, -16, 13, -24, -26, 0, 23}},
        {"toggle", &MarkedStructure::AddToggle,
         {99, 11, 12, 60, 13, 21, 22, 23, 41, 42, 43, 31, 32, 33, 51, 52, 53, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {99, 17, 15, 64, 13, 61, 27, 25, 23, 47, 45, 43, 37, 35, 33, 57, 55, 53, 70, 70, 70, 70, 70, 70, 70, 70, 70},
         {99, -14, -16, -63, 13, -62, -24, -26, 23, -44, -46, 43, -34, -36, 33, -54, -56, 53,
          -71, -71, -71, -71, -71, -71, -71, -71, -71}},
        {"panel", &MarkedStructure::AddPanel, {11, 12, 13}, {17, 15, 13}, {-14, -16, 13}},
    };
    // clang-format on
    for (const RowCase& test : cases) {
        SCOPED_TRACE(test.name);
        MarkedStructure s;
        // Static loads lengthen the rows of beams, columns and walls by values at their end: a
        // beam has 13 floats here, but 9 in the byte count of the test on chosen members, where
        // the flag is not set.
        s.model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
        s.model.header.outputWord = OutputFlag::AllElements;
        test.build(s);
        const OutputRun run(s);
        EXPECT_THAT(RowsOf(run, Kind::Step), Pointwise(FloatEq(), test.step));
        EXPECT_THAT(RowsOf(run, Kind::Extreme), Pointwise(FloatEq(), test.extreme));
        EXPECT_THAT(RowsOf(run, Kind::MaxMin), Pointwise(FloatEq(), test.maxMin));
    }
}

TEST(ElementRows, MonotonicExtremesAreOfTheFurthestSideAndLackTheStressDifference) {
    MarkedStructure s;
    s.model.header.analysisWord.Set(AnalysisFlag::Monotonic);
    s.model.header.dampingWord.Set(DampingFlag::MsBondStress);
    s.AddWall();
    // In a monotonic run the extreme row takes the side with the larger deformation, not the
    // larger force: of 47 at 45 and -44 at -46 it has the second pair. The bottom follows the same
    // rule and shows -14 and -16.
    EXPECT_THAT(RowsOf(OutputRun(s), Kind::Extreme), ElementsAre(0.5, -44, -46, -14, -16, -24, -26, -34, -36));
    s.AddSectionColumn();
    EXPECT_EQ(ComputeOutputSizes(s.Finish()).extremeExtraBytes, -4);
}

// A member enters a step row if the output word asks for its whole kind, or for the selected ones
// of its kind and the member has its own Output flag. Here the first beam lacks the flag, the
// second has it but is switched off, and the column has it while the word asks for no columns, so
// none of the three has a row.
TEST(ElementRows, StepRecordsHoldTheChosenMembersWithTheirSprings) {
    MarkedStructure s;
    s.model.header.outputWord = {OutputFlag::SelectedBeams, OutputFlag::SelectedIsolators, OutputFlag::AllWalls};
    s.AddBeam();
    s.AddBeam().flags.Set({BeamFlag::Output, BeamFlag::SwitchedOff});
    s.AddColumn().extraFlags.Set(ColumnExtraFlag::Output);
    s.AddSectionWall().flags.Set(WallFlag::OutputSection2);
    s.AddIsolator().flags.Set({IsolatorFlag::Output, IsolatorFlag::OutputShearSprings});
    const OutputRun run(s);

    const Floats rows = RowsOf(run, Kind::Step);
    // The wall has 21 floats plus 4 for the springs of its second section, the isolator 8 plus 4
    // for its shear springs. A spring gives force and deformation, as in -5 and -0.05, and the
    // springs follow directly on the row of their own member.
    ASSERT_EQ(rows.size(), 21 + 4 + 8 + 4U);
    EXPECT_THAT(Floats(rows.begin() + 21, rows.end()),
                Pointwise(FloatEq(), Floats{-5, -0.05, 5, 0.05, 11, 12, 13, 21, 32, 24, 42, 38, 31, 32, 41, 42}));
    // Peaks do not follow the choice of members: 9 for the beam that works, 11 for the column, 21
    // for the wall and 8 for the isolator make 49 floats or 196 bytes. The switched-off beam adds
    // nothing, and neither do the section and shear springs.
    EXPECT_EQ(run.model.header.outputSizes.peakElementBytes, 4 * (9 + 11 + 21 + 8));
}

TEST(ElementRows, ComeBackIntoAnotherModel) {
    MarkedStructure s;
    s.AddEverything();
    s.model.header.outputWord = OutputFlag::AllElements;
    s.model.walls[1].flags.Set(WallFlag::OutputSection1);
    s.model.isolators[0].flags.Set(IsolatorFlag::OutputShearSprings);
    const OutputRun run(s);
    const auto read = [&](Kind kind, float factor) {
        Floats rows = RowsOf(run, kind);
        for (float& value : rows) value *= factor;
        Model model = run.model;
        ReadElementRows(model, kind, rows);
        return model;
    };
    const auto state = [](const Model& model, const ComponentRef& component) {
        return RecordAt<HdStateRecord>(model.hdStates, component.state);
    };

    // Doubled, so that no value can be a leftover.
    const Model step = read(Kind::Step, 2);
    EXPECT_EQ(double{step.beams[0].step.responses[3]}, 58);
    EXPECT_EQ(double{step.columns[0].step.responses[kPlaneY][0]}, 72);
    EXPECT_EQ(double{step.walls[0].step.energy}, 1);
    EXPECT_EQ(step.shearElements[0].step.rotation2Z, 38);
    const auto& section = RecordAt<SectionHead>(step.hdStates, step.walls[1].flexural[kEnd1].state);
    EXPECT_EQ(section.moment1.value, 28);
    EXPECT_THAT(RestoredStrainRatios(section), ElementsAre(-1, 1, 0));
    EXPECT_EQ(state(step, {.state = step.walls[1].flexural[kEnd1].state + int{sizeof(SectionHead)}}).force, -10);
    EXPECT_EQ(RestoredShearEnergy(RecordAt<IsolatorHead>(step.hdStates, step.isolators[0].shear.state)), 76);
    // A Maxwell row has the total deformation and that of the spring, and the dashpot gets the
    // rest: 1 and 12, doubled, give 2 - 24 = -22.
    EXPECT_EQ(RestoredDashpotDeformation(state(step, step.dampers[2].dashpot)), 2 - 24);
    // This step row has no value for the whole damper, so the forces of its two parts are added, 2
    // * 21 and 2 * 11. The row of minima does have one, and the -2 checked below is taken from it
    // as it stands.
    EXPECT_EQ(step.dampers[3].value, 42 + 22);
    // The toggle's response is the deformation of its damper plus that of its spring, 2 * 60 + 2 *
    // 22; the 12 in the damper's second place is a velocity and stays out of the sum.
    EXPECT_EQ(RestoredToggleResponse(step, step.toggles[0]), 120 + 44);
    EXPECT_EQ(state(step, step.panels[1].shear[kPlaneY]).energy, 26);

    const Model minima = read(Kind::MaxMin, 1);
    EXPECT_EQ(state(minima, minima.columns[0].Flexural(kPlaneX, kEnd1)).force, 17);
    EXPECT_EQ(RestoredDashpotDeformation(state(minima, minima.dampers[2].dashpot)), -9);
    EXPECT_EQ(minima.dampers[3].value, -2);
    EXPECT_EQ(RestoredToggleResponse(minima, minima.toggles[0]), -62);
    EXPECT_EQ(state(minima, minima.panels[1].shear[kPlaneY]).deformation, -16);

    Model model = run.model;
    EXPECT_THROW(ReadElementRows(model, Kind::Extreme, RowsOf(run, Kind::Peak)), std::length_error);
}

/// The values that the model does not hold, each one more than those of the run.
class ShiftedResults final : public ComputedResults {
public:
    explicit ShiftedResults(const ComputedResults& base) : base_(base), forces_(base.MemberForces()) {
        // Shifted reads the areas of the base first; the copies then go into the member vector,
        // and the span in forces_ is pointed at that vector. The spans thus refer to storage
        // inside this object, so a copy of the object would still look at the vectors of the first
        // one.
        forces_.beams = beams_ = Shifted(forces_.beams);
        forces_.columns = columns_ = Shifted(forces_.columns);
        forces_.walls = walls_ = Shifted(forces_.walls);
    }

    const MemberForceAreas& MemberForces() const override { return forces_; }
    float MemberEnergy(MemberKind kind, std::size_t index) const override {
        return base_.MemberEnergy(kind, index) + 1;
    }
    StrainRatios CurrentStrainRatios(std::int32_t section) const override {
        return Shifted(base_.CurrentStrainRatios(section));
    }
    StrainRatios PeakStrainRatios(std::int32_t section) const override {
        return Shifted(base_.PeakStrainRatios(section));
    }
    float StressDifference(const ColumnRecord& column) const override { return base_.StressDifference(column) + 1; }
    float ShearEnergy(const IsolatorRecord& isolator) const override { return base_.ShearEnergy(isolator) + 1; }

private:
    static StrainRatios Shifted(StrainRatios ratios) {
        for (float& ratio : ratios) ratio += 1;
        return ratios;
    }
    template <typename Record>
    static std::vector<Record> Shifted(std::span<Record> records) {
        std::vector<Record> copies(records.begin(), records.end());
        // The records are treated as plain runs of floats, so a record type with 8 floats gives 8
        // words per entry. A field of another type would have its bits changed as if it were a
        // float.
        const std::size_t words = copies.size() * sizeof(Record) / sizeof(float);
        for (float& word : MutableRecordsAt<float>(std::as_writable_bytes(std::span(copies)), 0, words)) word += 1;
        return copies;
    }

    const ComputedResults& base_;
    MemberForceAreas forces_;
    std::vector<BeamForceRecord> beams_;
    std::vector<ColumnForceRecord> columns_;
    std::vector<WallForceRecord> walls_;
};

/// What a step or peak row holds goes back where it came from, so that the row made anew from the restored model is the
/// row that was read. Left out are the values that the model does not hold (those that move with `ShiftedResults`), and
/// the member results and energy sum of shear elements, which their rows take from the element data and the states
/// but which come back into the element's own record.
TEST(ElementRows, StepAndPeakRowsComeBackWhole) {
    MarkedStructure s;
    s.AddEverything();
    s.model.header.outputWord = OutputFlag::AllElements;
    s.model.walls[1].flags.Set(WallFlag::OutputSection1);
    s.model.isolators[0].flags.Set(IsolatorFlag::OutputShearSprings);
    const OutputRun run(s);
    const RunResults computed(run.run);
    const ShiftedResults shifted(computed);
    for (Kind kind : {Kind::Step, Kind::Peak}) {
        SCOPED_TRACE(kind == Kind::Step ? "step" : "peak");
        std::int64_t shearElements = 0;
        for (MemberKind members : {MemberKind::Beam, MemberKind::Column, MemberKind::Wall}) {
            shearElements += ElementRowFloats(run.model, members, kind);
        }
        const std::int64_t shearElementsEnd =
            shearElements + ElementRowFloats(run.model, MemberKind::ShearElement, kind);

        // Doubled, so that no value can be a leftover.
        Floats block = RowsOf(run, kind);
        for (float& value : block) value *= 2;
        Model model = run.model;
        ReadElementRows(model, kind, block);
        Floats again(block.size());
        Floats moved(block.size());
        WriteElementRows(model, computed, kind, again);
        WriteElementRows(model, shifted, kind, moved);
        std::size_t compared = 0;
        for (std::int64_t i = 0; i < std::ssize(block); ++i) {
            // A place that differs between the two writes is filled from ComputedResults and not
            // from the model, so doubling the block cannot carry over to it. The half-open range
            // leaves out the shear elements, whose rows stand behind those of beams, columns and
            // walls.
            if (again[i] != moved[i] || (i >= shearElements && i < shearElementsEnd)) continue;
            ++compared;
            EXPECT_EQ(again[i], block[i]) << "at " << i;
        }
        // Without this the test would pass even if the loop skipped the whole block.
        EXPECT_GT(compared, block.size() / 2);
    }
}

TEST(BinaryRecords, FollowOneAnotherWithTheirBlocks) {
    MarkedStructure s;
    s.AddEverything();
    s.AddStory(3);
    s.model.nodes[1].flags.Set(NodeFlag::Output);
    ModelHeader& settings = s.model.header;
    settings.outputWord = {OutputFlag::Displacement, OutputFlag::Acceleration, OutputFlag::Damage};
    settings.outputNodeDofCount = 2;
    settings.specificDir = {0, 90};
    ColumnRecord& column = s.model.columns[0];
    // The pointers lead into the model's own records. They stay good as long as no column or link
    // is added, since a growing vector moves its records.
    for (ComponentRef* spring : {&column.Flexural(kPlaneX, kEnd1), &column.Flexural(kPlaneX, kEnd2), &column.axial,
                                 &column.shear[kPlaneX], &s.model.links[0].axial}) {
        *spring = s.Bilinear(1, 1);
        s.State(spring->state).SetBranch(Stage::Yield, Side::Positive);
    }
    OutputRun run(s);
    run.model.header.currentStep = 12;
    run.model.header.energies.strain = 7;
    run.model.header.groundValues[Dof::TY] = 8;
    run.memory.vectors.displacement[run.Equation(1, Dof::TZ)] = 1;
    run.memory.vectors.acceleration[run.Equation(1, Dof::TX)] = 2;
    run.memory.vectors.supportReactions[1] = 3;
    run.memory.peaks.min.velocity[0] = -4;
    run.memory.peaks.min.torsion[0] = -5;
    // The numbers tell the place of a value in the entry, counted from 1. The minima along the two
    // axes are the second and sixth, those of the specific directions the tenth and twelfth, which
    // is what the last check reads back.
    run.memory.peaks.stories[0] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    EXPECT_EQ(run.writer.WriteStepRecord(StepRecordKind::Step), Kv2Message::NormalEnd);
    EXPECT_EQ(run.writer.WriteStepRecord(StepRecordKind::Peak), Kv2Message::NormalEnd);
    EXPECT_EQ(run.model.header.brfKindWord, 0x10002U);
    EXPECT_EQ(run.writer.WriteExtremeRecords(), Kv2Message::NormalEnd);

    std::vector<ResultRecord> records = ReadRecords(run);
    ASSERT_EQ(records.size(), 4U);
    ResultRecord& step = records[0];
    // A direction block has 5 values for the story and 5 for each of the two floors; torsion adds 2 for each.
    const int floorStory = 2 * 15 + 6;
    // The first four terms add up to 6, the index at which the word of the link is read below; the
    // word of the first column is at 1, behind the first term.
    const int damageWords = 1 + 2 + 2 + 1 + 3 + 1 + 2;
    EXPECT_EQ(step.Head().step, 12);
    EXPECT_EQ(step.Layout().PayloadWords(), 9 + floorStory + 2 + (6 + 2) + damageWords);
    EXPECT_EQ(step.Block<Energies>(ResultBlock::Energies)[0].strain, 7);
    EXPECT_THAT(ValuesOf(step, ResultBlock::Displacements), ElementsAre(0, 1));
    EXPECT_THAT(ValuesOf(step, ResultBlock::GroundValues), ElementsAre(0, 8, 0, 0, 0, 0));
    EXPECT_THAT(ValuesOf(step, ResultBlock::Accelerations), ElementsAre(2, 0));
    // Bottom and axial springs have the code of the opposite side.
    EXPECT_EQ(step.Block<DamageWord>(ResultBlock::Damage)[1].ToWord(), 0x480408U);
    EXPECT_EQ(step.Block<DamageWord>(ResultBlock::Damage)[6].ToWord(), 8U);

    EXPECT_THAT(ValuesOf(records[1], ResultBlock::Displacements), ElementsAre(0, 1, 0, 0));
    EXPECT_THAT(ValuesOf(records[1], ResultBlock::Reactions), ElementsAre(0, 3));
    EXPECT_EQ(records[2].Layout().Words(ResultBlock::Unbalanced), 2);

    ResultRecord& minima = records[3];
    EXPECT_EQ(minima.Head().previousKind, Kind::Extreme);
    EXPECT_THAT(ValuesOf(minima, ResultBlock::Energies), IsEmpty());
    EXPECT_THAT(ValuesOf(minima, ResultBlock::Velocities), ElementsAre(-4, 0, 0, 0));
    const Floats stories = ValuesOf(minima, ResultBlock::FloorStory);
    const Floats turned = ValuesOf(minima, ResultBlock::SpecificDirections);
    ASSERT_GT(stories.size(), 30U);
    ASSERT_GT(turned.size(), 15U);
    EXPECT_THAT((Floats{stories[0], stories[15], stories[30], turned[0], turned[15]}), ElementsAre(2, 6, -5, 10, 12));
}

TEST(BinaryRecords, ModesAreWholeWithOrWithoutTheirDampingFactors) {
    MarkedStructure s;
    s.AddStory(3);
    ModelHeader& settings = s.model.header;
    settings.SetKind(AnalysisFlag::Dynamic);
    settings.analysisWord.Set(AnalysisFlag::FormDamping);
    settings.dampingWord.Set(DampingFlag::ModeDamping);
    settings.modeCount = settings.modeVectorCount = 2;
    OutputRun run(s);
    // With a mass of 4 and stiffnesses of 4 and 16 the two motions have circular frequencies 1 and
    // 2, which gives the periods 2 pi and pi. A shape scaled to unit modal mass has 1 / sqrt(4) =
    // 0.5 at its own equation; its sign is free, hence the absolute value below.
    for (int equation : {0, 1}) SetMass(run.model, equation, 4);
    run.assembler.AddStiffness(run.dofs.Motion(run.model.nodes[1], Dof::TX), 4);
    run.assembler.AddStiffness(run.dofs.Motion(run.model.nodes[1], Dof::TZ), 16);
    ModeExtractor modes(run.model, run.memory.matrices, run.solver, run.log);
    ASSERT_EQ(modes.ExtractModes(), Kv2Message::NormalEnd);

    Floats eccentricity(37);
    std::iota(eccentricity.begin(), eccentricity.end(), 0.0F);
    run.writer.WriteModeRecord(RunStage::BeforeSteps, modes);
    run.writer.WriteEccentricityRecord(RunStage::AfterSteps, eccentricity);
    // Two records are already in the file, yet the factor shows up in the first of them and not in
    // a record of its own. One factor is given for two modes, and the second reads as 0.
    run.writer.WriteModeDampingFactors(Floats{0.05});
    run.writer.WriteModeRecord(RunStage::DuringSteps, modes);
    run.writer.WriteModeRecord(RunStage::AfterSteps, modes);

    std::vector<ResultRecord> records = ReadRecords(run);
    ASSERT_EQ(records.size(), 3U);
    constexpr float kPi = std::numbers::pi_v<float>;
    EXPECT_THAT(ValuesOf(records[0], ResultBlock::Periods), Pointwise(FloatEq(), Floats{2 * kPi, kPi}));
    EXPECT_NEAR(std::abs(ValuesOf(records[0], ResultBlock::ModeShapes)[3]), 0.5, 1e-6);
    EXPECT_THAT(ValuesOf(records[0], ResultBlock::ModeDampingFactors), ElementsAre(0.05F, 0));
    EXPECT_EQ(records[1].Block<StoryEccentricityValues>(ResultBlock::Eccentricities)[0].stiffness[2][2], 18);
    EXPECT_EQ(run.model.header.brfKindWord, 0x10081080U);
    EXPECT_TRUE(run.model.header.statusWord.Has(
        {StatusFlag::ModesOfStage1, StatusFlag::ModesOfStage2, StatusFlag::EccentricityWritten}));
}

TEST(BinaryRecords, AFullDiskIsReportedAtOnce) {
    // The device /dev/full opens like a file but fails writes as a full disk does. The assert
    // rules out an error that came from the opening. Both writers have to return the error from
    // the very call that caused it, so data may not be left waiting in a buffer unseen.
    OutputRun run(MarkedStructure(), "/dev/full");
    ASSERT_TRUE(run.file.IsOpen());
    EXPECT_EQ(run.writer.WriteStepRecord(StepRecordKind::Step), Kv2Message::OutputError);
    EXPECT_EQ(run.writer.WriteExtremeRecords(), Kv2Message::OutputError);
}

}  // namespace
}  // namespace kovra::kv2
