#pragma once

#include <QPainter>
#include <QWidget>

namespace kovra::ui {

/// A white drawing surface. `Paint` draws the whole of the current state: change the state, then call `update`.
class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent = nullptr) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    virtual void Paint(QPainter& painter) const = 0;

    void paintEvent(QPaintEvent*) final {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        Paint(painter);
    }
};

}  // namespace kovra::ui
