/*
 * Shows the settings menu. Each button either opens another window by name through showWindow or
 * runs a task inside attempt with values from archiveSettings(). Form_Load opens the archive,
 * loads the logo and keeps the heading in m_heading, so the registry printout uses the heading as
 * it was when the menu loaded. Exit shows FormStart before this menu closes.
 */
#include "start/ui/FormMenu.h"

#include "core/MessageService.h"
#include "start/Backup.h"
#include "start/ui/StampaAnagrafica.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vb {

FormMenu::FormMenu(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("MENU' IMPOSTAZIONI"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(120);
    Image1->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    // Each button is added to the vertical layout in call order, so the order of the calls below
    // is the order on screen.
    auto addButton = [&](const QString& name, const QString& caption, const QString& tip, void (FormMenu::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setMinimumHeight(36);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
    };
    addButton(QStringLiteral("ComAnagrafica"), QStringLiteral("ANAGRAFICA"), QString(), &FormMenu::ComAnagrafica_Click);
    addButton(QStringLiteral("Cmd_Codici"), QStringLiteral("Codici Registro Cassa"),
              QStringLiteral("Gestisce le impostazioni Codici"), &FormMenu::Cmd_Codici_Click);
    addButton(QStringLiteral("ComStampaAnagrafica"), QStringLiteral("Stampa Anagrafica"),
              QStringLiteral("Stampa Anagrafica Soci"), &FormMenu::ComStampaAnagrafica_Click);
    addButton(QStringLiteral("CmdBackup"), QStringLiteral("Copia Archivio su.."),
              QStringLiteral("Effettua copia degli archivi su..."), &FormMenu::CmdBackup_Click);
    addButton(QStringLiteral("ComExit"), QStringLiteral("Exit"), QString(), &FormMenu::ComExit_Click);
    resize(340, 420);
}

FormMenu::~FormMenu() = default;

void FormMenu::Form_Load()
{
    attempt([this] {
        openArchive();
        loadLogo(Image1, archiveSettings().logo_conn);
        m_heading = LoadIntestazione(archive());
    });
}

void FormMenu::ComAnagrafica_Click() { showWindow(QStringLiteral("FormAnagrafica")); }

void FormMenu::Cmd_Codici_Click() { showWindow(QStringLiteral("FormCodici")); }

void FormMenu::ComStampaAnagrafica_Click()
{
    attempt([this] { StampaAnagrafica(archiveSettings().logo_conn, m_heading); });
}

void FormMenu::CmdBackup_Click()
{
    attempt([this] { CopiaArchivio(archiveSettings().ip_conn, archiveSettings().db_conn); });
}

void FormMenu::ComExit_Click()
{
    showWindow(QStringLiteral("FormStart"));
    close();
}

} // namespace vb
