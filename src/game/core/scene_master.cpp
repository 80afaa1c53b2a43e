/*
 * Carries out queued scene requests, at most one per frame, and drives the loading overlay. Update
 * takes the front request, passes it to the world and notes it in requestsDone_; the scenes that
 * result are recorded at the start of the next Update, because loads and unloads take effect at
 * the frame's end. The overlay calls bypass the queue, and FixedUpdate runs down the time that
 * ShowLoading set.
 */
#include "game/core/scene_master.h"

#include "game/core/loading_panel.h"

namespace game {

const char* SceneName(SceneID id) {
    switch (id) {
        case SceneID::Main:
            return "Main";
        case SceneID::Gameplay:
            return "Gameplay";
        case SceneID::Home:
            return "Home";
        case SceneID::Result:
            return "Result";
        case SceneID::RewardSkin:
            return "RewardSkin";
        case SceneID::RewardArena:
            return "RewardArena";
        case SceneID::ChestRoom:
            return "ChestRoom";
        case SceneID::Settings:
            return "Settings";
        case SceneID::Shop:
            return "Shop";
    }
    // Reached only by a value outside the enum, such as a number cast to SceneID.
    return "";
}

const char* SceneActionName(SceneMaster::SceneActionType type) {
    switch (type) {
        case SceneMaster::SceneActionType::Open:
            return "Open";
        case SceneMaster::SceneActionType::Close:
            return "Close";
        case SceneMaster::SceneActionType::Reload:
            return "Reload";
    }
    return "Unknown";
}

void SceneMaster::Awake() {
    if (engine::GameObject* proto = world().LoadTemplate("LoadingPanel")) {
        engine::GameObject& panel = world().Instantiate(*proto);
        loadingPanel = panel.GetComponent<LoadingPanel>();
        // The template starts inactive, so the panel's own Awake waits for its first
        // showing: it must not be left in the scene being built, which the next single
        // load would take with it.
        world().DontDestroyOnLoad(panel);
        if (loadingPanel) LoadingPanel::Instance = loadingPanel.Get();
    }
}

void SceneMaster::RecordScenes() {
    scenesAfter_.push_back(world().LoadedSceneNames());
    recordPending_ = false;
}

// A request carried out this frame has no recorded entry yet, so the current scene list is added
// to a copy; the stored list stays as it is and gets its own entry at the next Update.
std::vector<std::vector<std::string>> SceneMaster::ScenesAfterRequests() const {
    std::vector<std::vector<std::string>> out = scenesAfter_;
    if (recordPending_) out.push_back(world().LoadedSceneNames());
    return out;
}

void SceneMaster::Update() {
    // Loads and unloads asked for last frame have been carried out at its end.
    if (recordPending_) RecordScenes();
    // Comes after the recording, so the last request of a queue still gets its scenes recorded.
    if (sceneActions.empty()) return;
    // A copy, since a reference to the front would dangle after pop_front.
    const SceneAction action = sceneActions.front();
    sceneActions.pop_front();
    switch (action.type) {
        case SceneActionType::Open:
            OpenSceneInternal(action.sceneID);
            break;
        case SceneActionType::Close:
            CloseSceneInternal(action.sceneID);
            break;
        case SceneActionType::Reload:
            ReloadSceneInternal(action.sceneID);
            break;
        default:
            return;  // unknown kinds are dropped
    }
    // Each entry here is matched by one in scenesAfter_ a frame later, so the two lists pair up by
    // index.
    requestsDone_.push_back(std::string(SceneActionName(action.type)) + " " +
                            SceneName(action.sceneID));
    recordPending_ = true;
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

// Single mode replaces the loaded scenes, the additively opened ones included; the loading panel
// survives through DontDestroyOnLoad.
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
    // With a time of 0.05 and a step of 0.02 the counter goes 0.03, 0.01, -0.01, so the children
    // are hidden on the third step. The call repeats on later steps while the panel stays active.
    if (showLoadingTime < 0) panel->HideChildren();
}

}  // namespace game
