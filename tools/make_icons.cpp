// Artist's tool: draws the icons that ship as images (the flags of the leaderboard and
// the mission icons, src/content/art/) and writes them as PNG into the assets, replacing
// the old ones whole:
//
//   build/release/make_icons [ASSETS]      (default: the source tree's assets/)
//
// writes ASSETS/flags/<code>.png and ASSETS/MissionIcons/<id>.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/art/flags.h"
#include "content/art/progression_icons.h"
#include "engine/render/image.h"

namespace {

bool Write(const engine::Image& image, const std::filesystem::path& path) {
    // Written beside the old file first, then moved over it, so no half image is left.
    const std::filesystem::path temporary = path.string() + ".new";
    if (engine::Status s = engine::WritePng(image, temporary.string()); !s) {
        std::fprintf(stderr, "make_icons: %s\n", s.message().c_str());
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "make_icons: %s: %s\n", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        std::fprintf(stderr, "make_icons: %s: %s\n", folder.c_str(), error.message().c_str());
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path assets =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(ANTLINE_ASSETS_DIR);
    const std::filesystem::path flags = assets / "flags", missions = assets / "MissionIcons";
    if (!MakeFolder(flags) || !MakeFolder(missions)) return 1;
    int written = 0;
    for (std::string_view code : content::FlagCodes()) {
        if (!Write(*content::DrawFlag(code, content::FLAG_WIDTH),
                   flags / (std::string(code) + ".png")))
            return 1;
        ++written;
    }
    for (std::string_view id : content::MissionIconIds()) {
        if (!Write(*content::DrawMissionIcon(id, content::MISSION_ICON_SIZE),
                   missions / (std::string(id) + ".png")))
            return 1;
        ++written;
    }
    std::printf("make_icons: %d images written under %s\n", written, assets.c_str());
    return 0;
}
