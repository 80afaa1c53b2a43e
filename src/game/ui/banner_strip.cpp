#include "game/ui/banner_strip.h"

#include "engine/platform/platform_services.h"

namespace game {

void BannerStrip::Awake() {
    Show(false);
    // The publisher's side asks on the main thread (the game's calls reach it there); a
    // strip gone by then is simply not shown.
    engine::Ref<BannerStrip> self(this);
    engine::PlatformServices::Get(world()).banner = [self](bool visible) {
        if (BannerStrip* b = self.Get()) b->Show(visible);
    };
}

void BannerStrip::OnDestroy() {
    engine::PlatformServices::Get(world()).banner = nullptr;
}

bool BannerStrip::visible() const {
    const engine::GameObject* s = strip.Get();
    return s && s->activeSelf();
}

void BannerStrip::Show(bool visible) {
    if (engine::GameObject* s = strip.Get()) s->SetActive(visible);
}

}  // namespace game
