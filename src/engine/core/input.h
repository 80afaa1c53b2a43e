#pragma once
// Input state of one frame, sampled at the start of the frame. The platform (SDL
// events) or a script feeds it; game code reads it.
//
// Screen points are pixels with the origin at the bottom-left corner of the screen, as
// game engines report them. The primary pointer is the left mouse button or the first
// touch. A press is held from its frame on until the frame of its release; a press
// released in its own frame (a tap) reads down and up but never held, so nothing
// treats a tap as a drag.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/key_names.h"
#include "engine/core/status.h"
#include "engine/math/math.h"

namespace engine {

class Input {
  public:
    // Reading (game code).
    bool GetPointerDown() const { return pointerDown_; }
    bool GetPointer() const { return pointerHeld_; }
    bool GetPointerUp() const { return pointerUp_; }
    Vector2 pointerPosition() const { return pointerPosition_; }
    // Keys by their names in the key name table (key_names.h); any other name is a
    // mistake that no key press could ever match, and stops the game.
    bool GetKey(const std::string& key) const {
        Known(key);
        return keysHeld_.count(key) > 0;
    }
    bool GetKeyDown(const std::string& key) const {
        Known(key);
        return keysDown_.count(key) > 0;
    }
    bool GetKeyUp(const std::string& key) const {
        Known(key);
        return keysUp_.count(key) > 0;
    }
    // Named axis in [-1, 1]; 0 when never set and none of its keys is held.
    float GetAxis(const std::string& axis) const {
        auto it = axes_.find(axis);
        float v = it == axes_.end() ? 0.0f : it->second;
        for (const AxisKeys& a : AxisDefinitions()) {
            if (a.axis != axis) continue;
            for (std::string_view k : a.negative)
                if (keysHeld_.count(std::string(k))) {
                    v -= 1;
                    break;
                }
            for (std::string_view k : a.positive)
                if (keysHeld_.count(std::string(k))) {
                    v += 1;
                    break;
                }
        }
        return glm::clamp(v, -1.0f, 1.0f);
    }

    // Feeding (platform and scripts), between frames.
    void PointerDown(Vector2 position) {
        pointerDown_ = true;
        pointerHeld_ = true;
        pointerPosition_ = position;
    }
    void PointerMove(Vector2 position) { pointerPosition_ = position; }
    void PointerUp(Vector2 position) {
        pointerUp_ = true;
        pointerHeld_ = false;
        pointerPosition_ = position;
    }
    void KeyDown(const std::string& key) {
        Known(key);
        if (!keysHeld_.count(key)) keysDown_.insert(key);
        keysHeld_.insert(key);
    }
    void KeyUp(const std::string& key) {
        Known(key);
        if (keysHeld_.erase(key)) keysUp_.insert(key);
    }
    void SetAxis(const std::string& axis, float value) {
        axes_[axis] = glm::clamp(value, -1.0f, 1.0f);
    }

    // Called by the world after the frame: clears this frame's edges.
    void EndFrame() {
        pointerDown_ = false;
        pointerUp_ = false;
        keysDown_.clear();
        keysUp_.clear();
    }

  private:
    static void Known(const std::string& key) {
        ANTLINE_ASSERT(IsKeyName(key),
                       "name keys as the key name table does (engine/core/key_names.h), "
                       "e.g. \"LeftControl\", \"Z\"");
    }

    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    Vector2 pointerPosition_{0};
    std::unordered_set<std::string> keysHeld_, keysDown_, keysUp_;
    std::unordered_map<std::string, float> axes_;
};

}  // namespace engine
