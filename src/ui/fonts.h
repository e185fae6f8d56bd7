#pragma once

#include <QFont>
#include <QString>

// The faces that the windows paint their texts in. They are built into the programs (src/ui/fonts, with their
// licence), so a drawing is laid out alike on every machine, whatever fonts it has.

namespace kovra::ui {

/// The family of every painted text: the widths of Arial, for which the drawings are laid out.
inline QString FontFamily() {
    return QStringLiteral("Liberation Sans");
}
/// The family of the italic names of the plan and the 3D view: the widths of Times New Roman.
inline QString RomanFontFamily() {
    return QStringLiteral("Liberation Serif");
}

/// The application's font, of its size, in the painted family: what a painter uses where it sets no font.
QFont PaintedFont();

/// Adds the built-in faces to Qt's fonts; once, after the application object is made and before the first paint.
/// False when a face could not be read: its texts then come out in whatever face the machine puts in its place.
[[nodiscard]] bool AddBuiltInFonts();

}  // namespace kovra::ui
