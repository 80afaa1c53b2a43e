#pragma once
// The order of the engine's systems within each phase of the frame (see world.h for the
// phases). Lower runs first; systems of equal order run in the order they were added.
// Every system that cares where it runs takes its place from here, so the whole order
// reads in one table instead of numbers spread over the systems' headers.
//
//   phase        system            order   why there
//   FrameStart   PlatformServices  -1000   service threads hand over their work first, so
//                                          the main queue and everything after see it
//   AfterUpdate  EventSystem        -100   the press of this frame reaches the widgets
//                                          before animations, tweens and audio move on
//                AnimatorSystem      -50   clips pose the interface before tweens run
//                TweenSystem           0   (and AudioSystem, the default)
//   FixedStep    PhysicsSystem         0   the only fixed-step system
//   LateUpdate   NavSystem            10   agents move after LateUpdate set destinations
//   Render       RenderSystem        100   draws what everything else has left

namespace engine::update_order {

inline constexpr int PLATFORM_SERVICES = -1000;
inline constexpr int EVENT_SYSTEM = -100;
inline constexpr int ANIMATOR = -50;
inline constexpr int DEFAULT = 0;
inline constexpr int NAVIGATION = 10;
inline constexpr int RENDER = 100;

}  // namespace engine::update_order
