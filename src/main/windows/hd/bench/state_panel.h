#pragma once

#include <QFont>

#include "main/hd/bench/bench.h"
#include "main/hd/bench/state.h"
#include "ui/canvas.h"

namespace kovra::app {

/// The narrow column at the left of the HD test bench that lists the state of the traced spring: the step, the
/// branch, the UF value, the energy, the tangent, the point, the extremes and the model's own words. It only reads
/// the bench: its state, its tested parameters, and the step number and UF value that the bench sets.
class CHdTestStatePanel final : public ui::Canvas {
public:
    explicit CHdTestStatePanel(const HdTestBench& bench, QWidget* parent = nullptr);

    /// Paints the values at once, also in the middle of a file run.
    void PaintValues();

    /// What is painted now.
    HdTestStateRows Rows() const;
    /// Row height: the text font's and 2.
    static constexpr int kLineHeight = 24;
    /// The width of the bench's column, up to the graph.
    static constexpr int kWidth = 176;
    /// Where the values begin.
    static constexpr int kValueX = 56;
    /// The application's text font, of a line's height less 2.
    static QFont TextFont();

    QSize sizeHint() const override { return {kWidth, 20 * kLineHeight}; }

protected:
    void Paint(QPainter& painter) const override;

private:
    const HdTestBench& bench_;
};

}  // namespace kovra::app
