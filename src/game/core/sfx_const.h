#pragma once
// SFXConst: the names of the game's sound effects, each the name of a clip under
// "Sounds/". A property with numbered variants draws its number from the game's seeded
// random source on every read, so a replay hears the same variants.
//
// The first block is the original effect table (only COLLECT_COIN has a caller); the
// second is the sound of the game itself.

#include <string>
#include <vector>

namespace game {

class SFXConst {
  public:
    static std::string PUNCH();            // "punch-1" .. "punch-3"
    static std::string HURT();             // "hurt-1" .. "hurt-5"
    static std::string BULLET_HIT();       // "impact-6"
    static std::string THROW_HIT();        // "impact-7"
    static std::string SHOOT_PISTOL();     // "pistol-shot-1"
    static std::string SHOOT_HEAVY();      // "pistol-shot-2"
    static std::string LIGHT_COLLISION();  // "punch-4" .. "punch-5"
    static std::string HEAVY_COLLISION();  // "punch-8" .. "punch-9"
    static std::string COLLECT_COIN();     // "collect-04"

    static std::string STROKE_START();    // a finger starts a wall
    static std::string WALL_POINT();      // "draw-tick-1" .. "draw-tick-3": the wall grows
    static std::string FOOD_PICKUP();     // an ant takes a piece
    static std::string PIECE_HOME();      // "piece-home-1" .. "piece-home-3"
    static std::string SPIKE_DEATH();     // an ant meets a spike
    static std::string WIN_JINGLE();      // the level is won
    static std::string COIN_LAND();       // a burst coin reaches the counter
    static std::string BUTTON_TAP();      // any button of the interface
    static std::string CHEST_OPEN();      // a chest of the chest room opens
    static std::string CHEST_SURPRISE();  // the best prize comes out
    static std::string FEVER_START();     // the fever gauge fills
    static std::string KEY_PICKUP();      // an ant reaches a key: the same clip as COLLECT_COIN
    static std::string STAR(int n);       // "star-1" .. "star-3": the win panel's n-th star fills

    // Every clip name a property above can answer, each once.
    static std::vector<std::string> AllNames();
};

}  // namespace game
