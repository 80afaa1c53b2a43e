#include "game/core/play_boosts.h"

#include "game/core/statics.h"

namespace game {

PlayBoosts& PlayBoosts::Current() {
    static PlayBoosts boosts;
    static const bool registered = [] {
        Statics::OnReset([] { boosts = PlayBoosts{}; });
        return true;
    }();
    (void)registered;
    return boosts;
}

}  // namespace game
