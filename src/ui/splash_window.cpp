/*
 * Puts a picture centred over the main window and takes it away at the first press or after a
 * timeout. `ShowSplash` decides whether a window is made at all; from then on the window runs
 * itself through a timer and an event filter on the whole application, and deletes itself once
 * closed.
 */
#include "ui/splash_window.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTimer>

#include "ui/qt_types.h"

namespace kovra::ui {
namespace {

const QString kObjectName = "splash";

}  // namespace

void CSplashWindow::ShowSplash(QWidget& mainWindow, std::string_view picture, const QStringList& arguments) {
    // The anchors make the whole argument count: "/embedding" and "-Automation" match,
    // "/EmbeddingX" does not.
    const QRegularExpression unattended("^[-/](Embedding|Automation)$", QRegularExpression::CaseInsensitiveOption);
    const QSvgRenderer drawing(":/icons/" + ToQt(picture) + ".svg");
    if (!arguments.filter(unattended).isEmpty() || !drawing.isValid()) return;
    // By its name: without a meta-object of its own the class would match any child widget.
    const auto* shown = mainWindow.findChild<QWidget*>(kObjectName, Qt::FindDirectChildrenOnly);
    if (shown && shown->isVisible()) return;
    (new CSplashWindow(mainWindow, IconNamed(picture), drawing.defaultSize()))->show();
}

CSplashWindow::CSplashWindow(QWidget& mainWindow, QIcon picture, QSize size)
    : QWidget(&mainWindow, Qt::SplashScreen), picture_(std::move(picture)) {
    constexpr int kMilliseconds = 8000;
    setObjectName(kObjectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size);
    CentreOverOwner();
    // On the application, because a press goes to the widget under the pointer or with the focus,
    // which need not be this one.
    QCoreApplication::instance()->installEventFilter(this);
    // With `this` as context, the call is dropped if a press has closed and deleted the window
    // before.
    QTimer::singleShot(kMilliseconds, this, &QWidget::close);
}

void CSplashWindow::CentreOverOwner() {
    QRect place = frameGeometry();
    place.moveCenter(parentWidget()->frameGeometry().center());
    move(place.topLeft());
}

bool CSplashWindow::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    // The main window takes its saved place after the picture has come up.
    if (receiver == parentWidget() && (type == QEvent::Move || type == QEvent::Resize)) CentreOverOwner();
    const bool press = type == QEvent::KeyPress || type == QEvent::Shortcut || type == QEvent::MouseButtonPress ||
                       type == QEvent::NonClientAreaMouseButtonPress;
    // A closed window stays alive, hidden, until its deferred deletion; `isVisible` lets presses
    // through to their receivers in that time.
    return press && isVisible() && close();
}

void CSplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_.paint(&painter, rect());
}

}  // namespace kovra::ui
