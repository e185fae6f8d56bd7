/*
 * Starts the viewer: reads the settings, opens the main window with a splash window and runs the
 * event loop, or returns 1 if the settings cannot be read.
 */
#include <QApplication>
#include <clocale>

#include "ui/fonts.h"
#include "ui/qt_prompter.h"
#include "ui/splash_window.h"
#include "viewer/windows/main_frame.h"

int main(int argc, char* argv[]) {
    using namespace kovra;
    QApplication application(argc, argv);
    // On Unix, QApplication adopts the user's locale, so this must follow it; otherwise C
    // functions could expect a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    if (!ui::AddBuiltInFonts()) qWarning("The built-in fonts could not be read: the drawings use the machine's own.");

    ui::QtPrompter prompter("Virdalux Program Message");
    viewer::GraphSet graphs(prompter);
    if (!graphs.ReadSettings()) return 1;
    viewer::CMainFrame frame(graphs, prompter);
    frame.Open();
    ui::CSplashWindow::ShowSplash(frame, "virda_splash", QApplication::arguments());
    return QApplication::exec();
}
