#include "core/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb::files {
namespace {

constexpr mode_t kPrivate = S_IRUSR | S_IWUSR;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Writes |size| bytes to |fd|; false, with the cause in errno, when a write fails.
bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The new file as a device for the writer: the bytes are gathered and written in large
// pieces. The first failed write is kept with its system error, and every write after it
// fails too, so the cause is the real one whatever the writer does next.
class NewFile final : public QIODevice {
public:
    explicit NewFile(int fd) : m_fd(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    // Writes what is gathered; false when a write has failed (the cause in failure()).
    bool flushAll()
    {
        if (!m_failure && !m_pending.isEmpty()) {
            if (!writeAll(m_fd, m_pending.constData(), m_pending.size()))
                fail(errno);
            m_pending.clear();
        }
        return m_failure == 0;
    }
    int failure() const { return m_failure; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_failure)
            return -1;
        m_pending.append(data, size);
        if (m_pending.size() >= kPiece && !flushAll())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kPiece = 256 * 1024;

    void fail(int errnum)
    {
        m_failure = errnum ? errnum : EIO;
        setErrorString(describeSystemError(m_failure));
    }

    int m_fd;
    int m_failure = 0;
    QByteArray m_pending;
};

} // namespace

QString describeSystemError(int errnum)
{
    switch (errnum) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("lo spazio sul disco è esaurito");
    case EROFS: return QStringLiteral("il disco è protetto dalla scrittura");
    case EACCES:
    case EPERM: return QStringLiteral("mancano i permessi necessari");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("la cartella non esiste (più)");
    case EEXIST: return QStringLiteral("il file esiste già");
    case EIO: return QStringLiteral("il disco non risponde (errore di lettura o scrittura)");
    case ENODEV:
    case ENXIO: return QStringLiteral("il disco è stato scollegato");
    default: return QStringLiteral("errore del sistema numero %1").arg(errnum);
    }
}

namespace {

// Why a new file could not be made in the folder of |path|. Some file systems (the
// system's own, such as /proc) say "no such file" of a folder that is there but takes no
// new file.
QString whyNotCreated(const QString& path, int errnum)
{
    if ((errnum == ENOENT) && QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return QStringLiteral("la cartella non accetta nuovi file");
    return describeSystemError(errnum);
}

} // namespace

bool createPrivate(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivate);
    if (fd < 0) {
        setError(error, whyNotCreated(path, errno));
        return false;
    }
    // The umask may have taken bits away from the owner too.
    const bool ok = ::fchmod(fd, kPrivate) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok) {
        QFile::remove(path);
        setError(error, describeSystemError(err));
        return false;
    }
    return true;
}

bool saveAtomically(const QString& path, const QByteArray& content, QString* error)
{
    return saveAtomically(path, [&](QIODevice& file) { file.write(content); }, error);
}

bool saveAtomically(const QString& path, const std::function<void(QIODevice&)>& write, QString* error)
{
    const QFileInfo info(path);
    QByteArray temp = QFile::encodeName(info.absoluteFilePath() + QStringLiteral(".tmp-XXXXXX"));
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        setError(error, whyNotCreated(path, errno));
        return false;
    }
    // A new file, its name and any part of it gone again: for a failure, whatever its cause.
    const auto discard = [&] {
        ::close(fd);
        ::unlink(temp.constData());
    };
    if (::fchmod(fd, kPrivate) != 0) {
        const int err = errno;
        discard();
        setError(error, describeSystemError(err));
        return false;
    }
    NewFile file(fd);
    try {
        write(file);
    } catch (...) {
        discard();
        throw;
    }
    int err = 0;
    if (!file.flushAll())
        err = file.failure();
    else if (::fsync(fd) != 0)
        err = errno;
    if (err) {
        discard();
        setError(error, describeSystemError(err));
        return false;
    }
    if (::close(fd) != 0) {
        err = errno;
        ::unlink(temp.constData());
        setError(error, describeSystemError(err));
        return false;
    }
    if (::rename(temp.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        err = errno;
        ::unlink(temp.constData());
        setError(error, describeSystemError(err));
        return false;
    }
    syncFolder(info.absolutePath());
    return true;
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace vb::files
