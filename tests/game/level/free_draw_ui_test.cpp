// A press that lands on an interactable interface element belongs to the interface:
// it clicks the button and starts no wall, while the same press beside it draws.
#include <gtest/gtest.h>

#include "content/ui_builder.h"
#include "engine/graphics/camera.h"
#include "support/level_fixture.h"

using namespace game;
using testing_support::LevelFixture;

namespace {

class FreeDrawUiTest : public LevelFixture {};

TEST_F(FreeDrawUiTest, APressOnAButtonIsTheInterfacesNotTheLevels) {
    Gameplay& gp = Load(testing_support::OneHoleLevel());
    engine::GameObject& canvas = content::ui::MakeCanvas("Hud", 0);
    int clicks = 0;
    // A button in the middle of the screen, over the floor.
    engine::Button& button =
        content::ui::PillButton(canvas, "Skip", "SKIP", {0.5f, 0.5f}, {0, 0}, {400, 200},
                                engine::Color::Rgb(0xffffff), engine::Color::Rgb(0xdddddd));
    button.onClick.AddListener([&] { clicks++; });
    Step();
    const engine::Vector2 centre{world().screen().width / 2.0f, world().screen().height / 2.0f};
    engine::Input& input = world().input();
    input.PointerDown(centre);
    Step();
    input.PointerUp(centre);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gp.GetFreeDraw()->stats.walls, 0);

    // Beside the button the same press starts a wall.
    const engine::Vector3 side = engine::Camera::main()->WorldToScreenPoint({-3, 0, -1});
    input.PointerDown({side.x, side.y});
    Step();
    input.PointerUp({side.x, side.y});
    Step();
    EXPECT_EQ(gp.GetFreeDraw()->stats.walls, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
