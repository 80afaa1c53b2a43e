/*
 * Supplies display names from one JSON text. Both drawing methods go through namesList, which
 * fills the per-run cache on first use, so no call order is needed. Picks come from the current
 * world's random generator and advance its sequence.
 */
#include "game/progression/ai_names_generator.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/run_local.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"

namespace AINamesGenerator {

namespace {
// Read once per run (a test's asset store may differ from the next one's).
const engine::RunLocal<std::optional<NamesList>> gCached;

std::optional<NamesList>& Cached() {
    return gCached.Get();
}

// A missing text and malformed JSON end alike: one warning that carries the reason, and an empty
// list as a normal result.
NamesList Read() {
    auto text = engine::Assets().ReadText(Utils::PATH);
    if (!text) {
        engine::Log::Warning(std::string(Utils::PATH) + ": " + text.status().message() +
                             "; the leaderboard's players go without names");
        return {};
    }
    auto list = engine::JsonRecord::FromJson<NamesList>(*text);
    if (!list) {
        engine::Log::Warning(std::string(Utils::PATH) + ": " + list.status().message() +
                             "; the leaderboard's players go without names");
        return {};
    }
    return *list;
}
}  // namespace

const NamesList& Utils::namesList() {
    std::optional<NamesList>& cached = Cached();
    // The cache tests whether a read happened, not whether it found names. An empty list from a
    // failed read is kept too, so the warning appears once per run.
    if (!cached) cached = Read();
    return *cached;
}

std::string Utils::GetRandomName() {
    const std::vector<std::string>& names = namesList().names;
    // This must precede the draw, as an empty list has no valid index to pick.
    if (names.empty()) return {};
    return names[engine::World::Current().random().Below(names.size())];
}

engine::Result<std::vector<std::string>> Utils::GetRandomNames(int nbNames) {
    const std::vector<std::string>& names = namesList().names;
    if (nbNames < 0 || static_cast<size_t>(nbNames) > names.size())
        return engine::Status::Error(engine::StatusCode::Invalid,
                                     "Asking for more random names than there actually are!");
    // Draws consume a copy, so the cached list stays whole for later calls.
    std::vector<std::string> pool = names;
    std::vector<std::string> picked;
    picked.reserve(static_cast<size_t>(nbNames));
    for (int i = 0; i < nbNames; ++i) {
        const size_t at = engine::World::Current().random().Below(pool.size());
        picked.push_back(std::move(pool[at]));
        // Removing the taken slot keeps it from being drawn again: with 5 names, the third pick
        // chooses among 3. Distinct means distinct positions, so a name listed twice can appear
        // twice.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return picked;
}

}  // namespace AINamesGenerator
