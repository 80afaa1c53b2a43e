#pragma once
// The rating prompt, on the win panel: once, when the player reaches level 8 (the win of
// level 7 raises the saved level to 8; a replayed win while at level 8 offers it again
// until the player has rated). It covers the win card with its own dim, so it never
// covers the arena while ants are steered: the level is over. It waits until the
// reward's coins have landed (RATE_PROMPT_DELAY), then the dim fades in and a cream card
// pops up: "ENJOYING
// ANTLINE?", "Tap a star to rate us", five stars (pale until tapped; tapping one fills
// it and those before it), RATE (green) and "Not now". RATE closes the prompt for good:
// one to three stars (or none) show the toast "Thank for rating!", four or five open the
// game's store page. "Not now" only closes it.
//
// Report section "rating": whether it was offered and rated in this run, the stars
// (0-based, -1 before rating), the store page opened or the toast shown, and the stored
// "RATE_SHOWED_KEY" (-1 when absent).

#include "engine/core/world.h"

namespace content {

// The prompt's controls, as input scripts tap them (while it is offered).
struct RatePromptTaps {
    static constexpr const char* STAR_1 = "WinPanel/Rate/Prompt/Card/Stars/Star 1";
    static constexpr const char* STAR_2 = "WinPanel/Rate/Prompt/Card/Stars/Star 2";
    static constexpr const char* STAR_3 = "WinPanel/Rate/Prompt/Card/Stars/Star 3";
    static constexpr const char* STAR_4 = "WinPanel/Rate/Prompt/Card/Stars/Star 4";
    static constexpr const char* STAR_5 = "WinPanel/Rate/Prompt/Card/Stars/Star 5";
    static constexpr const char* RATE = "WinPanel/Rate/Prompt/Card/Rate";
    static constexpr const char* LATER = "WinPanel/Rate/Prompt/Card/Later";
};

// The level at which the prompt is offered.
inline constexpr int32_t RATE_AT_LEVEL = 8;
// Seconds from the win to the prompt: the reward's coins have landed by then.
inline constexpr float RATE_PROMPT_DELAY = 2.6f;

void RegisterRatePrompt(engine::World& world);

// Builds the prompt into the win panel `win`; call it last, so it lies over the card.
void BuildRatePrompt(engine::GameObject& win);

}  // namespace content
