#include "game/core/scene_master.h"

#include "game/core/loading_panel.h"

namespace game {

const char* SceneName(SceneID id) {
    switch (id) {
        case SceneID::Main: return "Main";
        case SceneID::Gameplay: return "Gameplay";
        case SceneID::Home: return "Home";
        case SceneID::Result: return "Result";
        case SceneID::RewardSkin: return "RewardSkin";
        case SceneID::RewardArena: return "RewardArena";
        case SceneID::ChestRoom: return "ChestRoom";
        case SceneID::Settings: return "Settings";
        case SceneID::Shop: return "Shop";
    }
    return "";
}

void SceneMaster::Awake() {
    if (engine::GameObject* proto = world().LoadTemplate("LoadingPanel")) {
        engine::GameObject& panel = world().Instantiate(*proto);
        loadingPanel = panel.GetComponent<LoadingPanel>();
    }
}

void SceneMaster::Update() {
    if (sceneActions.empty()) return;
    const SceneAction action = sceneActions.front();
    sceneActions.pop_front();
    switch (action.type) {
        case SceneActionType::Open: OpenSceneInternal(action.sceneID); break;
        case SceneActionType::Close: CloseSceneInternal(action.sceneID); break;
        case SceneActionType::Reload: ReloadSceneInternal(action.sceneID); break;
        default: break;  // unknown kinds are dropped
    }
}

void SceneMaster::OpenSceneInternal(SceneID scene) {
    world().LoadScene(SceneName(scene), engine::LoadSceneMode::Additive);
}

void SceneMaster::CloseSceneInternal(SceneID scene) {
    const std::string name = SceneName(scene);
    // The count is read again before each comparison, as unloads may change it.
    for (int i = 0; i < world().sceneCount(); ++i) {
        engine::Scene& s = world().GetSceneAt(i);
        if (s.name() == name) world().UnloadSceneAsync(s);
    }
}

void SceneMaster::ReloadSceneInternal(SceneID scene) {
    world().LoadScene(SceneName(scene), engine::LoadSceneMode::Single);
}

void SceneMaster::ShowLoading(float time, bool useShield) {
    LoadingPanel* panel = loadingPanel.Get();
    if (!panel) return;
    panel->Show(useShield);
    showLoadingTime = time;
}

void SceneMaster::HideLoading() {
    if (LoadingPanel* panel = loadingPanel.Get()) panel->FadeOut();
}

void SceneMaster::ShowBannerShield() {
    if (LoadingPanel* panel = loadingPanel.Get()) panel->ShowBannerShield();
}

void SceneMaster::FixedUpdate() {
    LoadingPanel* panel = loadingPanel.Get();
    if (!panel || !panel->gameObject().activeSelf()) return;
    showLoadingTime -= world().time().fixedDeltaTime;
    if (showLoadingTime < 0) panel->HideChildren();
}

}  // namespace game
