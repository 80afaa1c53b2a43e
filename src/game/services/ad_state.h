#pragma once
// Tarn::AdState: the result codes the publisher's SDK reports through onResult. The game
// acts only on SUCC (the reward of a rewarded video is due).

#include <cstdint>

namespace Tarn {

enum class AdState : int32_t { ERROR = 0, SUCC = 1, SHOW = 2, CLOSE = 3, CLICK = 4 };

}  // namespace Tarn
