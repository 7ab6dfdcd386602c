#pragma once
// Writing a whole file so that a failure loses nothing: the bytes go to a new file in the target's
// folder, which replaces the target only once all of them are on the disk. A file that was there
// stays as it was when anything fails. The new file has no name until it is whole where the file
// system allows (O_TMPFILE); otherwise a hidden temporary name, removed also when SIGTERM, SIGINT
// or SIGHUP ends the program meanwhile. A symbolic link is written where it leads, also to a file
// not there yet. A file the user may not write is refused, though its folder would let it be
// replaced. Special files (a device, a pipe) are written directly.

#include <QByteArray>
#include <stdexcept>
#include <string>
#include <utility>

// A file that could not be written; what() says in Bulgarian what failed and where, Reason() only
// why, for a caller that names what it was saving in words of its own.
class ESaveFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ESaveFailed(const std::string& message, std::string reason)
        : std::runtime_error(message), reason_(std::move(reason)) {}

    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// Writes bytes to path (UTF-8). Throws ESaveFailed, naming the file and the reason: a folder that
// does not exist or can't be written, a file that may not be written, a name the file system
// refuses, a full disk.
void SaveFile(const std::string& path, const QByteArray& bytes);
