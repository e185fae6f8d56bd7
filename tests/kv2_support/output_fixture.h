#pragma once

#include <string>
#include <utility>

#include "formats/hd/device_blocks.h"
#include "kv2/output/results_writer.h"
#include "kv2_support/test_run.h"
#include "kv2_support/test_structure.h"
#include "support/files.h"

namespace kovra::kv2 {

/// Members between the nodes "a" and "b", whose states hold numbers that tell where they came from. The state marked
/// n has the force n + 1, the deformation n + 2, the energy n + 3, the maxima (n + 7, n + 5) and the minima
/// (-n - 4, -n - 6): its largest force and its largest deformation lie on different sides.
class MarkedStructure : public TestStructure {
public:
    MarkedStructure();

    ComponentRef Marked(float n);
    /// Of two steel springs. The axial force is n + 1 (n + 2 to -n - 3), moment 1 is n + 4 (n + 5 to -n - 6), and
    /// moment 2 is n + 7 (n + 9 to -n - 8); each deformation is a hundredth of its force.
    ComponentRef MarkedSection(float n, bool bottom);
    /// Of two springs, marked n + 10 and n + 20. The forces are n + 1 (n + 2 to -n - 3) and n + 4 (n + 6 to -n - 5).
    ComponentRef MarkedRing(float n, std::array<std::int32_t, 2>& springStates);

    BeamRecord& AddBeam();
    ColumnRecord& AddColumn();
    ColumnRecord& AddSectionColumn();
    WallRecord& AddWall();
    WallRecord& AddSectionWall();
    void AddShearElement();
    void AddLinkCableAndSpring();
    IsolatorRecord& AddIsolator();
    void AddDamper(DamperType type);
    void AddToggle();
    void AddPanel();
    /// One of each, with static loads in a dynamic analysis.
    void AddEverything();

    HdStateRecord& State(std::int32_t offset) { return MutableRecordAt<HdStateRecord>(model.hdStates, offset); }
};

/// A writer over a model. Every beam, column and wall has the energy 0.5. With static loads the members' force
/// records hold their word numbers.
struct OutputRun : TestRun {
    explicit OutputRun(const TestStructure& structure, const std::string& binaryPath = {});

    /// What has been written to the report since the last call.
    std::string TakeText() { return std::exchange(text, {}); }

    test::TempFolder folder;
    std::string path;
    std::string text;
    ReportFile report;
    File file;
    RunContext run{context, memory, solver, groups};
    ResultsWriter writer{run, report, file};
};

}  // namespace kovra::kv2
