#pragma once

#include <QIcon>
#include <QStringList>
#include <QWidget>
#include <string_view>

namespace kovra::ui {

/// A picture over the main window, until eight seconds have passed or a key or a mouse button is pressed. That
/// press does nothing else.
class CSplashWindow final : public QWidget {
public:
    /// Not with "/Embedding" or "/Automation" among the arguments, nor when there is no such picture in src/ui/icons,
    /// nor while one shows.
    static void ShowSplash(QWidget& mainWindow, std::string_view picture, const QStringList& arguments);

private:
    CSplashWindow(QWidget& mainWindow, QIcon picture, QSize size);

    void CentreOverOwner();
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QIcon picture_;
};

}  // namespace kovra::ui
