#include "engine/platform/android_side.h"

namespace engine::android {

// The toast service is captured by reference, so it must outlive the bridge's classes and every
// toast object made from them.
void RegisterAndroidSide(NativeBridge& bridge, std::shared_ptr<Executor> uiThread,
                         ToastService& toasts) {
    // Held weakly so the registered callbacks do not keep the executor alive.
    std::weak_ptr<Executor> weakUi = uiThread;
    auto activity = std::make_shared<JavaObject>(ACTIVITY_CLASS);
    activity->DefineMethod("runOnUiThread",
                           [weakUi](JavaObject&, const JavaArgs& args) -> Result<JavaValue> {
                               auto action = JavaArg<JavaRunnable>(args, 0, "runOnUiThread");
                               if (!action) return action.status();
                               // Once the executor is gone, the runnable is dropped and the call
                               // still reports success.
                               if (auto ui = weakUi.lock()) ui->Post(std::move(*action));
                               return JavaValue{};
                           });

    JavaClass player;
    player.name = PLAYER_CLASS;
    player.staticFields["currentActivity"] = [activity] { return JavaValue{JavaRef(activity)}; };
    bridge.RegisterClass(std::move(player));

    JavaClass utils;
    utils.name = UTILS_CLASS;
    utils.constructor = [](const JavaArgs&) -> Result<JavaRef> {
        auto plugin = std::make_shared<JavaObject>(UTILS_CLASS);
        // The plugin keeps the activity it is handed; this build asks nothing more of it.
        plugin->DefineMethod("SetActivity", [](JavaObject&, const JavaArgs&) -> Result<JavaValue> {
            return JavaValue{};
        });
        return JavaRef(plugin);
    };
    bridge.RegisterClass(std::move(utils));

    JavaClass toast;
    toast.name = TOAST_CLASS;
    toast.staticMethods["makeText"] = [weakUi, &toasts](const JavaArgs& args) -> Result<JavaValue> {
        // As on a phone: a toast is made on the user-interface thread, nowhere else.
        auto ui = weakUi.lock();
        if (!ui || !ui->IsCurrent())
            return Status::Error(StatusCode::Invalid,
                                 "Toast.makeText: call it from the activity's user-interface "
                                 "thread (runOnUiThread)");
        auto text = JavaArg<std::string>(args, 1, "Toast.makeText");
        if (!text) return text.status();
        auto duration = JavaArg<int32_t>(args, 2, "Toast.makeText");
        if (!duration) return duration.status();
        auto made = std::make_shared<JavaObject>(TOAST_CLASS);
        // Only 1 means long; any other number, such as 0 or 7, gives a short toast.
        const Toast::Duration d = *duration == 1 ? Toast::Duration::Long : Toast::Duration::Short;
        made->DefineMethod(
            "show", [&toasts, t = *text, d](JavaObject&, const JavaArgs&) -> Result<JavaValue> {
                toasts.Show(t, d);
                return JavaValue{};
            });
        return JavaValue{JavaRef(made)};
    };
    bridge.RegisterClass(std::move(toast));
}

}  // namespace engine::android
