#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace kovra::fuzz {

/// A host that stops a run after so many steps, so that a target's run stays short whatever its input asks for.
class StepLimit final : public Host {
public:
    explicit StepLimit(int steps) : steps_(steps) {}

    bool EscapePressed() override { return ++taken_ >= steps_; }
    bool Confirm(std::string_view, std::string_view) override { return true; }

private:
    int steps_;
    int taken_ = 0;
};

/// Models whose results hold floors and stories, multi-spring sections, a joint panel, modes and a time history,
/// each in a few kilobytes.
inline constexpr std::string_view kResultModels[]{"floor_load", "multi_spring_column", "joint_panel", "mode_pushover",
                                                  "bilinear_oscillator"};

/// Output instructions that ask for every kind of output with all of its options.
extern const std::string_view kEveryOutput;

/// Copies a model of the verification suite into the scratch folder, prepares and analyses it, and writes
/// `kEveryOutput` as its output instructions. Returns its base path; aborts when a module fails, for then the
/// target would test nothing.
std::string PrepareProject(std::string_view model);
/// The base paths of `kResultModels`, each prepared on the first call.
const std::vector<std::string>& ResultProjects();
/// Writes the bytes as the project's file with the extension, such as ".BRF".
void WriteProjectFile(const std::string& basePath, std::string_view extension, std::string_view bytes);

/// The base path that a model of the verification suite has in the scratch folder, once its files are copied there.
std::string CopyModel(std::string_view model);

}  // namespace kovra::fuzz
