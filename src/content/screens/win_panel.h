#pragma once
// The win panel of the level screen: it dims the level and shows a card with three
// stars, the level just won ("LEVEL n", "COMPLETE!"), the coins it pays (+50; ten coin
// icons burst from the reward and fly to the coin counter, and the coins are credited
// when the burst completes), the way to the next skin (its picture and a pink bar that
// fills by a quarter per win), NEXT and REPLAY. When the bar is full, NEXT opens the
// skin reward over the next level; on every tenth level won it opens the arena reward.
// Its own canvas (sort order 10), between the level's canvas and the top bar. Both
// buttons cover the scene change with the loading overlay, then reload the level scene;
// the level number has already risen, so either plays the next level. Each showing asks
// the publisher for an interstitial once (game::winmen; the publisher's caps decide
// whether one plays).

#include "engine/core/world.h"

namespace game {
class Gameplay;
class LevelFlow;
}  // namespace game

namespace content {

// The win panel's controls, as input scripts tap them.
struct WinPanelTaps {
    static constexpr const char* NEXT = "WinPanel/Next";
    static constexpr const char* REPLAY = "WinPanel/Replay";
};

// Coins a won level pays.
inline constexpr int32_t LEVEL_REWARD_COINS = 50;
// The way to the next skin that each win covers (a new skin every four wins), and how
// often NEXT offers an arena instead (every tenth level won).
inline constexpr float SKIN_PROGRESS_PER_WIN = 0.25f;
inline constexpr int ARENA_REWARD_EVERY = 10;

// Adds the win panel's tap paths.
void RegisterWinPanel(engine::World& world);

// Builds the (hidden) win panel into the level scene being built and hands it to
// `gameplay`. Its buttons go through `flow`'s overlay to `gameplay`'s NextLevel and
// Replay; its coin burst flies to `coinIcon` and bumps it.
void BuildWinPanel(game::Gameplay& gameplay, game::LevelFlow& flow, engine::GameObject& coinIcon);

}  // namespace content
