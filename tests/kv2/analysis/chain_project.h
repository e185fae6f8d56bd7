#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formats/kv2_options.h"
#include "formats/model.h"
#include "kv2/state/messages.h"
#include "platform/host.h"
#include "support/files.h"
#include "support/recorded.h"

namespace kovra::kv2 {

struct Bar {
    float stiffness = 100;
    float yieldForce = 0;  ///< 0: elastic; else bilinear with a tenth of the stiffness
    float mass = 1;        ///< at its far end
};

class TestStructure;

/// Bars in a row along X, from a support. Equation i is the far end of bar i, and the support comes last. The master
/// displacement is that of the last bar. `extend` may add nodes after the bars' ones, before the model is finished.
Model Chain(AnalysisFlag kind, const std::vector<Bar>& bars, const std::function<void(TestStructure&)>& extend = {});

/// Appends a load, one force for each bar, to the load vectors; the unit load must come last.
void AddStaticLoad(Model& model, const std::vector<float>& forces, float supportDisplacement = 0);
void AddLimitedSupport(Model& model, int equation, LimitedSupportRecord support);

/// What the step records hold, by step.
struct History {
    test::Recorded<std::vector<float>> displacements;  ///< by DOF
    test::Recorded<float> reactions;
    test::Recorded<float> supportForces;  ///< of the first limited support
    test::Recorded<int> peakSteps;

    std::vector<float> Of(int dof) const;
};

/// Presses ESC after every few steps, and answers Yes to every other question.
class ImpatientUser final : public Host {
public:
    bool EscapePressed() override { return ++steps_ % 7 == 0; }
    bool Confirm(std::string_view, std::string_view) override { return ++questions_ % 2 == 0; }

private:
    int steps_ = 0;
    int questions_ = 0;
};

/// A project in a folder of its own. A run's name is "P", or "P_E1" ... for the events.
class Project {
public:
    /// Gives the model an input record with `count` + 1 values, at intervals of its `recordInterval`. A record of
    /// support motions or loads has the same value in each of its `channels`.
    void AddRecord(Model& model, InputFile file, int count, const std::function<double(double time)>& valueAt,
                   int channels = 1) const;
    void Save(Model model, const std::string& name = "P") const;
    Kv2Message Run(const std::string& name = "P", Kv2Options options = {});
    /// Saves, runs to a normal end, and reads the results.
    History Analyse(const Model& model, Kv2Options options = {});

    History ReadHistory(const std::string& name = "P") const;
    ModelHeader Header(const std::string& name = "P") const;

    test::TempFolder folder;
    std::string callbackText;
};

}  // namespace kovra::kv2
