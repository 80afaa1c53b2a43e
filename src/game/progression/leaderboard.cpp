/*
 * Shows the player's climb on a rank list whose other rows are made up, and keeps the player's
 * rank and score in the preference store. Awake works out the rank at the list's top, the score to
 * reach and the rows' texts; animation events then start the climb, move the rows' labels and
 * count up the score. A tween counts the player's rank down, and its completion saves the new rank
 * and score and draws the next climb's amount.
 */
#include "game/progression/leaderboard.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/tween/tweens.h"
#include "game/core/achievement_earned.h"
#include "game/progression/ai_names_generator.h"
#include "game/services/ads.h"

namespace game {

engine::RunLocal<int32_t> Leaderboard::rank{10000};
engine::RunLocal<int32_t> Leaderboard::score{0};
engine::RunLocal<int32_t> Leaderboard::newScore{0};

namespace {

constexpr int32_t kMissing = std::numeric_limits<int32_t>::min();

// The climbs of this run, for the report.
const engine::RunLocal<std::vector<Leaderboard::Climb>> gClimbs;

engine::Random& Rng() {
    return engine::World::Current().random();
}

// Sums are made in 64 bits and clamped here, so an extreme stored rank or score stops at the
// int32_t limit instead of wrapping.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void Save() {
    engine::PrefStore& prefs = engine::Prefs();
    const engine::Status a = prefs.SetInt(Leaderboard::PLAYER_RANK_KEY, Leaderboard::rank);
    const engine::Status b = prefs.SetInt(Leaderboard::PLAYER_SCORE_KEY, Leaderboard::score);
    if (!a.ok() || !b.ok())
        engine::Log::Warning("Leaderboard: rank and score not in the store yet: " +
                             (a.ok() ? b : a).message());
}

// Runs at every Rank() and Score() call, and each run draws from the game's random source. Nothing
// is written back here, so without a stored rank two calls can give different ranks.
void Load() {
    const engine::PrefStore& prefs = engine::Prefs();
    const int32_t stored = prefs.GetInt(Leaderboard::PLAYER_RANK_KEY, kMissing);
    Leaderboard::rank = stored != kMissing ? stored : Rng().Range(10000, 11000);
    // Holds the rank number at or above a freshly drawn floor: a stored 900 with a draw of 1200
    // becomes 1200, a stored 5000 stays.
    Leaderboard::rank = std::max(Leaderboard::rank.Get(), Rng().Range(1000, 1500));
    const int32_t storedScore = prefs.GetInt(Leaderboard::PLAYER_SCORE_KEY, kMissing);
    Leaderboard::score = storedScore != kMissing ? storedScore : 0;
}

std::string RankLabel(int64_t value) {
    return "#" + std::to_string(value);
}

}  // namespace

int32_t Leaderboard::Rank() {
    Load();
    return rank;
}
void Leaderboard::SetRank(int32_t value) {
    rank = value;
    Save();
}
int32_t Leaderboard::Score() {
    Load();
    return score;
}
void Leaderboard::SetScore(int32_t value) {
    score = value;
    Save();
}

const std::vector<Leaderboard::Climb>& Leaderboard::Climbs() {
    return *gClimbs;
}

// At least 1, so rows still differ in base score when the score is small or d is 0: 1000 with d 6
// gives 166, 3 with d 6 gives 1.
int32_t Leaderboard::ScoreStep(int32_t scoreToReach, int32_t d) {
    const int32_t q = d == 0 ? 0 : scoreToReach / d;  // truncated toward zero
    return std::max(1, q);
}

// Rows before position p get their base plus r, the rest their base minus r. With r from 0 to the
// step, neighbours can tie but not swap: step 200, 11 rows and p 5 give row 4 1400 + r and row 5
// 1200 - r.
int32_t Leaderboard::RowScore(int32_t scoreToReach, int32_t rows, int32_t i, int32_t p, int32_t d,
                              int32_t r) {
    const int64_t s = ScoreStep(scoreToReach, d);
    const int64_t base = s * (static_cast<int64_t>(rows) - i);
    return Saturate(i < p ? base + r : base - r);
}

void Leaderboard::FillScores(int32_t p, int32_t d) {
    const auto rows = static_cast<int32_t>(rankItems.size());
    const int32_t s = ScoreStep(newScore, d);
    for (int32_t i = 0; i < rows; ++i) {
        RankItemView* row = rankItems[static_cast<size_t>(i)].Get();
        // Drawn before the null check, so a row that is gone still uses up its draw and the other
        // rows' numbers do not shift.
        const int32_t r = Rng().Range(0, s);
        if (!row) continue;
        if (engine::Text* t = row->scoreText.Get())
            t->text = std::to_string(RowScore(newScore, rows, i, p, d, r));
    }
}

void Leaderboard::Awake() {
    animator = GetComponent<engine::Animator>();
    changeRankAmount = Rng().Range(MinRankAmountEachLevel, MaxRankAmountEachLevel);
    // The rank of the list's first row, chosen so that the row at fromPosition carries the
    // player's rank: rank 10500 and fromPosition 8 give 10492.
    startRank = Saturate(static_cast<int64_t>(Rank()) - fromPosition);
    newScore = Saturate(static_cast<int64_t>(Score()) + SCORE_PER_SHOWING);
    if (RankItemView* me = playerRankItem.Get()) {
        if (engine::Text* t = me->rankText.Get())
            t->text = RankLabel(static_cast<int64_t>(startRank) + fromPosition);
        if (engine::Text* t = me->scoreText.Get()) t->text = std::to_string(Score());
    }
    rankItems.clear();
    if (engine::GameObject* list = content.Get())
        for (RankItemView* row : list->GetComponentsInChildren<RankItemView>(true))
            rankItems.emplace_back(row);
    const auto rows = static_cast<int32_t>(rankItems.size());
    for (int32_t i = 0; i < rows; ++i) {
        RankItemView* row = rankItems[static_cast<size_t>(i)].Get();
        if (!row) continue;
        if (engine::Text* t = row->rankText.Get())
            t->text = RankLabel(static_cast<int64_t>(startRank) + i);
        if (engine::Text* t = row->nameText.Get())
            t->text = AINamesGenerator::Utils::GetRandomName();
        if (engine::UiImage* flag = row->flagImage.Get(); flag && !flags.empty())
            flag->sprite = flags[Rng().Below(flags.size())];
    }
    FillScores(fromPosition, rows - fromPosition - 1);
    // Announces the rank and score the climb will end on, though neither is stored until
    // CompleteClimb. With startRank 10492, toPosition 2 and an amount of 100 the rank is 10394.
    onShowInfo.Invoke(Saturate(static_cast<int64_t>(startRank) + toPosition - changeRankAmount),
                      newScore);
}

void Leaderboard::OnEnable() {
    // The code comes from the network or the store: only two letters name a flag.
    std::string code = Ads::UserCountryCode;
    if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
        !std::isalpha(static_cast<unsigned char>(code[1])))
        return;
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string sprite = "flags/" + code;
    if (!engine::Assets().Exists(sprite, {".png"})) return;
    if (RankItemView* me = playerRankItem.Get())
        if (engine::UiImage* flag = me->flagImage.Get()) flag->sprite = sprite;
}

void Leaderboard::OnDisable() {
    // A climb cut short saves nothing and reports nothing.
    rankTween.Kill(false);
}

void Leaderboard::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.function == "GoUp") {
        // The event cannot start a climb once one has begun; a further climb needs a direct GoUp
        // call.
        if (!climbed_) GoUp(false);
    } else if (event.function == "AllRankUp") {
        AllRankUp();
    } else if (event.function == "OnStarIncrease") {
        OnStarIncrease(event.floatParameter);
    }
}

void Leaderboard::GoUp(bool secondRun) {
    climbed_ = true;
    // Taken before a second run raises newScore, since the score counter runs from this value to
    // the new one.
    const int32_t fromScore = newScore;
    const auto rows = static_cast<int32_t>(rankItems.size());
    if (secondRun) {
        newScore = Saturate(static_cast<int64_t>(newScore) + SCORE_PER_SHOWING);
        for (int32_t i = 0; i < rows; ++i) {
            RankItemView* row = rankItems[static_cast<size_t>(i)].Get();
            if (!row) continue;
            if (engine::Text* t = row->rankText.Get())
                t->text = RankLabel(static_cast<int64_t>(i) + Rank() - fromPosition);
        }
        FillScores(fromPosition, rows - fromPosition);
    }
    if (engine::Animator* a = animator.Get()) a->SetTrigger("play");
    const int32_t fromRank = Saturate(static_cast<int64_t>(startRank) + fromPosition);
    const int32_t newRank =
        Saturate(static_cast<int64_t>(startRank) + toPosition - changeRankAmount);
    gClimbs->push_back({fromRank, newRank, changeRankAmount, false});
    climbStartRank_ = startRank;
    climbAmount_ = changeRankAmount;

    rankTween.Kill(false);
    engine::Ref<Leaderboard> self(this);
    // Last rank shown, shared because the callback's captures are const. Starting at fromRank, it
    // limits text updates to whole-number changes.
    auto lastShown = std::make_shared<int64_t>(fromRank);
    const int32_t toScore = newScore;
    rankTween = engine::Tweens::Value(
                    static_cast<float>(fromRank), static_cast<float>(newRank), timePlayerRankUp,
                    [self, lastShown, secondRun, fromRank, newRank, fromScore, toScore](float v) {
                        Leaderboard* board = self.Get();
                        if (!board) return;
                        // Rounding up while counting down means the final rank appears only when
                        // the tween reaches it: 10394.2 still shows 10395.
                        const auto c = static_cast<int64_t>(std::ceil(v));
                        if (c == *lastShown) return;
                        RankItemView* me = board->playerRankItem.Get();
                        if (!me) return;
                        if (engine::Text* t = me->rankText.Get()) t->text = RankLabel(c);
                        // Both differences are negative while the rank number falls, so their
                        // quotient rises from 0 to 1: from 10500 to 10394, 10447 gives 0.5. Equal
                        // ranks would divide by zero.
                        if (secondRun && newRank != fromRank) {
                            const float t = std::clamp((v - static_cast<float>(fromRank)) /
                                                           static_cast<float>(newRank - fromRank),
                                                       0.0f, 1.0f);
                            if (engine::Text* s = me->scoreText.Get())
                                s->text = std::to_string(static_cast<int64_t>(std::ceil(
                                    fromScore + static_cast<float>(toScore - fromScore) * t)));
                        }
                        *lastShown = c;
                    })
                    .SetDelay(delayPlayerRankUp)
                    .SetTarget(self)
                    .OnComplete([self, newRank] {
                        if (Leaderboard* board = self.Get()) board->CompleteClimb(newRank);
                    });
}

void Leaderboard::CompleteClimb(int32_t newRank) {
    // Posted first, because the next line replaces the amount this climb earned.
    PostAchievement(this, MissionIds::GET_RANKS, changeRankAmount);
    changeRankAmount = Rng().Range(MinRankAmountEachLevel, MaxRankAmountEachLevel);
    startRank = Saturate(static_cast<int64_t>(startRank) - changeRankAmount);
    SetRank(newRank);
    SetScore(newScore);
    if (!gClimbs->empty()) gClimbs->back().completed = true;
    onInfoChanged.Invoke(newRank, newScore);
}

void Leaderboard::AllRankUp() {
    // The climb's own numbers: a long frame may let the counter finish first, and its
    // completion draws the next climb's.
    const int64_t start = climbed_ ? climbStartRank_ : startRank;
    const int64_t amount = climbed_ ? climbAmount_ : changeRankAmount;
    const auto rows = static_cast<int32_t>(rankItems.size());
    for (int32_t i = 0; i < rows; ++i) {
        RankItemView* row = rankItems[static_cast<size_t>(i)].Get();
        if (!row) continue;
        // Matches the climb's end: row toPosition shows the same number as the player's new rank.
        if (engine::Text* t = row->rankText.Get()) t->text = RankLabel(i + start - amount);
    }
    FillScores(toPosition, rows - toPosition);
}

// Moves the shown score from score towards newScore: 100 and 300 with a value of 0.25 show 150.
// Once the climb is complete both are equal and the value no longer matters.
void Leaderboard::OnStarIncrease(float value) {
    const float k = std::clamp(value, 0.0f, 1.0f);
    const double shown =
        std::nearbyint(static_cast<double>(score) + static_cast<double>(newScore - score) * k);
    if (RankItemView* me = playerRankItem.Get())
        if (engine::Text* t = me->scoreText.Get())
            t->text = std::to_string(static_cast<int64_t>(shown));
}

}  // namespace game
