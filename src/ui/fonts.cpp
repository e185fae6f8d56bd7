/*
 * Makes the font for painted texts and registers the built-in faces from Qt's resources; a face
 * that fails makes the result false but does not stop the others.
 */
#include "ui/fonts.h"

#include <QFontDatabase>

namespace kovra::ui {

QFont PaintedFont() {
    QFont font;
    font.setFamily(FontFamily());
    return font;
}

bool AddBuiltInFonts() {
    bool added = true;
    for (const char* face : {"LiberationSans-Regular", "LiberationSans-Bold", "LiberationSans-Italic",
                             "LiberationSans-BoldItalic", "LiberationSerif-Italic"}) {
        if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(face)) < 0) added = false;
    }
    return added;
}

}  // namespace kovra::ui
