#include "main/windows/hd/bench/state_panel.h"

#include <QFont>
#include <QFontMetrics>

#include "main/windows/hd/graphs/graph_panel.h"

namespace kovra::app {
namespace {

constexpr int kLabelColumnEnd = 48;
const QColor kValueColour(68, 68, 255);
const QColor kUfColour(255, 68, 68);

/// Draws a text from (x, baseline), narrowed where it would be wider than `room`.
void DrawWithin(QPainter& painter, const QFontMetrics& metrics, int x, int baseline, const QString& text, int room) {
    const int width = metrics.horizontalAdvance(text);
    if (width <= room) return painter.drawText(x, baseline, text);
    painter.save();
    painter.translate(x, baseline);
    painter.scale(double(room) / width, 1);
    painter.drawText(0, 0, text);
    painter.restore();
}

}  // namespace

QFont CHdTestStatePanel::TextFont() {
    // The application's text font is 22 pixels high, its line and not its em, so that it fills a row of 24 below the
    // row's margin of 2.
    return HdFaceOfLineHeight(kLineHeight - 2);
}

CHdTestStatePanel::CHdTestStatePanel(const HdTestBench& bench, QWidget* parent) : Canvas(parent), bench_(bench) {
    setEnabled(false);  // it takes no input
}

void CHdTestStatePanel::PaintValues() {
    repaint();
}

HdTestStateRows CHdTestStatePanel::Rows() const {
    const auto code = static_cast<unsigned>(IndexOf(bench_.Model()));
    return HdTestStateText(code, HdTestedParameters(code, bench_.Parameters()), bench_.State(),
                           {bench_.stepNumber, bench_.ufValue});
}

void CHdTestStatePanel::Paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    painter.drawLine(kLabelColumnEnd, 0, kLabelColumnEnd, height());
    for (int y = kLineHeight; y < height(); y += kLineHeight) painter.drawLine(0, y, width(), y);

    const QFont font = TextFont();
    painter.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    const HdTestStateRows rows = Rows();
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < rows.labels.size(); ++i) {
        const int y = 2 + static_cast<int>(i) * kLineHeight;
        if (y >= height()) break;
        const int x = HdTestStateLabelX(rows.labels[i]);
        // A long label, such as "+My1", would run into its value: it is narrowed to end 4 pixels before it.
        DrawWithin(painter, metrics, x, y + ascent, QString::fromStdString(rows.labels[i]), kValueX - 4 - x);
    }
    for (std::size_t i = 0; i < rows.values.size(); ++i) {
        const int y = 2 + static_cast<int>(i) * kLineHeight;
        if (y >= height()) break;
        const bool red = i == kUfRow && rows.ufInRed;
        painter.setPen(red ? kUfColour : kValueColour);
        // A value of five digits behind three zeros and a sign, such as a small negative deformation in metres,
        // would run past the edge: it is narrowed to end 2 pixels before it.
        DrawWithin(painter, metrics, kValueX, y + ascent, QString::fromStdString(rows.values[i]),
                   width() - kValueX - 2);
    }
}

}  // namespace kovra::app
