#pragma once
// The phone's side of the native bridge in this build: the engine's player class with
// its current activity, whose "runOnUiThread" posts to the activity's user-interface
// thread; the studio's utilities plugin; and the toast, which must be made on that
// thread and reaches the screen through the ToastService.

#include <memory>
#include <string>

#include "engine/platform/executor.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/toast_service.h"

namespace engine::android {

inline constexpr const char* PLAYER_CLASS = "com.antline.engine.GamePlayer";
inline constexpr const char* ACTIVITY_CLASS = "com.antline.engine.GameActivity";
inline constexpr const char* UTILS_CLASS = "com.velmoor.utilslibrary.Utils";
inline constexpr const char* TOAST_CLASS = "android.widget.Toast";

// Registers the classes above. `uiThread` is the activity's user-interface thread.
void RegisterAndroidSide(NativeBridge& bridge, std::shared_ptr<Executor> uiThread,
                         ToastService& toasts);

}  // namespace engine::android
