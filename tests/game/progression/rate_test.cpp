// The rating prompt on a hand-built panel: when it is offered, the stars, what the rate
// button does for each rating, and the store page's address.
#include "game/progression/rate.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"
#include "engine/storage/asset_store.h"
#include "engine/temp_folder.h"
#include "game/core/profile.h"
#include "support/game_fixture.h"

namespace {

using game::Rate;

// Spelled out in full and not assembled from Rate's constants, so a change to the shipped host,
// the path or the application's identifier shows up as a failure.
constexpr const char* kStorePage =
    "https://store.antline.example/store/apps/details?id=com.antline.game";

class RateTest : public testing_support::GameFixture {
  protected:
    // A prompt at the player's level `level`, with five stars each holding its fill.
    Rate& Make(int32_t level) {
        // The level has to be stored before the step at the end, since the prompt compares it on
        // its first frame.
        game::Profile::Instance()->SetLevelNumber(level);
        world().BeginConstruction(nullptr);
        engine::GameObject& go = engine::GameObject::Create("Rate");
        Rate& rate = go.AddComponent<Rate>();
        engine::GameObject& panel = engine::GameObject::Create("Prompt", &go.transform());
        engine::GameObject& stars = engine::GameObject::Create("Stars", &panel.transform());
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& star = engine::GameObject::Create("Star", &stars.transform());
            // Fills start inactive, so a filled star can only come from a tap. Filled() below
            // relies on the fill being the star's first child.
            engine::GameObject::Create("Fill", &star.transform()).SetActive(false);
        }
        rate.content = &panel;
        rate.starGroup = &stars;
        world().EndConstruction();
        Step();  // its first frame decides
        return rate;
    }
    // Reads each fill's own active flag, one entry per star from left to right.
    static std::vector<bool> Filled(const Rate& rate) {
        std::vector<bool> filled;
        const engine::Transform& stars = rate.starGroup->transform();
        for (int i = 0; i < stars.childCount(); ++i)
            filled.push_back(stars.GetChild(i)->GetChild(0)->gameObject().activeSelf());
        return filled;
    }
    // Steps the world before reading, so an empty result means that no toast arrived even after
    // the wait, not that it was read too early.
    std::vector<std::string> Toasts() {
        Step(3);  // toasts reach the game through the phone's thread and the main queue
        return engine::PlatformServices::Get(world()).toasts().shown();
    }
    // Needs no step, unlike Toasts(): opened addresses are checked straight after the button
    // press. The reference is to the application's own list, not to a copy.
    const std::vector<std::string>& Opened() {
        return engine::Application::Get(world()).openedUrls();
    }
};

// The level must match exactly: 8 offers the prompt, while 7 and 9 don't. A stored 0 counts the
// same as no value, and a stored 1 suppresses the prompt even at level 8.
TEST_F(RateTest, OfferedOnlyAtItsLevelUntilTheRateButtonIsPressed) {
    struct Case {
        int32_t level;
        int32_t stored;  // -1: absent
        bool shown;
    };
    const Case cases[] = {
        {8, -1, true}, {7, -1, false}, {9, -1, false}, {8, 1, false}, {8, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", stored " << c.stored);
        Restart();
        // Stored values outlive Restart(), as the end of the ratings test shows, so the absent
        // case has to delete the key left by an earlier pass.
        if (c.stored == -1)
            (void)prefs().DeleteKey(Rate::RATE_SHOWED_KEY);
        else
            (void)prefs().SetInt(Rate::RATE_SHOWED_KEY, c.stored);
        Rate& rate = Make(c.level);
        EXPECT_EQ(rate.content->activeSelf(), c.shown);
        EXPECT_EQ(Rate::LastOutcome().shown, c.shown);
    }
}

// Stars count from 0, so tapping star n fills n + 1 of them. The second, lower tap must also empty
// stars 2 to 4, which the first had filled.
TEST_F(RateTest, AStarFillsItselfAndThoseBeforeIt) {
    Rate& rate = Make(8);
    rate.OnStarClick(4);
    EXPECT_EQ(Filled(rate), (std::vector<bool>{true, true, true, true, true}));
    rate.OnStarClick(1);
    EXPECT_EQ(Filled(rate), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(rate.result, 1);
}

// The boundary lies between index 2 and index 3, so three stars thank and four open the store.
// Pressing the button with no star tapped counts as a low rating.
TEST_F(RateTest, LowRatingsThankAndHighOnesOpenTheStorePage) {
    struct Case {
        int star;  // -1: none tapped
        bool store;
    };
    for (const Case c :
         {Case{-1, false}, Case{0, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE(testing::Message() << "star " << c.star);
        Restart();
        (void)prefs().DeleteKey(Rate::RATE_SHOWED_KEY);
        Rate& rate = Make(8);
        if (c.star >= 0) rate.OnStarClick(c.star);
        rate.OnRateClick();
        EXPECT_FALSE(rate.gameObject().activeSelf());
        // The press is stored whatever the rating, so a low one also ends the offers.
        EXPECT_EQ(prefs().GetInt(Rate::RATE_SHOWED_KEY, -1), 1);
        if (c.store) {
            EXPECT_EQ(Opened(), std::vector<std::string>{kStorePage});
            EXPECT_TRUE(Toasts().empty());
        } else {
            EXPECT_TRUE(Opened().empty());
            EXPECT_EQ(Toasts(), std::vector<std::string>{Rate::THANKS_TOAST});
        }
    }
    // Rated once: the prompt is not offered again at its level.
    Restart();
    // The key is deliberately not deleted here, so the 1 written by the last pass is what keeps
    // the prompt hidden.
    EXPECT_FALSE(Make(8).content->activeSelf());
}

TEST_F(RateTest, TheStorePageIsBuiltFromPlainNamesOnly) {
    struct Case {
        const char* host;
        const char* identifier;
        bool ok;
    };
    const Case cases[] = {
        {"store.antline.example", "com.antline.game", true},
        {"store.antline.example", "com.antline_game", true},
        {"store.antline.example/evil", "com.antline.game", false},
        {"evil.example?x=", "com.antline.game", false},
        {"store.antline.example", "com.antline.game&x=1", false},
        {"store.antline.example", "", false},
        {"", "com.antline.game", false},
        {".example", "com.antline.game", false},
        {"store_host", "com.antline.game", false},  // a host name has no underscore
    };
    for (const Case& c : cases) {
        auto url = Rate::StorePageUrl(c.host, c.identifier);
        EXPECT_EQ(url.ok(), c.ok) << c.host << " " << c.identifier;
        // The address may be read only when the result is ok.
        if (c.ok) {
            EXPECT_EQ(*url, std::string("https://") + c.host + Rate::STORE_PATH + c.identifier);
        }
    }

    // An identifier that is no package name opens nothing and thanks instead.
    (void)prefs().DeleteKey(Rate::RATE_SHOWED_KEY);
    // Set before the button is pressed. The top rating below would normally open the store, so the
    // toast can only come from the rejected identifier.
    engine::Application::Get(world()).identifier = "com.antline.game/../../x";
    Rate& rate = Make(8);
    rate.OnStarClick(4);
    rate.OnRateClick();
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{Rate::THANKS_TOAST});
}

// Covers a missing file, text that is no JSON, a value of the wrong type and a host with a path.
// All four must give the default host, never an empty or partial one.
TEST_F(RateTest, TheStoreHostSettingFallsBackWhenItIsNoHostName) {
    engine::testing::TempFolder assets{"rate-config"};
    struct Case {
        const char* file;  // none: no file
        const char* host;
    };
    const Case cases[] = {
        {R"({"storeHost": "apps.example.org"})", "apps.example.org"},
        {nullptr, game::RateConfig::DEFAULT_STORE_HOST},
        {"not json", game::RateConfig::DEFAULT_STORE_HOST},
        {R"({"storeHost": 7})", game::RateConfig::DEFAULT_STORE_HOST},
        {R"({"storeHost": "evil.example/path"})", game::RateConfig::DEFAULT_STORE_HOST},
    };
    for (const Case& c : cases) {
        // The folder is shared by all cases, so the previous file has to go first, or the case
        // without a file would read the one before it. Removing a file that doesn't exist, as on
        // the first pass, is no error.
        std::filesystem::remove(assets / "RateConfig.json");
        if (c.file) assets.Write("RateConfig.json", c.file);
        // A new store for each case, so nothing that an earlier one may have read carries over.
        const engine::AssetStore store(assets.Path());
        EXPECT_EQ(game::RateConfig::Load(store).storeHost, c.host) << (c.file ? c.file : "none");
    }
    // The shipped setting is a plain host name.
    EXPECT_TRUE(Rate::IsHostName(game::RateConfig::Load(engine::Assets()).storeHost));
}

}  // namespace
