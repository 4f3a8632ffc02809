/*
 * Tests the archive connection and the database layer, each test on its own test::ProgramFolder.
 * The first tests cover building the connection string from the settings: how relative setting
 * paths are resolved against the folder of agg.ini, how a folder name with semicolons and quotes
 * is quoted, and which message each failure gives (wrong key, missing file, unknown provider, a
 * file that is not an archive). The rest check how the database behaves: text comparison, key
 * reuse, nested transactions and exact storage of dates, times and money.
 */
#include "core/ArchiveConnection.h"
#include "core/Database.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>

using namespace vb;

namespace {

// Settings for the archive of |f|. ip_conn ends with a separator because db_conn is appended to it
// as it stands, as the "." case further down shows.
ArchiveSettings settingsOf(const test::ProgramFolder& f)
{
    ArchiveSettings s;
    s.prov_conn = kArchiveProvider;
    s.ip_conn = f.path() + QLatin1Char('/');
    s.db_conn = QStringLiteral("archivio.db");
    s.uid_conn = QStringLiteral("Admin");
    s.pwd_conn = test::ProgramFolder::key();
    return s;
}

// Gives the description of the db::Error that openConnection throws for |cs|. It gives an empty
// string when the archive opens, so a test that expects a failure text fails on an unexpected
// success.
QString failureOf(const QString& cs)
{
    try {
        openConnection(cs);
    } catch (const db::Error& e) {
        return e.description();
    }
    return QString();
}

} // namespace

TEST(ArchiveConnection, OpensFromTheSettingsOfAggIni)
{
    test::ProgramFolder folder;
    ArchiveConnection c = OpenArchiveConnection();
    EXPECT_EQ(c.settings.databasePath(), folder.databasePath());
    // The key goes in as the Jet OLEDB:Database Password value, and the Data Source is the
    // folder's full archive path.
    EXPECT_EQ(connectionString(c.settings),
              QStringLiteral("Provider=Vellumbra.SQLCipher;Data Source=%1;User ID=Admin;Persist Security Info=True;"
                             "Jet OLEDB:Database Password=%2")
                  .arg(folder.databasePath(), test::ProgramFolder::key()));
    EXPECT_EQ(LoadIntestazione(*c.db), QStringLiteral("Associazione - Sezione locale"));
}

TEST(ArchiveConnection, RelativePathsAreTakenFromTheFolderOfAggIni)
{
    // The ini path holds a space and an accented letter, which must come through resolution
    // unchanged.
    const QString ini = QStringLiteral("/srv/Attività sociali/vb/agg.ini");
    const std::pair<const char*, const char*> cases[] = {
        {"./", "/srv/Attività sociali/vb/"},
        {"./logo.png", "/srv/Attività sociali/vb/logo.png"},
        {"dati/", "/srv/Attività sociali/vb/dati/"},
        {"../dati/", "/srv/Attività sociali/dati/"},
        {".", "/srv/Attività sociali/vb"}, // no separator: the file name is appended as it stands
        {"/srv/archivio/", "/srv/archivio/"},
        {"/srv/./archivio/", "/srv/./archivio/"}, // an absolute value is used as written
    };
    for (const auto& [value, resolved] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(resolveSettingPath(QString::fromUtf8(value), ini), QString::fromUtf8(resolved));
    }
}

TEST(ArchiveConnection, AFolderNameWithSemicolonsAndQuotesOpens)
{
    test::ProgramFolder folder;
    ArchiveSettings s = settingsOf(folder);
    // The folder name holds a semicolon, a space and double quotes, all of which are special in a
    // connection string.
    s.ip_conn = folder.path() + QStringLiteral("/soci; \"2026\"/");
    ASSERT_TRUE(QDir().mkpath(s.ip_conn));
    ASSERT_TRUE(QFile::copy(folder.databasePath(), s.databasePath()));
    // The expected quoting wraps the whole Data Source in double quotes and doubles each inner
    // quote: soci; "2026" becomes "…/soci; ""2026""/archivio.db".
    EXPECT_TRUE(connectionString(s).contains(
        QStringLiteral(";Data Source=\"%1/soci; \"\"2026\"\"/archivio.db\";User ID=").arg(folder.path())))
        << connectionString(s).toStdString();
    EXPECT_EQ(LoadIntestazione(*openConnection(connectionString(s))), QStringLiteral("Associazione - Sezione locale"));
}

TEST(ArchiveConnection, FailsCleanlyAndNeverMakesAFile)
{
    test::ProgramFolder folder;
    ArchiveSettings s = settingsOf(folder);

    // The key has the same raw form as the archive's key but a different value. It must be
    // reported as a wrong password, not as an invalid file.
    ArchiveSettings wrongKey = s;
    wrongKey.pwd_conn = QStringLiteral("x'FF112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'");
    EXPECT_TRUE(failureOf(connectionString(wrongKey)).contains(QStringLiteral("password è errata")));

    ArchiveSettings passphrase = s;
    // A free passphrase that holds a semicolon must still reach the key check and be refused as a
    // wrong password.
    passphrase.pwd_conn = QStringLiteral("una frase; qualsiasi");
    EXPECT_TRUE(failureOf(connectionString(passphrase)).contains(QStringLiteral("password è errata")));

    ArchiveSettings missing = s;
    missing.db_conn = QStringLiteral("manca.db");
    EXPECT_TRUE(failureOf(connectionString(missing)).startsWith(QStringLiteral("Archivio non trovato")));
    // Opening a missing archive must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/manca.db")));

    ArchiveSettings provider = s;
    provider.prov_conn = QStringLiteral("p");
    EXPECT_TRUE(failureOf(connectionString(provider)).startsWith(QStringLiteral("Provider dell'archivio sconosciuto")));

    // This file exists and is 4096 bytes of 'x': it has content, but not an archive's.
    QFile notDb(folder.path() + QStringLiteral("/testo.db"));
    notDb.open(QIODevice::WriteOnly);
    notDb.write(QByteArray(4096, 'x'));
    notDb.close();
    ArchiveSettings text = s;
    text.db_conn = QStringLiteral("testo.db");
    EXPECT_TRUE(failureOf(connectionString(text)).contains(QStringLiteral("non è un archivio valido")));
}

TEST(ArchiveConnection, MissingHeadingRowFails)
{
    test::ProgramFolder folder;
    auto db = folder.open();
    db->execute(QStringLiteral("DELETE FROM Impostazioni"));
    // With the Impostazioni rows gone, LoadIntestazione throws instead of returning an empty
    // heading.
    EXPECT_THROW(LoadIntestazione(*db), db::Error);
}

TEST(Database, ApostrophesAndAccentsRoundTrip)
{
    test::ProgramFolder folder;
    auto db = folder.open();
    db->execute(QStringLiteral("INSERT INTO TabellaNominativi (Cognome, Nome) VALUES (?, ?)"),
                {QStringLiteral("D'Amico"), QStringLiteral("Niccolò")});
    // The lowercase "d'amico" finds "D'Amico": the match ignores case, and the apostrophe travels
    // as a bound value.
    auto st = db->query(QStringLiteral("SELECT Nome FROM TabellaNominativi WHERE Cognome = ?"), {QStringLiteral("d'amico")});
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text(QStringLiteral("Nome")), QStringLiteral("Niccolò"));
}

TEST(Database, KeysAreNotReusedAfterADelete)
{
    test::ProgramFolder folder;
    auto db = folder.open();
    db->execute(QStringLiteral("INSERT INTO LibroCassa (Importo) VALUES (1)"));
    db->execute(QStringLiteral("INSERT INTO LibroCassa (Importo) VALUES (2)"));
    const qint64 last = db->lastInsertId();
    db->execute(QStringLiteral("DELETE FROM LibroCassa WHERE ID_LibroCassa = ?"), {last});
    db->execute(QStringLiteral("INSERT INTO LibroCassa (Importo) VALUES (3)"));
    // Deleting the row with the highest key and inserting again gives last + 1, not last.
    EXPECT_EQ(db->lastInsertId(), last + 1);
}

TEST(Database, TransactionRollsBackWhenNotCommitted)
{
    test::ProgramFolder folder;
    auto db = folder.open();
    {
        db::Transaction tx(*db);
        db->execute(QStringLiteral("INSERT INTO StampaSoci (Num) VALUES (1)"));
        {
            db::Transaction inner(*db);
            db->execute(QStringLiteral("INSERT INTO StampaSoci (Num) VALUES (2)"));
        }
        // The inner transaction ends without commit, so only row 2 is undone. The outer commit
        // keeps row 1, and the count is 1.
        tx.commit();
    }
    auto st = db->query(QStringLiteral("SELECT count(*), sum(Num) FROM StampaSoci"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.integer(0), 1);
    {
        db::Transaction tx(*db);
        db->execute(QStringLiteral("DELETE FROM StampaSoci"));
    }
    auto again = db->query(QStringLiteral("SELECT count(*) FROM StampaSoci"));
    ASSERT_TRUE(again.next());
    EXPECT_EQ(again.integer(0), 1);
}

TEST(Database, DatesTimesAndMoneyAreStoredExactly)
{
    test::ProgramFolder folder;
    auto db = folder.open();
    db->execute(QStringLiteral("INSERT INTO TabellaRegistroAccessi (Cognome, DataIn, OraIn) VALUES (?, ?, ?)"),
                {QStringLiteral("Rossi"), QDate(2026, 12, 9), QTime(10, 7, 0)});
    db->execute(QStringLiteral("INSERT INTO LibroCassa (Importo) VALUES (?), (?)"),
                {Money::fromCents(10), Money::fromCents(20)});
    auto st = db->query(QStringLiteral("SELECT DataIn, OraIn FROM TabellaRegistroAccessi"));
    ASSERT_TRUE(st.next());
    // The date is stored as ISO text, so it reads back both as text and as a QDate.
    EXPECT_EQ(st.text(0), QStringLiteral("2026-12-09"));
    EXPECT_EQ(st.date(0), QDate(2026, 12, 9));
    EXPECT_EQ(st.time(1), QTime(10, 7, 0));
    auto sum = db->query(QStringLiteral("SELECT sum(Importo) FROM LibroCassa"));
    ASSERT_TRUE(sum.next());
    // 10 + 20 cents sums to exactly 30 cents in the database.
    EXPECT_EQ(sum.money(0), Money::fromCents(30));
}

TEST(Database, RunsOnSqlCipher)
{
    EXPECT_FALSE(db::Database::cipherVersion().isEmpty());
}
