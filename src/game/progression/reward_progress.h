#pragma once
// RewardProgress: the win panel's way to the catalogues' rewards.
//
// Each won level moves the skin catalogue's UnlockProgress (0 to 1) on by sharePerWin,
// up to 1, when the panel comes up; the bar fills from where it was to where it is now
// over fillSeconds, beside the preview of the skin in progress. With every skin owned
// (IsFull) nothing is added and the row is hidden.
//
// OpenDueReward (NEXT, after the level is reloaded) opens, over the next level, the
// arena reward on every arenaEvery-th level won (unless every arena is owned), else the
// skin reward once the progress is full (unless every skin is owned). The reward scene
// itself resets the progress when it hands the skin out.

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

class RewardProgress : public engine::Component {
  public:
    float sharePerWin = 0.25f;
    int arenaEvery = 10;
    float fillSeconds = 0.6f;
    engine::Ref<engine::GameObject> row;  // shown while a skin is in progress
    engine::Ref<engine::UiImage> fill;    // a Filled image: the progress
    engine::Ref<engine::UiImage> icon;    // the skin in progress
    engine::Ref<engine::Text> percent;    // "75%"

    void OpenDueReward();

    void OnEnable() override;
    void Update() override;

  private:
    void Show(float value);
    float from_ = 0, to_ = 0, shown_ = 0;
    double started_ = 0;
};

}  // namespace game
