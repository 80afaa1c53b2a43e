// Level designer's tool: searches for a reference solution of a shipped level by playing
// random wall strokes headless in the real level scene (the saved level number set to
// the level, seed 1, 1/60 s frames, input through app::ScriptPlayer, exactly as
// `antline --headless --script` plays), and prints the best one found as the input
// script to store under "solution".
//
//   build/release/level_solver N [--trials N] [--seed S] [--strokes K] [--start T]
//                                [--region x0,z0,x1,z1] [--rate] [--check]
//
// Strokes are drawn as a player's finger draws them (and as scripts/level-tool solve
// writes them): the first from `--start` seconds (default 0.5), the finger travelling
// 0.2 units every 0.02 s, 0.1 s between strokes. `--region` keeps the strokes' points
// inside a box of the floor (where the designer means the wall to go).
//
// A stroke set counts as a win only when it also wins within winWithin with the ants'
// speed upgrade at every level to its cap (faster ants meet the walls at other moments,
// and a solution that only works at one pace is a solution players lose with).
// In a level with a key, the win must also bring an ant to the key. `--check` plays the
// file's own solution at every speed level instead and prints the times.
//
// It also says whether the level wins without any input within its winWithin. With
// --rate every trial plays to the level's winWithin and the tool prints how many of the
// random strokes win: a measure of how forgiving a level is (a hazard that matters
// makes fewer of them win than the same level without it).
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/level_run.h"
#include "content/boot.h"
#include "content/level_builder.h"
#include "engine/core/log.h"
#include "game/progression/upgrade_effects.h"
#include "game/progression/upgrade_panel.h"

namespace {

using json = nlohmann::ordered_json;

using app::LevelOutcome;

LevelOutcome Play(int number, const json& script, double limit, int32_t speed = 0) {
    app::StoredInts stored;
    if (speed > 0)
        stored.push_back(
            {std::string(game::UpgradePanel::UPGRADE_LEVEL_KEY) + game::UpgradeEffects::SPEED,
             speed});
    return app::PlayLevel(number, nlohmann::json(script), limit, {}, stored);
}

// Whether `script` also wins within `limit` at every speed upgrade level above 0.
bool WinsAtEverySpeed(int number, const json& script, double limit) {
    for (int32_t speed = 1; speed <= game::UpgradeEffects::SPEED_MAX_LEVEL; ++speed)
        if (!Play(number, script, limit, speed).won) return false;
    return true;
}

constexpr double STEP_UNITS = 0.2;     // finger travel per move event
constexpr double STEP_SECONDS = 0.02;  // between move events
constexpr double STROKE_GAP = 0.1;     // between strokes

json StrokeScript(const std::vector<std::vector<engine::Vector2>>& strokes, double start) {
    json events = json::array();
    double t = start;
    auto r2 = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
    auto at = [](double seconds) { return std::round(seconds * 1000) / 1000; };
    for (const auto& stroke : strokes) {
        events.push_back(
            {{"t", at(t)}, {"pointer", "down"}, {"world", {r2(stroke[0].x), r2(stroke[0].y)}}});
        for (size_t i = 1; i < stroke.size(); ++i) {
            const engine::Vector2 a = stroke[i - 1], b = stroke[i];
            const int steps =
                std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / STEP_UNITS)));
            for (int k = 1; k <= steps; ++k) {
                t += STEP_SECONDS;
                const engine::Vector2 p = a + (b - a) * (static_cast<float>(k) / steps);
                events.push_back(
                    {{"t", at(t)}, {"pointer", "move"}, {"world", {r2(p.x), r2(p.y)}}});
            }
        }
        t += STEP_SECONDS;
        events.push_back({{"t", at(t)},
                          {"pointer", "up"},
                          {"world", {r2(stroke.back().x), r2(stroke.back().y)}}});
        t += STROKE_GAP;
    }
    return {{"events", events}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: level_solver N [--trials N] [--seed S] [--strokes K] [--start T] "
                     "[--region x0,z0,x1,z1] [--rate] [--check]\n");
        return 2;
    }
    int trials = 200, strokesMax = 2;
    unsigned seed = 1;
    double start = 0.5;
    std::optional<std::array<float, 4>> region;
    bool check = false;
    bool rate = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") {
            check = true;
            continue;
        }
        if (a == "--rate") {
            rate = true;
            continue;
        }
        if (i + 1 >= argc) break;
        ++i;
        if (a == "--trials")
            trials = std::atoi(argv[i]);
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::atoi(argv[i]));
        else if (a == "--strokes")
            strokesMax = std::atoi(argv[i]);
        else if (a == "--start")
            start = std::atof(argv[i]);
        else if (a == "--region") {
            std::array<float, 4> box{};
            if (std::sscanf(argv[i], "%f,%f,%f,%f", &box[0], &box[1], &box[2], &box[3]) != 4) {
                std::fprintf(stderr, "--region wants x0,z0,x1,z1\n");
                return 2;
            }
            region = box;
        }
    }
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    auto all = content::LoadAllLevels(engine::AssetStore{});
    if (!all) {
        std::fprintf(stderr, "level content is broken: %s\n", all.status().message().c_str());
        return 3;
    }
    const int number = std::atoi(argv[1]);
    const std::vector<content::LevelDesign>& levels = *all;
    if (number < 1 || number > static_cast<int>(levels.size())) {
        std::fprintf(stderr, "no level %s (there are %zu)\n", argv[1], levels.size());
        return 2;
    }
    const content::LevelDesign* design = &levels[static_cast<size_t>(number - 1)];
    const double limit = design->winWithin;
    if (check) {
        bool all = true;
        for (int32_t speed = 0; speed <= game::UpgradeEffects::SPEED_MAX_LEVEL; ++speed) {
            const LevelOutcome o = Play(number, json(design->solution), limit * 2, speed);
            const bool inTime = o.won && o.time <= limit;
            all = all && inTime;
            std::printf("speed level %d: %s at %.2f s (%d of %d home)%s%s\n", speed,
                        o.won ? "win" : "no win", o.time, o.home, design->foodPieces,
                        o.won && !inTime ? ", after winWithin" : "",
                        design->key ? (o.keyTaken ? ", key taken" : ", key NOT taken") : "");
        }
        return all ? 0 : 1;
    }
    const LevelOutcome bare = Play(number, json{{"events", json::array()}}, limit);
    std::fprintf(stderr, "no input: %s at %.2f s (%d home)\n", bare.won ? "wins" : "no win",
                 bare.time, bare.home);

    std::mt19937 rng(seed);
    const float hx = design->floorSize.x / 2 - 0.15f, hz = design->floorSize.y / 2 - 0.15f;
    engine::Vector2 lo(-hx, -hz), hi(hx, hz);
    if (region) {
        lo = glm::max(lo, engine::Vector2(std::min((*region)[0], (*region)[2]),
                                          std::min((*region)[1], (*region)[3])));
        hi = glm::min(hi, engine::Vector2(std::max((*region)[0], (*region)[2]),
                                          std::max((*region)[1], (*region)[3])));
    }
    std::uniform_real_distribution<float> ux(lo.x, hi.x), uz(lo.y, hi.y), u01(0, 1);
    std::uniform_real_distribution<float> dx(-hx, hx), dz(-hz, hz);
    std::optional<std::pair<LevelOutcome, json>> best;
    int wins = 0;
    for (int trial = 0; trial < trials; ++trial) {
        std::vector<std::vector<engine::Vector2>> strokes;
        const int n = 1 + static_cast<int>(u01(rng) * strokesMax) % strokesMax;
        for (int s = 0; s < n; ++s) {
            std::vector<engine::Vector2> stroke;
            const int points = 2 + static_cast<int>(u01(rng) * 2.99f);
            stroke.push_back({ux(rng), uz(rng)});
            for (int p = 1; p < points; ++p) {
                // Strokes of a few units, as a player draws them.
                engine::Vector2 next = stroke.back() + engine::Vector2(dx(rng), dz(rng)) * 0.6f;
                next = glm::clamp(next, lo, hi);
                stroke.push_back(next);
            }
            strokes.push_back(stroke);
        }
        const json script = StrokeScript(strokes, start);
        LevelOutcome o =
            Play(number, script, !rate && best && best->first.won ? best->first.time : limit);
        if (o.won && ((design->key && !o.keyTaken) || !WinsAtEverySpeed(number, script, limit)))
            o.won = false;
        wins += o.won;
        const bool better = !best || (o.won && (!best->first.won || o.time < best->first.time)) ||
                            (!o.won && !best->first.won && o.home > best->first.home);
        if (better) {
            best = {o, script};
            std::fprintf(stderr, "trial %d: %s %.2f s, %d home\n", trial, o.won ? "win" : "no win",
                         o.time, o.home);
        }
    }
    if (rate) std::printf("wins: %d of %d random strokes\n", wins, trials);
    if (!best) return 1;
    std::printf("%s\n", json{{"won", best->first.won},
                             {"time", best->first.time},
                             {"noInputWins", bare.won},
                             {"solution", best->second}}
                            .dump()
                            .c_str());
    return best->first.won ? 0 : 1;
}
