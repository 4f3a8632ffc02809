#include "ui/Form.h"

#include "ui/TabOrder.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QLayout>
#include <QShowEvent>

namespace vb {

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void Form::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

void Form::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (!Form_Unload()) {
        event->ignore();
        return;
    }
    releaseArchive();
    m_unloaded = true;
    event->accept();
    Q_EMIT unloaded();
}

void Form::openArchive()
{
    m_archive = OpenArchiveConnection();
}

void Form::releaseArchive() { m_archive.db.reset(); }

db::Database& Form::archive()
{
    if (!m_archive.db)
        throw db::Error(archiveNotOpenedMessage());
    return *m_archive.db;
}

void Form::setVisible(bool visible)
{
    // Placed before it is first made in the window system, so that the window manager
    // takes the place asked for as that of the frame.
    if (visible && !m_placed && !isVisible()) {
        m_placed = true;
        if (layout())
            layout()->activate();
        ui::placeOnScreen(this);
    }
    QWidget::setVisible(visible);
}

void Form::showEvent(QShowEvent* event)
{
    if (!m_tabOrdered && !event->spontaneous()) {
        m_tabOrdered = true;
        ui::setReadingTabOrder(this);
    }
    QWidget::showEvent(event);
}

} // namespace vb
