#pragma once
// The run report's "services" section: the country, the ad network's start and adapters,
// what the rewarded and interstitial channels did, the publisher's calls and results,
// the toasts, the analytics events and the addresses opened, each in order.

#include "engine/core/world.h"

namespace content {

void RegisterServicesReport(engine::World& world);

}  // namespace content
