#pragma once
// Reading a file the user named, safely: only a regular file is read. A named pipe (FIFO) would
// block the program until someone writes into it, and a device or socket is no document, so the
// type is checked on a descriptor opened without blocking, before any byte is read. What was read
// comes with its stamp, which later tells whether the file changed since.

#include <QByteArray>
#include <cstdint>
#include <stdexcept>
#include <string>

// What a file was when it was read or written: a later stamp that differs means someone else
// wrote it.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    QByteArray hash; // of the whole content
    bool operator==(const FileStamp&) const = default;
};

// The stamp of bytes as they are now in the file at path (which the caller just wrote or read).
FileStamp StampOf(const std::string& path, const QByteArray& bytes);

// A file that could not be read; Kind says why, for a caller that words its own message.
class EReadFailed : public std::runtime_error {
public:
    enum class Kind { Missing, Folder, Special, TooLarge, NoPermission, Unreadable };
    EReadFailed(Kind kind, const std::string& reason) : std::runtime_error(reason), kind_(kind) {}
    Kind What() const { return kind_; }

private:
    Kind kind_;
};

// The Bulgarian name of what path is when it is no regular file and no folder ("именуван канал
// (FIFO)", "сокет", "устройство"); empty for a regular file, a folder or a missing path.
std::string SpecialFileKind(const std::string& path);

struct FileContent {
    QByteArray bytes;
    FileStamp stamp;
};

// The whole content of the regular file at path (UTF-8), at most limit bytes. Throws EReadFailed:
// missing, a folder, a special file (its what() is SpecialFileKind), larger than limit, not
// readable.
FileContent ReadRegularFile(const std::string& path, std::int64_t limit);

// The first bytes of path when it is a regular file the user may read; empty otherwise. For
// telling a file by its content.
QByteArray FirstBytes(const std::string& path, std::int64_t count);

// Whether the file at path is no longer what stamp says: another program (or another window)
// wrote it since. A file that is gone has not been changed, only removed.
bool ChangedSince(const std::string& path, const FileStamp& stamp);
