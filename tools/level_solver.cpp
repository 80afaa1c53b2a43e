// Level designer's tool: searches for a reference solution of a shipped level by playing
// random wall strokes headless in the real level scene (the saved level number set to
// the level, seed 1, 1/60 s frames, input through app::ScriptPlayer, exactly as
// `antline --headless --script` plays), and prints the best one found as the input
// script to store under "solution".
//
//   build/release/level_solver N [--trials N] [--seed S] [--strokes K] [--rate]
//
// It also says whether the level wins without any input within its winWithin. With
// --rate every trial plays to the level's winWithin and the tool prints how many of the
// random strokes win: a measure of how forgiving a level is (a hazard that matters
// makes fewer of them win than the same level without it).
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

namespace {

using json = nlohmann::ordered_json;

using app::LevelOutcome;

LevelOutcome Play(int number, const json& script, double limit) {
    return app::PlayLevel(number, nlohmann::json(script), limit);
}

json StrokeScript(const std::vector<std::vector<engine::Vector2>>& strokes) {
    json events = json::array();
    double t = 0.1;
    for (const auto& stroke : strokes) {
        auto r2 = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
        events.push_back({{"t", std::round(t * 1000) / 1000},
                          {"pointer", "down"},
                          {"world", {r2(stroke[0].x), r2(stroke[0].y)}}});
        for (size_t i = 1; i < stroke.size(); ++i) {
            const engine::Vector2 a = stroke[i - 1], b = stroke[i];
            const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.15f));
            for (int k = 1; k <= steps; ++k) {
                t += 1.0 / 60.0;
                const engine::Vector2 p = a + (b - a) * (static_cast<float>(k) / steps);
                events.push_back({{"t", std::round(t * 1000) / 1000},
                                  {"pointer", "move"},
                                  {"world", {r2(p.x), r2(p.y)}}});
            }
        }
        t += 1.0 / 60.0;
        events.push_back({{"t", std::round(t * 1000) / 1000}, {"pointer", "up"}});
        t += 2.0 / 60.0;
    }
    return {{"events", events}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: level_solver N [--trials N] [--seed S] [--strokes K]\n");
        return 2;
    }
    int trials = 200, strokesMax = 2;
    unsigned seed = 1;
    bool rate = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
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
    const LevelOutcome bare = Play(number, json{{"events", json::array()}}, limit);
    std::fprintf(stderr, "no input: %s at %.2f s (%d home)\n", bare.won ? "wins" : "no win",
                 bare.time, bare.home);

    std::mt19937 rng(seed);
    const float hx = design->floorSize.x / 2 - 0.3f, hz = design->floorSize.y / 2 - 0.3f;
    std::uniform_real_distribution<float> ux(-hx, hx), uz(-hz, hz), u01(0, 1);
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
                engine::Vector2 next = stroke.back() + engine::Vector2(ux(rng), uz(rng)) * 0.6f;
                next = glm::clamp(next, engine::Vector2(-hx, -hz), engine::Vector2(hx, hz));
                stroke.push_back(next);
            }
            strokes.push_back(stroke);
        }
        const json script = StrokeScript(strokes);
        const LevelOutcome o =
            Play(number, script, !rate && best && best->first.won ? best->first.time : limit);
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
