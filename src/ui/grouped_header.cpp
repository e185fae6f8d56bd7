/*
 * Paints merged heads over those that the base header has drawn. The paint pass walks the sections
 * by index, gathers a run that shares a group text or continues the head before it, and covers the
 * run with one band. The model is asked for both roles at each paint, so no run is cached here.
 */
#include "ui/grouped_header.h"

#include <QPainter>

#include "ui/table_colours.h"

namespace kovra::ui {

GroupedHeader::GroupedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QString GroupedHeader::GroupOf(int section) const {
    return model()->headerData(section, Qt::Horizontal, kHeadGroupRole).toString();
}

bool GroupedHeader::Continues(int section) const {
    return model()->headerData(section, Qt::Horizontal, kHeadContinuesRole).toBool();
}

QRect GroupedHeader::Span(int first, int last, int height) const {
    const int left = sectionViewportPosition(first);
    return {left, 0, sectionViewportPosition(last) + sectionSize(last) - left, height};
}

void GroupedHeader::PaintBand(QPainter& painter, const QRect& band, const QString& text) const {
    painter.fillRect(band, kHeadBand);
    painter.setPen(Qt::black);
    // The outline of a one-pixel pen reaches one pixel past the rectangle at the right and the
    // bottom, so it is drawn one smaller to stay inside the band.
    painter.drawRect(band.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, text);
}

void GroupedHeader::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    if (!model()) return;
    QPainter painter(viewport());
    painter.setFont(font());
    const int sections = count();
    for (int first = 0; first < sections;) {
        int last = first;
        if (const QString group = GroupOf(first); !group.isEmpty()) {
            while (last + 1 < sections && GroupOf(last + 1) == group) ++last;
            if (!isSectionHidden(first)) PaintBand(painter, Span(first, last, height() / 2), group);
        } else {
            while (last + 1 < sections && Continues(last + 1)) ++last;
            // A lone section without a group keeps the head that the base class painted.
            if (last > first && !isSectionHidden(first)) {
                QString text;
                for (int section = first; section <= last; ++section)
                    text += model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
                PaintBand(painter, Span(first, last, height()), text.trimmed());
            }
        }
        // A run holds at least its own first section, so the walk moves on each time.
        first = last + 1;
    }
}

}  // namespace kovra::ui
