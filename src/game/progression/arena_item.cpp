#include "game/progression/arena_item.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"

namespace game {
namespace {

// Preference writes here are swallowed like the record's: the worst a refused write does
// is replay an arena or offer a trial again.
void Store(ArenaItem::ArenaSaveKey key, const std::string& value) {
    if (engine::Status s = engine::Prefs().SetString(ArenaItem::KeyName(key), value); !s)
        engine::Log::Warning(std::string(ArenaItem::KeyName(key)) +
                             " could not be saved: " + s.message());
}

}  // namespace

const char* ArenaItem::KeyName(ArenaSaveKey key) {
    return key == ArenaSaveKey::LastArenaKey ? "LastArenaKey" : "NewestArenaKey";
}

engine::GameObject* ArenaItem::GetLevelTemplate(const std::string& levelName) {
    if (!EnsureInit()) return nullptr;
    return world().LoadTemplate(define->templateFolder + "/" + levelName);
}

std::string ArenaItem::LastArena() const {
    return engine::Prefs().GetString(KeyName(ArenaSaveKey::LastArenaKey));
}

std::string ArenaItem::NewestItem() const {
    return engine::Prefs().GetString(KeyName(ArenaSaveKey::NewestArenaKey));
}

void ArenaItem::SetNewestItem(const std::string& itemName) {
    Store(ArenaSaveKey::NewestArenaKey, itemName);
}

void ArenaItem::OnNewItem(const std::string& itemName) {
    SetNewestItem(itemName);
}

std::string ArenaItem::RandomOwnedItem(const std::string& notInclude) {
    EnsureInit();
    if (std::string newest = NewestItem(); !newest.empty()) return newest;
    if (data && define && !define->list.empty()) {
        std::vector<const std::string*> pool;
        for (const std::string& name : data->owned)
            if (name != notInclude) pool.push_back(&name);
        // A choice of one draws nothing, so a new player's level load leaves the run's
        // random sequence where its seed started it.
        if (pool.size() == 1) return *pool[0];
        if (!pool.empty()) return *pool[world().random().Below(pool.size())];
    }
    return DefaultItem();
}

void ArenaItem::Play(const std::string& arenaName) {
    Store(ArenaSaveKey::LastArenaKey, arenaName);
    SetNewestItem("");
}

}  // namespace game
