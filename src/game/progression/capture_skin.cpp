/*
 * Photographs an object's children one by one into PNG files, as a routine spread over many
 * frames. Start launches Capture, which checks the folder, then shows, renders, saves and hides
 * each child in turn. Callers poll finished() and read written() for the files that were made.
 */
#include "game/progression/capture_skin.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/graphics/render_system.h"
#include "engine/platform/application.h"
#include "engine/render/image.h"
#include "engine/storage/asset_store.h"
#include "engine/storage/file_util.h"

namespace game {
namespace {

void SetChildrenActive(engine::Transform& parent, bool active) {
    for (engine::Transform* child : parent.children()) child->gameObject().SetActive(active);
}

}  // namespace

// The size limit counts bytes, and the explicit ranges accept ASCII letters only, whatever the
// locale. Dots are refused too, so the name cannot bring its own extension.
bool CaptureSkin::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void CaptureSkin::Start() {
    StartRoutine(Capture());
}

engine::Routine CaptureSkin::Capture() {
    engine::Transform& self = transform();
    SetChildrenActive(self, false);
    // The folder is the same resource-path shape the assets use: relative, '/' between
    // folders, nothing that climbs out.
    if (engine::Status s = engine::AssetStore::CheckPath(savePath); !s || savePath.empty()) {
        // CheckPath may accept an empty path, so a good status here means the second test failed
        // and the message says so.
        engine::Log::Error("CaptureSkin: savePath '" + savePath +
                           "' refused: " + (s ? std::string("it is empty") : s.message()));
        // Each way out sets this flag, so a caller polling finished() does not wait forever. It
        // does not mean success: compare written() with the expected children for that.
        finished_ = true;
        co_return;
    }
    const std::filesystem::path root =
        dataPath.empty() ? engine::Application::Get(world()).persistentDataPath : dataPath;
    const std::filesystem::path folder = root / savePath;
    std::error_code error;
    // With the error_code overload a failure is reported in error instead of thrown, and a folder
    // that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("CaptureSkin: cannot make " + folder.string() + ": " + error.message());
        finished_ = true;
        co_return;
    }

    for (int i = 0; i < self.childCount(); ++i) {
        engine::GameObject& child = self.GetChild(i)->gameObject();
        const std::string name = child.name();
        if (!IsPlainName(name)) {
            engine::Log::Error("CaptureSkin: refused the name '" + name +
                               "': an image name is letters, digits, '_' and '-' only");
            // The skipped child stays hidden from the first step, so it cannot show up in a later
            // image.
            continue;
        }
        child.SetActive(true);
        co_await engine::wait::EndOfFrame();
        co_await engine::wait::Seconds(settleSeconds);

        // Looked up after the waits, because the camera may have gone while the routine was
        // suspended.
        engine::Camera* camera = cam.Get();
        engine::RenderSystem* rs = world().GetSystem<engine::RenderSystem>();
        engine::Result<engine::Image> image =
            camera && rs ? rs->CaptureCamera(*camera)
                         : engine::Result<engine::Image>(engine::Status::Error(
                               engine::StatusCode::Unavailable, "no camera to capture with"));
        // A failed capture hands its status on through encoding and writing, so the single check
        // below reports whichever step failed first.
        engine::Result<std::string> png =
            image ? engine::EncodePng(*image) : engine::Result<std::string>(image.status());
        const std::filesystem::path file = folder / (name + ".png");
        engine::Status written = png ? engine::WriteFileAtomic(file, *png) : png.status();
        if (!written) {
            engine::Log::Error("CaptureSkin: " + file.string() + ": " + written.message());
            finished_ = true;
            co_return;
        }
        written_.push_back(file);
        engine::Log::Info("CaptureSkin: wrote " + file.string());

        child.SetActive(false);
        co_await engine::wait::EndOfFrame();
    }
    finished_ = true;
}

}  // namespace game
