#pragma once

#include "kv1/control/analysis_name.h"
#include "kv1/control/control_data.h"
#include "kv1/control/events.h"
#include "kv1/control/loading_steps.h"
#include "kv1/source_fixture.h"

namespace kovra::kv1::test {

/// Reads everything that steers the analysis, short of the input files' heads.
inline void ReadAnalysis(SourceFixture& run) {
    ReadControlData(run.context);
    ReadEvents(run.context);
    ReadCombinations(run.context);
    ReadLoadingSteps(run.context);
    ComposeAnalysisName(run.header);
}

/// A run that has read a text which begins with the lines of the control data.
struct ControlRun : SourceFixture {
    explicit ControlRun(const std::string& lines, std::string basePath = "Project")
        : SourceFixture("//analysis control data\n" + lines, std::move(basePath)) {
        ReadAnalysis(*this);
    }
};

}  // namespace kovra::kv1::test
