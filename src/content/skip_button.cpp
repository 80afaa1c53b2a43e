/*
 * Builds the skip control from nested boxes: a button panel, a white screen with a play triangle,
 * and a word. Presses reach Gameplay::Skip through the panel's Button; the decorations on top are
 * kept out of hit testing so they do not take a press meant for it.
 */
#include "content/skip_button.h"

#include "content/palette.h"
#include "content/ui_builder.h"
#include "game/level/gameplay.h"

namespace content {

using namespace engine;
namespace pal = palette;

GameObject& BuildSkipButton(GameObject& levelCanvas, game::Gameplay& gp) {
    GameObject& skip = ui::Box(levelCanvas, "Skip", {1, 1}, {-150, -505}, {250, 92});
    // Anchored to the top right corner with a centred pivot: at x -150 and 250 wide, the pill
    // spans 25 to 275 units in from the right edge.
    RectTransform::Of(skip).Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-150, -505}, {250, 92});
    ui::Panel(skip, pal::kUiBlueTop, 48, pal::kUiBlueBottom);
    Button& button = skip.AddComponent<Button>();
    button.onClick.AddListener(gp, &game::Gameplay::Skip);

    // The video mark: a white screen with a play triangle, left of the word.
    GameObject& mark = ui::Box(skip, "Video", {0, 0.5f}, {52, 0}, {64, 48});
    RectTransform::Of(mark).Set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {52, 0}, {64, 48});
    UiImage& screen = ui::Panel(mark, pal::kUiWhite, 12);
    screen.raycastTarget = false;
    screen.shadow.enabled = false;
    GameObject& play = ui::Box(mark, "Play", {0.5f, 0.5f}, {3, 0}, {56, 48});
    ui::Label(play, "\u25B6", 30, pal::kUiBlueBottom).raycastTarget = false;

    GameObject& word = ui::Box(skip, "Label", {0.5f, 0.5f}, {38, 0}, {150, 88});
    ui::Label(word, "Skip", 50, pal::kUiWhite).raycastTarget = false;
    return skip;
}

}  // namespace content
