#pragma once
// NavCarver: something that cuts oriented boxes out of a navigation surface (drawn
// walls, obstacle stand-ins). NavSurface::Rebuild collects the boxes of every carver
// under it and of every registered NavObstacle, and brings the surface up to date by
// adding and removing only the boxes that changed.

#include <vector>

#include "engine/math/math.h"

namespace engine {

struct NavBox {
    Vector3 center{0};
    Vector3 halfExtents{0.5f};
    float yaw = 0;  // radians about +Y; 0 keeps the box's z along world +Z
    bool operator==(const NavBox&) const = default;
};

class NavCarver {
public:
    virtual ~NavCarver() = default;
    virtual void CollectNavBoxes(std::vector<NavBox>& out) const = 0;
    virtual bool carvingEnabled() const = 0;
};

}  // namespace engine
