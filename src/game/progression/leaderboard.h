#pragma once
// Leaderboard: the simulated ranking shown after a win. A list of made-up players
// (random names, flags and invented scores) in which the player's own row climbs from
// list row fromPosition (23) to row toPosition (2) while its rank number counts down.
// Nothing is fetched from anywhere. Each climb lowers the rank by the 21 rows plus a
// random 50 to 99 ranks, raises the score by 10, and reports that random amount to the
// daily missions as "get-ranks".
//
// Rank and Score are the player's, kept under "PLAYER_RANK_KEY" and "PLAYER_SCORE_KEY"
// (written together). Reading either reloads both: the stored rank, or without one a
// random start in [10000, 11000), never shown below a floor drawn anew in [1000, 1500)
// at every read; the stored score, or 0.
//
// A showing, driven by the panel's scene data:
//   creation    fills the list: row i is rank startRank + i (startRank = Rank - 23),
//               the player's row shows Rank and Score; onShowInfo gets the rank and
//               score the climb will reach
//   GoUp(false) once after creation (the panel's show animation ends with the event
//               "GoUp"): the animator's trigger "play" moves the player's row up, and
//               after delayPlayerRankUp the rank counter runs for timePlayerRankUp
//   AllRankUp() the "play" animation's event once the row has arrived: the list is
//               labelled for the new rank, the player's row at row toPosition (with
//               the numbers of the climb, even when the counter has finished first)
//   completion  of the counter: "get-ranks" is reported, the rank and score saved,
//               onInfoChanged raised
// Animation events "GoUp", "AllRankUp" and "OnStarIncrease" (its float parameter the
// count-up's progress) call those operations. Disabling the panel before the counter
// completes drops the climb: nothing is saved or reported. GoUp(true) climbs again on the same
// panel (10 more score points).
//
// The rows' scores, for L rows, a partition row p and a divisor D: s = max(1, newScore / D)
// (0 when D = 0); row i scores s (L - i) + r above p and s (L - i) - r from p on, r
// uniform in [0, s) per row.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/run_local.h"
#include "engine/tween/tween.h"
#include "engine/ui/animation_clip.h"
#include "engine/ui/animator.h"
#include "engine/ui/ui_event.h"
#include "game/progression/rank_item_view.h"

namespace game {

class Leaderboard : public engine::Component, public engine::AnimationEventReceiver {
  public:
    static constexpr const char* PLAYER_RANK_KEY = "PLAYER_RANK_KEY";
    static constexpr const char* PLAYER_SCORE_KEY = "PLAYER_SCORE_KEY";
    static constexpr int32_t MinRankAmountEachLevel = 50;
    static constexpr int32_t MaxRankAmountEachLevel = 100;
    static constexpr int32_t SCORE_PER_SHOWING = 10;

    // The run's statics: last loaded or set rank and score, and the score this showing
    // reaches.
    static engine::RunLocal<int32_t> rank;
    static engine::RunLocal<int32_t> score;
    static engine::RunLocal<int32_t> newScore;

    static int32_t Rank();
    static void SetRank(int32_t value);
    static int32_t Score();
    static void SetScore(int32_t value);

    engine::Ref<engine::GameObject> content;  // parent of the list rows
    std::vector<std::string> flags;           // sprites drawn at random for the made-up rows
    engine::Ref<RankItemView> playerRankItem;
    int32_t fromPosition = 23;
    int32_t toPosition = 2;
    float delayPlayerRankUp = 0.5f;
    float timePlayerRankUp = 1.0f;
    engine::UiEventOf<int32_t, int32_t> onInfoChanged;  // (rank, score) once the climb is saved
    engine::UiEventOf<int32_t, int32_t> onShowInfo;     // (rank, score) the showing will reach

    std::vector<engine::Ref<RankItemView>> rankItems;
    int32_t startRank = 0;
    int32_t changeRankAmount = 0;
    engine::Ref<engine::Animator> animator;
    engine::Tween rankTween;

    void GoUp(bool secondRun);
    void AllRankUp();
    void OnStarIncrease(float value);

    // What this run's climbs did, for the report.
    struct Climb {
        int32_t fromRank = 0;
        int32_t toRank = 0;
        int32_t amount = 0;  // the random part, reported as "get-ranks"
        bool completed = false;
    };
    static const std::vector<Climb>& Climbs();

    // The score of row `i` of `rows` with partition `p` and divisor `d` (see the top);
    // `r` is the row's random part, in [0, s).
    static int32_t RowScore(int32_t newScore, int32_t rows, int32_t i, int32_t p, int32_t d,
                            int32_t r);
    static int32_t ScoreStep(int32_t newScore, int32_t d);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

  private:
    void FillScores(int32_t p, int32_t d);
    void CompleteClimb(int32_t newRank);
    bool climbed_ = false;        // GoUp has run on this panel
    int32_t climbStartRank_ = 0;  // startRank and changeRankAmount of the last GoUp
    int32_t climbAmount_ = 0;
};

}  // namespace game
