/*
 * Shows one full-screen ad at a time and reports through a callback whether its countdown ran out.
 * The stored callback is also the state: while closed_ is set an ad is up, Update counts down and
 * Close has an effect. Present fills the card and pauses the game; Close hides the card, resumes
 * the game and then reports. Awake registers the component as ad presenter, and OnDestroy
 * withdraws it.
 */
#include "game/ui/house_ad.h"

#include <cmath>

#include "engine/platform/platform_services.h"
#include "engine/ui/ui_image.h"

namespace game {

void HouseAd::Awake() {
    engine::PlatformServices::Get(world()).SetAdPresenter(this);
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void HouseAd::OnDestroy() {
    engine::PlatformServices& services = engine::PlatformServices::Get(world());
    // Another presenter may have registered since, and its registration must stay.
    if (services.adPresenter() == this) services.SetAdPresenter(nullptr);
    // An ad still up when the game goes away is closed unwatched.
    if (closed_) std::exchange(closed_, nullptr)(false);
    PauseGame(false);
}

void HouseAd::PauseGame(bool paused) {
    // Ignoring a repeated state protects timeScaleBefore_: when one ad replaces another the scale
    // is already 0, and saving that would leave the game frozen after the close.
    if (paused == pausedGame_) return;
    pausedGame_ = paused;
    engine::TimeState& time = world().time();
    if (paused) {
        timeScaleBefore_ = time.timeScale;
        time.timeScale = 0;
    } else {
        time.timeScale = timeScaleBefore_;
    }
    world().SendApplicationPause(paused);
}

void HouseAd::Present(const engine::AdShowing& showing, std::function<void(bool)> closed) {
    // A second ad while one is up: the first is closed unwatched, as a phone's SDK would
    // never stack two.
    if (closed_) std::exchange(closed_, nullptr)(false);
    closed_ = std::move(closed);
    format_ = showing.format;
    remaining_ = showing.countdownSeconds;
    elapsed_ = 0;
    shownCount_++;
    // With five features, sequence 7 picks index 2, the Ninja Ant skin. An empty list takes the
    // fixed title, which also avoids a modulo by zero.
    const std::string& feature =
        features.empty() ? std::string("Antline")
                         : features[static_cast<size_t>(showing.sequence) % features.size()];
    if (engine::Text* t = title.Get()) t->text = feature;
    if (engine::Text* k = kind.Get())
        k->text = showing.format == engine::AdFormat::Rewarded ? "REWARDED VIDEO" : "AD";
    if (engine::GameObject* a = art.Get())
        if (auto* img = a->GetComponent<engine::UiImage>()) {
            // Each featured item gets its own tint, so showings do not look alike.
            static const engine::Color tints[] = {
                engine::Color::Rgb(0xf2b632), engine::Color::Rgb(0xf07aa8),
                engine::Color::Rgb(0x4a4a6a), engine::Color::Rgb(0x9fd6f0),
                engine::Color::Rgb(0x9aa6b2)};
            img->color = tints[static_cast<size_t>(showing.sequence) % 5];
        }
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
    Refresh();
    PauseGame(true);
}

void HouseAd::Close() {
    if (!closed_) return;
    const bool watched = remaining_ <= 0;
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
    PauseGame(false);
    // The callback is moved out of closed_ before it runs, and runs last, so it can call Present
    // for another ad without having that ad's state cleared or its pause undone.
    std::exchange(closed_, nullptr)(watched);
}

void HouseAd::Update() {
    if (!closed_) return;
    const float dt = world().time().unscaledDeltaTime;
    elapsed_ += dt;
    remaining_ = std::max(0.0f, remaining_ - dt);
    if (engine::Transform* c = card.Get()) {
        // The scale swings between 0.97 and 1.03, about once every 2.1 seconds.
        const float s = 1.0f + 0.03f * std::sin(elapsed_ * 3.0f);
        c->localScale = {s, s, 1};
    }
    Refresh();
}

void HouseAd::Refresh() {
    // Seconds are rounded up, so 2.1 s left shows 3, and 1 stays up until the countdown is done.
    const bool done = remaining_ <= 0;
    if (engine::Text* c = countdown.Get())
        c->text = done ? (format_ == engine::AdFormat::Rewarded ? "Reward earned!" : "")
                       : (format_ == engine::AdFormat::Rewarded ? "Reward in " : "Close in ") +
                             std::to_string(static_cast<int>(std::ceil(remaining_))) + " s";
    if (engine::Text* l = closeLabel.Get())
        l->text = done ? "X" : std::to_string(static_cast<int>(std::ceil(remaining_)));
}

}  // namespace game
