/*
 * Paints the parameters of one record as boxes, lines and texts. Each paint asks the source
 * callbacks again and lays out a new sheet, so the panel keeps no copy of the record. The layout
 * measures text with the widget's own font, the one that the painter uses, so columns and texts
 * agree.
 */
#include "main/windows/hd/hd_text_panel.h"

#include <QPainter>

#include "main/windows/hd/graphs/graph_panel.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

constexpr QColor kBackground{244, 240, 224};
constexpr QColor kValueColour{68, 68, 255};

/// The label font's line: its rows are this + 6 high, and the listing's columns are laid out for it.
constexpr int kLabelLineHeight = 22;

}  // namespace

CHdTextPanel::CHdTextPanel(Source source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
    setObjectName("hd text");
    setFont(HdLabelFont(kLabelLineHeight));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CHdTextPanel::RowHeight() const {
    return kLabelLineHeight + 6;
}

QSize CHdTextPanel::sizeHint() const {
    // Three rows: the heading and the two of the table.
    return {720, 3 * RowHeight() + 6};
}

HdTextSheet CHdTextPanel::Sheet() const {
    // An unset callback or a null record gives an empty sheet, which paints as the bare
    // background.
    const HdRecord* record = source_.record ? source_.record() : nullptr;
    if (!record) return {};
    const QFontMetrics metrics = fontMetrics();
    HdTextContext context{source_.units(), source_.sections(), RowHeight(),
                          [metrics](std::string_view text) { return metrics.horizontalAdvance(ui::ToQt(text)); }};
    return HdTextSheetOf(*record, source_.view(), context);
}

void CHdTextPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const HdTextSheet sheet = Sheet();
    painter.setPen(Qt::black);
    for (const HdTextBox& box : sheet.boxes)
        painter.drawRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
    for (const HdTextLine& line : sheet.lines) painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    const QFontMetrics metrics = fontMetrics();
    for (const HdTextItem& item : sheet.texts) {
        const QString text = ui::ToQt(item.text);
        int x = item.x;
        // Centred text shares out the spare width: in a cell 100 wide, a text 40 wide moves right
        // by 30. For right-aligned text x is the right edge.
        if (item.align == HdTextItem::Align::Centre) x += (item.width - metrics.horizontalAdvance(text)) / 2;
        if (item.align == HdTextItem::Align::Right) x -= metrics.horizontalAdvance(text);
        painter.setPen(item.value ? kValueColour : QColor(Qt::black));
        // drawText takes the baseline, while the item's y is the top of the text.
        painter.drawText(x, item.y + metrics.ascent(), text);
    }
}

}  // namespace kovra::app
