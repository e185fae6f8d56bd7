#include "ui/splash_window.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTimer>

#include "ui/qt_types.h"

namespace kovra::ui {

void CSplashWindow::ShowSplash(QWidget& mainWindow, std::string_view picture, const QStringList& arguments) {
    const QRegularExpression unattended("^[-/](Embedding|Automation)$", QRegularExpression::CaseInsensitiveOption);
    const QSvgRenderer drawing(":/icons/" + ToQt(picture) + ".svg");
    if (!arguments.filter(unattended).isEmpty() || !drawing.isValid()) return;
    const auto* shown = mainWindow.findChild<CSplashWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (shown && shown->isVisible()) return;
    (new CSplashWindow(mainWindow, IconNamed(picture), drawing.defaultSize()))->show();
}

CSplashWindow::CSplashWindow(QWidget& mainWindow, QIcon picture, QSize size)
    : QWidget(&mainWindow, Qt::SplashScreen), picture_(std::move(picture)) {
    constexpr int kMilliseconds = 8000;
    setObjectName("splash");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size);
    move(mainWindow.geometry().center() - rect().center());
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(kMilliseconds, this, &QWidget::close);
}

bool CSplashWindow::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::KeyPress || type == QEvent::Shortcut || type == QEvent::MouseButtonPress ||
                       type == QEvent::NonClientAreaMouseButtonPress;
    return press && isVisible() && close();
}

void CSplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_.paint(&painter, rect());
}

}  // namespace kovra::ui
