#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

class QWidget;

namespace vb::ui {

// The smallest screen the windows are drawn for; every window fits it, frame included.
inline constexpr QSize kSmallestScreen{1024, 768};
// The room the window manager's frame takes around a window (borders and title bar),
// used until the real frame is known.
inline constexpr QMargins kFrameAllowance{4, 30, 4, 4};

// Shrinks |window| (down to its minimum size) until it fits the free area of its screen,
// frame included, and centres it there, or over the window of its parent when it has one.
// Once the window manager has framed the window, it is fitted again to its real frame
// (see keepOnScreenOnceFramed).
void placeOnScreen(QWidget* window);

// Puts |window| with its top-left corner at |at| (frame included), moved back inside the
// free area of its screen where it would run off it, and fitted again once framed.
void placeAt(QWidget* window, QPoint at);

// Watches |window| for a moment after it is shown: once the window manager has given it
// its frame, a window whose frame runs off the free area of the screen is shrunk (down to
// its minimum size) and moved back inside. Before the window is mapped, the frame is only
// guessed (kFrameAllowance); the real one may be taller.
void keepOnScreenOnceFramed(QWidget* window);

} // namespace vb::ui
