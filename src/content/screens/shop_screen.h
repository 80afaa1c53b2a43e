#pragma once
// The skin shop: the scene "Shop", opened over the level by the shop button of the
// warm-up (ShopButton::OpenShop) and closed back into a freshly loaded level. One canvas
// (sort order 40) over the whole screen, back to front:
//
//   Backdrop   a sky-to-lilac gradient that takes every press (nothing reaches the level)
//   Title      "SKINS"; Close (top left, a cross); Coins (top right, the coin counter)
//   Stage      a card showing the selected skin walking on a turning podium (the shop's
//              preview camera draws it into the texture "shop_preview"), its name under it
//   Pager      the skins as cells, six to a page (three by two) on two pages; each cell
//              shows the skin's preview image, a green frame and tick when selected, a
//              padlock over a dimmed image when locked and a red "NEW" tag while new.
//              Dots under the pager show the page; arrows at its sides glide to the
//              next page
//   Buttons    RANDOM (green, "500" and a coin): a random skin for 500 coins, faded
//              under 500; FREE (blue, a video icon, "+500"): 500 coins for a video
//
// The preview models stand far from the level, on the interface layer, which only the
// shop's preview camera draws.
//
// Report: the "items" section (screens/items_report.h) has the catalogues' state.

#include "engine/core/world.h"

namespace content {

// The shop's controls, as input scripts tap them. Cells are "Shop/Pager/Pages/Page 1/
// Cell 1" to "Page 2/Cell 6", in catalogue order. An arrow is there only while a page
// lies on its side (PREVIOUS from the second page on, NEXT up to the one before last);
// RANDOM takes taps only with 500 coins or more.
struct ShopTaps {
    static constexpr const char* CLOSE = "Shop/Close";
    static constexpr const char* RANDOM = "Shop/Random";
    static constexpr const char* VIDEO = "Shop/Video";
    static constexpr const char* PREVIOUS = "Shop/Previous";
    static constexpr const char* NEXT = "Shop/Next";
    static constexpr const char* FIRST_CELL = "Shop/Pager/Pages/Page 1/Cell 1";
    static constexpr const char* LAST_CELL = "Shop/Pager/Pages/Page 2/Cell 6";
};

inline constexpr int SHOP_PAGES = 2;
inline constexpr int SHOP_CELLS_PER_PAGE = 6;

// The shop button of the level's warm-up, as input scripts tap it.
struct ShopButtonTaps {
    static constexpr const char* OPEN = "LevelCanvas/Warmup/ShopButton";
};

// Registers the scene "Shop" and its tap paths (the shop's and the shop button's).
void RegisterShopScreen(engine::World& world);

// Builds the shop button into the level screen's warm-up group `warmup`: a round candy
// button with a t-shirt at the left, under the gem counter and beside the caption, and
// a red "!" badge that pulses while the skin catalogue has new skins. It opens the shop.
void BuildShopButton(engine::GameObject& warmup);

}  // namespace content
