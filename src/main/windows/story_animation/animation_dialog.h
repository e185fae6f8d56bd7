#pragma once

#include "main/story_animation/animation_settings.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// What the floor/story animation draws, over which floors, at which scales, in which colours and how fast.
class CStoryAnimationSettingsDlg final : public ui::FormDialog {
public:
    /// The prompter shows the refusal of a floor range.
    CStoryAnimationSettingsDlg(const Model& model, StoryAnimationSettings& settings, ui::Prompter& prompter,
                               QWidget* parent);

    /// Accepted only when the picture changes; the speeds are stored whichever it is.
    bool Run();

protected:
    bool Commit() override;

private:
    void AddColour(ui::Form& form, std::string_view title, ScreenColor& colour, bool enabled);
    std::string RangeText(bool first) const;
    std::string NameText(bool first) const;

    const Model& model_;
    StoryAnimationSettings& settings_;
    ui::Prompter& prompter_;
    StoryAnimationDraft draft_;
    std::vector<std::uint32_t> kinds_;  ///< those that the list offers, in its order
    int kindIndex_ = 0;
    bool accepted_ = false;
};

}  // namespace kovra::app
