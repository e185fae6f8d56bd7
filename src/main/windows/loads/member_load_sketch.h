#pragma once

#include <functional>

#include "main/loads/member_load_draft.h"
#include "ui/canvas.h"

namespace kovra::app {

/// The picture under the member load dialog: a load along a beam, column or link drawn to scale on the member,
/// with its dimensions and intensities; for every other load a schematic of the item with arrows named by the
/// values of the fields.
class CMemberLoadSketch final : public ui::Canvas {
public:
    /// `picture` gives the load as the dialog's fields stand.
    explicit CMemberLoadSketch(std::function<MemberLoadPicture()> picture, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {600, 320}; }
    QSize minimumSizeHint() const override { return {600, 320}; }

    /// Paints a picture on a surface of `width` by `height` pixels.
    static void PaintPicture(QPainter& painter, const MemberLoadPicture& picture, int width, int height);

protected:
    void Paint(QPainter& painter) const override;

private:
    std::function<MemberLoadPicture()> picture_;
};

}  // namespace kovra::app
