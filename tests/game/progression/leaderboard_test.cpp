// The leaderboard on a hand-built panel: how the stored rank reads, the rows' scores, a
// climb (labels, the counter, what is saved and reported), a climb cut short, the names
// and the player's flag.
#include "game/progression/leaderboard.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/platform/application.h"
#include "engine/storage/asset_store.h"
#include "engine/temp_folder.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/progression/ai_names_generator.h"
#include "game/services/ads.h"
#include "support/game_fixture.h"
#include "support/mission_probe.h"

namespace {

using game::Leaderboard;
using game::RankItemView;
using testing_support::MissionProbe;

// Turns a label such as "#5000" into 5000. A missing "#" is recorded as a failure but doesn't stop
// the test, and std::stoi then throws if no digits follow the first character.
int32_t Number(const std::string& label) {
    EXPECT_EQ(label.substr(0, 1), "#") << label;
    return std::stoi(label.substr(1));
}

class LeaderboardTest : public testing_support::GameFixture {
  protected:
    // Builds one row by hand: three texts and a flag image, each on its own child object, wired
    // into the view's fields. The children's names serve only as labels here, since the fields are
    // assigned directly.
    static RankItemView& Row(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
        RankItemView& row = go.AddComponent<RankItemView>();
        auto text = [&go](const char* n) {
            return &engine::GameObject::Create(n, &go.transform()).AddComponent<engine::Text>();
        };
        row.rankText = text("Rank");
        row.nameText = text("Name");
        row.scoreText = text("Score");
        row.flagImage =
            &engine::GameObject::Create("Flag", &go.transform()).AddComponent<engine::UiImage>();
        return row;
    }
    // Builds a board with `rows` rows and returns it ready to use. The object stays inactive while
    // the component is added and its fields are filled, so the board is not switched on before its
    // list, player row and flags are in place. The default of 26 rows leaves room for row 23,
    // where the player starts.
    Leaderboard& Make(int rows = 26) {
        world().BeginConstruction(nullptr);
        engine::GameObject& go = engine::GameObject::Create("Leaderboard");
        go.SetActive(false);
        Leaderboard& board = go.AddComponent<Leaderboard>();
        engine::GameObject& list = engine::GameObject::Create("List", &go.transform());
        for (int i = 0; i < rows; ++i) Row(list, "Row " + std::to_string(i));
        board.content = &list;
        // The player's row hangs under the board and not under the list, so it is not one of
        // rankItems: 26 list rows give exactly 26 items.
        board.playerRankItem = &Row(go, "Me");
        // A marker that is not among the flags below, so a test can tell an image that was left
        // alone from one that was replaced.
        board.playerRankItem->flagImage->sprite = "editor_flag";
        board.flags = {"flags/fr", "flags/jp"};
        go.SetActive(true);
        world().EndConstruction();
        return board;
    }
    // Writes the two keys directly and not through the leaderboard's setters, so a test can store
    // a rank below the floor, such as 800.
    void StoreRank(int32_t rank, int32_t score) {
        (void)prefs().SetInt(Leaderboard::PLAYER_RANK_KEY, rank);
        (void)prefs().SetInt(Leaderboard::PLAYER_SCORE_KEY, score);
    }
    static std::string RankOf(const RankItemView* row) { return row->rankText->text; }
};

TEST_F(LeaderboardTest, TheStoredRankReadsThroughItsFloor) {
    // A set keeps one copy of each value, so a size above 1 after eight reads proves that at least
    // two of them differed.
    std::set<int32_t> fresh;
    for (int i = 0; i < 8; ++i) {
        const int32_t r = Leaderboard::Rank();
        EXPECT_GE(r, 10000);
        EXPECT_LT(r, 11000);
        fresh.insert(r);
    }
    EXPECT_GT(fresh.size(), 1u) << "until a climb is saved every read draws a new start";
    EXPECT_EQ(Leaderboard::Score(), 0);
    // The fallback -1 coming back means the key is absent, so the eight reads above did not save
    // the rank they drew.
    EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1), -1) << "reading stores nothing";

    // 800 lies under the floor, so a read gives a value from 1000 to 1499 in its place. The score
    // has no such treatment and reads back as 70.
    StoreRank(800, 70);
    std::set<int32_t> floored;
    for (int i = 0; i < 8; ++i) {
        const int32_t r = Leaderboard::Rank();
        EXPECT_GE(r, 1000);
        EXPECT_LT(r, 1500);
        floored.insert(r);
    }
    EXPECT_GT(floored.size(), 1u) << "the floor is drawn anew at every read";
    EXPECT_EQ(Leaderboard::Score(), 70);

    // 5000 is above the highest floor that can be drawn, 1499, so it reads back unchanged and can
    // be compared exactly.
    StoreRank(5000, 70);
    EXPECT_EQ(Leaderboard::Rank(), 5000);
    Leaderboard::SetScore(90);  // either setter writes both
    EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1), 5000);
    EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_SCORE_KEY, -1), 90);
}

// The expected values follow s * (rows - i), with s = score / D in whole numbers, plus r above row
// p and minus r from row p on. For 110 and D = 6, s is 18: row 0 of 30 gives 540 + 5 = 545, and
// row 23 gives 126 - 5 = 121. s never falls below 1 in these cases, so a low or negative score
// still gives positive rows, and a product too large for int32_t stops at its maximum.
TEST_F(LeaderboardTest, RowScoresFollowTheStepOfTheScoreToReach) {
    struct Case {
        int32_t score, rows, i, p, d, r, expected;
    };
    const Case cases[] = {
        {110, 30, 0, 23, 6, 5, 18 * 30 + 5},        // s = 110 / 6 = 18; above p: plus r
        {110, 30, 23, 23, 6, 5, 18 * 7 - 5},        // from p on: minus r
        {110, 24, 0, 23, 0, 0, 24},                 // D = 0: s = 1
        {5, 30, 1, 23, 6, 0, 29},                   // q = 0: s = 1
        {-40, 30, 1, 23, 6, 0, 29},                 // a negative score: s = 1
        {2147483647, 30, 0, 23, 1, 0, 2147483647},  // saturates
    };
    for (const Case& c : cases)
        EXPECT_EQ(Leaderboard::RowScore(c.score, c.rows, c.i, c.p, c.d, c.r), c.expected)
            << "score " << c.score << " row " << c.i << " D " << c.d;
}

TEST_F(LeaderboardTest, AClimbLabelsCountsSavesAndReports) {
    StoreRank(5000, 40);
    MissionProbe& missions = MissionProbe::Create();
    Leaderboard& board = Make();
    std::vector<std::pair<int32_t, int32_t>> changedInfo;
    struct Recorder : engine::Component {
        std::vector<std::pair<int32_t, int32_t>>* into;
        void Record(int32_t rank, int32_t score) { into->emplace_back(rank, score); }
    };
    Recorder& show = engine::GameObject::Create("Show").AddComponent<Recorder>();
    // The pointer has no initializer and Record writes through it unchecked, so it must be set
    // before the climb raises the event.
    show.into = &changedInfo;
    board.onInfoChanged.AddListener(show, &Recorder::Record);

    // The amount is drawn at random from 50 to 99, so the test reads it once and derives the later
    // expectations from it.
    const int32_t c = board.changeRankAmount;
    ASSERT_GE(c, 50);
    ASSERT_LT(c, 100);
    // Row i shows startRank + i, so starting 23 below the player's rank puts 5000 on row 23: 4977
    // + 23.
    EXPECT_EQ(board.startRank, 5000 - 23);
    ASSERT_EQ(board.rankItems.size(), 26u);
    for (size_t i = 0; i < board.rankItems.size(); ++i)
        EXPECT_EQ(Number(RankOf(board.rankItems[i].Get())), 4977 + static_cast<int32_t>(i));
    EXPECT_EQ(RankOf(board.playerRankItem.Get()), "#5000");
    EXPECT_EQ(board.playerRankItem->scoreText->text, "40");
    // Ten points above the stored 40, and already set before GoUp is called; the stored score
    // changes only when the climb completes.
    EXPECT_EQ(Leaderboard::newScore, 50);

    board.GoUp(false);
    std::vector<int32_t> counted;
    for (int frame = 0; frame < 120; ++frame) {  // 2 s: 0.5 s of delay, 1 s of counting
        Step();
        counted.push_back(Number(RankOf(board.playerRankItem.Get())));
    }
    // The climb moves the start from 4977 to 4977 - c, and the player ends on row 2 of that list,
    // so the rank is 4977 - c + 2. With c = 60 that is 4919, a gain of 81 places.
    const int32_t reached = 5000 - 21 - c;
    EXPECT_EQ(counted.front(), 5000) << "the counter waits for its delay";
    EXPECT_EQ(counted.back(), reached);
    // Read from back to front the values must never decrease, which means that from front to back
    // they never rise. Equal neighbours pass, as they must while the counter waits or has
    // finished.
    EXPECT_TRUE(std::is_sorted(counted.rbegin(), counted.rend())) << "it only counts down";
    // The rank drops by at least 71 places, so more than ten distinct labels rule out a single
    // jump from the old rank to the new one.
    EXPECT_GT(std::set<int32_t>(counted.begin(), counted.end()).size(), 10u) << "it counts";

    EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1), reached);
    EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_SCORE_KEY, -1), 50);
    // The mission is credited with c alone, not with the whole drop of 21 + c. Comparing the full
    // vectors here and below also proves that each report was made just once.
    EXPECT_EQ(missions.earned, (std::vector<std::pair<std::string, int32_t>>{{"get-ranks", c}}));
    EXPECT_EQ(changedInfo, (std::vector<std::pair<int32_t, int32_t>>{{reached, 50}}));
    ASSERT_EQ(Leaderboard::Climbs().size(), 1u);
    EXPECT_TRUE(Leaderboard::Climbs()[0].completed);
    EXPECT_EQ(Leaderboard::Climbs()[0].amount, c);

    // The list relabelled for the new rank: the player's row sits at row 2, between the
    // rows ranked one above and one below, even though the counter finished first.
    board.AllRankUp();
    // The new start is reached - 2, so row 1 reads reached - 1 and row 3 reads reached + 1.
    EXPECT_EQ(Number(RankOf(board.rankItems[1].Get())), reached - 1);
    EXPECT_EQ(Number(RankOf(board.rankItems[3].Get())), reached + 1);
}

TEST_F(LeaderboardTest, AClimbCutShortSavesAndReportsNothing) {
    StoreRank(5000, 40);
    MissionProbe& missions = MissionProbe::Create();
    Leaderboard& board = Make();
    board.GoUp(false);
    // One second covers the 0.5 s delay and half of the counting. The check on the label below
    // makes sure the panel really goes while the counter is running.
    Step(60);  // half-way through
    const int32_t midway = Number(RankOf(board.playerRankItem.Get()));
    EXPECT_LT(midway, 5000);
    board.gameObject().SetActive(false);  // NEXT pressed: the panel goes
    // Longer than the half second of counting that was left, so a save or report that still ran
    // after the panel was hidden would show up in the checks below.
    Step(120);
    EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1), 5000);
    EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_SCORE_KEY, -1), 40);
    EXPECT_TRUE(missions.earned.empty());
    // The interrupted climb is still recorded, but as not completed.
    ASSERT_EQ(Leaderboard::Climbs().size(), 1u);
    EXPECT_FALSE(Leaderboard::Climbs()[0].completed);
}

TEST_F(LeaderboardTest, ASecondClimbAddsTenMoreAndClimbsFromTheSavedRank) {
    StoreRank(5000, 40);
    Leaderboard& board = Make();
    board.GoUp(false);
    // The climb has to finish here: the rank is saved only at its end, and `first` would otherwise
    // still be 5000.
    Step(120);
    const int32_t first = prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1);
    // The same amount serves both climbs. With c2 = 60 the first saves 4919 and the second 4859,
    // so the second gains just 60 places where the first gained 81: the player already stands on
    // row 2 and has no 21 rows to cross.
    const int32_t c2 = board.changeRankAmount;
    board.GoUp(true);
    EXPECT_EQ(Number(RankOf(board.rankItems[23].Get())), first) << "relabelled from the saved rank";
    Step(120);
    // Each completed climb adds ten: 40, then 50, then 60.
    EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_SCORE_KEY, -1), 60);
    // It climbs from the start the first climb left (4977 - c2) by c2 again.
    EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1), 4977 - c2 + 2 - c2);
    EXPECT_EQ(board.playerRankItem->scoreText->text, "60");
}

TEST_F(LeaderboardTest, NamesAreDrawnFromTheListAndDistinctOnRequest) {
    const auto& names = AINamesGenerator::Utils::namesList().names;
    ASSERT_GE(names.size(), 300u);
    // The list must be free of duplicates, or the count of distinct names below could not equal
    // its size even for a correct draw.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_TRUE(AINamesGenerator::Utils::GetRandomNames(0)->empty());
    // Asking for the whole list is the strictest request: a single repeated name would leave the
    // set smaller than the list.
    auto all = AINamesGenerator::Utils::GetRandomNames(static_cast<int>(names.size()));
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(std::set<std::string>(all->begin(), all->end()).size(), names.size());
    // One name more than the list holds gives an error status, not a shorter or repeating result.
    auto tooMany = AINamesGenerator::Utils::GetRandomNames(static_cast<int>(names.size()) + 1);
    ASSERT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.status().message(), "Asking for more random names than there actually are!");

    Leaderboard& board = Make();
    // Only membership in the list is checked here; two rows may bear the same name.
    for (const auto& row : board.rankItems)
        EXPECT_NE(std::find(names.begin(), names.end(), row->nameText->text), names.end());
}

TEST_F(LeaderboardTest, WithoutTheNamesListTheRowsAreFilledWithEmptyNames) {
    engine::testing::TempFolder empty{"no-names"};
    // The empty store has to be in place before the board is built, because the rows are already
    // filled when Make returns. Ranks and scores don't depend on the list and must still appear.
    engine::Application::Get(world()).SetAssets(std::make_unique<engine::AssetStore>(empty.Path()));
    Leaderboard& board = Make();
    EXPECT_EQ(AINamesGenerator::Utils::GetRandomName(), "");
    for (const auto& row : board.rankItems) {
        EXPECT_EQ(row->nameText->text, "");
        EXPECT_FALSE(row->rankText->text.empty());
        EXPECT_FALSE(row->scoreText->text.empty());
    }
}

TEST_F(LeaderboardTest, ThePlayersFlagIsTheirCountrysWhenThereIsOne) {
    struct Case {
        const char* code;
        const char* flag;
    };
    const Case cases[] = {
        {"FR", "flags/fr"},                             // found in lower case
        {"jp", "flags/jp"},    {"zz", "editor_flag"},   // no image: the editor's flag stays
        {"", "editor_flag"},   {"../", "editor_flag"},  // not a country code: never a path
        {"f/", "editor_flag"},
    };
    for (const Case& c : cases) {
        // Set before Make because the flag is already chosen when it returns. The value is static,
        // so every case overwrites the one before it.
        game::Ads::UserCountryCode = std::string(c.code);
        Leaderboard& board = Make(3);
        EXPECT_EQ(board.playerRankItem->flagImage->sprite, c.flag) << "'" << c.code << "'";
        // The other rows take their flags from the board's own list whatever the player's country
        // is, even when the code is unusable.
        for (const auto& row : board.rankItems)
            EXPECT_TRUE(row->flagImage->sprite == "flags/fr" ||
                        row->flagImage->sprite == "flags/jp");
    }
}

}  // namespace
