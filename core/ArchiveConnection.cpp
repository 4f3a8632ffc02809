/*
 * Turns the [db_remoto] section of the settings file into an open archive. checkSettingsFile first
 * makes sure the file exists, can be read, and has the keys the connection needs. The values are
 * then read into ArchiveSettings, joined into a connection string, and that string is split again
 * to get the provider, data source and password handed to db::Database::open.
 * OpenArchiveConnection runs the steps in that order, so a bad file is reported with its own
 * message before any open is tried. Path values are made absolute against the settings file's
 * folder, and the password travels whole as the last item of the string.
 */
#include "core/ArchiveConnection.h"

#include "core/Cini.h"
#include "core/ProfileFile.h"
#include "core/ProgramEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace vb {
namespace {

// connectionString writes this item last, and openConnection takes everything after it as the
// password.
const QString kPasswordItem = QStringLiteral("Jet OLEDB:Database Password=");

// A value that holds ';' (a folder may) is written in double quotes, a quote inside doubled,
// as connection strings do; any other value as it stands.
QString quotedIfNeeded(const QString& value)
{
    // Example: C:/a;b/ becomes "C:/a;b/", and a;"b becomes "a;""b". A value that starts with a
    // quote is quoted too, so itemsOf does not read that quote as an opening one.
    if (!value.contains(u';') && !value.startsWith(u'"'))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The "name=value" items of a connection string, split at ';' outside double quotes.
QList<std::pair<QString, QString>> itemsOf(const QString& text)
{
    QList<std::pair<QString, QString>> items;
    qsizetype i = 0;
    while (i < text.size()) {
        // Both searches start at the current item. If a ';' comes before the '=', the item has no
        // value and is skipped; if neither an '=' nor a ';' is left, the rest is dropped.
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semicolon = text.indexOf(u';', i);
        if (eq < 0 || (semicolon >= 0 && semicolon < eq)) { // an item without a value
            if (semicolon < 0)
                break;
            i = semicolon + 1;
            continue;
        }
        // The name is trimmed, so " Data Source " still matches in openConnection; spaces after
        // '=' are skipped before looking for a quote.
        const QString name = text.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        while (j < text.size() && text[j] == u' ')
            ++j;
        QString value;
        const bool quoted = j < text.size() && text[j] == u'"';
        // A quoted value runs to the next lone quote, and a doubled quote gives one quote, so a
        // ';' inside it does not end the item. An unclosed quote takes the rest of the text.
        if (quoted) {
            for (++j; j < text.size(); ++j) {
                if (text[j] != u'"') {
                    value += text[j];
                } else if (j + 1 < text.size() && text[j + 1] == u'"') {
                    value += u'"';
                    ++j;
                } else {
                    ++j;
                    break;
                }
            }
        }
        // The item ends at the first ';' after the value, and anything between a closing quote and
        // that ';' is ignored. Example: Data Source="C:/a;b/x.db";User ID=u gives C:/a;b/x.db, and
        // parsing resumes at User ID.
        const qsizetype end = text.indexOf(u';', j);
        if (!quoted)
            value = text.mid(j, (end < 0 ? text.size() : end) - j).trimmed();
        items.append({name, value});
        i = end < 0 ? text.size() : end + 1;
    }
    return items;
}

} // namespace

QString resolveSettingPath(const QString& value, const QString& settingsFile)
{
    if (!QDir::isRelativePath(value))
        return value;
    // Example: with settings file /opt/app/agg.ini and value ./, the result is /opt/app, because
    // cleanPath drops the trailing slash.
    QString resolved = QDir::cleanPath(QFileInfo(settingsFile).absoluteDir().filePath(value));
    // ip_conn is a folder to which the file name is appended as it stands.
    const bool folder = value.endsWith(u'/') || value.endsWith(QDir::separator());
    // The slash is put back because databasePath() appends db_conn directly: /opt/app/ plus
    // archivio.db gives /opt/app/archivio.db.
    if (folder && !resolved.endsWith(u'/'))
        resolved += u'/';
    return resolved;
}

ArchiveSettings readArchiveSettings(const QString& settingsFile)
{
    Cini ini;
    ini.setFileName(settingsFile);
    ini.setApplicationKey(QStringLiteral("db_remoto"));
    // Every key falls back to "p" when Cini has no value. The two path keys are resolved against
    // the file name Cini reports.
    const QString p = QStringLiteral("p");
    ArchiveSettings s;
    s.tipo_conn = ini.GetValue(QStringLiteral("tipo_conn"), p);
    s.prov_conn = ini.GetValue(QStringLiteral("prov_conn"), p);
    s.ip_conn = resolveSettingPath(ini.GetValue(QStringLiteral("ip_conn"), p), ini.FileName());
    s.uid_conn = ini.GetValue(QStringLiteral("uid_conn"), p);
    s.pwd_conn = ini.GetValue(QStringLiteral("pwd_conn"), p);
    s.logo_conn = resolveSettingPath(ini.GetValue(QStringLiteral("logo_conn"), p), ini.FileName());
    s.db_conn = ini.GetValue(QStringLiteral("db_conn"), p);
    return s;
}

ArchiveSettings readArchiveSettings() { return readArchiveSettings(settingsFilePath()); }

QString settingsNotReadWhole(const QString& settingsFile, const QList<const char*>& keys)
{
    QStringList named;
    for (const char* key : keys) {
        // The raw bytes of each key are inspected. A missing key reads as an empty array, so it is
        // never named here.
        const QByteArray value = profile::findString("db_remoto", key, settingsFile).value_or(QByteArray());
        const bool dropped = std::any_of(value.begin(), value.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return c < 32 || c >= 127;
        });
        QStringList why;
        // The limit counts bytes, so a multi-byte character counts once per byte; its bytes are
        // also caught by the test above (below 32, or 127 and up).
        if (value.size() > 99)
            why << QStringLiteral("più lungo di 99 caratteri");
        if (dropped)
            why << QStringLiteral("con lettere accentate o altri caratteri che il programma tralascia");
        if (!why.isEmpty())
            named << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(key), why.join(QStringLiteral(", ")));
    }
    if (named.isEmpty())
        return QString();
    return QStringLiteral("Il file delle impostazioni %1 contiene valori che il programma non legge interi, perché "
                          "di ogni valore legge al più 99 caratteri e tralascia le lettere accentate e ogni altro "
                          "carattere fuori dall'ASCII stampabile: %2. Scrivere la cartella dell'archivio relativa a "
                          "quella del programma (ip_conn=./ per l'archivio accanto al programma, logo_conn=./logo.png "
                          "per il logo) e gli altri valori senza quei caratteri.")
        .arg(QDir::toNativeSeparators(settingsFile), named.join(QStringLiteral(", ")));
}

QString connectionString(const ArchiveSettings& s)
{
    // Only Data Source is quoted. The password goes last and unquoted, because openConnection
    // takes everything that follows its item.
    return QStringLiteral("Provider=") + s.prov_conn + QStringLiteral(";Data Source=") + quotedIfNeeded(s.databasePath())
        + QStringLiteral(";User ID=") + s.uid_conn + QStringLiteral(";Persist Security Info=True;") + kPasswordItem
        + s.pwd_conn;
}

std::unique_ptr<db::Database> openConnection(const QString& cs)
{
    // The password is the last item and is taken whole, so that a passphrase may hold ';'.
    QString head = cs;
    QString password;
    // The search ignores case. If the item is absent, the whole string is parsed and the password
    // is empty. Example: ...;Jet OLEDB:Database Password=a;b gives the password a;b.
    const int pw = cs.indexOf(kPasswordItem, 0, Qt::CaseInsensitive);
    if (pw >= 0) {
        head = cs.left(pw);
        password = cs.mid(pw + kPasswordItem.size());
    }
    QString provider;
    QString dataSource;
    // When a name repeats, the later value wins. Other items, such as User ID, are parsed but not
    // used.
    for (const auto& [name, value] : itemsOf(head)) {
        if (name.compare(QStringLiteral("Provider"), Qt::CaseInsensitive) == 0)
            provider = value;
        else if (name.compare(QStringLiteral("Data Source"), Qt::CaseInsensitive) == 0)
            dataSource = value;
    }
    // The provider is checked before the path, so a wrong prov_conn is reported even when the path
    // is also empty.
    if (provider.compare(kArchiveProvider, Qt::CaseInsensitive) != 0)
        throw db::Error(QStringLiteral("Provider dell'archivio sconosciuto: \"%1\". Controllare la chiave prov_conn del file agg.ini.")
                            .arg(provider));
    if (dataSource.isEmpty())
        throw db::Error(QStringLiteral("Percorso dell'archivio mancante: controllare le chiavi ip_conn e db_conn del file agg.ini."));
    return db::Database::open(dataSource, password);
}

void checkSettingsFile(const QString& path)
{
    // Native separators are used only in the messages; the checks use the path as given.
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        throw db::Error(QStringLiteral("Il file delle impostazioni %1 non esiste: senza di esso il programma non sa dove "
                                       "si trova l'archivio né qual è la sua chiave. Rimettere al suo posto il file agg.ini "
                                       "della cartella del programma.")
                            .arg(shown));
    QFile f(path);
    // This catches a folder of that name, or a file the user may not open. The file is closed at
    // once, since it served only as a read test.
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Il file delle impostazioni %1 non si può leggere: controllare che sia un file e "
                                       "che l'utente del programma abbia il permesso di leggerlo.")
                            .arg(shown));
    f.close();
    QStringList missing;
    // A key absent from the section and a key present but empty both count as missing. tipo_conn,
    // uid_conn and logo_conn are not required.
    for (const char* key : {"prov_conn", "ip_conn", "db_conn", "pwd_conn"}) {
        if (!profile::findString("db_remoto", key, path).value_or(QByteArray()).size())
            missing << QString::fromLatin1(key);
    }
    if (!missing.isEmpty())
        throw db::Error(QStringLiteral("Il file delle impostazioni %1 è incompleto o danneggiato: nella sezione [db_remoto] "
                                       "mancano le chiavi %2. Rimettere al suo posto il file agg.ini completo della "
                                       "cartella del programma.")
                            .arg(shown, missing.join(QStringLiteral(", "))));
    // This runs only once every required key is present, so its message never concerns an absent
    // key.
    if (const QString notWhole = settingsNotReadWhole(path, {"prov_conn", "ip_conn", "db_conn", "pwd_conn"});
        !notWhole.isEmpty())
        throw db::Error(notWhole);
}

ArchiveConnection OpenArchiveConnection()
{
    // The check runs first so that a missing or broken file gives its own message, not one from
    // opening with the "p" defaults.
    checkSettingsFile(settingsFilePath());
    ArchiveConnection c;
    c.settings = readArchiveSettings();
    c.db = openConnection(connectionString(c.settings));
    return c;
}

QString LoadIntestazione(db::Database& db)
{
    auto st = db.query(QStringLiteral("SELECT Impostazioni.CodiceImpostazioni, Impostazioni.Intestazione "
                                      "FROM Impostazioni WHERE Impostazioni.CodiceImpostazioni = ?"),
                       {1});
    // The key 1 is bound as a parameter, and only the first row returned is read.
    if (!st.next())
        throw db::Error(QStringLiteral("Intestazione dell'associazione non trovata nell'archivio (tabella Impostazioni)."));
    return st.text(QStringLiteral("Intestazione"));
}

} // namespace vb
