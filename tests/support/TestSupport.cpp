/*
 * Test scaffolding. ScriptedMessages answers message and input boxes from queued answers and
 * records every request. ProgramFolder builds a folder with a database created with a fixed key, a
 * logo and a settings file pointing at both, then makes it the program's folder. AppTest installs
 * a clock, the scripted messages and an end-of-program counter, then opens the folder's database.
 * It removes them in reverse order after closing the database and flushing pending deletions.
 */
#include "tests/support/TestSupport.h"

#include "core/Cini.h"
#include "core/ProgramEnvironment.h"
#include "data/NewDatabase.h"
#include "data/ProgramSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>

#include <sys/stat.h>

namespace vb::test {

// Queued answers are used first, in order. Once they run out, OK and OK/Cancel boxes get Ok and
// every other set of buttons gets Yes, so a Yes/No box with nothing queued is answered Yes.
MsgResult ScriptedMessages::message(const MessageRequest& r)
{
    shown.push_back(r);
    if (!m_answers.empty()) {
        const MsgResult a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    switch (r.buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgResult::Ok;
    default: return MsgResult::Yes;
    }
}

// With nothing queued, every input box gets an empty string.
QString ScriptedMessages::input(const InputRequest& r)
{
    inputsShown.push_back(r);
    if (m_inputs.empty())
        return QString();
    const QString a = m_inputs.front();
    m_inputs.pop_front();
    return a;
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const auto& m : shown)
        out << m.text;
    return out;
}

// Each setting is written through a fresh Cini on the same file. The folder becomes the program's
// folder only after the database, logo and settings exist.
ProgramFolder::ProgramFolder(const QString& codInt)
{
    data::createDatabase(databasePath(), key());
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    logo.save(logoPath(), "PNG");
    setIni(QStringLiteral("tipo_conn"), QStringLiteral("sqlcipher"));
    setIni(QStringLiteral("prov_conn"), QStringLiteral("Vellumbra.SQLCipher"));
    // Relative to the folder, as the set-up writes them.
    setIni(QStringLiteral("ip_conn"), data::kArchiveFolderSetting);
    setIni(QStringLiteral("uid_conn"), QStringLiteral("Admin"));
    setIni(QStringLiteral("pwd_conn"), key());
    setIni(QStringLiteral("db_conn"), QStringLiteral("archivio.db"));
    setIni(QStringLiteral("logo_conn"), data::kLogoSetting);
    setIni(QStringLiteral("Cod_Int"), codInt);
    setProgramFolder(path());
}

ProgramFolder::~ProgramFolder() { setProgramFolder(QString()); }

QString ProgramFolder::databasePath() const { return QDir(path()).filePath(QStringLiteral("archivio.db")); }
QString ProgramFolder::logoPath() const { return QDir(path()).filePath(QStringLiteral("logo.png")); }
QString ProgramFolder::iniPath() const { return QDir(path()).filePath(QStringLiteral("agg.ini")); }

// The same key creates the database, is written as pwd_conn and is used by open(), so the program
// and the tests open the same file.
QString ProgramFolder::key()
{
    return QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'");
}

std::unique_ptr<db::Database> ProgramFolder::open() const { return db::Database::open(databasePath(), key()); }

void ProgramFolder::setIni(const QString& k, const QString& value) const
{
    Cini ini;
    ini.setFileName(iniPath());
    ini.setApplicationKey(QStringLiteral("db_remoto"));
    ini.SetValue(k, value);
}

QString ProgramFolder::ini(const QString& k) const
{
    Cini ini;
    ini.setFileName(iniPath());
    ini.setApplicationKey(QStringLiteral("db_remoto"));
    return ini.GetValue(k, QStringLiteral("p"));
}

// The clock, messages and folder members are built before this body runs; the database is opened
// only after the folder has created it.
AppTest::AppTest()
{
    setClock(&clock);
    setMessageService(&msgs);
    setEndProgramHandler([this] { ++programEnds; });
    db = folder.open();
}

AppTest::~AppTest()
{
    // Windows deleted while events are flushed may still use the message service and clock, so the
    // database is closed and events are flushed before the hooks are removed.
    db.reset();
    processEvents();
    setEndProgramHandler(nullptr);
    setMessageService(nullptr);
    setClock(nullptr);
}

// Outside an event loop, processEvents does not carry out deleteLater's deletions. Deletions are
// therefore sent before and again after, catching any that event handling posts.
void processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vb::test

namespace vb::test {

// Returns the permission bits together with the setuid, setgid and sticky bits, so a file with
// mode rw------- gives 0600, and -1 when stat fails.
int fileMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

} // namespace vb::test
