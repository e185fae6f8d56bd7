/*
 * Turns the bytes of a settings file into a `SettingsFile` and back by copying one record of fixed
 * layout whole. Decoding tests the length, then the magic, then lets `Check` repair the settings
 * in place before they are handed out; encoding stores the settings as given, so ranges are
 * enforced on reading. A path passes in either direction only if it is shorter than its field, and
 * is otherwise empty. The source folder can also be read alone, from its place behind the magic,
 * whatever the magic says.
 */
#include "formats/app_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "formats/model_header.h"

namespace kovra {
namespace {

struct StoredSettings {
    FixedText<16> magic{kDataFileMagic};
    FixedText<128> sourceFolder{};
    FixedText<256> projectPath{};
    FixedText<256> tableOutputPath{};
    AppSettings settings{};
};
// 16 + 128 + 256 + 256 + 2096 bytes, so no padding lies between the members. Files hold this image
// byte for byte: a member that moves or grows makes older files unreadable.
static_assert(sizeof(StoredSettings) == 2752);

// The field only supplies `Size`. One character must stay free: 255 fit a field of 256, while 256
// give an empty view.
template <std::size_t Size>
std::string_view WholePath(const FixedText<Size>&, std::string_view path) {
    return path.size() < Size ? path : std::string_view();
}

template <std::size_t Size>
std::string_view WholePath(const FixedText<Size>& field) {
    return WholePath(field, field.View());
}

// `std::type_identity_t` keeps the bounds out of deduction, so the literal 0 can bound a float. A
// NaN fails both comparisons and is never within.
template <typename Value>
bool IsWithin(Value value, std::type_identity_t<Value> least, std::type_identity_t<Value> most) {
    return value >= least && value <= most;
}

void CheckRects(WindowRects& rects) {
    constexpr int kFarthest = 32000;
    const WindowRects defaults = DefaultWindowRects();
    auto fallback = defaults.begin();
    for (ScreenRect& rect : rects) {
        // The order matters: `left` is known to be at most 32000 before 1 is added, so the sum
        // cannot overflow. A left of 40 needs a right of at least 41, which rules out empty and
        // inverted rectangles.
        const bool sound = IsWithin(rect.left, -kFarthest, kFarthest) && IsWithin(rect.top, -kFarthest, kFarthest) &&
                           IsWithin(rect.right, rect.left + 1, kFarthest) &&
                           IsWithin(rect.bottom, rect.top + 1, kFarthest);
        if (!sound) rect = *fallback;
        // Steps past sound rectangles too, so that a bad one gets the default of its own window.
        ++fallback;
    }
}

bool IsSound(const GeneratorParams& frame) {
    const auto isLength = [](float length) { return IsWithin(length, 0, 1e4F); };
    return IsWithin(frame.floors, 2, kMaxGeneratedLines) && frame.xFrames <= kMaxGeneratedLines &&
           frame.yFrames <= kMaxGeneratedLines && isLength(frame.xSpan) && isLength(frame.ySpan) &&
           isLength(frame.storyHeight) && IsWithin(frame.floorWeight, 0, 1e6F) && frame.units.IsValid();
}

/// The choices of the user stay; where the view stood belongs to the model that was shown.
View3DSettings Restarted(const View3DSettings& stored) {
    View3DSettings view;
    view.flags = stored.flags.Without(View3DFlag::ResultStates);
    // A value out of range, or NaN, leaves the default that `view` was built with.
    const auto keep = [&](auto field, auto least, auto most) {
        if (IsWithin(stored.*field, least, most)) view.*field = stored.*field;
    };
    keep(&View3DSettings::deformationScale, 0, 1e6F);
    keep(&View3DSettings::modeScale, 0, 1e6F);
    keep(&View3DSettings::modeOrder, 1, 10000);
    keep(&View3DSettings::stepsPerCycle, 1, 1000);
    keep(&View3DSettings::stepInterval, 1, 1000);
    keep(&View3DSettings::timeInterval, 0, 10000);
    for (std::size_t axis = 0; axis < view.coordinateRanges.size(); ++axis) {
        const auto range = stored.coordinateRanges[axis];
        if (std::isfinite(range.from) && std::isfinite(range.to)) view.coordinateRanges[axis] = range;
    }
    return view;
}

bool IsFinite(const AxisScale& axis) {
    return std::isfinite(axis.dataMax) && std::isfinite(axis.dataMin) && std::isfinite(axis.axisMax) &&
           std::isfinite(axis.axisMin) && std::isfinite(axis.tickInterval) && std::isfinite(axis.scaleFactor);
}

/// A graph's record as the graph left it, but for what belongs to its last run: no data loaded, no animation running,
/// no frame being dragged; an axis that is not a number is one still to be scaled.
void Restart(ResultGraphSettings& graph) {
    graph.flags.Clear({GraphOption::DataLoaded, GraphOption::Animating, GraphOption::DraggingFirst,
                       GraphOption::DraggingSecond, GraphOption::DraggingThird});
    for (AxisScale* axis : {&graph.xAxis, &graph.secondAxis, &graph.yAxis}) {
        // The reset also sets `tickInterval` to 0, the mark of an axis not yet scaled.
        if (!IsFinite(*axis)) *axis = {};
    }
    graph.fontSize = std::clamp(graph.fontSize, 0, 256);
    graph.axisLineWidth = std::clamp(graph.axisLineWidth, 0, 10);
    graph.graphLineWidth = std::clamp(graph.graphLineWidth, 0, 20);
}

// Each group is repaired by itself, so damage in one does not cost the user the others.
void Check(AppSettings& settings) {
    CheckRects(settings.windowRects);
    if (!IsSound(settings.generatorParams)) settings.generatorParams = {};
    ImportSettings& import = settings.importSettings;
    // Units and file name stand or fall together with the options: if either is bad, the whole
    // import group returns to its defaults.
    if (!import.units.IsValid() || WholePath(import.fileName).empty()) import = {};
    settings.floorPlanSettings.zoom = 1;
    settings.floorPlanSettings.panX = settings.floorPlanSettings.panY = 0;
    settings.view3dSettings = Restarted(settings.view3dSettings);
    ResultGraphs& graphs = settings.graphSettings;
    for (ResultGraphSettings* graph : {&graphs.floor, &graphs.node, &graphs.element, &graphs.energy}) Restart(*graph);
    // Drops bits that name no page: 0x4100 becomes 0x100, as `All` is 0x3F00.
    settings.dialogPages &= DialogPage::All;
}

}  // namespace

WindowRects DefaultWindowRects() {
    WindowRects rects{};
    std::ranges::fill(rects, ScreenRect{40, 40, 1008, 708});
    rects[WindowKind::Main] = {8, 8, 872, 608};
    return rects;
}

std::optional<SettingsFile> DecodeSettings(std::string_view bytes) {
    StoredSettings stored;
    // Longer input is accepted, and what follows the record is ignored.
    if (bytes.size() < sizeof stored) return std::nullopt;
    std::memcpy(&stored, bytes.data(), sizeof stored);
    if (stored.magic != kDataFileMagic) return std::nullopt;
    Check(stored.settings);
    return SettingsFile{std::string(WholePath(stored.sourceFolder)), std::string(WholePath(stored.projectPath)),
                        std::string(WholePath(stored.tableOutputPath)), stored.settings};
}

// Needs just the first 144 bytes, 16 of magic and 128 of folder, so a shorter record with the same
// beginning will do.
std::optional<std::string> DecodeSourceFolder(std::string_view bytes) {
    decltype(StoredSettings::sourceFolder) field;
    constexpr std::size_t kStart = sizeof(StoredSettings::magic);
    if (bytes.size() < kStart + sizeof field) return std::nullopt;
    std::memcpy(&field, bytes.data() + kStart, sizeof field);
    const std::string_view folder = WholePath(field);
    if (folder.empty()) return std::nullopt;
    return std::string(folder);
}

std::string EncodeSettings(const SettingsFile& file) {
    // The magic comes from its member initialiser, and the paths start empty.
    StoredSettings stored{.settings = file.settings};
    stored.sourceFolder = WholePath(stored.sourceFolder, file.sourceFolder);
    stored.projectPath = WholePath(stored.projectPath, file.projectPath);
    stored.tableOutputPath = WholePath(stored.tableOutputPath, file.tableOutputPath);
    // The length is passed because the record contains zero bytes, at which a plain C string would
    // end.
    return {reinterpret_cast<const char*>(&stored), sizeof stored};
}

}  // namespace kovra
