// CustomCursor: the cursor object follows the pointer; in a window it stands in for the
// system pointer over the arena only, and headless it never shows.
#include "game/core/custom_cursor.h"

#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/platform/system_cursor.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;

namespace {

constexpr int kArena = 8;

class CustomCursorTest : public test::UiFixture {
  protected:
    CustomCursorTest() {
        SetScreen(400, 800);
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().localPosition = {0, 10, 0};
        cam.transform().SetEulerAngles({90, 0, 0});  // straight down
        cam.AddComponent<Camera>();
        // The arena: a floor under the middle of the screen, off to the screen's edges
        // only in a narrow band.
        GameObject& floor = GameObject::Create("Floor");
        floor.layer = kArena;
        floor.transform().localScale = {2, 0.2f, 2};
        floor.AddComponent<BoxCollider>();
        GameObject& canvas = MakeCanvas();
        ButtonBox(canvas, "Button", {0, 300}, {200, 100}, clicks);  // near the top
        world.BeginConstruction(&world.activeScene());  // as a recipe: Awake sees the fields
        GameObject& root = GameObject::Create("Cursor");
        cursorObject = &GameObject::Create("Finger", &root.transform());
        cursor = &root.AddComponent<game::CustomCursor>();
        cursor->customCursor = cursorObject;
        cursor->arenaLayers = 1u << kArena;
        world.EndConstruction();
        Frame();
    }
    bool Shown() const { return cursorObject->activeSelf(); }
    bool SystemShown() { return SystemCursor::Of(world).visible(); }

    game::CustomCursor* cursor = nullptr;
    GameObject* cursorObject = nullptr;
    int clicks = 0;
};

TEST_F(CustomCursorTest, InAWindowItStandsInForThePointerOverTheArenaOnly) {
    Application::Get(world).headless = false;
    const Vector2 arena{200, 400}, ui{200, 700}, sky{20, 60};
    EXPECT_FALSE(Shown()) << "hidden until the pointer is over the arena";
    MoveTo(arena);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(SystemShown());
    const Vector3 at = cursorObject->transform().position();
    EXPECT_NEAR(at.x, arena.x, 1e-3f);
    EXPECT_NEAR(at.y, arena.y, 1e-3f);
    for (Vector2 away : {ui, sky}) {
        MoveTo(away);
        EXPECT_FALSE(Shown()) << away.x << ", " << away.y;
        EXPECT_TRUE(SystemShown());
        MoveTo(arena);
        EXPECT_TRUE(Shown());
    }
    cursor->SetEnabled(false);
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(SystemShown()) << "switched off, it gives the pointer back";
}

TEST_F(CustomCursorTest, HeadlessItFollowsButNeverShows) {
    MoveTo({200, 400});
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(SystemShown());
    EXPECT_NEAR(cursorObject->transform().position().x, 200, 1e-3f);
}

}  // namespace
