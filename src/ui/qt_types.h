#pragma once

#include <QColor>
#include <QIcon>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "formats/screen.h"

// Between Qt's types and those of the code without windows, whose texts are UTF-8.
namespace kovra::ui {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline QColor ToQt(ScreenColor color) {
    return {color.red, color.green, color.blue};
}
inline QRect ToQt(const ScreenRect& rect) {
    return {QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)};
}
inline ScreenRect FromQt(const QRect& rect) {
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

/// One of src/ui/icons, without its ".svg".
inline QIcon IconNamed(std::string_view name) {
    return QIcon(":/icons/" + ToQt(name) + ".svg");
}

}  // namespace kovra::ui
