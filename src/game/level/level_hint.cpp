#include "game/level/level_hint.h"

#include "game/core/level_progress.h"
#include "game/level/draw_guide.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"
#include "game/services/ads.h"

namespace game {

namespace {
const std::string* LevelId() {
    Gameplay* gp = Gameplay::Instance;
    return gp && gp->level() ? &gp->level()->levelId : nullptr;
}
}  // namespace

DrawGuide* LevelHint::guide() const {
    return guide_.Get();
}

bool LevelHint::free() const {
    return freeLevel_ || used_;
}

void LevelHint::Start() {
    Gameplay* gp = Gameplay::Instance;
    if (gp && gp->level())
        guide_ = gp->level()->gameObject().GetComponentInChildren<DrawGuide>(true);
    freeLevel_ = gp && gp->playedLevelNumber() <= freeUpToLevel;
    const std::string* id = LevelId();
    LevelProgress* progress = LevelProgress::Instance();
    used_ = id && progress && progress->HintUsed(*id);
    if (DrawGuide* g = guide_.Get(); g && !free()) g->Hide();
    Refresh();
}

void LevelHint::RequestHint() {
    if (!guide_ || waiting_) return;
    if (free()) {
        Reveal();
        return;
    }
    Ads* ads = Ads::Instance();
    if (!ads) return;
    waiting_ = true;
    engine::Ref<LevelHint> self(this);
    ads->ShowRewardedAd(
        [self](bool granted) {
            if (LevelHint* hint = self.Get()) hint->OnVideo(granted);
        },
        PLACEMENT);
}

void LevelHint::OnVideo(bool granted) {
    waiting_ = false;
    if (!granted) {
        refusals_++;
        return;
    }
    videosWatched_++;
    used_ = true;
    if (const std::string* id = LevelId())
        if (LevelProgress* progress = LevelProgress::Instance()) progress->RememberHint(*id);
    Reveal();
    Refresh();
}

void LevelHint::Reveal() {
    DrawGuide* g = guide_.Get();
    if (!g) return;
    g->Show();
    // The next wall ends it (in warm-up that is also play's start, which ends a guide as
    // it is; a guide shown late may be told of play's start after the caption has left
    // the bus's list, so it is not left to the event).
    Gameplay* gp = Gameplay::Instance;
    const FreeDraw* draw = gp ? gp->GetFreeDraw() : nullptr;
    wallsAtReveal_ = draw ? draw->stats.walls : -1;
}

void LevelHint::Update() {
    if (wallsAtReveal_ < 0) return;
    Gameplay* gp = Gameplay::Instance;
    const FreeDraw* draw = gp ? gp->GetFreeDraw() : nullptr;
    if (!draw || draw->stats.walls <= wallsAtReveal_) return;
    wallsAtReveal_ = -1;
    if (DrawGuide* g = guide_.Get()) g->Dismiss();
}

void LevelHint::Refresh() {
    if (engine::GameObject* b = button.Get()) b->SetActive(guide_.Get() != nullptr);
    if (engine::GameObject* mark = videoMark.Get()) mark->SetActive(!free());
}

}  // namespace game
