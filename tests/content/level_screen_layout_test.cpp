// The level screen's layout, headless: on every window shape, in warm-up and in play,
// everything the interface shows lies inside the screen, keeps off everything else it
// shows and off the floor the camera frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/profile.h"
#include "game/level/fever.h"
#include "game/level/level_camera.h"
#include "support/boot_fixture.h"

using namespace game;
using engine::UiRect;
using testing_support::BootFixture;

namespace {

struct Piece {
    std::string name;
    UiRect rect;  // screen pixels
};

UiRect Union(const UiRect& a, const UiRect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

// Apart by at least `gap` pixels one way or the other.
bool Apart(const UiRect& a, const UiRect& b, float gap) {
    return a.xMax() + gap <= b.x || b.xMax() + gap <= a.x || a.yMax() + gap <= b.y ||
           b.yMax() + gap <= a.y;
}

class LevelScreenLayoutTest : public BootFixture {
  protected:
    // What is on screen now, each as the rectangle it draws in.
    std::vector<Piece> Shown() {
        std::vector<Piece> out;
        auto rectOf = [&](const std::string& path) -> std::optional<UiRect> {
            engine::GameObject* go = world().Find(path);
            if (!go || !go->activeInHierarchy()) return std::nullopt;
            return engine::RectTransform::Of(*go).GetWorldRect();
        };
        // A counter's icon overlaps its chip's left end; a gauge's star crowns it; the shop
        // button's notice sits on its rim.
        for (const auto& [whole, part] :
             {std::pair<std::string, std::string>{"HudCanvas/Counters/Gems", "Icon"},
              {"HudCanvas/Counters/Coins", "Icon"},
              {"LevelCanvas/Fever/Gauge", "Icon"},
              {"LevelCanvas/Warmup/ShopButton", "Notice"}})
            if (const auto r = rectOf(whole)) {
                const auto extra = rectOf(whole + "/" + part);
                out.push_back({whole, extra ? Union(*r, *extra) : *r});
            }
        for (const char* path :
             {"HudCanvas/LevelBar", "HudCanvas/Levels", "LevelCanvas/Warmup/Tutorial",
              "LevelCanvas/Skip", "LevelCanvas/Hint", "LevelCanvas/Controls/Restart",
              "LevelCanvas/Controls/Undo"})
            if (const auto r = rectOf(path)) out.push_back({path, *r});
        // A caption's box is wider than its words: what counts is where they draw.
        for (const char* path : {"LevelCanvas/Warmup/Caption", "LevelCanvas/Fever/Banner"})
            if (const auto r = rectOf(path)) {
                const engine::Text& t = *world().Find(path)->GetComponent<engine::Text>();
                const float scale = r->width / engine::RectTransform::Of(t.gameObject()).size().x;
                const float w = t.preferredWidth() * scale, h = t.preferredHeight() * scale;
                out.push_back(
                    {path, {r->x + (r->width - w) / 2, r->y + (r->height - h) / 2, w, h}});
            }
        return out;
    }
    void ExpectLaidOut(int width, int height) {
        const std::vector<Piece> pieces = Shown();
        const float gap = 8.0f * std::min(width / 1080.0f, height / 1920.0f);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const UiRect& r = pieces[i].rect;
            SCOPED_TRACE(testing::Message() << pieces[i].name << " at " << r.x << ", " << r.y
                                            << " size " << r.width << " x " << r.height);
            EXPECT_GE(r.x, -0.5f);
            EXPECT_GE(r.y, -0.5f);
            EXPECT_LE(r.xMax(), width + 0.5f);
            EXPECT_LE(r.yMax(), height + 0.5f);
            for (size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_TRUE(Apart(r, pieces[j].rect, gap))
                    << "touches " << pieces[j].name << " at " << pieces[j].rect.x << ", "
                    << pieces[j].rect.y << " size " << pieces[j].rect.width << " x "
                    << pieces[j].rect.height;
        }
        // The floor, rim included, as the camera framed it.
        const LevelCamera* camera = world().FindObjectOfType<LevelCamera>();
        ASSERT_NE(camera, nullptr);
        const UiRect floor{camera->framedMin().x, camera->framedMin().y,
                           camera->framedMax().x - camera->framedMin().x,
                           camera->framedMax().y - camera->framedMin().y};
        ASSERT_GT(floor.width, 0);
        for (const Piece& p : pieces)
            EXPECT_TRUE(Apart(p.rect, floor, 0)) << p.name << " covers the floor";
    }
};

TEST_F(LevelScreenLayoutTest, NothingTouchesAnythingElseOrTheFloorOnAnyWindowShape) {
    struct Size {
        int width, height;
    };
    struct Phase {
        const char* name;
        int level;  // 1 shows the hint; a three-digit number the widest caption
        bool play, fever;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{300, 900}, Size{720, 1280}})
        for (const Phase phase :
             {Phase{"warm-up with the hint", 1, false, false}, Phase{"warm-up", 188, false, false},
              Phase{"play", 188, true, false}, Phase{"a fever", 188, true, true}}) {
            SCOPED_TRACE(testing::Message()
                         << phase.name << " at " << size.width << " x " << size.height);
            world().screen().width = size.width;
            world().screen().height = size.height;
            Profile::Instance()->SetLevelNumber(phase.level);
            Boot();
            if (phase.play) {
                gameplay().Play();
                Step();
            }
            if (phase.fever) {
                Fever::Instance->ChangeAmount(1);
                StepSeconds(1.5);
                ASSERT_TRUE(Fever::IsFevering());
            }
            ExpectLaidOut(size.width, size.height);
            Restart();
        }
}

}  // namespace
