/*
 * Starts the desktop program. It sets the Italian locale and Qt translations, sends message boxes
 * through Qt dialogs, and records the program folder and a handler that closes every window and
 * quits. It refuses to run when the archive library lacks SQLCipher, then registers the windows
 * and opens the first one before entering the event loop.
 */
#include "app/Windows.h"
#include "core/Database.h"
#include "core/Error.h"
#include "core/MessageService.h"
#include "core/ProgramEnvironment.h"
#include "ui/ItalianTranslations.h"
#include "ui/QtMessageService.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumbra"));
    QApplication::setApplicationVersion(QStringLiteral("04.20"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    // Standard buttons and Qt's dialogs in Italian ("Sì", "No", "Annulla", the print dialog).
    vb::ui::installItalianTranslations(app);

    // Lives on main's stack until main returns, so the address handed to setDefaultMessageService
    // stays valid for the whole event loop.
    vb::QtMessageService messageBoxes;
    vb::setDefaultMessageService(&messageBoxes);
    vb::setProgramFolder(QApplication::applicationDirPath());
    vb::setEndProgramHandler([] {
        vb::WindowRegistry::instance().closeAll();
        QApplication::quit();
    });

    // An empty cipher version means the linked library cannot open the encrypted archive, so the
    // program stops with exit code 1 before any window exists.
    if (vb::db::Database::cipherVersion().isEmpty()) {
        vb::MsgBox(QStringLiteral("La libreria dell'archivio non è SQLCipher: il programma non può aprire l'archivio cifrato."),
                   vb::MsgButtons::Ok, vb::MsgIcon::Critical, QStringLiteral("ATTENZIONE"));
        return 1;
    }

    vb::registerAllWindows();
    // When the first window cannot be shown, main returns 0 without ever entering the event loop.
    if (!vb::showWindow(QStringLiteral("FormCopyraight")))
        return 0;
    return QApplication::exec();
}
