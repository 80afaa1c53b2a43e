#pragma once
// AntPace: how fast an ant goes about its walk: its agent's speed, acceleration and
// turning, and how often it picks a new point ahead to wander to. Faster(k) is the same
// walk played k times faster (speed and turning k times, acceleration k squared times,
// a new point k times as often), so a faster ant follows the same lines round the walls,
// only sooner; a walk merely given a higher top speed would swing wider at every turn and
// wander further between its points, and take other ways than the level was drawn for.

#include "engine/nav/nav_surface.h"

namespace game {

class Ant;

struct AntPace {
    float speed = 0;
    float acceleration = 0;
    float angularSpeed = 0;       // degrees per second
    float refreshTargetTime = 1;  // seconds between wander points

    // The pace of `ant` (a template too: its agent is looked up, not taken from `agent`).
    static AntPace Of(Ant& ant);
    AntPace Faster(float k) const;
    void ApplyTo(Ant& ant) const;
};

}  // namespace game
