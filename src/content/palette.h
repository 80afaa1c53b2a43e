#pragma once
// The game's colours, in one place so every screen speaks the same palette: warm sand
// floors, leafy greens, candy accents, dark chocolate ants.

#include "engine/math/math.h"

namespace content::palette {

inline const engine::Color kSky = engine::Color::Rgb(0x9fd6ee);
inline const engine::Color kSkyBottom = engine::Color::Rgb(0xfbeed3);
inline const engine::Color kFloor = engine::Color::Rgb(0xf3d9a4);
inline const engine::Color kFloorEdge = engine::Color::Rgb(0xd9b677);
inline const engine::Color kPit = engine::Color::Rgb(0x1e1410);
inline const engine::Color kPitRim = engine::Color::Rgb(0x8a5a3c);
inline const engine::Color kObstacle = engine::Color::Rgb(0x7cc474);
inline const engine::Color kObstacleTop = engine::Color::Rgb(0x98d98c);
inline const engine::Color kWall = engine::Color::Rgb(0xff8a5c);
inline const engine::Color kLine = engine::Color::Rgb(0xffffff, 0.85f);
inline const engine::Color kFood = engine::Color::Rgb(0xffd447);
inline const engine::Color kFoodAlt = engine::Color::Rgb(0xff9f43);
inline const engine::Color kAnt = engine::Color::Rgb(0x2b1d16);
inline const engine::Color kAntLeg = engine::Color::Rgb(0x1c130e);
inline const engine::Color kAntHole = engine::Color::Rgb(0x4a3426);
inline const engine::Color kAntHoleRim = engine::Color::Rgb(0xc79a6a);
inline const engine::Color kSpike = engine::Color::Rgb(0xe84a5f);
inline const engine::Color kSpikeBase = engine::Color::Rgb(0x8e8e9e);
// The guide's suggested line: a clear blue that reads on the pale sand.
inline const engine::Color kGuide = engine::Color::Rgb(0x2f7cf6, 0.9f);

// The interface: cream cards, deep plum ink, candy buttons, gold rewards, a warm fever.
inline const engine::Color kUiWhite = engine::Color::Rgb(0xffffff);
inline const engine::Color kUiInk = engine::Color::Rgb(0x3d2c5e);
inline const engine::Color kUiInkSoft = engine::Color::Rgb(0x7a6a96);
inline const engine::Color kUiCard = engine::Color::Rgb(0xfffaf0);
inline const engine::Color kUiCardBottom = engine::Color::Rgb(0xffe9c7);
inline const engine::Color kUiChip = engine::Color::Rgb(0x2a2140, 0.55f);
inline const engine::Color kUiGreenTop = engine::Color::Rgb(0x7ee08a);
inline const engine::Color kUiGreenBottom = engine::Color::Rgb(0x34b05a);
inline const engine::Color kUiBlueTop = engine::Color::Rgb(0x7cc8ff);
inline const engine::Color kUiBlueBottom = engine::Color::Rgb(0x3d8ff0);
inline const engine::Color kUiGold = engine::Color::Rgb(0xffc83d);
inline const engine::Color kUiGoldInk = engine::Color::Rgb(0xc77a00);
inline const engine::Color kUiTrack = engine::Color::Rgb(0xffffff, 0.75f);
inline const engine::Color kUiFeverTop = engine::Color::Rgb(0xffd447);
inline const engine::Color kUiFeverBottom = engine::Color::Rgb(0xff6a3d);
inline const engine::Color kUiFeverTint = engine::Color::Rgb(0xff8a3d);
inline const engine::Color kUiDim = engine::Color{0.12f, 0.08f, 0.22f, 0.5f};

}  // namespace content::palette
