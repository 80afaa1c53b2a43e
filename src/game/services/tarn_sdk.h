#pragma once
// Tarn::Sdk: the game's static facade of the publisher's SDK, the Java class
// "com.tarn.mini_game.JSBridge" reached over the native bridge. Each show call makes a
// new NativeCallback (with the listener given, or none) and passes it; a missing class
// or method is logged by the bridge and the call does nothing.

#include <functional>
#include <string>

#include "engine/core/run_local.h"
#include "game/services/ad_state.h"

namespace Tarn {

class Sdk {
  public:
    using Listener = std::function<void(AdState)>;
    // The Java class's name once any operation has been used (kept for the run).
    static engine::RunLocal<std::string> jc;

    static void showVideo(Listener callback);
    static void showBanner();
    static void showBanner(Listener callback);
    static void hideBanner();
    static void showInter();
    static void showInter(Listener callback);
    static void hideInter();
    static void showInterVideo();
    static void showInterVideo(Listener callback);
    static void showPrivacy();
    static void showMoreGame();

  private:
    static void Show(const char* method, Listener callback);
    static void Call(const char* method);
};

}  // namespace Tarn
