#include "engine/platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/storage/memory_pref_store.h"

extern char** environ;

namespace engine {

Application::Application()
    : prefs_(std::make_unique<MemoryPrefStore>()), assets_(std::make_unique<AssetStore>()) {}

Application::~Application() = default;

Application& Application::Get(World& world) {
    return world.GetOrAddSystem<Application>();
}

Status Application::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    if (headless) return Status::Ok();
    // Only web addresses, handed to xdg-open as one argument: no shell ever sees it.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
        return Status::Error(StatusCode::Invalid,
                             "OpenURL: only http(s) addresses are opened: " + url);
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return Status::Error(StatusCode::Unavailable, "OpenURL: xdg-open could not be started");
    // Reaped in the background so no finished opener lingers as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return Status::Ok();
}

}  // namespace engine
