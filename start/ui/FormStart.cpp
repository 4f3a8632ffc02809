/*
 * Builds the main menu: a logo, four buttons that each open a window by its registry name through
 * showWindow, and an exit button. On load it opens the window's own connection, opens the shared
 * data environment's connection if needed, shows the logo and offers a backup copy. Confirming the
 * exit, or using the close box, reaches Form_Unload. Only its first run closes the open rows of
 * the access log, lets go of the connection and ends the program.
 */
#include "start/ui/FormStart.h"

#include "core/Clock.h"
#include "core/MessageService.h"
#include "core/ProgramEnvironment.h"
#include "core/RegistroAccessi.h"
#include "data/DataEnvironment.h"
#include "start/Backup.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vb {

FormStart::FormStart(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Menu' START"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedHeight(130);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(Image1);
    // The click handler runs long after the constructor returns, so it keeps its own copy of the
    // window name; layout and this are only used while the button is built.
    auto opener = [&](const QString& name, const QString& caption, const QString& tip, const QString& window) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setMinimumHeight(40);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, [window] { showWindow(window); });
    };
    opener(QStringLiteral("ComAggiorna"), QStringLiteral("Gestione SOCI"), QStringLiteral("Gestione quote e rinnovi soci"),
           QStringLiteral("FormGestSoci"));
    opener(QStringLiteral("ComAmministrazione"), QStringLiteral("Amministrazione"),
           QStringLiteral("Registrazioni registro cassa"), QStringLiteral("FormMenuAmministrazione"));
    opener(QStringLiteral("ComVisualiza"), QStringLiteral("Visualizza/Stampa"), QStringLiteral("visualizzazioni e stampe"),
           QStringLiteral("FormVisualizzaStampa"));
    opener(QStringLiteral("ComMenu"), QStringLiteral("IMPOSTAZIONI"), QStringLiteral("Menù successivo"),
           QStringLiteral("FormMenu"));

    auto* exit = new QPushButton(this);
    exit->setObjectName(QStringLiteral("ComExit"));
    exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    exit->setIconSize(QSize(32, 32));
    exit->setToolTip(QStringLiteral("Chiue ed esce dal programma"));
    exit->setMinimumHeight(44);
    connect(exit, &QPushButton::clicked, this, &FormStart::ComExit_Click);
    layout->addSpacing(8);
    layout->addWidget(exit);
    resize(360, 460);
}

FormStart::~FormStart() = default;

void FormStart::Form_Load()
{
    // Inside attempt, a failing step shows its description and skips the steps after it. If
    // openArchive throws, for example, no logo is loaded and no backup is offered.
    attempt([this] {
        openArchive();
        auto& connection = data::DataEnvironment1::instance().Connection1();
        if (connection.State() == 0)
            connection.Open(archiveSettings().databasePath());
        loadLogo(Image1, archiveSettings().logo_conn);
        // Only Yes runs the copy, from the folder and file named in the settings just read; any
        // other answer goes on to the menu.
        if (MsgBox(QStringLiteral("Prima di procedere e consigliato effettuare una copia di backup dell'archivio. "
                                  "Desideri effettuare una copia di backup? (Questa richiesta è proposta ogni volta che "
                                  "si avvia il programma)\n (premi SI per confermare NO per uscire)"),
                   MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("ATTENZIONE"))
            == MsgResult::Yes)
            CopiaArchivio(archiveSettings().ip_conn, archiveSettings().db_conn);
    });
}

void FormStart::ComExit_Click()
{
    // Any answer but OK leaves the menu open; close() then goes through Form_Unload, which ends
    // the program.
    if (MsgBox(QStringLiteral("Sicuro di voler uscire dal programma? "), MsgButtons::OkCancel, MsgIcon::Exclamation,
               QStringLiteral("ATTENZIONE"))
        != MsgResult::Ok)
        return;
    close();
}

bool FormStart::Form_Unload()
{
    // Leaving the main menu, by its exit button or its close box, leaves the program.
    if (m_ending)
        return true;
    // Set before the ending steps, so that any later run only accepts the close and the log,
    // connection and end are done once.
    m_ending = true;
    // Runs while the connection can still be reopened, before releaseArchive lets it go and before
    // the program ends.
    chiudiRegistroAccessi();
    releaseArchive();
    endProgram();
    return true;
}

void FormStart::chiudiRegistroAccessi()
{
    // The connection may be gone or may never have opened if the load failed, so it is opened
    // again here. A failure is shown, but the program still ends.
    attempt([this] {
        if (!archiveOpen())
            openArchive();
        registro::chiudiAccessiAperti(archive(), vb::today(), vb::currentTime());
    });
}

} // namespace vb
