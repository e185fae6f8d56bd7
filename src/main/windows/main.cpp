/*
 * Starts Qt and the main window; a failed start returns 1.
 */
#include <QApplication>
#include <clocale>

#include "main/windows/main_window/main_window.h"
#include "ui/fonts.h"
#include "ui/qt_prompter.h"

int main(int argc, char* argv[]) {
    using namespace kovra;
    QApplication application(argc, argv);
    // Must follow QApplication, which can set the user's locale; C number functions need the
    // decimal point.
    std::setlocale(LC_NUMERIC, "C");
    if (!ui::AddBuiltInFonts()) qWarning("The built-in fonts could not be read: the drawings use the machine's own.");

    ui::QtPrompter prompter(std::string(app::kMessageCaption));
    app::CMainFrame frame(prompter);
    if (!frame.Start(QApplication::arguments())) return 1;
    return QApplication::exec();
}
