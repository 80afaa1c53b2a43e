#include "game/progression/ai_names_generator.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "game/core/statics.h"

namespace AINamesGenerator {

namespace {
std::optional<NamesList>& Cached() {
    static std::optional<NamesList> cached;
    static const bool registered = [] {
        game::Statics::OnReset([] { cached.reset(); });
        return true;
    }();
    (void)registered;
    return cached;
}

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
    if (!cached) cached = Read();
    return *cached;
}

std::string Utils::GetRandomName() {
    const std::vector<std::string>& names = namesList().names;
    if (names.empty()) return {};
    return names[engine::Random::Global().Below(names.size())];
}

engine::Result<std::vector<std::string>> Utils::GetRandomNames(int nbNames) {
    const std::vector<std::string>& names = namesList().names;
    if (nbNames < 0 || static_cast<size_t>(nbNames) > names.size())
        return engine::Status::Error(engine::StatusCode::Invalid,
                                     "Asking for more random names than there actually are!");
    std::vector<std::string> pool = names;
    std::vector<std::string> picked;
    picked.reserve(static_cast<size_t>(nbNames));
    for (int i = 0; i < nbNames; ++i) {
        const size_t at = engine::Random::Global().Below(pool.size());
        picked.push_back(std::move(pool[at]));
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return picked;
}

}  // namespace AINamesGenerator
