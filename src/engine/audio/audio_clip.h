#pragma once
// AudioClip: a sound loaded from the resource store ("Sounds/collect-04"), decoded into
// the world's audio device. Clips are owned by the AudioSystem, which hands them out as
// shared handles; a handle that outlives its world plays nothing.

#include <cstdint>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;  // the last part of its resource path ("collect-04")
    std::string path;  // its resource path ("Sounds/collect-04")
    float length = 0;  // seconds
    int deviceClip = 0;
    uint64_t owner = 0;  // the AudioSystem that decoded it
};

}  // namespace engine
