#pragma once
// SceneMaster: the one way scenes change. Requests go into a first-in, first-out queue
// and at most one is carried out per frame; the director also owns the loading overlay.

#include <deque>
#include <string>
#include <vector>

#include "game/core/singleton.h"

namespace game {

enum class SceneID : int32_t {
    Main = 0,
    Gameplay = 1,
    Home = 2,
    Result = 3,
    RewardSkin = 4,
    RewardArena = 5,
    ChestRoom = 6,
    Settings = 7,
    Shop = 8,
};

// The scene's name: the member's text ("Gameplay").
const char* SceneName(SceneID id);

class LoadingPanel;

class SceneMaster : public Singleton<SceneMaster> {
  public:
    enum class SceneActionType : int32_t { Open = 0, Close = 1, Reload = 2 };
    struct SceneAction {
        SceneActionType type;
        SceneID sceneID;
        SceneAction(SceneActionType t, SceneID s) : type(t), sceneID(s) {}
    };

    engine::Ref<LoadingPanel> loadingPanel;  // may be none
    float showLoadingTime = 0;
    std::deque<SceneAction> sceneActions;

    void OpenScene(SceneID scene) { sceneActions.emplace_back(SceneActionType::Open, scene); }
    void CloseScene(SceneID scene) { sceneActions.emplace_back(SceneActionType::Close, scene); }
    void ReloadScene(SceneID scene) { sceneActions.emplace_back(SceneActionType::Reload, scene); }

    // The overlay, carried out at once.
    void ShowLoading(float time, bool useShield);
    void HideLoading();
    void ShowBannerShield();

    // What the requests did, for the run report: each request carried out (its kind
    // and scene, "Reload Gameplay") and the loaded scenes once it had taken effect (at
    // the director's next frame, or now when that frame has not come yet).
    const std::vector<std::string>& requestsDone() const { return requestsDone_; }
    std::vector<std::vector<std::string>> ScenesAfterRequests() const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void OpenSceneInternal(SceneID scene);
    void CloseSceneInternal(SceneID scene);
    void ReloadSceneInternal(SceneID scene);

  private:
    void RecordScenes();
    std::vector<std::string> requestsDone_;
    std::vector<std::vector<std::string>> scenesAfter_;
    bool recordPending_ = false;  // a request was carried out; its scenes not yet recorded
};

const char* SceneActionName(SceneMaster::SceneActionType type);

}  // namespace game
