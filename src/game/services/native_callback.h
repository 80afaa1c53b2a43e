#pragma once
// NativeCallback: the game's implementation of the Java interface
// "com.tarn.Interface.NativeCallback". The publisher's SDK calls "onResult" on a thread of
// its choosing; the proxy hands the code to the main thread (the World's MainQueue), where
// onResult runs the listener. A new one is made for every show call; it lives as long as
// the Java side holds it.

#include <functional>
#include <memory>

#include "engine/platform/native_bridge.h"
#include "game/services/ad_state.h"

namespace engine {
class MainQueue;
}

namespace game {

class NativeCallback final : public engine::JavaProxy {
  public:
    using Listener = std::function<void(Tarn::AdState)>;
    explicit NativeCallback(engine::MainQueue& mainQueue);

    Listener callbackAction;
    void setListener(Listener callback) { callbackAction = std::move(callback); }

    // Main thread. No listener: nothing at all. Codes 0-4 call the listener once; any
    // other code calls nothing. Then, with a listener, one line on standard output:
    // eighteen '>' and the code.
    void onResult(int32_t adState);

    // The Java side's call, from its thread: posts onResult to the main thread.
    engine::Result<engine::JavaValue> Invoke(const std::string& method,
                                             const engine::JavaArgs& args) override;

  private:
    engine::MainQueue& mainQueue_;
};

}  // namespace game
