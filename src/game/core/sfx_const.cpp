/*
 * Maps each sound event to a clip name, either a fixed one or a numbered variant drawn from the
 * current world's random source. AllNames lists the same names by hand, so a clip or range changed
 * in one of the methods has to be changed there too.
 */
#include "game/core/sfx_const.h"

#include "engine/core/world.h"

namespace game {
namespace {

// "{prefix}{n}" with n uniform in [first, last], both ends included.
std::string Variant(const char* prefix, int first, int last) {
    // The upper end of Range is exclusive, hence the + 1: for 1 to 5 it is called with (1, 6).
    // Each call takes a draw from the shared source, so adding or dropping one shifts the draws
    // that follow.
    return prefix + std::to_string(engine::World::Current().random().Range(first, last + 1));
}

}  // namespace

std::string SFXConst::PUNCH() {
    return Variant("punch-", 1, 3);
}
std::string SFXConst::HURT() {
    return Variant("hurt-", 1, 5);
}
std::string SFXConst::BULLET_HIT() {
    return "impact-6";
}
std::string SFXConst::THROW_HIT() {
    return "impact-7";
}
std::string SFXConst::SHOOT_PISTOL() {
    return "pistol-shot-1";
}
std::string SFXConst::SHOOT_HEAVY() {
    return "pistol-shot-2";
}
std::string SFXConst::LIGHT_COLLISION() {
    return Variant("punch-", 4, 5);
}
std::string SFXConst::HEAVY_COLLISION() {
    return Variant("punch-", 8, 9);
}
std::string SFXConst::COLLECT_COIN() {
    return "collect-04";
}

std::string SFXConst::STROKE_START() {
    return "draw-start";
}
std::string SFXConst::WALL_POINT() {
    return Variant("draw-tick-", 1, 3);
}
std::string SFXConst::FOOD_PICKUP() {
    return "food-pick";
}
std::string SFXConst::PIECE_HOME() {
    return Variant("piece-home-", 1, 3);
}
std::string SFXConst::SPIKE_DEATH() {
    return "spike-pop";
}
std::string SFXConst::WIN_JINGLE() {
    return "win-jingle";
}
std::string SFXConst::COIN_LAND() {
    return "coin-land";
}
std::string SFXConst::BUTTON_TAP() {
    return "button-tap";
}
std::string SFXConst::CHEST_OPEN() {
    return "chest-open";
}
std::string SFXConst::CHEST_SURPRISE() {
    return "chest-surprise";
}
std::string SFXConst::FEVER_START() {
    return "fever-start";
}
std::string SFXConst::KEY_PICKUP() {
    return COLLECT_COIN();
}
std::string SFXConst::STAR(int n) {
    // Clamped to the three clips there are: 0 gives "star-1" and 7 gives "star-3".
    return "star-" + std::to_string(n < 1 ? 1 : (n > 3 ? 3 : n));
}

std::vector<std::string> SFXConst::AllNames() {
    std::vector<std::string> names;
    auto range = [&](const char* prefix, int first, int last) {
        for (int n = first; n <= last; ++n) names.push_back(prefix + std::to_string(n));
    };
    // Covers PUNCH (1 to 3) and LIGHT_COLLISION (4 to 5) together; 6 and 7 are left out because no
    // method gives them.
    range("punch-", 1, 5);
    range("punch-", 8, 9);
    range("hurt-", 1, 5);
    for (const char* n : {"impact-6", "impact-7", "pistol-shot-1", "pistol-shot-2", "collect-04",
                          "draw-start", "food-pick", "spike-pop", "win-jingle", "coin-land",
                          "button-tap", "chest-open", "chest-surprise", "fever-start"})
        names.push_back(n);
    range("draw-tick-", 1, 3);
    range("piece-home-", 1, 3);
    range("star-", 1, 3);
    return names;
}

}  // namespace game
