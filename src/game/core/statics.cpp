/*
 * Keeps reset callbacks and runs them in registration order at every reset.
 */
#include "game/core/statics.h"

namespace game {
namespace {
// Built on first call, so static initializers in other files can already register.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void Statics::OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void Statics::ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace game
