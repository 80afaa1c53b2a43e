/*
 * Turns each static ad request into one call by name on the publisher's Java class. The show
 * requests go through Show, which wraps the listener in a new proxy and passes it as the single
 * argument; the others go through Call with no argument. Both discard the bridge's return value.
 */
#include "game/services/tarn_sdk.h"

#include "engine/platform/platform_services.h"
#include "game/services/native_callback.h"

namespace Tarn {

engine::RunLocal<std::string> Sdk::jc;

void Sdk::Show(const char* method, Listener callback) {
    engine::World& world = engine::World::Current();
    jc = engine::PublisherSdk::CLASS;
    auto proxy = std::make_shared<game::NativeCallback>(world.mainQueue());
    // The listener goes in before the call, because a result may arrive on another thread once
    // Java holds the proxy.
    proxy->setListener(std::move(callback));
    (void)engine::PlatformServices::Get(world).bridge().CallStatic(*jc, method,
                                                                   {engine::JavaRef(proxy)});
}

void Sdk::Call(const char* method) {
    jc = engine::PublisherSdk::CLASS;
    (void)engine::PlatformServices::Get().bridge().CallStatic(*jc, method);
}

void Sdk::showVideo(Listener callback) {
    Show("showVideo", std::move(callback));
}
void Sdk::showBanner() {
    // A null listener still sends a proxy, so Java gets the same argument either way.
    Show("showBanner", nullptr);
}
void Sdk::showBanner(Listener callback) {
    Show("showBanner", std::move(callback));
}
void Sdk::hideBanner() {
    Call("hideBanner");
}
void Sdk::showInter() {
    Show("showInter", nullptr);
}
void Sdk::showInter(Listener callback) {
    Show("showInter", std::move(callback));
}
void Sdk::hideInter() {
    Call("hideInter");
}
void Sdk::showInterVideo() {
    Show("showInterVideo", nullptr);
}
void Sdk::showInterVideo(Listener callback) {
    Show("showInterVideo", std::move(callback));
}
void Sdk::showPrivacy() {
    Call("showPrivacy");
}
void Sdk::showMoreGame() {
    Call("jumpLeisureSubject");
}

}  // namespace Tarn
