#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace engine {

Status UrlOpener::Check(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
        return Status::Error(StatusCode::Invalid,
                             "OpenURL: only http(s) addresses are opened: " + url);
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f)
            return Status::Error(StatusCode::Invalid, "OpenURL: address holds a control character");
    return Status::Ok();
}

Status DesktopUrlOpener::Open(const std::string& url) {
    if (Status s = Check(url); !s) return s;
    // Handed to xdg-open as one argument: no shell ever sees it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return Status::Error(StatusCode::Unavailable, "OpenURL: xdg-open could not be started");
    // Reaped in the background so no finished opener lingers as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return Status::Ok();
}

}  // namespace engine
