#pragma once
// CaptureSkin: renders each child of its object, one at a time, through `cam` into a PNG
// named after the child, for the catalogues' preview images (an authoring aid; the
// preview tool runs it, see README).
//
// Before its first frame it hides every child, then for each child in order (the count
// read afresh each time): shows it, waits for the end of the frame and `settleSeconds`
// more, draws `cam` into its target texture, writes the image to
// dataPath/savePath/<child name>.png (replacing a file of that name, all or nothing),
// hides the child and waits for the end of the frame. The images have the size of the
// camera's target.
//
// Writes stay inside dataPath/savePath: a savePath that is absolute or climbs out
// ("..") stops the routine before anything is written, and a child whose name is not a
// plain file name (letters, digits, '_' and '-' only: no '/', "..", '\\', ':', spaces or
// other path characters) is skipped; both are logged as errors. A failing write is
// logged and ends the routine.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/graphics/camera.h"

namespace game {

class CaptureSkin : public engine::Component {
  public:
    std::string savePath;  // folder under dataPath that receives the images
    engine::Ref<engine::Camera> cam;
    // The application's data path; empty: the application's data folder.
    std::filesystem::path dataPath;
    float settleSeconds = 1;

    // True once the routine has run to its end (or stopped on an error).
    bool finished() const { return finished_; }
    // Files written so far, in order.
    const std::vector<std::filesystem::path>& written() const { return written_; }

    // A plain file name for an image: letters, digits, '_' and '-'.
    static bool IsPlainName(const std::string& name);

    void Start() override;

  private:
    engine::Routine Capture();
    bool finished_ = false;
    std::vector<std::filesystem::path> written_;
};

}  // namespace game
