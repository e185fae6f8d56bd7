#pragma once

#include <QColor>

// The colours of every table of records and results.
namespace kovra::ui {

inline constexpr QColor kCellText(68, 68, 255);
inline constexpr QColor kHeadBand(68, 119, 204);
inline constexpr QColor kSelectedRow(255, 255, 68);
inline constexpr QColor kProblemMark(255, 192, 0);

}  // namespace kovra::ui
