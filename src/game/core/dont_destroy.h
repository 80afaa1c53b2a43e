#pragma once
// DontDestroy: keeps its scene object alive across scene loads, from before its first
// frame on.

#include "game/core/singleton.h"

namespace game {

class DontDestroy : public Singleton<DontDestroy> {
  public:
    void Start() override;
};

}  // namespace game
