/*
 * Runs each failure a user can meet, one at a time, against a fresh archive and agg.ini, and
 * checks the text reported: from the start-up window, from a window's save, or from the backup.
 * Each case is a lambda that sets up its fault and returns the message. The loop checks that the
 * message holds every expected part and no English text of the archive library. The fixture's
 * helpers share the test folder, the message recorder and the open connection `db`, which each
 * case must leave closed before the next one wipes the folder.
 */
#include "core/ArchiveConnection.h"
#include "data/NewDatabase.h"
#include "start/Backup.h"
#include "start/tests/CoreWindowTest.h"
#include "tests/support/FaultyDisk.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <sqlite3.h>

namespace vb::test {
namespace {

// Written as pwd_conn in the wrong-key case, so the archive is opened with a key other than its
// own.
const QString kOtherKey = QStringLiteral("x'FF112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'");

// Every failure a user can meet shows its own cause, in Italian: the first error, never
// the English text of the archive library.
class FailureMessagesTest : public CoreWindowTest {
protected:
    // The busy-archive case lowers the process-wide time-out to 300 ms; setting it back here keeps
    // the short time-out from reaching later tests.
    ~FailureMessagesTest() override { db::Database::setBusyTimeoutMs(60000); }

    QString usbFolder() const { return QDir(folder.path()).filePath(QStringLiteral("usb")); }
    QString backupFolder() const { return QDir(usbFolder()).filePath(QStringLiteral("BackupRegArchivio")); }

    // The message the start-up window shows.
    QString startUp()
    {
        // Clearing first makes the last recorded message the one from this start-up, not one left
        // by the setup.
        msgs.clear();
        showWindow(QStringLiteral("FormCopyraight"));
        WindowRegistry::instance().closeAll();
        processEvents();
        return msgs.shown.empty() ? QString() : msgs.last().text;
    }
    // What the backup reports (the window that runs it shows that text).
    QString backUp()
    {
        QDir().mkpath(backupFolder());
        // Queues the answer to the destination prompt that CopiaArchivio asks before copying.
        msgs.answerInput(usbFolder());
        try {
            // The archive path is ip_conn and db_conn joined as they stand, so the folder needs
            // its trailing slash.
            CopiaArchivio(folder.path() + u'/', QStringLiteral("archivio.db"));
        } catch (const Error& e) {
            // The description carries the "Copia di salvataggio non riuscita: " prefix added by
            // the backup's own failure path; an empty result means the copy succeeded.
            return e.description();
        }
        return QString();
    }
    // What a window's save of several rows reports.
    static QString save()
    {
        try {
            ArchiveConnection c = OpenArchiveConnection();
            // Fifty rows of 200 characters in one transaction, so a disk fault can surface at an
            // insert or at the commit; the catch covers both.
            db::Transaction t(*c.db);
            for (int i = 0; i < 50; ++i)
                c.db->execute(QStringLiteral("INSERT INTO TabellaRegistroAccessi (Cognome, Controllo) VALUES (?, 1)"),
                              {QString(200, QLatin1Char('x'))});
            t.commit();
        } catch (const Error& e) {
            return e.description();
        }
        return QString();
    }

    void writeFile(const QString& name, const QByteArray& content) const
    {
        QFile f(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // An archive with many pages, all in the main file, with one page near its end spoilt.
    void damageADeepPage()
    {
        for (int i = 0; i < 400; ++i)
            db->execute(QStringLiteral("INSERT INTO TabellaNominativi (Cognome, Note) VALUES (?, ?)"),
                        {QStringLiteral("Rossi%1").arg(i), QString(300, QLatin1Char('n'))});
        // The checkpoint moves every page into the main file and empties the log, so the damage
        // written below is in the pages the archive actually reads.
        db->executeScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
        // Closes the fixture's connection before the file is opened and changed directly.
        db.reset();
        QFile f(folder.databasePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // More than 40 pages of 4096 bytes, so a page near the end is far from the header and
        // schema pages at the start.
        ASSERT_GT(f.size(), 40 * 4096);
        // Example: a file of 50 pages is 204800 bytes; 204800 - 12288 + 1000 = 193512, which is
        // 1000 bytes into page 47 counting from zero, the third page from the end.
        f.seek(f.size() - 3 * 4096 + 1000);
        f.write(QByteArray(64, '\x55'));
    }
};

bool hasLibraryText(const QString& message)
{
    // Codes 1 to 28 are SQLite's primary result codes, SQLITE_ERROR to SQLITE_WARNING. Any of
    // their English texts in the message means the library's wording leaked through.
    for (int code = 1; code <= 28; ++code) {
        if (message.contains(QString::fromUtf8(sqlite3_errstr(code)), Qt::CaseInsensitive))
            return true;
    }
    // Words the library uses in messages that are not listed among the primary code texts above.
    for (const char* english : {"no such", "rollback", "malformed", "database", "unable"})
        if (message.contains(QString::fromLatin1(english), Qt::CaseInsensitive))
            return true;
    return false;
}

TEST_F(FailureMessagesTest, EachFailureShowsItsOwnCauseInItalian)
{
    // The starting values of agg.ini are saved once, because several cases rewrite or delete it
    // and each case must begin from them.
    QList<std::pair<QString, QString>> settings;
    for (const char* key : {"tipo_conn", "prov_conn", "ip_conn", "uid_conn", "pwd_conn", "db_conn", "logo_conn", "Cod_Int"})
        settings.append({QString::fromLatin1(key), folder.ini(QString::fromLatin1(key))});
    // Paths are compared in native form, as the messages show them.
    const QString ini = QDir::toNativeSeparators(folder.iniPath());
    const QString archive = QDir::toNativeSeparators(folder.databasePath());
    const QString other = QDir::toNativeSeparators(QDir(folder.path()).filePath(QStringLiteral("altro.db")));
    struct Case {
        const char* failure;
        std::function<QString()> run;
        QStringList expected; // parts of the message
    };
    const Case cases[] = {
        {"settings file missing",
         [this] {
             QFile::remove(folder.iniPath());
             return startUp();
         },
         {QStringLiteral("Il file delle impostazioni %1 non esiste").arg(ini)}},
        {"settings file unreadable",
         [this] {
             QFile::remove(folder.iniPath());
             // A folder at the settings path exists but cannot be read as a file, which separates
             // "unreadable" from "missing".
             QDir().mkdir(folder.iniPath());
             return startUp();
         },
         {QStringLiteral("Il file delle impostazioni %1 non si può leggere").arg(ini)}},
        {"settings file of garbage",
         [this] {
             writeFile(QStringLiteral("agg.ini"), QByteArray("\x01\x02\xff garbage\n=\n[altro]\n"));
             return startUp();
         },
         {QStringLiteral("Il file delle impostazioni %1 è incompleto o danneggiato").arg(ini), QStringLiteral("pwd_conn")}},
        {"archive folder with an accented letter, as a former set-up wrote it",
         [this] {
             // The expected text also proposes ip_conn=./ as a value the reader takes whole.
             folder.setIni(QStringLiteral("ip_conn"), folder.path() + QStringLiteral("/Attività/"));
             return startUp();
         },
         {QStringLiteral("Il file delle impostazioni %1 contiene valori che il programma non legge interi").arg(ini),
          QStringLiteral(": ip_conn (con lettere accentate o altri caratteri che il programma tralascia). "),
          QStringLiteral("ip_conn=./")}},
        {"archive folder longer than the reader takes",
         [this] {
             // One hundred characters in a single path element push the value past the 99 the
             // reader keeps.
             folder.setIni(QStringLiteral("ip_conn"), folder.path() + u'/' + QString(100, u'c') + u'/');
             return startUp();
         },
         {QStringLiteral("Il file delle impostazioni %1 contiene valori che il programma non legge interi").arg(ini),
          QStringLiteral(": ip_conn (più lungo di 99 caratteri). ")}},
        {"empty archive file",
         [this] {
             writeFile(QStringLiteral("altro.db"), QByteArray());
             folder.setIni(QStringLiteral("db_conn"), QStringLiteral("altro.db"));
             const QString shown = startUp();
             // The failed start-up must not create tables in the empty file or otherwise write to
             // it.
             EXPECT_EQ(QFileInfo(QDir(folder.path()).filePath(QStringLiteral("altro.db"))).size(), 0); // left as it is
             return shown;
         },
         {QStringLiteral("Il file %1 non è un archivio valido del programma").arg(other)}},
        {"not an archive",
         [this] {
             writeFile(QStringLiteral("altro.db"), QByteArray(5000, 'x'));
             folder.setIni(QStringLiteral("db_conn"), QStringLiteral("altro.db"));
             return startUp();
         },
         {QStringLiteral("Il file %1 non è un archivio valido del programma").arg(other)}},
        {"wrong key",
         [this] {
             folder.setIni(QStringLiteral("pwd_conn"), kOtherKey);
             return startUp();
         },
         {QStringLiteral("Impossibile aprire l'archivio %1: la password è errata").arg(archive)}},
        {"archive without the program's tables",
         [this] {
             // Created with the program's key, so it opens, but without the program's tables such
             // as Impostazioni.
             db::Database::open(QDir(folder.path()).filePath(QStringLiteral("altro.db")), ProgramFolder::key(),
                                db::Database::Mode::Create)
                 ->executeScript(QStringLiteral("CREATE TABLE Appunti (Testo TEXT);"));
             folder.setIni(QStringLiteral("db_conn"), QStringLiteral("altro.db"));
             return startUp();
         },
         {QStringLiteral("L'archivio %1 non è un archivio completo del programma").arg(other), QStringLiteral("Impostazioni")}},
        {"page damaged deep in the archive",
         [this] {
             damageADeepPage();
             return startUp();
         },
         {QStringLiteral("L'archivio %1 è danneggiato").arg(archive), QStringLiteral("copia di salvataggio")}},
        {"archive busy for longer than the time-out",
         [this] {
             db::Database::setBusyTimeoutMs(300);
             // The fixture's own connection holds the write lock while save() opens a second one,
             // which waits 300 ms and then reports the archive as busy.
             db::Transaction holding(*db);
             db->execute(QStringLiteral("INSERT INTO StampaSoci (Num) VALUES (1)"));
             return save();
         },
         {QStringLiteral("L'archivio è occupato")}},
        {"disk full while saving",
         [] {
             FaultyDisk disk(FaultyDisk::Fault::Full, QStringLiteral("archivio.db"));
             return save();
         },
         {QStringLiteral("Spazio su disco esaurito"), archive}},
        {"write-protected archive",
         [] {
             FaultyDisk disk(FaultyDisk::Fault::ReadOnly, QStringLiteral("archivio.db"));
             return save();
         },
         {QStringLiteral("L'archivio %1 è in sola lettura").arg(archive)}},
        {"disk full while copying",
         [this] {
             // "in corso.tmp" ends the backup's temporary file name, so only the copy being
             // written fails, not the source archive.
             FaultyDisk disk(FaultyDisk::Fault::Full, QStringLiteral("in corso.tmp"));
             return backUp();
         },
         {QStringLiteral("Copia di salvataggio non riuscita: lo spazio sull'unità di destinazione"), QStringLiteral("è esaurito")}},
        {"drive unplugged while copying",
         [this] {
             const QString gone = backupFolder();
             // The callback removes the backup folder when the fault fires, so the backup finds
             // its destination folder gone and blames the unplugged drive.
             FaultyDisk disk(FaultyDisk::Fault::Unplugged, QStringLiteral("in corso.tmp"),
                             [gone] { QDir(gone).removeRecursively(); });
             return backUp();
         },
         {QStringLiteral("Copia di salvataggio non riuscita: la cartella %1 non esiste più")
              .arg(QDir::toNativeSeparators(QDir(folder.path()).filePath(QStringLiteral("usb/BackupRegArchivio"))))}},
        {"archive damaged when copied",
         [this] {
             // Here the damage is in the source, so the archive's own message is expected, behind
             // the backup's prefix.
             damageADeepPage();
             return backUp();
         },
         {QStringLiteral("Copia di salvataggio non riuscita: L'archivio %1 è danneggiato").arg(archive)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        // Each case on a fresh archive and agg.ini.
        db.reset();
        // The folder is wiped and rebuilt with a new archive so that no case sees another case's
        // fault.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        data::createDatabase(folder.databasePath(), ProgramFolder::key());
        for (const auto& [key, value] : settings)
            folder.setIni(key, value);
        // The fixture's connection is reopened for cases that use `db`, such as the busy-archive
        // case.
        db = folder.open();
        msgs.clear();
        const QString message = c.run();
        for (const QString& part : c.expected)
            EXPECT_TRUE(message.contains(part)) << message.toStdString() << "\n  lacks: " << part.toStdString();
        EXPECT_FALSE(hasLibraryText(message)) << message.toStdString();
        // Closes the connection before the next case deletes the folder that holds the archive.
        db.reset();
    }
}

} // namespace
} // namespace vb::test
