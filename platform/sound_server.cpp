/*
 * Finds the sound server's local socket from the environment and tries one connection, closed at
 * once with nothing sent. A PULSE_SERVER that is set and not empty decides alone; XDG_RUNTIME_DIR
 * is looked at only without it.
 */
#include "platform/sound_server.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The server's socket, or empty where it is not a local one.
std::string ServerSocket() {
    if (const char* named = std::getenv("PULSE_SERVER"); named && *named) {
        const std::string_view server(named);
        // Drops the five characters of the prefix: "unix:/run/a" gives "/run/a".
        if (server.starts_with("unix:")) return std::string(server.substr(5));
        return server.starts_with('/') ? std::string(server) : std::string();
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime ? std::string(runtime) + "/pulse/native" : std::string();
}

} // namespace

bool SoundServerAnswers() {
    const std::string path = ServerSocket();
    sockaddr_un address{};
    // A path as long as sun_path is refused too, since its terminating zero must fit as well.
    if (path.empty() || path.size() >= sizeof address.sun_path) return true;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) return true;
    const bool answers =
        ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(connection);
    return answers;
}
