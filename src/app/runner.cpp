#include "app/runner.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "app/background_gate.h"
#include "app/report.h"
#include "app/script_player.h"
#include "app/start_run.h"
#include "content/art/renderer_setup.h"
#include "content/boot.h"
#include "content/screens/debug_overlay.h"
#include "engine/audio/audio_system.h"
#include "engine/core/data_folder.h"
#include "engine/core/json_record.h"
#include "engine/core/key_names.h"
#include "engine/core/log.h"
#include "engine/debug/debug_gui.h"
#include "engine/graphics/render_system.h"
#include "engine/platform/application.h"
#include "engine/platform/run_report.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/storage/file_util.h"
#include "engine/storage/output_file.h"
#include "engine/storage/retrying_pref_store.h"

namespace app {
namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr float kMaxFrameStep = 0.1f;      // a stalled window never makes one huge step
constexpr double kFinalSaveSeconds = 2.0;  // how long the end of a run waits for a locked store

// SIGINT and SIGTERM (Ctrl+C, a shutdown, `kill`) end the run the way closing the window
// does: the loop stops, the player's record is saved and the report and screenshot are
// written. Left to SDL they would become a quit event that only a window's loop reads, and
// a headless run would not hear them at all. A second one ends the process at once.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
}

void CatchStopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int BadInput(const std::string& what) {
    std::fprintf(stderr, "antline: %s\n", what.c_str());
    return 2;
}

void ForwardSdlEvent(engine::World& world, engine::Window& window, const SDL_Event& e) {
    if (auto* gui = world.GetSystem<engine::DebugGui>()) gui->ProcessSdlEvent(e);
    engine::Input& input = world.input();
    auto at = [&](int x, int y) {
        return window.WindowToScreen({static_cast<float>(x), static_cast<float>(y)});
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) input.PointerDown(at(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(at(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            input.PointerMove(at(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touches arrive as mouse events too (SDL's default); only the first finger counts.
            break;
        }
        case SDL_KEYDOWN:
            if (auto name = engine::KeyNameOfSdl(e.key.keysym.sym); name && !e.key.repeat)
                input.KeyDown(std::string(*name));
            break;
        case SDL_KEYUP:
            if (auto name = engine::KeyNameOfSdl(e.key.keysym.sym)) input.KeyUp(std::string(*name));
            break;
        case SDL_AUDIODEVICEREMOVED:
            if (!e.adevice.iscapture) engine::AudioSystem::Get(world).OnOutputLost();
            break;
        case SDL_QUIT:
            world.Quit();
            break;
        default:
            break;
    }
}

// A window on screen draws every frame. Where the GL is a software rasteriser (Mesa's
// llvmpipe: a desktop without a GPU driver, or Xvfb), every sample costs CPU: the window
// then draws without multisampling and with a smaller shadow map, which keeps 60 frames a
// second within a core or two instead of most of the machine. Screenshots keep the full
// quality: they draw one frame.
engine::RendererOptions RendererOptionsFor(const engine::Window& window) {
    engine::RendererOptions options;
    const std::string& gl = window.glDescription();
    const bool software = gl.find("llvmpipe") != std::string::npos ||
                          gl.find("softpipe") != std::string::npos ||
                          gl.find("swrast") != std::string::npos;
    if (software && window.mode() == engine::WindowMode::Visible) {
        options.msaaSamples = 0;
        options.shadowMapSize = 1024;
    }
    return options;
}

}  // namespace

int Main(const std::vector<std::string>& args) {
    // A report written into a FIFO whose reader has gone fails with EPIPE and exit 1;
    // it must not kill the game before the player's record is saved.
    std::signal(SIGPIPE, SIG_IGN);
    CatchStopSignals();
    auto parsed = ParseCommandLine(args);
    if (!parsed) return BadInput(parsed.status().message());
    if (parsed->help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    return RunGame(*parsed);
}

int RunGame(const CommandLine& cl) {
    // Everything the run needs from outside is checked before the data folder is touched.
    std::vector<engine::ScriptEvent> events;
    if (cl.script) {
        // Bounded before reading: a huge file, /dev/zero or a FIFO is refused, not swallowed.
        auto text = engine::ReadFile(*cl.script, engine::MAX_SCRIPT_BYTES);
        if (!text) return BadInput("script: " + text.status().message());
        auto script = engine::ParseInputScript(*text);
        if (!script) return BadInput("script '" + *cl.script + "': " + script.status().message());
        events = std::move(*script);
    }
    auto folder = engine::DataFolder::Resolve(
        cl.dataDir ? std::optional<std::filesystem::path>(*cl.dataDir) : std::nullopt);
    if (!folder) return BadInput("data folder: " + folder.status().message());
    // Output paths are judged before the run: what is there is respected, and nothing the
    // game keeps in its data folder may be written over.
    for (const auto& [option, path] :
         {std::pair{"--report", &cl.report}, std::pair{"--screenshot", &cl.screenshot}}) {
        if (!*path) continue;
        if (auto plan = engine::OutputFile::Plan(**path, *folder); !plan)
            return BadInput(std::string(option) + ": " + plan.status().message());
    }
    if (cl.report && cl.screenshot && engine::OutputFile::SameTarget(*cl.report, *cl.screenshot))
        return BadInput("--report and --screenshot name the same file");
    const bool wantWindow = !cl.headless;
    if (wantWindow && !engine::HasDisplay())
        return BadInput("no display for a window; use --headless");

    // --level seeds a new player's record; it never touches a player's store.
    if (cl.level && std::filesystem::exists(*folder / "prefs.sqlite"))
        return BadInput("--level plays from a fresh data folder, and '" + folder->string() +
                        "' already holds a player's store");

    RunOptions options;
    options.seed = cl.seed;
    options.width = cl.width;
    options.height = cl.height;
    options.headless = cl.headless;
    options.dataFolder = *folder;
    options.devices = true;
    options.startLevel = cl.level;
    options.date = cl.date;
    options.boot = false;  // the window comes first, so the first frame can be drawn
    if (cl.until) {
        options.check = [&cl](engine::World& w) { return CheckUntil(*cl.until, w); };
    }
    // Holds the data folder's lock until this function returns, after the last save.
    StartedRun run = StartRun(options);
    switch (run.failure) {
        case StartFailure::None:
            break;
        case StartFailure::Options:
            return BadInput(run.message);
        case StartFailure::Content:
            std::fprintf(stderr, "antline: %s\n", run.message.c_str());
            return 3;
        case StartFailure::Store:
            std::fprintf(stderr, "antline: %s\n", run.message.c_str());
            return 1;
    }
    engine::World& world = *run.world;
    engine::RetryingPrefStore& prefs = *run.playerStore;

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    auto openRenderer = [&](engine::WindowMode mode) -> engine::Status {
        engine::WindowOptions opts;
        opts.mode = mode;
        auto w = engine::Window::Create("Antline", cl.width, cl.height, opts);
        if (!w) return w.status();
        window = std::move(*w);
        auto r = engine::Renderer::Create(RendererOptionsFor(*window));
        if (!r) return r.status();
        renderer = std::move(*r);
        content::InstallRenderer(world, *renderer);
        world.GetOrAddSystem<engine::RenderSystem>().Attach(renderer.get());
        return engine::Status::Ok();
    };
    if (wantWindow) {
        if (auto s = openRenderer(engine::WindowMode::Visible); !s) {
            std::fprintf(stderr, "antline: %s\n", s.message().c_str());
            return 1;
        }
        world.GetOrAddSystem<engine::RenderSystem>().drawEveryFrame = true;
    }

    content::Boot(world);
    if (cl.debug) content::SetDebugOverlay(world, true);
    // In a window the debug overlay reads the mouse and keys through SDL.
    if (window && !cl.headless) engine::DebugGui::Of(world).AttachWindow(window->sdl());

    const engine::RunSignals& signals = engine::RunSignals::Of(world);
    ScriptPlayer player(std::move(events));
    BackgroundGate background;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // A headless run always ends: without a length it plays a minute (ten with --until).
    // Lengths and script times count the game's seconds as they pass, unscaled: a
    // full-screen ad pauses the game (time scale 0) but not the run, nor a script that
    // closes the ad.
    std::optional<double> stopTime = cl.seconds;
    if (cl.headless && !cl.frames && !cl.seconds) stopTime = cl.until ? 600.0 : 60.0;
    while (!world.quitRequested()) {
        if (stopSignal != 0) {
            engine::Log::Info("Stopping on signal " + std::to_string(stopSignal) +
                              ": saving and quitting");
            break;
        }
        if (cl.frames && world.time().frameCount >= *cl.frames) break;
        if (stopTime && world.time().unscaledTime + 1e-9 >= *stopTime) break;
        float dt = kHeadlessStep, realDt = kHeadlessStep;
        if (window && !cl.headless) {
            SDL_Event e;
            while (window->PollEvent(e)) {
                ForwardSdlEvent(world, *window, e);
                background.OnEvent(world, e);
            }
            if (window->destroyedOutside()) {
                // Someone took the window away: the same orderly end as a close request.
                engine::Log::Warning("The game window is gone: quitting");
                break;
            }
            if (background.suspended()) {
                // In the background nothing plays; wait for the window to come back
                // without spinning.
                if (window->WaitEvent(e, 250)) {
                    ForwardSdlEvent(world, *window, e);
                    background.OnEvent(world, e);
                }
                continue;
            }
            if (background.TakeResumed()) last = Clock::now();  // the time away is not played
            const engine::Vector2 drawable = window->DrawableSize();
            world.screen().width = static_cast<int>(drawable.x);
            world.screen().height = static_cast<int>(drawable.y);
            const auto now = Clock::now();
            realDt = std::chrono::duration<float>(now - last).count();
            last = now;
            dt = std::min(realDt, kMaxFrameStep);
        }
        player.ApplyDue(world, world.time().unscaledTime + dt);
        world.Step(dt, realDt);
        if (window && !cl.headless) {
            window->Swap();
            // Vsync paces most displays; this keeps to the game's frame rate where it does not.
            if (world.targetFrameRate > 0) {
                const auto frameEnd =
                    last + std::chrono::duration<double>(1.0 / world.targetFrameRate);
                std::this_thread::sleep_until(frameEnd);
            }
        }
        if (cl.until && signals.WasRaised(*cl.until)) break;
    }

    world.SendApplicationQuit();

    int exitCode = 0;
    // The quit saved the player's record; a last effort for whatever the store still refuses.
    if (!prefs.Flush(kFinalSaveSeconds)) {
        std::fprintf(stderr,
                     "antline: the player's progress is not saved (%zu changes could not be "
                     "written): %s\n",
                     prefs.PendingWrites(), prefs.lastError().c_str());
        exitCode = 1;
    }
    if (cl.screenshot) {
        if (!renderer) {
            if (auto s = openRenderer(engine::WindowMode::Auto); !s) {
                std::fprintf(stderr, "antline: screenshot: %s\n", s.message().c_str());
                exitCode = 1;
            }
        }
        if (renderer) {
            world.GetOrAddSystem<engine::RenderSystem>().RenderNow(cl.width, cl.height);
            auto png = engine::EncodePng(renderer->ReadPixels());
            const engine::Status s =
                png ? WriteOutput(*cl.screenshot, *png, *folder) : png.status();
            if (!s) {
                std::fprintf(stderr, "antline: screenshot: %s\n", s.message().c_str());
                exitCode = 1;
            }
        }
    }

    const nlohmann::ordered_json report = BuildReport(world);
    if (cl.report) {
        if (auto s = WriteReport(*cl.report, report, *folder); !s) {
            std::fprintf(stderr, "antline: report: %s\n", s.message().c_str());
            exitCode = 1;
        }
    }
    if (cl.headless) PrintSummary(report, std::cout);
    // The renderer goes before the GL context closes; the world no longer draws.
    world.GetOrAddSystem<engine::RenderSystem>().Attach(nullptr);
    if (auto* gui = world.GetSystem<engine::DebugGui>()) gui->DetachWindow();
    renderer.reset();
    return exitCode;
}

}  // namespace app
