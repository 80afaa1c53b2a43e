#pragma once
// GameDebug: the developer's overlay. While `debug` is on it shows, on the debug
// interface (engine::DebugGui), the smoothed frame time and frame rate at the top left
// and two buttons at the bottom corners that step the saved level number and reload the
// level: "Prev" (bottom left, no lower bound) and "Next" (bottom right), 150 × 70
// pixels each. F1 switches it on and off.
//
// The buttons also exist as objects for input scripts, "GameDebug/Next" and
// "GameDebug/Prev" (children of this object with a Button each), active only while the
// overlay is on: with it off they are not there to tap.

#include <string>

#include "engine/core/world.h"

namespace game {

class GameDebug : public engine::Component {
  public:
    static constexpr const char* TOGGLE_KEY = "F1";

    bool debug = false;
    float deltaTime = 0;  // smoothed frame time, seconds
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> prevButton;

    void SetDebug(bool on);
    // The label's text: "16.7 ms (60 fps)".
    std::string FrameText() const;
    // Frames in which the overlay was drawn, for the run report.
    int framesShown() const { return framesShown_; }

    // The buttons' actions.
    void Next();
    void Prev();

    void Awake() override;
    void Update() override;
    void OnGUI() override;

  private:
    void Step(int by);
    int framesShown_ = 0;
};

}  // namespace game
