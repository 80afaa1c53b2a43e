/*
 * Carries an ad result from the SDK's Java-side call to a C++ listener in two steps. Invoke checks
 * the method name and decodes the code on the calling thread, then posts a task, and that task
 * runs onResult from the main queue, where the listener is read.
 */
#include "game/services/native_callback.h"

#include <cstdio>

#include "engine/core/main_queue.h"
#include "engine/platform/publisher_sdk.h"

namespace game {

NativeCallback::NativeCallback(engine::MainQueue& mainQueue)
    : engine::JavaProxy(engine::PublisherSdk::CALLBACK_INTERFACE), mainQueue_(mainQueue) {}

void NativeCallback::onResult(int32_t adState) {
    if (!callbackAction) return;
    // The range is checked before the cast, so 5 or -1 reaches no listener but is still printed.
    if (adState >= 0 && adState <= 4) callbackAction(static_cast<Tarn::AdState>(adState));
    std::printf(">>>>>>>>>>>>>>>>>>%d\n", adState);
    std::fflush(stdout);
}

engine::Result<engine::JavaValue> NativeCallback::Invoke(const std::string& method,
                                                         const engine::JavaArgs& args) {
    if (method != "onResult")
        return engine::Status::Error(engine::StatusCode::NotFound,
                                     "NativeCallback has no method '" + method + "'");
    auto code = engine::JavaArg<int32_t>(args, 0, "onResult");
    if (!code) return code.status();
    // Held by the task, so the proxy outlives the Java side's reference if need be.
    auto self = std::static_pointer_cast<NativeCallback>(shared_from_this());
    mainQueue_.Post([self, c = *code] { self->onResult(c); });
    return engine::JavaValue{};
}

}  // namespace game
