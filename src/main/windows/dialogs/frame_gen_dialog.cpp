/*
 * Collects the counts, spans, units and weight of a regular frame in draft_, a copy of the saved
 * parameters adjusted to the open model. Notes beside the fields are worked out from the draft, so
 * they show the chosen units and an estimate of the memory needed. Commit writes the draft back to
 * the settings only if such a frame is possible.
 */
#include "main/windows/dialogs/frame_gen_dialog.h"

#include <fmt/format.h>

#include "main/model/frame_generator.h"

namespace kovra::app {
namespace {

// Units are stored as positions in these lists, so a new unit belongs at the end: inserting one
// earlier would change the meaning of saved indexes.
const std::vector<std::string> kForceUnits{"kN", "N", "MN", "kg", "kgf", "ton", "tonf", "lp", "kip"};
const std::vector<std::string> kLengthUnits{"m", "cm", "mm", "in", "inc", "ft"};

constexpr float kMostLength = 10000;
constexpr float kMostWeight = 1000000;

/// Empty for a unit that the list does not offer.
std::string UnitName(const std::vector<std::string>& units, std::int32_t index) {
    // std::ssize is signed, so a negative index is compared correctly and gives an empty name.
    // With nine force units, 0 to 8 are found, -1 and 9 are not.
    return index >= 0 && index < std::ssize(units) ? units[static_cast<std::size_t>(index)] : std::string();
}

GeneratorParams StartingParams(const CKovraApp& app) {
    GeneratorParams params = app.settings.generatorParams;
    const ModelHeader& header = app.Header();
    // A count of zero in the header means there is nothing to take over, and the saved value
    // stays.
    if (header.floorCount != 0) params.floors = header.floorCount;
    if (header.xFrameCount != 0) params.xFrames = header.xFrameCount;
    // frameCount includes the X frames: 7 frames with 3 in X give 4 in Y. If the two counts are
    // equal, the saved number of Y frames stays.
    if (header.frameCount != header.xFrameCount) params.yFrames = header.frameCount - header.xFrameCount;
    return params;
}

}  // namespace

CFrameGenDlg::CFrameGenDlg(CKovraApp& app, QWidget* parent)
    : FormDialog("KOVRA - Auto-generating new data", parent), app_(app), draft_(StartingParams(app)) {
    // One grid, so that the fields of the counts and of the sizes line up.
    ui::Form& frame = Body();
    // The ground counts as a level, so the least value of 2 is a frame of one story.
    frame.Row("Floor levels, the ground included").Number(draft_.floors, 2u, kMaxGeneratedLines);
    frame.Row("X frames").Number(draft_.xFrames, 0u, kMaxGeneratedLines);
    frame.Row("Y frames").Number(draft_.yFrames, 0u, kMaxGeneratedLines);
    // The units come before the sizes that are given in them.
    frame.Row("Force unit").Choice(draft_.units.force, kForceUnits);
    frame.Row("Length unit").Choice(draft_.units.length, kLengthUnits);
    // Looks the name up at each call, so the notes follow a change of the length unit.
    const auto length = [this] { return UnitName(kLengthUnits, draft_.units.length); };
    frame.Row("X span").Number(draft_.xSpan, 0.0f, kMostLength).Note(length).Named("X span unit");
    frame.Row("Y span").Number(draft_.ySpan, 0.0f, kMostLength).Note(length).Named("Y span unit");
    frame.Row("Story height").Number(draft_.storyHeight, 0.0f, kMostLength).Note(length).Named("Story height unit");
    frame.Row("Weight per unit floor area")
        .Number(draft_.floorWeight, 0.0f, kMostWeight)
        .Note([this, length] { return fmt::format("{}/{}²", UnitName(kForceUnits, draft_.units.force), length()); })
        .Named("weight unit");
    frame.Row("Incore memory required at least").Note([this] {
        return fmt::format("{} KB", EstimateFrameModelBytes(draft_) / 1024);
    });
}

bool CFrameGenDlg::Commit() {
    // The ranges of the single fields do not ensure that the whole is possible, so the combination
    // is checked here. On failure the reason is told and the dialog stays open with the settings
    // unchanged.
    if (!IsFramePossible(draft_)) {
        app_.prompter.Tell(fmt::format("{}\n{}", kImpossibleFrameText, WhyFrameImpossible(draft_)), ui::Icon::None);
        return false;
    }
    app_.settings.generatorParams = draft_;
    return true;
}

}  // namespace kovra::app
