/*
 * Paints a strip of four table rows in one of two modes, chosen by whether area_ holds an index.
 * ShowSection stores the section and clears the area, so ShowArea must come after it to reach the
 * area tables. Both just store an index and request a repaint; paintEvent then looks the data up
 * again through the source_ callbacks. Heights follow the font through RowHeight, and widths are
 * the 720-pixel layout multiplied by Widening.
 */
#include "main/windows/section/section_draw_panel.h"

#include <QPainter>

#include "shared/section/section_display_text.h"
#include "ui/fonts.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

constexpr QColor kBackground{244, 240, 224};
constexpr QColor kValueColour{68, 68, 255};
// The tables are laid out for 720 pixels and widened with the font, so that no value runs into the next cell.
constexpr int kTableWidth = 720;
// Four of these columns fill kTableWidth, and Widening measures against this width, so the two
// constants have to change together.
constexpr int kColumnWidth = 180;
constexpr int kLabelWidth = 48;

QFont PanelFont() {
    QFont font(ui::FontFamily());
    font.setPixelSize(18);
    return font;
}

}  // namespace

CSectionDrawPanel::CSectionDrawPanel(Source source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
    setObjectName("section text");
    setFont(PanelFont());
    // Qt does not clear the background of an opaque widget, so paintEvent must cover the whole
    // rectangle itself, which its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // sizeHint measures the current font, so this has to come after setFont.
    setMinimumSize(sizeHint());
}

void CSectionDrawPanel::ShowSection(std::optional<std::size_t> section) {
    section_ = section;
    area_.reset();
    update();
}

void CSectionDrawPanel::ShowArea(std::size_t area) {
    area_ = area;
    update();
}

int CSectionDrawPanel::RowHeight() const {
    return fontMetrics().height() + 4;
}

// The extra width holds the unit text drawn to the right of the table. The extra pixel of height
// keeps the bottom border visible, because a one-pixel outline reaches one pixel past the
// rectangle's height.
QSize CSectionDrawPanel::sizeHint() const {
    return {static_cast<int>(kTableWidth * Widening()) + 8 + fontMetrics().horizontalAdvance(QStringLiteral("(kN,mm)")),
            4 * RowHeight() + 1};
}

// Gives null for no block, no selection or an index past the end. The pointer leads into the
// block's own vector, so it is fetched for each painting and not kept.
const Section* CSectionDrawPanel::CurrentSection() const {
    const SectionDataBlock* block = source_.block();
    if (block == nullptr || !section_ || *section_ >= block->sections.size()) return nullptr;
    return &block->sections[*section_];
}

// Converts from the model's units to those in the block's head; without a block the default scale
// is used.
UnitScale CSectionDrawPanel::ToDisplay() const {
    const SectionDataBlock* block = source_.block();
    return block != nullptr ? UnitScale::Between(source_.modelUnits(), block->head.units) : UnitScale{};
}

void CSectionDrawPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (area_) {
        DrawAreaData(painter);
    } else {
        DrawProperties(painter);
    }
}

void CSectionDrawPanel::DrawProperties(QPainter& painter) const {
    const int x = RowHeight();
    const QFontMetrics metrics = fontMetrics();
    const auto X = [k = Widening()](int pixels) { return static_cast<int>(pixels * k); };
    const int width = X(kTableWidth), column = X(kColumnWidth), label = X(kLabelWidth);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, width, 4 * x);
    for (int c = 0; c < 4; ++c) {
        if (c != 0) painter.drawLine(c * column, 0, c * column, 4 * x);
        painter.drawLine(c * column + label, 0, c * column + label, 4 * x);
    }
    for (int row = 1; row < 4; ++row) painter.drawLine(0, row * x, width, row * x);
    const Section* section = CurrentSection();
    // The cast gives both branches one type, so just the SectionRecord part is copied. An empty
    // record still supplies the labels, which are drawn even when there is no section and the
    // values are left out.
    const auto properties = SectionProperties(
        section != nullptr ? static_cast<const SectionRecord&>(*section) : SectionRecord{}, ToDisplay());
    for (std::size_t i = 0; i < properties.size(); ++i) {
        // Properties run down the columns: index 6 lands in column 6 / 4 = 1 and row 6 % 4 = 2.
        // The ascent is added because drawText takes the baseline, not the top of the text.
        const int c = static_cast<int>(i / 4) * column;
        const int top = static_cast<int>(i % 4) * x + 2 + metrics.ascent();
        const QString name = ui::ToQt(properties[i].label);
        painter.setPen(kValueColour);
        painter.drawText(c + (label - metrics.horizontalAdvance(name)) / 2, top, name);
        if (section != nullptr) painter.drawText(c + label + 4, top, ui::ToQt(properties[i].value));
    }
    if (const SectionDataBlock* block = source_.block()) {
        painter.drawText(width + 8, 3 * x + 2 + metrics.ascent(), ui::ToQt(DisplayUnitsText(block->head.units)));
    }
}

// Needs area_ to be set, as paintEvent checks before calling. A missing section or an index past
// its areas yields an empty AreaDataText, so the fixed labels remain and the values are blank.
void CSectionDrawPanel::DrawAreaData(QPainter& painter) const {
    const int x = RowHeight();
    const int ascent = fontMetrics().ascent();
    const auto X = [k = Widening()](int pixels) { return static_cast<int>(pixels * k); };
    const Section* section = CurrentSection();
    const BasicArea* area = section != nullptr && *area_ < section->areas.size() ? &section->areas[*area_] : nullptr;
    const AreaDataText text = area != nullptr ? DescribeArea(*area, source_.table(), ToDisplay()) : AreaDataText{};
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(X(64), 0, X(kTableWidth) - X(64), height() + 1);
    // These fills turn label cells inside the white box back to the background colour. They come
    // before the lines, which they would otherwise paint over.
    painter.fillRect(0, 2 * x, X(92), x, kBackground);
    painter.fillRect(X(360), 0, X(64), 2 * x, kBackground);
    painter.fillRect(X(296), 2 * x, X(64), x, kBackground);
    for (int row = 0; row < 4; ++row) painter.drawLine(0, row * x, X(kTableWidth), row * x);
    painter.drawLine(X(92), 2 * x, X(92), 3 * x);
    painter.drawLine(X(296), 2 * x, X(296), 3 * x);
    painter.drawLine(X(360), 0, X(360), 3 * x);
    painter.drawLine(X(424), 0, X(424), 2 * x);
    painter.setPen(kValueColour);
    // The left position is in layout pixels and gets widened here, while the top is already in
    // font-based pixels.
    const auto write = [&](int left, int top, std::string_view words) {
        painter.drawText(X(left), top + 2 + ascent, ui::ToQt(words));
    };
    write(8, 0, "Area");
    write(8, x, "Size");
    write(8, 2 * x, "Concrete");
    write(8, 3 * x, text.rebarRowIsSize ? "Size" : "Rebar");
    write(368, 0, "Origin");
    write(368, x, "Steel");
    write(304, 2 * x, "Hoop");
    write(72, 0, text.shape);
    write(72, x, text.size);
    write(432, 0, text.origin);
    write(432, x, text.steel);
    write(100, 2 * x, text.concrete);
    write(72, 3 * x, text.rebar);
    write(368, 2 * x, text.hoop);
}

// A column must hold the longest label and a long value side by side plus 16 pixels. If that needs
// 225 pixels, the factor is 225 / 180 = 1.25 and the table becomes 900 wide; a small font stays at
// 1.
double CSectionDrawPanel::Widening() const {
    const QFontMetrics metrics = fontMetrics();
    const int needed = metrics.horizontalAdvance(QStringLiteral("GAx'")) +
                       metrics.horizontalAdvance(QStringLiteral("-6.56327e+14")) + 16;
    return std::max(1.0, double(needed) / kColumnWidth);
}

}  // namespace kovra::app
