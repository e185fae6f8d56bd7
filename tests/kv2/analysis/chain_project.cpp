/*
 * Builds small models of bars in a row along X, adds loads, supports and input records to them,
 * and runs KV2 on them. Chain must come first, because the other helpers need the DOF numbers of a
 * finished model. Analyse then saves the model, runs it and collects the displacements, reactions
 * and peak steps from the result file. Input records and data files share the project's folder.
 */
#include "chain_project.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "formats/data_file.h"
#include "formats/results/element_rows.h"
#include "formats/results/result_record.h"
#include "kv2/kv2_object.h"
#include "kv2_support/test_structure.h"

namespace kovra::kv2 {

// The first node is the support, and each bar adds one node that is free in X. `extend` runs
// before the DOFs are numbered, so it can still add nodes and members or change the header.
Model Chain(AnalysisFlag kind, const std::vector<Bar>& bars, const std::function<void(TestStructure&)>& extend) {
    TestStructure s;
    ModelHeader& header = s.model.header;
    header.analysisWord = {AnalysisFlag::DeformX, kind};
    header.dampingWord = {};
    header.statusWord = {StatusFlag::Kv1Completed, StatusFlag::PreparedData};
    header.outputWord = {OutputFlag::Displacement, OutputFlag::AllNodes, OutputFlag::Reactions};
    header.eccentricityIndex = 5;
    header.meanMemberLength = 1;
    header.outputInterval = 1;
    header.stepCount = 1;
    header.recordInterval = 0.005F;
    header.modeCount = header.modeVectorCount = static_cast<std::uint16_t>(bars.size());
    header.unbalancedForceTol = 1e-4F;

    int previous = s.AddNode({0, 0, 0}, {}, Dof::TX);
    for (const Bar& bar : bars) {
        // The index of the previous node doubles as its x coordinate, which keeps the nodes 1
        // apart, the length given to each bar.
        const int next = s.AddNode({previous + 1.0, 0, 0}, Dof::TX);
        const bool yields = bar.yieldForce != 0;
        s.model.beams.push_back({.flags = {BeamFlag::AlongX, BeamFlag::Axial},
                                 .nodes = {previous, next},
                                 .axial = yields ? s.Bilinear(bar.stiffness, bar.yieldForce) : s.Elastic(bar.stiffness),
                                 .length = 1,
                                 .clearLength = 1,
                                 .innerLength = 1});
        if (yields) header.dampingWord.Set(DampingFlag::Nonlinear);
        previous = next;
    }
    if (extend) extend(s);
    Model model = s.Finish();
    // Masses need the finished DOF numbers. Bar i loads DOF i, the node at its far end.
    for (int i = 0; i < std::ssize(bars); ++i) SetMass(model, i, bars[i].mass);
    model.header.masterDispDof = model.header.independentDofCount - 1;
    // One past the last DOF, so it names none.
    model.header.masterDispDof2 = model.header.dofCount;
    return model;
}

// `forces` needs one value per free DOF, as the value for the support is placed right behind them.
void AddStaticLoad(Model& model, const std::vector<float>& forces, float supportDisplacement) {
    model.header.analysisWord.Set(AnalysisFlag::StaticLoads);
    std::vector<float>& vectors = model.loadVectors;
    // Writes the forces twice, first with the support at rest and then with it displaced: forces
    // {1, 2} and 0.1 give 1 2 0 1 2 0.1. The resize below adds zeros for one more part.
    for (float atSupport : {0.0F, supportDisplacement}) {
        vectors.insert(vectors.end(), forces.begin(), forces.end());
        vectors.push_back(atSupport);
    }
    vectors.resize(vectors.size() + model.header.loadVectorPart);
}

// The node and DOF fields of `support` are overwritten here; the caller fills in the rest. The
// model must be finished, since `dofNodes` gives the node.
void AddLimitedSupport(Model& model, int equation, LimitedSupportRecord support) {
    support.flags.SetDofs(Dof::TX);
    support.node = model.dofNodes[equation];
    support.dofNumber = equation;
    model.nodes[support.node].flags.SetDofs(Dof::TX);
    model.dofFlags[equation].Set(DofFlag::LimitedSupport);
    model.limitedSupports.push_back(support);
    model.header.dampingWord.Set(DampingFlag::Nonlinear);
}

std::vector<float> History::Of(int dof) const {
    std::vector<float> values;
    for (const auto& step : displacements) values.push_back(step[dof]);
    return values;
}

// The header must already have its record interval and event number, as they set the times and the
// file name. For a count of 3, a ground file gets 4 rows and any other file 3, with the same value
// in each channel.
void Project::AddRecord(Model& model, InputFile file, int count, const std::function<double(double)>& valueAt,
                        int channels) const {
    ModelHeader& header = model.header;
    std::string text;
    // The structure starts from the first value of a ground motion, and from rest towards that of any other record.
    for (int i = IsGroundFile(file) ? 0 : 1; i <= count; ++i) {
        const double value = valueAt(i * double{header.recordInterval});
        // Nine significant digits are enough to restore a float exactly.
        for (int channel = 0; channel < channels; ++channel) text += fmt::format("{:.9g} ", value);
        text += "\r\n";
    }
    model.inputFileNames[file] = folder.Write(fmt::format("{}{}.txt", InputKey(file), header.eventNumber), text);
    header.statusWord.Set(InputStatusFlag(file));
    header.InputFactor(file) = 1;
    if (!IsGroundFile(file)) header.Channels(file) = channels;
}

// Works on a copy, so the counts and sizes set here do not reach the caller's model. A failed
// write ends this function but not the caller.
void Project::Save(Model model, const std::string& name) const {
    UpdateCounts(model);
    model.header.outputSizes = ComputeOutputSizes(model);
    const DataFileKind kind = model.header.eventNumber != 0 ? DataFileKind::Event : DataFileKind::Project;
    ASSERT_TRUE(WriteDataFile(DataFilePath(folder.Path(name)), model, {.kind = kind}));
}

Kv2Message Project::Run(const std::string& name, Kv2Options options) {
    callbackText.clear();
    const auto callback = [this](std::string_view text) { callbackText += text; };
    return Kv2Object({.basePath = folder.Path(name), .callback = callback, .options = options}).Run();
}

History Project::Analyse(const Model& model, Kv2Options options) {
    Save(model);
    EXPECT_EQ(Run("P", options), Kv2Message::NormalEnd) << callbackText;
    return ReadHistory();
}

ModelHeader Project::Header(const std::string& name) const {
    ModelHeader header;
    EXPECT_TRUE(ReadDataFileHeader(DataFilePath(folder.Path(name)), header));
    return header;
}

History Project::ReadHistory(const std::string& name) const {
    const ModelHeader header = Header(name);
    File file(folder.Path(name + ".BRF"), File::Mode::Read);
    History history;
    for (ResultRecordHead head; file.ReadRecord(head);) {
        ResultRecord record(header, head);
        // The payload is read for every kind of record, even those skipped below, so that the next
        // head is found in its place.
        EXPECT_TRUE(file.ReadBytes(record.Payload()));
        if (head.kind == ResultRecordKind::Peak) history.peakSteps.push_back(head.step);
        if (head.kind != ResultRecordKind::Step) continue;
        const std::span<float> displacements = record.Block(ResultBlock::Displacements);
        // Copied, because the span points into a record that ends with this pass of the loop.
        history.displacements.emplace_back(displacements.begin(), displacements.end());
        const std::span<float> reactions = record.Block(ResultBlock::Reactions);
        EXPECT_FALSE(reactions.empty()) << "a step record without reactions";
        // A chain has one support, so the first reaction is the one wanted; the check avoids
        // reading from an empty block.
        if (!reactions.empty()) history.reactions.push_back(reactions.front());
        if (header.limitedSupportCount != 0)
            history.supportForces.push_back(record.Block(ResultBlock::LimitedSupports)[0]);
    }
    return history;
}

}  // namespace kovra::kv2
