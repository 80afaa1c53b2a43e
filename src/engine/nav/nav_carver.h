#pragma once
// NavCarver: something that cuts upright boxes out of a navigation surface (drawn walls,
// obstacle stand-ins). NavSurface::Rebuild collects the boxes of every carver under it
// and of every registered NavObstacle and takes in only the boxes it has not seen yet,
// so a stroke that grows by one point costs one box.

#include <vector>

#include "engine/nav/nav_geometry.h"

namespace engine {

class NavCarver {
  public:
    virtual ~NavCarver() = default;
    // The carver's boxes in world space, in a stable order (new ones appended).
    virtual void CollectNavBoxes(std::vector<NavWallBox>& out) const = 0;
    virtual bool carvingEnabled() const = 0;
};

}  // namespace engine
