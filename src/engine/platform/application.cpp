/*
 * Sets up an Application with stand-alone defaults and logs each URL before handing it on.
 */
#include "engine/platform/application.h"

#include "engine/storage/memory_pref_store.h"

namespace engine {

// All three pointers are filled here because prefs(), assets() and OpenURL dereference them
// directly.
Application::Application()
    : prefs_(std::make_unique<MemoryPrefStore>()),
      assets_(std::make_unique<AssetStore>()),
      opener_(std::make_unique<NullUrlOpener>()) {}

Application::~Application() = default;

Application& Application::Get(World& world) {
    return world.GetOrAddSystem<Application>();
}

Status Application::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    return opener_->Open(url);
}

}  // namespace engine
