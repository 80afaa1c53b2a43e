#pragma once
// RankItemView: one row of the leaderboard (a made-up player's, or the player's own):
// rank, name, score and flag. The leaderboard fills it; it has no behaviour of its own.

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

class RankItemView : public engine::Component {
  public:
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::UiImage> flagImage;
};

}  // namespace game
