#pragma once

#include <QWidget>

#include "formats/screen.h"

namespace kovra::ui {

/// Puts a window where it was last time, as far as that is on the screen now and of a usable size.
void RestorePlacement(QWidget& window, const ScreenRect& saved);
/// Grows a window to at least `least`, as far as the screen holds its whole frame, and moves it to stay on it.
void GrowOnScreen(QWidget& window, QSize least);
/// Moves a shown window until the whole of its frame is on the screen, as far as its size allows. Only a shown
/// window has a frame, whose size the window system may tell late.
void KeepOnScreen(QWidget& window);
/// Moves a window that would cover the menu and tool bars of `owner` below them, as far as the screen allows.
void KeepClearOfBars(QWidget& window, const QWidget* owner);
/// The least width at which the title bar shows the window's whole title beside its buttons.
int TitleWidth(const QWidget& window);
/// Notes where the window is, unless it is hidden, minimised or maximised.
void StorePlacement(const QWidget& window, ScreenRect& saved);

}  // namespace kovra::ui
