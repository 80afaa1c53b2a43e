#pragma once
// AssetManager: a service object with nothing of its own yet; it exists so that the
// place for asset caching is one Instance() away, as every service is.

#include "game/core/singleton.h"

namespace game {

class AssetManager : public Singleton<AssetManager> {};

}  // namespace game
