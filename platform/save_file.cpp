#include "platform/save_file.h"

#include "numbers/numbers.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not an errno: the file's permissions do not let the user write it.
constexpr int NotWritable = -1;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What errno says went wrong, in the user's terms.
std::string Reason(int error, const std::string& path) {
    const std::string folder = InQuotes(FolderOf(path));
    switch (error) {
    case NotWritable:
        return "няма право за писане в този файл";
    case ELOOP:
        return "символните връзки в пътя водят една към друга безкрайно";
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

// Names the path as the user gave it; the reason speaks of the file written, where a symbolic
// link leads.
[[noreturn]] void Fail(const std::string& path, int error, const std::string& written) {
    const std::string reason = Reason(error, written);
    throw ESaveFailed("Картината не е записана в " + InQuotes(path) + ": " + reason, reason);
}

[[noreturn]] void Fail(const std::string& path, int error) {
    Fail(path, error, path);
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

void WriteDirectly(const std::string& path, const std::string& target, const QByteArray& bytes) {
    FileDescriptor file(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (file.Get() < 0) Fail(path, errno, target);
    if (const int error = WriteAll(file.Get(), bytes)) Fail(path, error, target);
    if (const int error = file.Close()) Fail(path, error, target);
}

// The mode a new file gets (what the user's umask allows of rw-rw-rw-), or that of the file it
// replaces.
mode_t ModeFor(const struct stat* existing) {
    if (existing) return existing->st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The signals that end the program while a temporary file has a name in the target's folder.
constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGINT, SIGHUP};
// That name, for the signal handler (empty when there is none), and what the signals did before.
char temporaryName[PATH_MAX];
struct sigaction previousActions[EndingSignals.size()];

extern "C" void RemoveTemporaryAndEnd(int signal) {
    if (temporaryName[0] != '\0') ::unlink(temporaryName);
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        if (EndingSignals[i] == signal) ::sigaction(signal, &previousActions[i], nullptr);
    // Blocked until this handler returns, the signal then does what it did before.
    ::raise(signal);
}

// While it lives, the temporary name (an mkostemp template, or a name about to be linked) lives in
// temporaryName, and a signal that ends the program removes the file first. Signals the program
// ignores stay ignored.
class TemporaryName {
public:
    explicit TemporaryName(const std::string& name) {
        if (name.size() >= sizeof temporaryName) return;
        std::memcpy(temporaryName, name.c_str(), name.size() + 1);
        installed_ = true;
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndEnd;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
            ::sigaction(EndingSignals[i], &action, &previousActions[i]);
            if (previousActions[i].sa_handler == SIG_IGN)
                ::sigaction(EndingSignals[i], &previousActions[i], nullptr);
        }
    }
    ~TemporaryName() {
        if (!installed_) return;
        for (std::size_t i = 0; i < EndingSignals.size(); ++i)
            ::sigaction(EndingSignals[i], &previousActions[i], nullptr);
        temporaryName[0] = '\0';
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    char* Get() { return temporaryName; }
    // False when the name is too long to keep: nothing is then watched.
    bool Fits() const { return installed_; }

private:
    bool installed_ = false;
};

std::string TemporaryTemplate(const std::string& target) {
    return FolderOf(target) + "/.grafiki-XXXXXX";
}

// Writes the bytes with the mode and makes sure they are on the disk; the error, or 0.
int Fill(int descriptor, const QByteArray& bytes, mode_t mode) {
    if (const int error = WriteAll(descriptor, bytes)) return error;
    if (::fchmod(descriptor, mode) != 0) return errno;
    if (::fsync(descriptor) != 0) return errno;
    return 0;
}

// A new file under a temporary name, renamed over the target once it is whole.
void WriteThroughName(const std::string& path, const std::string& target, mode_t mode,
                      const QByteArray& bytes) {
    TemporaryName name(TemporaryTemplate(target));
    if (!name.Fits()) Fail(path, ENAMETOOLONG, target);
    FileDescriptor file(::mkostemp(name.Get(), O_CLOEXEC));
    if (file.Get() < 0) Fail(path, errno, target);
    int error = Fill(file.Get(), bytes, mode);
    if (const int closing = file.Close(); !error) error = closing;
    if (!error && ::rename(name.Get(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(name.Get());
        Fail(path, error, target);
    }
}

// The file written without a name: an O_TMPFILE descriptor, or -1 where the kernel or the file
// system can't make one (errno then says why; EOPNOTSUPP or EISDIR: use a named file instead).
int OpenUnnamed(const std::string& target) {
    // Linking it needs /proc (or a privilege): without it, a named file is used.
    if (::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// Gives the unnamed file the name; the error, or 0.
int LinkUnnamed(int descriptor, const char* name) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Puts the whole unnamed file in place: under the target's name when there is no file by it, or
// under a temporary name renamed over the target. Only that last step leaves a name to remove.
int PublishUnnamed(int descriptor, const std::string& target, bool exists) {
    if (!exists) {
        const int error = LinkUnnamed(descriptor, target.c_str());
        if (error != EEXIST) return error;
    }
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    TemporaryName name(TemporaryTemplate(target));
    if (!name.Fits()) return ENAMETOOLONG;
    char* letters = name.Get() + std::strlen(name.Get()) - 6;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (int i = 0; i < 6; ++i)
            letters[i] = Letters[random() % (sizeof Letters - 1)];
        const int error = LinkUnnamed(descriptor, name.Get());
        if (error == EEXIST) continue;
        if (error) return error;
        if (::rename(name.Get(), target.c_str()) == 0) return 0;
        const int renaming = errno;
        ::unlink(name.Get());
        return renaming;
    }
    return EEXIST;
}

void WriteReplacing(const std::string& path, const std::string& target, const struct stat* existing,
                    const QByteArray& bytes) {
    FileDescriptor file(OpenUnnamed(target));
    if (file.Get() < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR)
            return WriteThroughName(path, target, ModeFor(existing), bytes);
        Fail(path, errno, target);
    }
    int error = Fill(file.Get(), bytes, ModeFor(existing));
    if (!error) error = PublishUnnamed(file.Get(), target, existing != nullptr);
    if (error) Fail(path, error, target);
}

// Where path leads: the end of its chain of symbolic links, which need not exist yet.
std::string Destination(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link;
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return current;
        std::array<char, PATH_MAX> text;
        const ssize_t length = ::readlink(current.c_str(), text.data(), text.size());
        if (length < 0 || std::size_t(length) == text.size()) return current;
        const std::string leads(text.data(), std::size_t(length));
        current = leads.starts_with('/') ? leads : FolderOf(current) + "/" + leads;
    }
    Fail(path, ELOOP);
}

} // namespace

void SaveFile(const std::string& path, const QByteArray& bytes) {
    if (path.empty()) Fail(path, ENOENT);
    // Through a symbolic link the file it leads to is written, not the link, even a new one.
    const std::string target = Destination(path);
    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) Fail(path, EISDIR, target);
    // A file the user may not write is not replaced, though its folder would allow it; the
    // permission is the kernel's, for the program's effective user.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        Fail(path, errno == EACCES || errno == EPERM ? NotWritable : errno, target);
    if (exists && !S_ISREG(existing.st_mode)) return WriteDirectly(path, target, bytes);
    WriteReplacing(path, target, exists ? &existing : nullptr, bytes);
}
