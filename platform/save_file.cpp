#include "platform/save_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Quoted(const std::string& text) {
    return "„" + text + "“";
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What errno says went wrong, in the user's terms.
std::string Reason(int error, const std::string& path) {
    const std::string folder = Quoted(FolderOf(path));
    switch (error) {
    case EACCES:
    case EPERM:
        return "няма право за писане в папката " + folder;
    case EROFS:
        return "папката " + folder + " е само за четене";
    case ENOENT:
        return "папката " + folder + " не съществува";
    case ENOTDIR:
        return "част от пътя " + folder + " не е папка";
    case EISDIR:
        return "с това име вече има папка";
    case ENAMETOOLONG:
        return "името е твърде дълго за файловата система";
    case EINVAL:
    case EILSEQ:
        return "файловата система не приема това име";
    case ENOSPC:
    case EDQUOT:
        return "на диска няма място";
    default:
        return "грешка " + std::to_string(error) + " при писане";
    }
}

[[noreturn]] void Fail(const std::string& path, int error) {
    throw ESaveFailed("Картината не е записана в " + Quoted(path) + ": " + Reason(error, path));
}

// Closes the descriptor when it goes out of scope, unless it was closed already.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return descriptor_; }
    // The error of closing, 0 when it closed well (a full disk can show only here).
    int Close() {
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int descriptor_;
};

// Writes every byte, resuming after interruptions; the error, or 0.
int WriteAll(int descriptor, const QByteArray& bytes) {
    const char* data = bytes.constData();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        left -= std::size_t(written);
    }
    return 0;
}

void WriteDirectly(const std::string& path, const QByteArray& bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (file.Get() < 0) Fail(path, errno);
    if (const int error = WriteAll(file.Get(), bytes)) Fail(path, error);
    if (const int error = file.Close()) Fail(path, error);
}

// The mode a new file gets (what the user's umask allows of rw-rw-rw-), or that of the file it
// replaces.
mode_t ModeFor(const struct stat* existing) {
    if (existing) return existing->st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void WriteReplacing(const std::string& path, const struct stat* existing, const QByteArray& bytes) {
    std::string temporary = FolderOf(path) + "/.grafiki-XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) Fail(path, errno);
    int error = WriteAll(file.Get(), bytes);
    if (!error && ::fchmod(file.Get(), ModeFor(existing)) != 0) error = errno;
    if (!error && ::fsync(file.Get()) != 0) error = errno;
    if (const int closing = file.Close(); !error) error = closing;
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        Fail(path, error);
    }
}

} // namespace

void SaveFile(const std::string& path, const QByteArray& bytes) {
    if (path.empty()) Fail(path, ENOENT);
    // Through a symbolic link the file it leads to is replaced, not the link.
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) Fail(path, EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) return WriteDirectly(target, bytes);
    WriteReplacing(target, exists ? &existing : nullptr, bytes);
}
