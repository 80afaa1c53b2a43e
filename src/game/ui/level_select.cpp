/*
 * Fills the level list from saved progress, places its scroll view and leaves by reloading the
 * gameplay scene. Play and Close follow the same order: keep the scroll position, tell LevelChoice
 * what the next load should play, set a flag, then call Leave. Once either flag is set, further
 * calls to both return at once. Refresh and Play both take the current level from CurrentNumber,
 * so the highlighted button is the one that plays the saved number.
 */
#include "game/ui/level_select.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/core/level_choice.h"
#include "game/core/level_progress.h"
#include "game/core/profile.h"
#include "game/core/scene_master.h"
#include "game/core/user_settings.h"
#include "game/ui/level_button.h"

namespace game {

int32_t LevelSelect::CurrentNumber() const {
    const auto count = static_cast<int32_t>(buttons.size());
    if (count == 0) return 0;
    const Profile* profile = Profile::Instance();
    // A missing profile or a saved number below 1 counts as level 1. With 60 buttons, saved 60
    // stays 60, 61 gives 60 % 60 + 1 = 1, and 125 gives 124 % 60 + 1 = 5.
    const int32_t saved = std::max<int32_t>(profile ? profile->LevelNumber() : 1, 1);
    // Past the last level the order starts again: the saved number plays this one.
    return saved <= count ? saved : (saved - 1) % count + 1;
}

void LevelSelect::Start() {
    Refresh();
    RestorePosition();
}

void LevelSelect::Refresh() {
    const Profile* profile = Profile::Instance();
    // Kept unwrapped, unlike current, because the won test below needs the real count of progress.
    const int32_t saved = std::max<int32_t>(profile ? profile->LevelNumber() : 1, 1);
    const int32_t current = CurrentNumber();
    shownCurrent_ = current;
    const LevelProgress* progress = LevelProgress::Instance();
    int32_t total = 0;
    std::vector<int32_t> perChapter(chapterStars.size(), 0);
    for (engine::Ref<LevelButton>& ref : buttons) {
        LevelButton* b = ref.Get();
        if (!b) continue;
        const int32_t stars = progress ? progress->BestStars(b->levelId) : 0;
        total += stars;
        // Levels 1 to 5 fall in chapter 0, 6 to 10 in chapter 1. Stars of a chapter without a
        // counter text still go into the total.
        if (const auto chapter = static_cast<size_t>((b->number - 1) / PER_CHAPTER);
            chapter < perChapter.size())
            perChapter[chapter] += stars;
        // Current is tested first because past the last level it is also below saved: with 60
        // buttons and saved 63, button 3 is current and the other 59 show as won.
        const LevelButton::Look look = b->number == current ? LevelButton::Look::Current
                                       : b->number < saved  ? LevelButton::Look::Won
                                                            : LevelButton::Look::Locked;
        b->Show(look, stars);
    }
    for (size_t c = 0; c < chapterStars.size(); ++c) {
        const auto first = static_cast<int32_t>(c) * PER_CHAPTER;
        // The last chapter may be short: with 12 buttons, chapter 2 starts after 10 and its limit
        // counts 2 levels.
        const int32_t inChapter =
            std::min<int32_t>(PER_CHAPTER, static_cast<int32_t>(buttons.size()) - first);
        if (engine::Text* t = chapterStars[c].Get())
            t->text = std::to_string(perChapter[c]) + " / " +
                      std::to_string(LevelProgress::MAX_STARS * inChapter);
    }
    if (engine::Text* t = starsText.Get())
        t->text = std::to_string(total) + " / " +
                  std::to_string(LevelProgress::MAX_STARS * static_cast<int32_t>(buttons.size()));
}

void LevelSelect::RestorePosition() {
    engine::ScrollRect* view = scroll.Get();
    UserSettings* settings = UserSettings::Instance();
    if (!view || !settings) return;
    if (settings->HasLevelListPosition()) {
        view->SetVerticalNormalizedPosition(std::clamp(settings->LevelListPosition(), 0.0f, 1.0f));
        return;
    }
    // Never scrolled yet: the current level's row in the middle of the view.
    const int32_t current = CurrentNumber();
    const engine::RectTransform* content = view->content.Get();
    const engine::RectTransform* viewport = view->viewport.Get();
    if (current < 1 || !content || !viewport) return;
    // Indexing by number relies on buttons being in play order; Play searches by number instead.
    const LevelButton* button = buttons[static_cast<size_t>(current - 1)].Get();
    if (!button) return;
    const float contentHeight = content->rect().height;
    const float viewHeight = viewport->rect().height;
    // A list that fits the view has nothing to scroll, and equal heights would make the division
    // below one by zero.
    if (contentHeight <= viewHeight) return;
    const float fromTop = -engine::RectTransform::Of(button->gameObject()).anchoredPosition().y;
    // With content 2000 high, a view of 800 and the button 1000 from the top, offset is 600 and
    // the position 1 - 600 / 1200 = 0.5. The clamp keeps the first and last rows from asking for a
    // place beyond the ends.
    const float offset = std::clamp(fromTop - viewHeight / 2, 0.0f, contentHeight - viewHeight);
    view->SetVerticalNormalizedPosition(1 - offset / (contentHeight - viewHeight));
}

void LevelSelect::KeepPosition() {
    engine::ScrollRect* view = scroll.Get();
    UserSettings* settings = UserSettings::Instance();
    if (view && settings)
        settings->SetLevelListPosition(std::clamp(view->verticalNormalizedPosition(), 0.0f, 1.0f));
}

void LevelSelect::OnApplicationPause(bool paused) {
    // A paused app may be ended by the system without Close or Play running, so the position is
    // kept here too.
    if (paused) KeepPosition();
}

void LevelSelect::Play(int32_t number) {
    if (leavingFor_ > 0 || closing_) return;
    const auto it = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) {
        return b.Get() && b.Get()->number == number;
    });
    // An unlisted or locked number returns before the position, the choice or the flag is touched.
    if (it == buttons.end() || it->Get()->look() == LevelButton::Look::Locked) return;
    KeepPosition();
    // The current level plays the saved number; a won one plays once, as a replay does.
    if (number == CurrentNumber())
        LevelChoice::ClearNextLoad();
    else
        LevelChoice::PlayOnNextLoad(number);
    leavingFor_ = number;
    Leave();
}

void LevelSelect::Close() {
    if (leavingFor_ > 0 || closing_) return;
    KeepPosition();
    // With no level on screen the one-shot choice is cleared, so the reload falls back on the
    // saved number.
    const int32_t onScreen = LevelChoice::LevelOnScreen();
    if (onScreen > 0)
        LevelChoice::PlayOnNextLoad(onScreen);
    else
        LevelChoice::ClearNextLoad();
    closing_ = true;
    Leave();
}

void LevelSelect::Leave() {
    SceneMaster* director = SceneMaster::Instance();
    if (!director) return;
    // The overlay goes up before the reload is asked for, so that it covers the change.
    director->ShowLoading(coverTime, false);
    director->ReloadScene(SceneID::Gameplay);
}

void LevelSelectButton::Open() {
    SceneMaster* director = SceneMaster::Instance();
    if (!director) return;
    const std::string name = SceneName(SceneID::Home);
    for (int i = 0; i < world().sceneCount(); ++i)
        if (world().GetSceneAt(i).name() == name) return;
    // A queued scene is not yet among the loaded ones, so the queue is checked as well. An action
    // of whatever type for Home counts here.
    for (const SceneMaster::SceneAction& a : director->sceneActions)
        if (a.sceneID == SceneID::Home) return;  // already on its way
    director->OpenScene(SceneID::Home);
}

}  // namespace game
