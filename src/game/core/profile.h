#pragma once
// Profile: the player's persisted record (coins, gems, level, keys, flags, name) under
// the preference key "user.dat", loaded at creation and written whole at most once per
// frame after a change, at once when the game goes to the background, and at quit.

#include <cstdint>
#include <string>

#include "engine/core/json_record.h"
#include "engine/storage/stored_record.h"
#include "game/core/singleton.h"

namespace game {

struct UserData {
    bool vip = false;
    bool firstOpen = true;
    bool rateShowed = false;
    int32_t coins = 0;
    int32_t gem = 0;
    int32_t level = 1;
    int32_t keyAmount = 0;
    std::string playerName = "Player";
};

ANTLINE_RECORD(UserData, vip, firstOpen, rateShowed, coins, gem, level, keyAmount, playerName)

class Profile : public Singleton<Profile> {
  public:
    static constexpr const char* SAVE_NAME = "user.dat";

    UserData data;          // never absent after creation
    bool needSave = false;  // changed since last written

    bool FirstOpen() const { return data.firstOpen; }
    bool RateShowed() const { return data.rateShowed; }
    void SetRateShowed(bool v);
    const std::string& PlayerName() const { return data.playerName; }
    void SetPlayerName(std::string v);
    bool VIP() const { return data.vip; }
    void SetVIP(bool v);
    // Setting posts OnCoinChange (sender: the profile), even for an unchanged value.
    int32_t Coins() const { return data.coins; }
    void SetCoins(int32_t v);
    // Setting posts OnGemChange (sender: the profile).
    int32_t Gem() const { return data.gem; }
    void SetGem(int32_t v);
    int32_t LevelNumber() const { return data.level; }
    void SetLevelNumber(int32_t v);
    int32_t KeyAmount() const { return data.keyAmount; }
    void SetKeyAmount(int32_t v);
    // The text a counter shows for a stored amount: a record edited by hand may hold a
    // debt, which shows as 0 while the record keeps it.
    static std::string ShownAmount(int32_t amount);

    // Writes the record now. Returns whether the store took it.
    bool SaveData();
    // Deletes "user.dat" in the data folder, then every key of the preference store.
    static void ClearUserData();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void Load();
    engine::StoredRecord<UserData> stored_{SAVE_NAME};
    bool warnedWriteFailure_ = false;
};

}  // namespace game
