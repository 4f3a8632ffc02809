#include "core/ArchiveConnection.h"
#include "core/Cini.h"
#include "core/ProgramEnvironment.h"
#include "data/ProgramSetup.h"
#include "start/Backup.h"
#include "start/tests/CoreWindowTest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

namespace vb::test {
namespace {

QByteArray pngLogo()
{
    QImage logo(32, 32, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    logo.save(&out, "PNG");
    return png;
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program folder laid out by the set-up works wherever it lies, whatever the settings
// reader drops from a value (accented letters, characters past the 99th): the program
// starts from it, opens its archive and shows its logo, a second set-up finds nothing to
// do and the backup copies its archive.
class ProgramFolderAnywhereTest : public CoreWindowTest {
protected:
    ~ProgramFolderAnywhereTest() override { setProgramFolder(folder.path()); }
};

TEST_F(ProgramFolderAnywhereTest, SetUpStartSecondSetUpAndBackup)
{
    const QString longName = QStringLiteral("una cartella dal nome molto lungo/") + QString(60, u'x')
        + QStringLiteral("/Documenti/Attività sociali");
    const QString names[] = {QStringLiteral("città l'anno; soci/vb program"), longName};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir root;
        const QString program = root.filePath(name);
        if (name == longName) {
            ASSERT_GT(program.size(), 120);
        }

        EXPECT_EQ(data::prepareProgramFolder(program, pngLogo()).size(), 3); // agg.ini, the archive, the logo
        const QString iniPath = QDir(program).filePath(QStringLiteral("agg.ini"));
        Cini ini;
        ini.setFileName(iniPath);
        ini.setApplicationKey(QStringLiteral("db_remoto"));
        EXPECT_EQ(ini.GetValue(QStringLiteral("ip_conn"), QStringLiteral("p")), QStringLiteral("./"));
        EXPECT_EQ(ini.GetValue(QStringLiteral("logo_conn"), QStringLiteral("p")), QStringLiteral("./logo.png"));

        // The working folder is the test's, not the program's: "./" is taken from agg.ini's.
        ASSERT_NE(QDir::currentPath(), program);
        setProgramFolder(program);
        msgs.clear();
        QWidget* splash = showWindow(QStringLiteral("FormCopyraight"));
        ASSERT_NE(splash, nullptr);
        // A new archive asks for the heading, and nothing else is said.
        ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join(u'\n').toStdString();
        EXPECT_EQ(msgs.last().title, QStringLiteral("Aggiorna intestazione"));
        EXPECT_FALSE(control<QLabel>(splash, QStringLiteral("Image1"))->pixmap().isNull());
        EXPECT_EQ(data::DataEnvironment1::instance().Connection1().State(), 1);
        WindowRegistry::instance().closeAll();
        processEvents();
        data::DataEnvironment1::instance().Connection1().Close();

        const ArchiveConnection c = OpenArchiveConnection();
        EXPECT_EQ(c.settings.databasePath(), QDir(program).filePath(QStringLiteral("archivio.db")));
        EXPECT_EQ(c.settings.logo_conn, QDir(program).filePath(QStringLiteral("logo.png")));

        const QByteArray settings = contentOf(iniPath);
        EXPECT_TRUE(data::prepareProgramFolder(program, pngLogo()).isEmpty());
        EXPECT_EQ(contentOf(iniPath), settings);

        const QString usb = root.filePath(QStringLiteral("chiavetta è"));
        ASSERT_TRUE(QDir().mkpath(usb));
        msgs.clear();
        msgs.answerInput(usb);
        CopiaArchivio(c.settings.ip_conn, c.settings.db_conn);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.last().title, QStringLiteral("CONGRATULAZIONI"));
        auto copy = db::Database::open(QDir(usb).filePath(QStringLiteral("BackupRegArchivio/BackupRegArchivio al "
                                                                          "09-12-2026.db")),
                                       c.settings.pwd_conn);
        auto st = copy->query(QStringLiteral("SELECT count(*) FROM Impostazioni WHERE CodiceImpostazioni = 1"));
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.integer(0), 1);
    }
}

} // namespace
} // namespace vb::test
