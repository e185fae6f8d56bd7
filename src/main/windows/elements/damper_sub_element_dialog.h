#pragma once

#include <span>

#include "main/elements/damper_draft.h"
#include "ui/canvas.h"

namespace kovra::app {

/// The schematic of a damper's sub-elements: the outer spring, then the parallel branches between two bus bars, with
/// springs, dashpots and the numbered nodes. A pure paint of the entries.
class CDamperSketch final : public ui::Canvas {
public:
    CDamperSketch(const std::vector<DamperSubElement>& entries, bool seriesSpring, QWidget* parent = nullptr);

private:
    void Paint(QPainter& painter) const override;

    const std::vector<DamperSubElement>& entries_;
    bool seriesSpring_;
};

/// Edits the sub-elements of the damper of `draft` in the sub-element dialog; every entry applied goes into the draft.
void EditDamperSubElements(CKovraApp& app, DamperDraft& draft, QWidget* parent);

}  // namespace kovra::app
