// Draws the loop of every hysteresis model: hysteresis_loops FOLDER writes CODE.svg for each model into FOLDER.
//
// Each model is driven through the same growing cyclic history by the library's own rules, from the parameters in
// pictures.h, so that a picture shows what an analysis does. A model whose line is refused, or whose force is not a
// finite number, makes the program fail; the pictures of the others are still written.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "formats/material_table_file.h"
#include "hysteresis_loops/pictures.h"
#include "kv1/hysteresis/parser.h"
#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/uniaxial_line.h"
#include "platform/file.h"
#include "shared/hysteresis/materials/material.h"
#include "shared/hysteresis/spring.h"
#include "shared/section/spring_materials.h"

namespace kovra::loops {
namespace {

/// The amplitude grows evenly from zero to the picture's over five cycles, and a sixth keeps it: deformation, and
/// velocity with it, never jump.
constexpr int kGrowingCycles = 5;
constexpr int kCycles = kGrowingCycles + 1;
constexpr int kStepsPerCycle = 100;
/// The history is a sine of unit circular frequency: a velocity has the amplitude of its deformation.
constexpr double kTimeStep = 2 * std::numbers::pi / kStepsPerCycle;
constexpr double kGrowthTime = kGrowingCycles * 2 * std::numbers::pi;

struct LoopPoint {
    double deformation;
    double force;
};

/// A spring of any model with the parameters that it is advanced with.
class Spring {
public:
    virtual ~Spring() = default;
    virtual void Advance(const RuleInput& input) = 0;
    virtual const HdStateRecord& State() const = 0;
};

class RecordSpring : public Spring {
public:
    explicit RecordSpring(const HdRecord& hd) : spring_(hd) {}
    void Advance(const RuleInput& input) override { spring_.Advance(input); }
    const HdStateRecord& State() const override { return spring_.State(); }

private:
    SingleSpring spring_;
};

/// A spring of a multi-spring section in stress form: force is stress and deformation is strain.
class MaterialSpring : public Spring {
public:
    explicit MaterialSpring(const SpringGroup& group) : group_(group) {
        InitSpring(group_.model, HdParameters(group_), state_, 0, InitialModulus(group_));
    }
    void Advance(const RuleInput& input) override {
        AdvanceSpring(group_.model, HdParameters(group_), state_, input, nullptr, nullptr);
    }
    const HdStateRecord& State() const override { return state_; }

private:
    SpringGroup group_;
    HdStateBuffer state_;
};

std::unique_ptr<Spring> LineSpring(const Picture& picture, HdModel model) {
    const std::string_view text = picture.line;
    const std::size_t nameEnd = text.find(' ');
    const std::size_t codeStart = nameEnd + 1;
    kv1::HdLine line(text, text.substr(codeStart + 3));
    const std::string_view name = text.substr(0, nameEnd);
    if (text.starts_with('S')) {
        const auto hd = kv1::ParseShearSpringHd(line, name, model);
        return hd ? std::make_unique<RecordSpring>(*hd) : nullptr;
    }
    const auto parsed = kv1::ParseUniaxialHd(line, name, model);
    return parsed.accepted ? std::make_unique<RecordSpring>(parsed.hd) : nullptr;
}

/// A material of the default table, with the values that only the picture's model reads where the table's own
/// material is made for another model.
std::unique_ptr<Spring> MaterialOf(const Picture& picture, HdModel model) {
    const MT_table table = DefaultMaterialTable();
    const auto materials = table.Materials();
    const auto found = std::ranges::find_if(
        materials, [&](const MaterialRecord& material) { return material.name.View() == picture.line; });
    if (found == materials.end()) return nullptr;
    MaterialRecord material = *found;
    material.model = model;
    using enum HdModel;
    if (IsOneOf(model, SSC, SST)) material.steel.phi = 0.5f;  // half of the slack is taken up again on reloading
    if (model == SR3) {
        material.steel.phi = 0.3f;  // target shift factor
        material.steel.gamma = 8;   // Ramberg-Osgood exponent
    }
    SpringGroup group{
        .flags = material.IsSteel() ? SpringGroupFlag::Steel : SpringGroupFlag::Concrete, .springCount = 1, .area = 1};
    SetMsSpringMaterials(group, material, 0, ConfinementCoefficients{});
    return std::make_unique<MaterialSpring>(group);
}

std::unique_ptr<Spring> SpringOf(const Picture& picture, HdModel model) {
    return IsMaterialModel(model) ? MaterialOf(picture, model) : LineSpring(picture, model);
}

/// The deformation and its rate at a time of the history.
struct Motion {
    double deformation;
    double velocity;
};

Motion MotionAt(const Picture& picture, double time) {
    const double growth = time < kGrowthTime ? time / kGrowthTime : 1;
    const double growthRate = time < kGrowthTime ? 1 / kGrowthTime : 0;
    const double share = std::sin(time) < 0 ? picture.negativeShare : 1;
    const double amplitude = picture.amplitude * share;
    return {amplitude * growth * std::sin(time), amplitude * (growthRate * std::sin(time) + growth * std::cos(time))};
}

/// The loop, or nothing where a force is not finite.
std::optional<std::vector<LoopPoint>> LoopOf(const Picture& picture, Spring& spring) {
    std::vector<LoopPoint> loop{{0, spring.State().force}};
    Motion previous{0, 0};
    for (int step = 1; step <= kCycles * kStepsPerCycle; ++step) {
        const Motion motion = MotionAt(picture, step * kTimeStep);
        const double deformationIncrement = motion.deformation - previous.deformation;
        RuleInput input;
        if (picture.drive == Drive::Velocity) {
            input.increment = static_cast<float>(motion.velocity - spring.State().deformation);
            input.companion = static_cast<float>(deformationIncrement);
        } else {
            input.increment = static_cast<float>(motion.deformation - spring.State().deformation);
            input.companion = picture.companion != 0 ? picture.companion : static_cast<float>(deformationIncrement);
            input.velocity = static_cast<float>(deformationIncrement / kTimeStep);
        }
        spring.Advance(input);
        if (!std::isfinite(spring.State().force)) return std::nullopt;
        loop.push_back({motion.deformation, spring.State().force});
        previous = motion;
    }
    return loop;
}

struct Range {
    double low;
    double high;

    /// Widened by a margin, and to take in zero, so that both axes can be drawn.
    static Range Of(const std::vector<LoopPoint>& loop, double LoopPoint::*value) {
        Range range{0, 0};
        for (const LoopPoint& point : loop) {
            range.low = std::min(range.low, point.*value);
            range.high = std::max(range.high, point.*value);
        }
        const double margin = 0.05 * std::max(range.high - range.low, 1e-12);
        return {range.low - margin, range.high + margin};
    }
    double Share(double value) const { return (value - low) / (high - low); }
};

/// A plain picture: a frame, the two axes through the origin, their names, and the loop as one black line.
std::string Svg(std::string_view code, const std::vector<LoopPoint>& loop) {
    constexpr double kWidth = 400, kHeight = 300, kLeft = 30, kRight = 20, kTop = 30, kBottom = 30;
    constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
    const Range x = Range::Of(loop, &LoopPoint::deformation);
    const Range y = Range::Of(loop, &LoopPoint::force);
    const auto X = [&](double deformation) { return kLeft + kPlotWidth * x.Share(deformation); };
    const auto Y = [&](double force) { return kTop + kPlotHeight * (1 - y.Share(force)); };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n"
        "<rect width=\"{0}\" height=\"{1}\" fill=\"white\"/>\n"
        "<rect x=\"{2}\" y=\"{3}\" width=\"{4}\" height=\"{5}\" fill=\"none\" stroke=\"#999\"/>\n",
        kWidth, kHeight, kLeft, kTop, kPlotWidth, kPlotHeight);
    svg += fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#666\"/>\n", kLeft, Y(0),
                       kLeft + kPlotWidth, Y(0));
    svg += fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#666\"/>\n", X(0), kTop,
                       X(0), kTop + kPlotHeight);
    svg += fmt::format("<text x=\"{}\" y=\"20\" font-size=\"14\" font-weight=\"bold\">{}</text>\n", kLeft, code);
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"end\">deformation</text>\n", kLeft + kPlotWidth,
                       kHeight - 10);
    svg += fmt::format("<text x=\"{}\" y=\"20\" text-anchor=\"end\">force</text>\n", kLeft + kPlotWidth);
    svg += "<polyline fill=\"none\" stroke=\"black\" stroke-width=\"1.2\" stroke-linejoin=\"round\" points=\"";
    for (const LoopPoint& point : loop) svg += fmt::format("{:.1f},{:.1f} ", X(point.deformation), Y(point.force));
    svg += "\"/>\n</svg>\n";
    return svg;
}

bool WritePicture(const std::filesystem::path& folder, std::string_view code, const std::string& svg) {
    File file((folder / fmt::format("{}.svg", code)).string(), File::Mode::Create);
    return file.WriteText(svg) && file.Close();
}

int Run(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int failures = 0;
    for (const Picture& picture : kPictures) {
        const auto model = FindHdModel(picture.code);
        auto spring = model ? SpringOf(picture, *model) : nullptr;
        const auto loop = spring ? LoopOf(picture, *spring) : std::nullopt;
        if (!loop) {
            fmt::print(stderr, "{}: the parameters \"{}\" give no loop\n", picture.code, picture.line);
            ++failures;
        } else if (!WritePicture(folder, picture.code, Svg(picture.code, *loop))) {
            fmt::print(stderr, "{}: cannot write the picture into {}\n", picture.code, folder.string());
            ++failures;
        }
    }
    std::array<int, kHdModelCount> pictures{};
    for (const Picture& picture : kPictures) {
        if (const auto model = FindHdModel(picture.code)) ++pictures[IndexOf(*model)];
    }
    for (std::size_t i = 0; i < kHdModelCount; ++i) {
        if (pictures[i] != 1) {
            fmt::print(stderr, "{}: {} pictures\n", HdModelCatalogue[i].code, pictures[i]);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kovra::loops

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: hysteresis_loops FOLDER\n");
        return 2;
    }
    return kovra::loops::Run(argv[1]);
}
