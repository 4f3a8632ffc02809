/*
 * Builds program folders in the states an interrupted set-up can leave and checks that
 * prepareProgramFolder either completes each one into a usable folder or refuses it with a message
 * while leaving every file byte for byte as it was. HalfMadeFolder owns a temporary folder, writes
 * agg.ini keys one save at a time through Cini, drops raw files beside them and hashes the
 * folder's files. expectUsable checks a completed folder, and refusal turns a thrown vb::Error
 * into its description. The three tests cover a table of half-made folders, a whole archive that
 * must keep its key and rows across two runs, and settings values the reader would cut.
 */
#include "core/ArchiveConnection.h"
#include "core/Cini.h"
#include "core/Database.h"
#include "core/Error.h"
#include "data/NewDatabase.h"
#include "data/ProgramSetup.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vb;

namespace {

// Two distinct keys in the form agg.ini stores in pwd_conn, so an archive made with kOtherKey does
// not open with kKey.
const QString kKey = QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'");
const QString kOtherKey = QStringLiteral("x'FF112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'");

// A program folder as an interrupted set-up may have left it.
class HalfMadeFolder {
public:
    // An empty name gives the folder itself; any other name gives a path inside it.
    QString path(const QString& name = QString()) const { return name.isEmpty() ? m_dir.path() : m_dir.filePath(name); }
    QString archive() const { return path(data::kArchiveFileName); }
    QString iniPath() const { return path(QStringLiteral("agg.ini")); }

    // Each call returns a fresh Cini on agg.ini under the application key "db_remoto", so every
    // read or write sees the file as it is at that moment.
    Cini ini() const
    {
        Cini c;
        c.setFileName(iniPath());
        c.setApplicationKey(QStringLiteral("db_remoto"));
        return c;
    }
    // The keys in the order the former set-up wrote them, one save each, up to |count|.
    void writeIniKeys(int count, const QString& key = kKey) const
    {
        // ip_conn and logo_conn are written as absolute paths into the temporary folder. There are
        // eight entries, so |count| must not exceed 8.
        const std::pair<const char*, QString> keys[] = {
            {"tipo_conn", QStringLiteral("sqlcipher")},       {"prov_conn", QStringLiteral("Vellumbra.SQLCipher")},
            {"ip_conn", path() + QLatin1Char('/')},           {"uid_conn", QStringLiteral("Admin")},
            {"pwd_conn", key},                                {"db_conn", data::kArchiveFileName},
            {"logo_conn", path(QStringLiteral("logo.png"))}, {"Cod_Int", QStringLiteral("1")},
        };
        // Each SetValue is a separate save, so a count of 5 stops right after pwd_conn and a count
        // of 4 stops just before it, as a kill between saves would.
        for (int i = 0; i < count; ++i)
            ini().SetValue(QString::fromLatin1(keys[i].first), keys[i].second);
    }
    void writeFile(const QString& name, const QByteArray& content) const
    {
        QFile f(path(name));
        // On failure ASSERT_TRUE ends only this helper, not the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray digest() const
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& name : QDir(path()).entryList(QDir::Files, QDir::Name)) {
            QFile f(path(name));
            f.open(QIODevice::ReadOnly);
            h.addData(name.toUtf8());
            h.addData(f.readAll());
        }
        return h.result();
    }

private:
    // QTemporaryDir removes the folder when the object is destroyed, so each case starts from an
    // empty folder of its own.
    QTemporaryDir m_dir;
};

// The folder is usable: agg.ini names an archive that opens with its key and holds the
// heading row, and both files are private.
void expectUsable(const HalfMadeFolder& f)
{
    // GetValue falls back to "p", so a missing key reads as "p" and fails the check.
    const Cini ini = f.ini();
    for (const char* key : {"tipo_conn", "prov_conn", "ip_conn", "uid_conn", "pwd_conn", "db_conn", "logo_conn"})
        EXPECT_NE(ini.GetValue(QString::fromLatin1(key), QStringLiteral("p")), QStringLiteral("p")) << key;
    // The path the settings reader builds from ip_conn and db_conn must name the archive in this
    // folder.
    const QString archive = readArchiveSettings(f.iniPath()).databasePath();
    EXPECT_EQ(archive, f.archive());
    auto db = db::Database::open(archive, ini.GetValue(QStringLiteral("pwd_conn"), QStringLiteral("p")));
    // The heading row is the Impostazioni row with CodiceImpostazioni = 1, and it must exist
    // exactly once.
    auto st = db->query(QStringLiteral("SELECT count(*) FROM Impostazioni WHERE CodiceImpostazioni = 1"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.integer(0), 1);
    // 0600 means only the owner may read and write.
    for (const QString& file : {f.iniPath(), f.archive()})
        EXPECT_EQ(test::fileMode(file), 0600) << file.toStdString();
    // No temporary "*.nuovo*" archive or its log, nor any other listed name, may remain.
    EXPECT_EQ(QDir(f.path()).entryList({QStringLiteral("*.nuovo*"), QStringLiteral("p"), QStringLiteral("pp")}, QDir::Files),
              QStringList());
}

// Runs the set-up with the logo bytes "png". Returns an empty string on success and the Error's
// description on refusal; any other exception escapes and fails the test.
QString refusal(const HalfMadeFolder& f)
{
    try {
        data::prepareProgramFolder(f.path(), QByteArray("png"));
    } catch (const Error& e) {
        return e.description();
    }
    return QString();
}

} // namespace

TEST(ProgramSetup, AFolderLeftHalfMadeIsCompletedOrReportedUntouched)
{
    struct Case {
        const char* name;
        std::function<void(HalfMadeFolder&)> leave;
        bool completed;
        const char* message; // part of the refusal
    };
    const Case cases[] = {
        {"empty folder", [](HalfMadeFolder&) {}, true, ""},
        {"agg.ini whole, the archive killed while being built",
         [](HalfMadeFolder& f) {
             // All eight keys, so agg.ini is whole.
             f.writeIniKeys(8);
             // The temporary name the archive is built under, with junk contents and a log; both
             // must be discarded and the archive built again.
             f.writeFile(data::kArchiveFileName + QStringLiteral(".nuovo"), QByteArray(4096, '\x5a'));
             f.writeFile(data::kArchiveFileName + QStringLiteral(".nuovo-wal"), QByteArray(100, '\x01'));
         },
         true, ""},
        {"agg.ini whole, an orphan log of an archive that is gone",
         [](HalfMadeFolder& f) {
             f.writeIniKeys(8);
             // A log with no archive beside it must not stop a new archive from being made.
             f.writeFile(data::kArchiveFileName + QStringLiteral("-wal"), QByteArray(5000, '\x02'));
         },
         true, ""},
        {"archive of 0 bytes, no agg.ini",
         [](HalfMadeFolder& f) { f.writeFile(data::kArchiveFileName, QByteArray()); }, true, ""},
        {"archive with no table yet, agg.ini whole",
         [](HalfMadeFolder& f) {
             // The archive opens with kKey but holds no table, so it counts as left empty and is
             // completed.
             f.writeIniKeys(8);
             db::Database::open(f.archive(), kKey, db::Database::Mode::Create)
                 ->executeScript(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA user_version = 1;"));
         },
         true, ""},
        {"archive whole, agg.ini written up to the key",
         [](HalfMadeFolder& f) {
             // A whole archive with agg.ini written up to pwd_conn: the remaining keys are added
             // and the existing key is kept.
             data::createDatabase(f.archive(), kKey);
             f.writeIniKeys(5);
         },
         true, ""},
        {"archive whole, no agg.ini",
         [](HalfMadeFolder& f) { data::createDatabase(f.archive(), kKey); }, false, "manca o non la contiene"},
        {"archive whole, agg.ini written up to the key, the key left out",
         [](HalfMadeFolder& f) {
             data::createDatabase(f.archive(), kKey);
             // Four keys stop at uid_conn, so the archive's key is lost and the set-up must
             // refuse.
             f.writeIniKeys(4);
         },
         false, "rieseguire la preparazione"},
        {"archive made with another key",
         [](HalfMadeFolder& f) {
             // agg.ini holds kKey, which cannot open this archive.
             data::createDatabase(f.archive(), kOtherKey);
             f.writeIniKeys(8);
         },
         false, "password è errata"},
    };
    for (const Case& c : cases) {
        // Labels any failure below with the case name.
        SCOPED_TRACE(c.name);
        HalfMadeFolder f;
        c.leave(f);
        // Taken after the case is laid out and before the run, so a refused case must leave this
        // digest unchanged.
        const QByteArray before = f.digest();
        const QString message = refusal(f);
        if (c.completed) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            expectUsable(f);
            EXPECT_TRUE(QFileInfo::exists(f.path(QStringLiteral("logo.png"))));
        } else {
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
            // The refusal must name the archive with native separators.
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(f.archive()))) << message.toStdString();
            EXPECT_TRUE(message.endsWith(QStringLiteral("Nulla è stato modificato."))) << message.toStdString();
            EXPECT_EQ(f.digest(), before);
        }
    }
}

TEST(ProgramSetup, AWholeArchiveKeepsItsKeyAndItsRowsAndASecondRunChangesNothing)
{
    // A whole archive holding one row, with agg.ini cut after the key; the run must complete the
    // folder without rebuilding the archive.
    HalfMadeFolder f;
    data::createDatabase(f.archive(), kKey);
    db::Database::open(f.archive(), kKey)->execute(QStringLiteral("INSERT INTO TabellaNominativi (Cognome) VALUES ('Rossi')"));
    f.writeIniKeys(5); // killed after the key: db_conn, logo_conn and Cod_Int are missing

    data::prepareProgramFolder(f.path(), QByteArray("png"));
    expectUsable(f);
    EXPECT_EQ(f.ini().GetValue(QStringLiteral("pwd_conn"), QStringLiteral("p")), kKey);
    // An archive that was already there asks for no new heading.
    EXPECT_EQ(f.ini().GetValue(QStringLiteral("Cod_Int"), QStringLiteral("p")), QStringLiteral("p"));
    const auto archive = db::Database::open(f.archive(), kKey); // outlives its statement
    auto st = archive->query(QStringLiteral("SELECT count(*) FROM TabellaNominativi"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.integer(0), 1);

    const QByteArray before = f.digest();
    // An empty list means no file was made; the digest then proves nothing else changed either.
    EXPECT_TRUE(data::prepareProgramFolder(f.path(), QByteArray("png")).isEmpty());
    EXPECT_EQ(f.digest(), before);
}

// Values the settings reader would not read back whole, an accented letter or more than 99
// characters, must be refused before anything is written.
TEST(ProgramSetup, ASettingsValueTheReaderCutsIsReportedAndNothingChanged)
{
    struct Case {
        const char* key;
        QString value;
        const char* message; // part of the refusal
    };
    const Case cases[] = {
        {"ip_conn", QStringLiteral("/città/"), "ip_conn (con lettere accentate o altri caratteri che il programma "
                                               "tralascia)"},
        {"logo_conn", u'/' + QString(100, u'l') + QStringLiteral(".png"), "logo_conn (più lungo di 99 caratteri)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        HalfMadeFolder f;
        f.writeIniKeys(8); // as the former set-up wrote them, absolute
        // Replaces one key with the folder path plus the case's value; for logo_conn that adds 105
        // characters, which passes 99 whatever the folder path.
        f.ini().SetValue(QString::fromLatin1(c.key), f.path() + c.value);
        const QByteArray before = f.digest();
        const QString message = refusal(f);
        const QString ini = QDir::toNativeSeparators(f.iniPath());
        EXPECT_TRUE(message.startsWith(QStringLiteral("Il file delle impostazioni %1").arg(ini))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("Nulla è stato modificato."))) << message.toStdString();
        EXPECT_EQ(f.digest(), before);
        // The digest ignores folders, so this checks that the refused run created none.
        EXPECT_EQ(QDir(f.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }
}
