// Level files as the level reader takes them from assets/levels/.
#include "content/level_file.h"

#include "fuzz_target.h"

ANTLINE_FUZZ_TARGET(level_file) {
    engine::Result<content::LevelDesign> level =
        content::ParseLevel("levels/fuzz.json", std::string(antline_fuzz::Text(data, size)));
    if (!level) {
        // Every refusal names the file.
        ANTLINE_FUZZ_CHECK(level.status().message().rfind("levels/fuzz.json", 0) == 0);
        return 0;
    }
    ANTLINE_FUZZ_CHECK(!level->holes.empty());
    ANTLINE_FUZZ_CHECK(level->foodPieces >= 1);
    return 0;
}
