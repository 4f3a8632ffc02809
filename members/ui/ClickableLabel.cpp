/*
 * Emits clicked on a left-button release inside the label, then passes the release on to QLabel.
 */
#include "members/ui/ClickableLabel.h"

#include <QMouseEvent>

namespace vb {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace vb
