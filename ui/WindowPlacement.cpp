#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vb::ui {
namespace {

// The frame the window manager has drawn around |window|; null while there is none. Asked
// of the window system's window, whose answer follows the window manager's, where the
// widget's copy may still hold what it read before the frame came.
QMargins realFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && window->isVisible() ? handle->frameMargins() : QMargins();
}

bool framed(const QWidget* window) { return !realFrame(window).isNull(); }

// The frame around |window|: the real one once the window manager has drawn it.
QMargins frameOf(const QWidget* window) { return framed(window) ? realFrame(window) : kFrameAllowance; }

QRect outerGeometry(const QWidget* window) { return window->geometry().marginsAdded(realFrame(window)); }

QScreen* screenOf(const QWidget* window)
{
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QScreen* screen = parent ? parent->screen() : window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Shrinks |window| so that it fits |room| with |frame| around it; returns the outer size.
QSize fitted(QWidget* window, const QRect& room, const QMargins& frame)
{
    const QSize most = room.size().shrunkBy(frame);
    const QSize size = window->size().boundedTo(most).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    return size.grownBy(frame);
}

// |outer| moved inside |room|; the top-left corner wins where it is larger than the room.
QRect keptInside(QRect outer, const QRect& room)
{
    outer.moveRight(qMin(outer.right(), room.right()));
    outer.moveBottom(qMin(outer.bottom(), room.bottom()));
    outer.moveLeft(qMax(outer.left(), room.left()));
    outer.moveTop(qMax(outer.top(), room.top()));
    return outer;
}

// How long a shown window is watched for its frame: window managers frame a window within
// a few event-loop turns, a slow machine within a second or two.
constexpr int kFrameWatchMs = 50;
constexpr int kFrameWatchTurns = 60;

void watchFrame(QPointer<QWidget> window, int turnsLeft)
{
    QTimer::singleShot(kFrameWatchMs, window, [window, turnsLeft] {
        if (!window)
            return;
        if (!window->isVisible() || !framed(window)) {
            if (turnsLeft > 1)
                watchFrame(window, turnsLeft - 1);
            return;
        }
        QScreen* screen = screenOf(window);
        if (!screen)
            return;
        const QRect room = screen->availableGeometry();
        if (room.contains(outerGeometry(window)))
            return;
        const QSize outer = fitted(window, room, realFrame(window));
        window->move(keptInside(QRect(outerGeometry(window).topLeft(), outer), room).topLeft());
    });
}

} // namespace

void placeOnScreen(QWidget* window)
{
    QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize outerSize = fitted(window, room, frameOf(window));

    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect outer(QPoint(), outerSize);
    outer.moveCenter(parent ? parent->frameGeometry().center() : room.center());
    // A top-level window's position is that of its frame.
    window->move(keptInside(outer, room).topLeft());
    keepOnScreenOnceFramed(window);
}

void placeAt(QWidget* window, QPoint at)
{
    if (QScreen* screen = screenOf(window)) {
        const QRect room = screen->availableGeometry();
        const QSize outerSize = fitted(window, room, frameOf(window));
        at = keptInside(QRect(at, outerSize), room).topLeft();
    }
    window->move(at);
    keepOnScreenOnceFramed(window);
}

void keepOnScreenOnceFramed(QWidget* window)
{
    watchFrame(QPointer<QWidget>(window), kFrameWatchTurns);
}

} // namespace vb::ui
