// Artist's tool: renders the preview image of every skin and arena of the catalogues with
// the game's own renderer (content/preview_studio.h) and writes them as PNG files under
// FOLDER/Skins/Preview and FOLDER/Arenas/Preview, each file replaced whole.
//
//   build/release/capture_previews [FOLDER]      (default: the source tree's assets)
//
// It needs an OpenGL context (a display, or SDL's offscreen driver) and exits 1 when a
// capture fails or a name is refused.
#include <cstdio>
#include <filesystem>

#include "app/start_run.h"
#include "content/art/renderer_setup.h"
#include "content/preview_studio.h"
#include "engine/core/log.h"
#include "engine/graphics/render_system.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(ANTLINE_ASSETS_DIR);
    // A run of the game's content, not booted and on a store of its own in memory: the
    // studio builds its own scene and the player's data is never touched.
    app::RunOptions options;
    options.boot = false;
    app::StartedRun run = app::StartRun(options);
    if (!run) {
        std::fprintf(stderr, "capture_previews: %s\n", run.message.c_str());
        return 1;
    }
    engine::World& world = *run.world;
    const engine::WindowMode mode =
        engine::HasDisplay() ? engine::WindowMode::Hidden : engine::WindowMode::Offscreen;
    auto window = engine::Window::Create("previews", 256, 256, {mode, false, false});
    if (!window) {
        std::fprintf(stderr, "capture_previews: %s\n", window.status().message().c_str());
        return 1;
    }
    auto renderer = engine::Renderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "capture_previews: %s\n", renderer.status().message().c_str());
        return 1;
    }
    content::InstallRenderer(world, **renderer);
    world.GetOrAddSystem<engine::RenderSystem>().Attach(renderer->get());

    engine::LogCapture log;
    world.BeginConstruction(nullptr);
    const std::vector<game::CaptureSkin*> captures = content::BuildPreviewStudio(world, folder);
    world.EndConstruction();
    auto finished = [&] {
        for (game::CaptureSkin* c : captures)
            if (!c->finished()) return false;
        return true;
    };
    for (int frame = 0; frame < 60 * 120 && !finished(); ++frame) world.Step(1.0f / 60, 1.0f / 60);

    std::size_t written = 0;
    for (game::CaptureSkin* c : captures) written += c->written().size();
    std::printf("capture_previews: %zu images under %s\n", written, folder.c_str());
    world.GetOrAddSystem<engine::RenderSystem>().Attach(nullptr);
    renderer->reset();
    const bool ok = finished() && log.Count(engine::LogLevel::Error) == 0;
    if (!ok) std::fprintf(stderr, "capture_previews: failed (see the errors above)\n");
    return ok ? 0 : 1;
}
