// Sound designer's tool: renders every clip of the game's sound bank
// (src/content/sounds/) and writes it as a WAV file, replacing the old one whole.
//
//   build/release/make_sounds [FOLDER]      (default: the source tree's assets/Sounds)
//
// It prints each clip's length, its loudest 50 ms and its peak, in dBFS.
#include <cstdio>
#include <filesystem>

#include "content/sounds/sound_bank.h"
#include "engine/storage/file_util.h"

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1
                                             ? std::filesystem::path(argv[1])
                                             : std::filesystem::path(ANTLINE_ASSETS_DIR) / "Sounds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_sounds: %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const content::ClipRecipe& recipe : content::SoundBank()) {
        const content::synth::Buffer clip = recipe.Render();
        const auto path = folder / (recipe.name + ".wav");
        if (auto s = engine::WriteFileAtomic(path, content::synth::ToWave(clip).Encode()); !s) {
            std::fprintf(stderr, "make_sounds: %s\n", s.message().c_str());
            return 1;
        }
        std::printf("%-16s %6.2f s  loudest %6.1f dB  peak %6.1f dB\n", recipe.name.c_str(),
                    clip.seconds(),
                    content::synth::ToDb(content::synth::LoudestWindowRms(clip.samples)),
                    content::synth::ToDb(content::synth::Peak(clip.samples)));
    }
    return 0;
}
