#include "ui_support/gui_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "ui/fonts.h"

namespace kovra::test {

void GuiTest::SetUpTestSuite() {
    if (QApplication::instance()) return;
    static char name[] = "test";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own statics are gone by the time that ours would be.
    new QApplication(count, arguments);
    if (!ui::AddBuiltInFonts()) ADD_FAILURE() << "a built-in font could not be read";
}

void Enter(const QWidget& window, const QString& field, const QString& text) {
    auto& edit = Find<QLineEdit>(window, field);
    EXPECT_TRUE(edit.isEnabled()) << field.toStdString();
    edit.setText(text);
}

std::string TextOf(const QWidget& window, const QString& field) {
    return Find(window, field).property("text").toString().toStdString();
}

void Click(const QWidget& window, const QString& button) {
    auto& found = Find<QAbstractButton>(window, button);
    EXPECT_TRUE(found.isEnabled()) << button.toStdString();
    found.click();
}

void Trigger(const QWidget& window, const QString& action) {
    for (QAction* candidate : window.findChildren<QAction*>()) {
        if (candidate->text().remove('&') == action && candidate->isEnabled()) return candidate->trigger();
    }
    ADD_FAILURE() << "no enabled action " << action.toStdString();
}

void WithDialogs(const std::function<void()>& open, const std::vector<std::function<void(QDialog&)>>& uses) {
    std::size_t next = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (next < uses.size()) {
            EXPECT_NO_THROW(uses[next++](*dialog));
        } else {
            ADD_FAILURE() << "unexpected dialog " << dialog->windowTitle().toStdString();
        }
        if (dialog && dialog->isVisible()) dialog->reject();
    });
    timer.start(1);
    open();
    EXPECT_EQ(next, uses.size());
}

PaintCount::PaintCount(QWidget& widget) {
    widget.installEventFilter(this);
    Take();
}

int PaintCount::Take() {
    QApplication::processEvents();
    return std::exchange(count_, 0);
}

bool PaintCount::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) ++count_;
    return false;
}

int InkUnder(const QImage& image, const ui::GraphText& text) {
    const QFontMetricsF metrics(text.font);
    const QRect box =
        QRectF(text.topLeft, QSizeF(metrics.horizontalAdvance(text.text), metrics.height())).toAlignedRect();
    int ink = 0;
    for (int y = std::max(box.top(), 0); y <= box.bottom() && y < image.height(); ++y) {
        for (int x = std::max(box.left(), 0); x <= box.right() && x < image.width(); ++x) {
            ink += image.pixelColor(x, y) != Qt::white;
        }
    }
    return ink;
}

void Screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("KOVRA_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QApplication::processEvents();
    window.grab().save(folder + '/' + name + ".png");
}

}  // namespace kovra::test
