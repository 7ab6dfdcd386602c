// Preloaded into the real program by the command-line test: holds a picture's writing at one
// step, so that a signal can be sent exactly while it is there. GRAFIKI_TEST_PAUSE names the step
// ("fsync": the bytes written, not yet named; "rename": about to replace the old file) of a file
// in the folder GRAFIKI_TEST_FOLDER, and the file GRAFIKI_TEST_PAUSED is created once the writing
// waits there (for a minute at most). Other files (a font cache, say) pass.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool InFolder(const char* path) {
    const char* folder = std::getenv("GRAFIKI_TEST_FOLDER");
    if (folder == nullptr || path == nullptr) return false;
    const std::size_t length = std::strlen(folder);
    return std::strncmp(path, folder, length) == 0 && path[length] == '/';
}

void PauseAt(const char* step, const char* path) {
    const char* pause = std::getenv("GRAFIKI_TEST_PAUSE");
    const char* paused = std::getenv("GRAFIKI_TEST_PAUSED");
    if (pause == nullptr || paused == nullptr || std::strcmp(pause, step) != 0 || !InFolder(path))
        return;
    const int marker = ::open(paused, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (marker >= 0) ::close(marker);
    ::sleep(60);
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int descriptor) {
    char link[64], path[4096] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    if (::readlink(link, path, sizeof path - 1) > 0) PauseAt("fsync", path);
    return Next<int (*)(int)>("fsync")(descriptor);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    PauseAt("rename", to);
    return Next<int (*)(const char*, const char*)>("rename")(from, to);
}
