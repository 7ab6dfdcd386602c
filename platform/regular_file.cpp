/*
 * Opens a path, checks on the open descriptor that it is a regular file, reads it in chunks and
 * pairs the bytes with a stamp of size, modification time and SHA-256. ReadRegularFile and
 * FirstBytes both go through OpenRegular and then ReadUpTo. Failures travel as EReadFailed, which
 * FirstBytes turns into empty bytes and ChangedSince into true. ChangedSince compares size and
 * time first and reads the content only when either differs.
 */
#include "platform/regular_file.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Owns one descriptor and closes it on every way out of a scope, thrown errors included. It can't
// be copied, so no descriptor is closed twice.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }
    // Leaves -1 behind, so the destructor closes nothing and the caller owns the descriptor.
    int Release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

// Empty for a regular file or a folder; OpenRegular relies on that to tell special files apart.
std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "именуван канал (FIFO)";
    if (S_ISSOCK(mode)) return "сокет";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "устройство";
    if (S_ISREG(mode) || S_ISDIR(mode)) return std::string();
    return "специален файл";
}

// Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
std::int64_t ModifiedNs(const struct stat& status) {
    return std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

QByteArray HashOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// A descriptor of the regular file at path, checked before anything is read: opening without
// blocking returns at once for a FIFO with no writer, and a socket is refused by open itself.
int OpenRegular(const std::string& path, struct stat& status) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        // Kept before stat is called, which may overwrite errno.
        const int error = errno;
        struct stat named;
        // Asked before the error is judged, so a socket, or a device the user may not open, is
        // reported by its kind.
        if (::stat(path.c_str(), &named) == 0 && !KindOf(named.st_mode).empty())
            throw EReadFailed(EReadFailed::Kind::Special, KindOf(named.st_mode));
        if (error == ENOENT || error == ENOTDIR)
            throw EReadFailed(EReadFailed::Kind::Missing, "не съществува");
        if (error == EACCES || error == EPERM)
            throw EReadFailed(EReadFailed::Kind::NoPermission, "няма право за четене");
        if (error == EISDIR) throw EReadFailed(EReadFailed::Kind::Folder, "е папка");
        throw EReadFailed(EReadFailed::Kind::Unreadable, "не може да бъде прочетен");
    }
    // Closes the descriptor if a check below throws; Release hands it over once all have passed.
    Descriptor guard(descriptor);
    if (::fstat(descriptor, &status) != 0)
        throw EReadFailed(EReadFailed::Kind::Unreadable, "не може да бъде прочетен");
    if (S_ISDIR(status.st_mode)) throw EReadFailed(EReadFailed::Kind::Folder, "е папка");
    if (!S_ISREG(status.st_mode))
        throw EReadFailed(EReadFailed::Kind::Special, KindOf(status.st_mode));
    // A regular file reads the same either way; blocking reads need no retry loop for EAGAIN.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return guard.Release();
}

// Up to count bytes, resuming after interruptions; throws on a read error.
QByteArray ReadUpTo(int descriptor, std::int64_t count) {
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() < count) {
        // Never more than the buffer holds or than is still wanted: a count of 100000 asks for
        // 65536 first, then at most 34464.
        const std::int64_t want = std::min<std::int64_t>(sizeof buffer, count - bytes.size());
        const ssize_t got = ::read(descriptor, buffer, std::size_t(want));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw EReadFailed(EReadFailed::Kind::Unreadable, "не може да бъде прочетен");
        // The end of the file: the result is then shorter than count.
        if (got == 0) break;
        bytes.append(buffer, qsizetype(got));
    }
    return bytes;
}

} // namespace

FileStamp StampOf(const std::string& path, const QByteArray& bytes) {
    FileStamp stamp;
    struct stat status;
    // When stat fails, size stays -1, which matches no real file, so ChangedSince goes on to
    // compare hashes.
    if (::stat(path.c_str(), &status) == 0) {
        stamp.size = std::int64_t(status.st_size);
        stamp.modifiedNs = ModifiedNs(status);
    }
    stamp.hash = HashOf(bytes);
    return stamp;
}

std::string SpecialFileKind(const std::string& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return std::string();
    return KindOf(status.st_mode);
}

FileContent ReadRegularFile(const std::string& path, std::int64_t limit) {
    struct stat status;
    const Descriptor file(OpenRegular(path, status));
    // Refuses a file already too large before reading any of it.
    if (std::int64_t(status.st_size) > limit)
        throw EReadFailed(EReadFailed::Kind::TooLarge, "е твърде голям");
    // One byte past the limit: a file that grew meanwhile is refused all the same.
    FileContent content{ReadUpTo(file.Get(), limit + 1), {}};
    if (content.bytes.size() > limit)
        throw EReadFailed(EReadFailed::Kind::TooLarge, "е твърде голям");
    // Size and time were taken before the reading, so a later write that moves the time makes
    // ChangedSince compare the content.
    content.stamp = {std::int64_t(status.st_size), ModifiedNs(status), HashOf(content.bytes)};
    return content;
}

QByteArray FirstBytes(const std::string& path, std::int64_t count) {
    try {
        struct stat status;
        const Descriptor file(OpenRegular(path, status));
        return ReadUpTo(file.Get(), count);
    } catch (const EReadFailed&) {
        return QByteArray();
    }
}

bool ChangedSince(const std::string& path, const FileStamp& stamp) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return false;
    if (std::int64_t(status.st_size) == stamp.size && ModifiedNs(status) == stamp.modifiedNs)
        return false;
    // Touched but the same bytes (a copy back, an editor that saved unchanged): no other writer.
    try {
        // The limit is the size just seen: a file that grows past it meanwhile throws, and so
        // counts as changed.
        return HashOf(ReadRegularFile(path, std::int64_t(status.st_size)).bytes) != stamp.hash;
    } catch (const EReadFailed&) {
        return true;
    }
}
