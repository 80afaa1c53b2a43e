#pragma once
// ItemCatalogue: what the two catalogues (skins, arenas) share, without the per-type
// singleton part, which GameItem<T> adds (game_item.h). A catalogue reads its ItemDefine
// asset and its GameItemSave record lazily, on the first member that needs them, and
// writes the whole record back after every change it makes.
//
// Names are never validated: any string can be unlocked, selected and counted.
// Contract of each member, with what it does when the asset is missing (the catalogue
// then acts as an empty one with no record and logs
// "Please create ItemDefine asset and name to <asset>" on every initialising access):
//
//   Define()             the asset, or nullptr
//   DefaultItem()        first list entry; "" without asset or with an empty list
//   Current()            `current` when not empty, else DefaultItem()
//   SetCurrent(id)       selects id (no check it is owned), clears its new mark, posts
//                        OnInteractiveSkin and saves, even when id is already selected
//   UnlockIndex()        `unlockIndex` as a float; 0 without record
//   UnlockProgress()     `unlockProgress`; SetUnlockProgress stores and saves
//   Unlock(id, equip)    new id: owned += id; equip ? select it : mark it new; event; save.
//                        Owned id: equip selects it without event or save; else nothing
//   Owned / HasNew / IsNew
//   IsFull()             no asset, empty list, or owned count >= list length
//   GetItemInProgress()  the next reward item: the list entry at unlockIndex mod n if not
//                        owned, else the first unowned entry, else ""
//   CreateNewProgress()  unlockIndex + 1, unlockProgress = 0, save
//   RandomItem(x)        uniform among list entries other than x, owned or not; "" if none
//   GetTemplate(name)    the object template templateFolder/name, or nullptr
//   GetPreview(name)     resource path of the preview image templateFolder/Preview/name
//                        when that PNG exists, else nothing
//
// Saving: a record the store refuses (a full disk) stays in memory and is written again
// at a growing interval, when the game goes to the background and at quit, so nothing
// the player earned is lost. The record is read and written through engine::StoredRecord:
// a damaged text keeps what reads, and the original is copied aside under
// "<key>.bad-<UTC time>" (with a warning naming the bad members) before any write
// replaces it.

#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/storage/stored_record.h"
#include "game/progression/game_item_save.h"
#include "game/progression/item_define.h"

namespace game {

class ItemCatalogue : public engine::Component {
  public:
    const ItemDefine* Define();
    std::string DefaultItem();
    std::string Current();
    void SetCurrent(const std::string& id);
    float UnlockIndex();
    float UnlockProgress();
    void SetUnlockProgress(float value);
    void Unlock(const std::string& id, bool equip);
    bool Owned(const std::string& id);
    bool HasNew();
    bool IsNew(const std::string& skinName);
    bool IsFull();
    std::string GetItemInProgress();
    void CreateNewProgress();
    std::string RandomItem(const std::string& notInclude);
    engine::GameObject* GetTemplate(const std::string& itemName);
    std::optional<std::string> GetPreview(const std::string& itemName);

    // The live record (nullptr before initialisation or without asset), for the report.
    const GameItemSave* Record() const { return data ? &*data : nullptr; }
    // True while a change is waiting to be written (the store refused it).
    bool Unsaved() const { return unsaved_; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  protected:
    explicit ItemCatalogue(std::string defineAssetName);
    ItemCatalogue(const ItemCatalogue&) = default;

    const std::string& DefineAssetName() const { return defineAssetName_; }
    std::string SaveKey() const { return defineAssetName_ + "_SAVE_DATA"; }
    // Initialises on first use; true when the asset is there.
    bool EnsureInit();
    void Init();
    void SaveData();

    std::optional<GameItemSave> data;
    std::optional<ItemDefine> define;
    bool Initialized = false;

  private:
    void PostChange();
    // Writes the aside copy (if any) then the record; false when the store refused.
    bool TryWrite();

    std::string defineAssetName_;
    engine::StoredRecord<GameItemSave> stored_;  // under SaveKey()
    bool unsaved_ = false;
    double nextRetry_ = 0;   // real time of the next write attempt
    double retryDelay_ = 0;  // seconds; grows after each refusal
};

}  // namespace game
