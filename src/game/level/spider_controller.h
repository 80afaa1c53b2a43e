#pragma once
// SpiderController: lets its object crawl over any collider surface (floor, the sides and
// tops of blocks, drawn walls), driven by the axes "Vertical" (along its forward) and
// "Horizontal" (sideways) and the left Shift key (quadruple speed). Without input it
// stays where it is.
//
// Each physics step it moves by the input, casts a ring of short sphere probes around
// and below itself, averages their hits, pulls itself towards the averaged point and
// turns its up towards the averaged normal and its forward along its smoothed velocity.
// A moving step costs 2 × 4 + 2 × raysNb sphere casts (24 with the defaults); a step
// without input casts nothing.
//
// What the probes see: colliders on `surfaceLayers`, never triggers (a food pile's
// contact volume or a spike bed is not something to stand on). `walkArea`, when set,
// keeps the spider's x and z inside a box of the floor and its height above the floor's
// top, so it never crawls over the arena's rim or into and under the floor.
//
// Its smoothed velocity is measured from where it stood when it started, so it starts
// still and its first move goes where it faces.
//
// Units: world units and seconds of step time; angles in radians inside the probes.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/world.h"

namespace game {

class SpiderController : public engine::Component {
  public:
    // A probe's result: element 0 the averaged point, element 1 the averaged normal.
    using ProbeResult = std::array<engine::Vector3, 2>;

    float _speed = 3;
    float smoothness = 5;
    int32_t raysNb = 8;
    float raysEccentricity = 0.2f;
    float outerRaysOffset = 2;   // hundredths of a unit
    float innerRaysOffset = 25;  // hundredths of a unit

    engine::Vector3 velocity{0};
    engine::Vector3 lastVelocity{0};
    engine::Vector3 lastPosition{0};
    engine::Vector3 forward{0, 0, 1};
    engine::Vector3 upward{0, 1, 0};
    engine::Quaternion lastRot{1, 0, 0, 0};
    ProbeResult pn{};

    uint32_t surfaceLayers = ~0u;
    struct Area {
        engine::Vector2 min{0};  // (x, z)
        engine::Vector2 max{0};
        // The floor's top: the spider never goes below it, whatever its probes found.
        float floor = -std::numeric_limits<float>::infinity();
    };
    std::optional<Area> walkArea;

    // The ring probe around `point` (see the header comment).
    static ProbeResult GetClosestPoint(const engine::Vector3& point, const engine::Vector3& forward,
                                       const engine::Vector3& up, float halfRange,
                                       float eccentricity, float offset1, float offset2,
                                       int32_t rayAmount, uint32_t layers = ~0u);
    // A probe along the 12 directions of an icosahedron from just above `point`; sets
    // raysNb to the number of directions.
    ProbeResult GetClosestPointIco(const engine::Vector3& point, const engine::Vector3& up,
                                   float halfRange);
    // Directions of an icosahedron: its 12 vertices for depth 0; each further depth
    // splits every edge once more (the new points pushed out to the same radius).
    static std::vector<engine::Vector3> GetIcoSphereCoords(int32_t depth);

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
