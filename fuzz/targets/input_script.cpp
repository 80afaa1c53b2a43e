// Input scripts (--script, and the solutions inside level files).
#include "engine/platform/input_script.h"

#include <cmath>

#include "fuzz_target.h"

ANTLINE_FUZZ_TARGET(input_script) {
    engine::Result<std::vector<engine::ScriptEvent>> script =
        engine::ParseInputScript(antline_fuzz::Text(data, size));
    if (!script) return 0;
    // Whatever is accepted can be played: times in order, points finite and in range.
    double last = 0;
    for (const engine::ScriptEvent& e : *script) {
        ANTLINE_FUZZ_CHECK(std::isfinite(e.t) && e.t >= last && e.t <= engine::MAX_SCRIPT_TIME);
        last = e.t;
        for (const auto& p : {e.world, e.screen}) {
            if (!p) continue;
            ANTLINE_FUZZ_CHECK(std::isfinite(p->x) && std::isfinite(p->y));
        }
        ANTLINE_FUZZ_CHECK(std::isfinite(e.value) && e.value >= -1 && e.value <= 1);
    }
    return 0;
}
