/*
 * Scripts pointer presses, moves and releases, and checks which button gets the click, whether
 * level code learns that the interface took the press, and how click listeners run and are copied.
 * The pointer helpers step one frame per call, and PointerProbe samples the event system during
 * those frames while ButtonBox counters record the clicks. ClickByPath and Button::Press skip the
 * pointer and act within the call. The case tables run in order on the same widgets, so a case
 * inherits the state left by the ones before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// Level code's view of the pointer, read in Update as the wall drawer does.
class PointerProbe : public Component {
  public:
    void Update() override {
        // Idle frames add no entry. The release frame does, so a press, a move and a release give
        // three entries, and a Tap, which goes down and up within one frame, gives one.
        if (!world().input().GetPointer() && !world().input().GetPointerUp()) return;
        consumed.push_back(EventSystem::Of(world()).PointerConsumedThisFrame());
    }
    std::vector<bool> consumed;
};

// GoogleTest makes a new fixture object for each test, so the world, the canvas and both click
// counters start afresh.
class EventSystemTest : public UiFixture {
  protected:
    void SetUp() override {
        SetScreen(1080, 1920);  // canvas units are pixels
        root = &MakeCanvas();
    }
    GameObject* root = nullptr;
    int lower = 0, upper = 0;
};

TEST_F(EventSystemTest, TheTopmostWidgetTakesThePress) {
    // Lower covers x from 340 to 740 and Upper from 540 to 740, so a tap at 640 lies in both and
    // one at 400 in Lower alone.
    ButtonBox(*root, "Lower", {0, 0}, {400, 400}, lower);
    ButtonBox(*root, "Upper", {100, 0}, {200, 200}, upper);  // later sibling: drawn on top
    Tap({640, 960});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    Tap({400, 960});  // only the lower one there
    EXPECT_EQ(lower, 1);

    // A canvas with a higher sort order wins even when it was made first.
    int popup = 0;
    GameObject& front = MakeCanvas("Front", 10);
    // Fills the screen, so the tap at 640 also lies over both older buttons; upper staying at 1
    // shows that the press is not passed on to them.
    ButtonBox(front, "Popup", {0, 0}, {1080, 1920}, popup);
    MakeCanvas("Back", -1);
    Tap({640, 960});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(upper, 1);
}

TEST_F(EventSystemTest, WhatBlocksAndWhatLetsPressesThrough) {
    Button& below = ButtonBox(*root, "Below", {0, 0}, {400, 400}, lower);
    GameObject& cover = Box(*root, "Cover", {0, 0}, {400, 400});
    struct Case {
        const char* what;
        std::function<void()> setup;
        int clicksBelow;
        bool consumed;
    };
    // The order matters, since setups add up: the cover gains an image, stops being a target,
    // gains a label, and so on. Where the cover lets the press through, it is still consumed,
    // because the button below takes it.
    const std::vector<Case> cases = {
        {"image", [&] { cover.AddComponent<UiImage>(); }, 0, true},
        {"image, no raycast target", [&] { cover.GetComponent<UiImage>()->raycastTarget = false; },
         1, true},
        {"label", [&] { cover.AddComponent<Text>().text = "caption"; }, 1, true},
        {"non-interactable button",
         [&] {
             // Makes the image a target again after the second case, so this one shows a button
             // that cannot be clicked still stopping the press.
             cover.GetComponent<UiImage>()->raycastTarget = true;
             cover.AddComponent<Button>().interactable = false;
         },
         0, true},
        {"group that lets rays through",
         [&] { cover.AddComponent<CanvasGroup>().blocksRaycasts = false; }, 1, true},
        {"below not interactable", [&] { below.interactable = false; }, 0, true},
        {"below hidden", [&] { below.gameObject().SetActive(false); }, 0, false},
    };
    PointerProbe& probe = GameObject::Create("Level").AddComponent<PointerProbe>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        lower = 0;
        // Emptied for each case, so that the single frame of the Tap leaves exactly one entry to
        // compare.
        probe.consumed.clear();
        Tap({540, 960});
        // A button below that is not interactable still consumes the press without a click. Once
        // it is hidden nothing is left to hit, as the cover's group lets rays through.
        EXPECT_EQ(probe.consumed, std::vector<bool>{c.consumed});
        EXPECT_EQ(lower, c.clicksBelow);
    }
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverTheSameButton) {
    // A covers x from 240 to 440 and B from 640 to 840, both with y from 860 to 1060, so (360,
    // 980) is still inside A and (540, 300) is off both.
    ButtonBox(*root, "A", {-200, 0}, {200, 200}, lower);
    ButtonBox(*root, "B", {200, 0}, {200, 200}, upper);
    Press({340, 960});
    EXPECT_NE(EventSystem::Of(world).pressedButton(), nullptr);
    MoveTo({740, 960});
    Release({740, 960});
    // Pressed on A and released over B, so neither button gets a click.
    EXPECT_EQ(lower + upper, 0);
    Press({340, 960});
    MoveTo({360, 980});  // wiggling inside the button is fine
    Release({360, 980});
    EXPECT_EQ(lower, 1);
    Press({340, 960});
    Release({540, 300});  // off every button
    EXPECT_EQ(lower, 1);
}

TEST_F(EventSystemTest, LevelCodeSeesPressesThatBelongToTheInterface) {
    ButtonBox(*root, "Button", {0, 0}, {200, 200}, lower);
    PointerProbe& probe = GameObject::Create("Level").AddComponent<PointerProbe>();
    Frame();
    // A press on the button, held for a frame and released outside it.
    Press({540, 960});
    MoveTo({100, 100});
    Release({100, 100});
    // A press on empty space, moved over the button and released there.
    Press({100, 100});
    MoveTo({540, 960});
    Release({540, 960});
    // The press decides for the whole gesture: the first three frames stay consumed after the
    // pointer leaves the button, and the last three stay free even when it ends on the button.
    EXPECT_EQ(probe.consumed, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(lower, 0);

    EventSystem& es = EventSystem::Of(world);
    // No frame is stepped before the queries, so they must answer for the pointer's new position
    // at once.
    world.input().PointerMove({540, 960});
    EXPECT_TRUE(es.IsPointerOverUi());
    EXPECT_TRUE(es.IsPointerOverInteractable());
    Frame();
    // The button's image remains under the pointer, so it still counts as interface but no longer
    // as interactable.
    root->transform().Find("Button")->gameObject().GetComponent<Button>()->interactable = false;
    EXPECT_TRUE(es.IsPointerOverUi());
    EXPECT_FALSE(es.IsPointerOverInteractable());
}

TEST_F(EventSystemTest, ClickByPathReportsWhyItCannotClick) {
    GameObject& panel = Box(*root, "WinPanel", {0, 0}, {1080, 1920});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Button& next = ButtonBox(panel, "Next", {0, -600}, {400, 150}, lower);
    Box(panel, "Title", {0, 600}, {400, 150});
    GameObject& hidden = Box(panel, "Hidden", {0, 0}, {10, 10});
    // Has a button, yet an inactive object is reported as NotFound, not Unavailable. Title is the
    // opposite case: it exists but has no button, which gives Invalid.
    hidden.AddComponent<Button>();
    hidden.SetActive(false);

    struct Case {
        const char* path;
        std::function<void()> setup;
        StatusCode code;
    };
    const std::vector<Case> cases = {
        {"Canvas/WinPanel/Next", [] {}, StatusCode::Ok},
        {"Canvas/WinPanel/Missing", [] {}, StatusCode::NotFound},
        {"Canvas/WinPanel/Hidden", [] {}, StatusCode::NotFound},
        {"Canvas/WinPanel/Title", [] {}, StatusCode::Invalid},
        {"Canvas/WinPanel/Next", [&] { next.interactable = false; }, StatusCode::Unavailable},
        {"Canvas/WinPanel/Next",
         [&] {
             // Restored so that the group alone is the reason for the refusal; the next case
             // restores the group in the same way.
             next.interactable = true;
             group.interactable = false;
         },
         StatusCode::Unavailable},
        {"Canvas/WinPanel/Next",
         [&] {
             group.interactable = true;
             next.SetEnabled(false);
         },
         StatusCode::Unavailable},
    };
    int expected = 0;
    for (const Case& c : cases) {
        c.setup();
        const Status s = EventSystem::ClickByPath(world, c.path);
        EXPECT_EQ(s.code(), c.code) << c.path << ": " << s.message();
        // Grows on success alone, so the comparison below also shows that a refused click did not
        // run the listener.
        if (c.code == StatusCode::Ok) ++expected;
        if (!s.ok()) {
            EXPECT_NE(s.message().find(c.path), std::string::npos) << s.message();
        }
        EXPECT_EQ(lower, expected);
    }
}

// Opens a chest: the wiring a template makes, with a component argument.
class ChestRoomProbe : public Component {
  public:
    void Open(Transform* chest) { opened.push_back(chest); }
    void Count(int n) { total += n; }
    std::vector<Transform*> opened;
    int total = 0;
};

TEST_F(EventSystemTest, WiredListenersFollowTheirObjectsIntoCopies) {
    GameObject& room = Box(*root, "Room", {0, 0}, {1080, 1920});
    ChestRoomProbe& probe = room.AddComponent<ChestRoomProbe>();
    GameObject& chest = Box(room, "Chest", {0, 0}, {200, 200});
    chest.AddComponent<UiImage>();
    Button& tap = chest.AddComponent<Button>();
    // Both the target component and the chest passed as argument lie inside the room, so the
    // copy's listener must point at the copy's own probe and chest.
    tap.onClick.AddListener(probe, &ChestRoomProbe::Open, &chest.transform());
    tap.onClick.AddListener(probe, &ChestRoomProbe::Count, 5);
    int plain = 0;
    tap.onClick.AddListener([&plain] { ++plain; });

    GameObject& copy = world.Instantiate(room, &root->transform());
    ChestRoomProbe& copyProbe = *copy.GetComponent<ChestRoomProbe>();
    Button& copyTap = *copy.transform().Find("Chest")->gameObject().GetComponent<Button>();
    EXPECT_EQ(copyTap.onClick.listenerCount(), 2u);  // the plain function stays behind
    copyTap.Press();
    ASSERT_EQ(copyProbe.opened.size(), 1u);
    EXPECT_EQ(copyProbe.opened[0], copy.transform().Find("Chest"));
    EXPECT_EQ(copyProbe.total, 5);
    // Pressing the copy must not reach the original room.
    EXPECT_TRUE(probe.opened.empty());
    EXPECT_EQ(plain, 0);

    // A listener whose target is gone is skipped; the others still run.
    world.DestroyImmediate(&copyProbe);
    copyTap.onClick.AddListener([&plain] { ++plain; });
    copyTap.Press();
    EXPECT_EQ(plain, 1);
    // Listeners removed while the event runs take effect next time.
    tap.onClick.RemoveAllListeners();
    // The first press runs both listeners although this one clears the list, taking plain from 1
    // to 3. The second press finds no listeners.
    tap.onClick.AddListener([&] {
        tap.onClick.RemoveAllListeners();
        ++plain;
    });
    tap.onClick.AddListener([&] { ++plain; });
    tap.Press();
    tap.Press();
    EXPECT_EQ(plain, 3);

    // Events that pass a value hand it to functions and wired methods alike.
    UiEventOf<int> step;
    step.AddListener(probe, &ChestRoomProbe::Count);
    step.AddListener([&plain](int n) { plain += n; });
    step.Invoke(7);
    // The original button's wired listeners were removed before it was ever pressed, so total
    // starts at 0 and becomes 7, while plain goes from 3 to 10.
    EXPECT_EQ(probe.total, 7);
    EXPECT_EQ(plain, 10);
}

}  // namespace
