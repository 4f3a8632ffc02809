#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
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

// Puts the top-left corner of |window|'s frame at |at|. A window not yet made in the window
// system takes a move as the frame's place; one already made (its widgets asked for it)
// would take it as its inside's, with no frame known yet, and is told so explicitly.
void moveFrameTo(QWidget* window, QPoint at)
{
    if (window->testAttribute(Qt::WA_WState_Created) && window->windowHandle())
        window->windowHandle()->setFramePosition(at);
    else
        window->move(at);
}

// Watches a shown window until the window manager has framed and placed it, then fits it
// to the screen with its real frame. It judges only on a move or resize that the window
// system reports: until then the window's geometry may still be the one asked for, while
// the frame around it is already known, and the two together are wrong.
class FrameWatch final : public QObject {
public:
    static inline const QString kName = QStringLiteral("vb_frame_watch");

    explicit FrameWatch(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(kName);
        window->installEventFilter(this);
        // Window managers place a window within a few event-loop turns, a loaded machine
        // within a second or two. A window the window manager put where it was asked
        // moves no more: it is judged once at the end.
        QTimer::singleShot(kWatchMs, this, [this] {
            fit();
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->spontaneous()
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && framed(m_window)) {
            // Handled once the window system's events of this placement are in.
            QTimer::singleShot(0, this, &FrameWatch::fit);
        }
        return false;
    }

private:
    static constexpr int kWatchMs = 1500;

    void fit()
    {
        QScreen* screen = screenOf(m_window);
        if (!screen || !m_window->isVisible() || !framed(m_window))
            return;
        const QRect room = screen->availableGeometry();
        if (room.contains(outerGeometry(m_window)))
            return;
        const QSize outer = fitted(m_window, room, realFrame(m_window));
        moveFrameTo(m_window, keptInside(QRect(outerGeometry(m_window).topLeft(), outer), room).topLeft());
    }

    QWidget* m_window;
};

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
    moveFrameTo(window, keptInside(outer, room).topLeft());
    keepOnScreenOnceFramed(window);
}

void placeAt(QWidget* window, QPoint at)
{
    if (QScreen* screen = screenOf(window)) {
        const QRect room = screen->availableGeometry();
        const QSize outerSize = fitted(window, room, frameOf(window));
        at = keptInside(QRect(at, outerSize), room).topLeft();
    }
    moveFrameTo(window, at);
    keepOnScreenOnceFramed(window);
}

void keepOnScreenOnceFramed(QWidget* window)
{
    // One watch at a time: a window placed again gets a new one.
    for (QObject* old : window->findChildren<QObject*>(FrameWatch::kName, Qt::FindDirectChildrenOnly))
        delete old;
    new FrameWatch(window);
}

} // namespace vb::ui
