// The reward scenes' recipes (see reward_screens.h). Sizes are canvas units of the
// 1080 x 1920 portrait reference.
#include "content/screens/reward_screens.h"

#include "content/layers.h"
#include "content/palette.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/core/anti_double_click.h"
#include "game/progression/reward_arena.h"
#include "game/progression/reward_skin.h"
#include "game/progression/turntable.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

// The skin's podium stands far from the level and from the shop's.
const Vector3 PODIUM_AT{0, 300, 0};
// Used for both the picture's plate and the podium camera's background, so the rendered view
// merges with its frame; change them together.
const Color PICTURE_COLOUR = Color::Rgb(0xfff4df);

// Plain pointers into the scene being built; the struct owns neither object.
struct Card {
    GameObject* canvas;
    GameObject* card;
};

// The dim, the card with its ribbon title, the name line and the two buttons; the
// picture goes between title and name.
template <class Reward>
Card BuildCard(const char* sceneName, const char* title, Reward& reward) {
    // Works for any Reward that has itemName, OnClaimClick and OnSkipClick. The canvas takes the
    // scene's name, which is also the first part of the tap paths. Order 45 lies above the
    // missions (30) and below the settings screen (50).
    GameObject& canvas = ui::MakeCanvas(sceneName, 45);
    UiImage& dim = canvas.AddComponent<UiImage>();
    dim.color = Color{0.12f, 0.08f, 0.22f, 0.72f};
    ui::SwallowPresses(canvas);

    // A warm burst behind the card's picture, as rewards are shown.
    GameObject& rays = ui::Centered(canvas, "Rays", {0.5f, 0.5f}, {0, 240}, {1500, 1500});
    // Centred at 240, the middle of the picture: the card stands at 40 and the picture 200 above
    // the card's centre. Rays and glow are made before the card so that they are drawn behind it.
    ui::Sprite(rays, "rays", Color::Rgb(0xffe27a, 0.55f));
    GameObject& glow = ui::Centered(canvas, "Glow", {0.5f, 0.5f}, {0, 180}, {1300, 1300});
    ui::Sprite(glow, "glow", Color::Rgb(0xfff1a8, 0.55f));
    GameObject& card = ui::Centered(canvas, "Card", {0.5f, 0.5f}, {0, 40}, {900, 1160});
    ui::Panel(card, pal::kUiCard, 64, pal::kUiCardBottom);
    GameObject& ribbon = ui::Centered(card, "Ribbon", {0.5f, 1}, {0, 0}, {760, 170});
    ui::Plate(ribbon, Color::Rgb(0xff7ab8), 85, Color::Rgb(0xe8438a));
    GameObject& titleText = ui::Fill(ribbon, "Title");
    ui::HeadLabel(titleText, title, 84);
    GameObject& gift = ui::Centered(card, "Gift", {0, 1}, {70, -40}, {150, 150});
    ui::Sprite(gift, "gift");

    GameObject& name = ui::Centered(card, "Name", {0.5f, 0.5f}, {0, -160}, {820, 100});
    // Starts empty; the reward component holds the pointer through which the item's name is
    // written.
    reward.itemName = &ui::Label(name, "", 84, pal::kUiInk);

    // Both buttons hang on the canvas, not on the card, as their tap paths expect
    // ("RewardSkin/Claim"). They still lie within the card, whose lower edge is at 40 - 580 =
    // -540: this one covers -420 to -240, the skip text -520 to -430. Moving the card does not
    // move them.
    Button& claim = ui::PillButton(canvas, "Claim", "CLAIM", {0.5f, 0.5f}, {0, -330}, {600, 180},
                                   pal::kUiGreenTop, pal::kUiGreenBottom);
    claim.onClick.AddListener(reward, &Reward::OnClaimClick);
    claim.gameObject().AddComponent<game::AntiDoubleClick>();
    // A quiet text button under it, as skips go.
    GameObject& skip = ui::Centered(canvas, "Skip", {0.5f, 0.5f}, {0, -475}, {420, 90});
    Text& skipText = ui::Label(skip, "No thanks", 52, pal::kUiInkSoft);
    // The text is this button's only graphic, so it has to catch the press itself.
    skipText.raycastTarget = true;
    Button& skipButton = skip.AddComponent<Button>();
    skipButton.targetGraphic = &skipText;
    skipButton.onClick.AddListener(reward, &Reward::OnSkipClick);
    skip.AddComponent<game::AntiDoubleClick>();
    return {&canvas, &card};
}

void BuildRewardSkin(Scene&) {
    GameObject& root = GameObject::Create("RewardSkinRoot");
    game::RewardSkin& reward = root.AddComponent<game::RewardSkin>();
    // The controller comes up last, so the card and its holder are in place when its
    // enable takes the offer.
    root.SetActive(false);
    Card ui = BuildCard("RewardSkin", "NEW SKIN!", reward);

    GameObject& picture = ui::Centered(*ui.card, "Picture", {0.5f, 0.5f}, {0, 200}, {780, 560});
    ui::Plate(picture, PICTURE_COLOUR, 48).shadow.enabled = false;
    GameObject& view = ui::Centered(picture, "View", {0.5f, 0.5f}, {0, 0}, {740, 520});
    // The same name as the camera's targetTexture below, and the same 740 x 520 as its target
    // size, so the skin is shown unstretched. The plate around it leaves a rim of 20 units.
    view.AddComponent<RawImage>().texture = "reward_skin";

    GameObject& stage = GameObject::Create("RewardStage");
    stage.transform().localPosition = PODIUM_AT;
    GameObject& holder = GameObject::Create("Skin", &stage.transform());
    // The podium camera draws only this layer, so whatever should appear in the picture needs it.
    holder.layer = LAYER_UI;
    holder.transform().localScale = Vector3(1.6f);
    holder.transform().SetLocalEulerAngles({0, 200, 0});
    // A full turn takes 9 seconds (360 / 40). The podium is the holder's sibling, so it takes on
    // neither this turn nor the 1.6 scale.
    holder.AddComponent<game::Turntable>().degreesPerSecond = 40;
    reward.skinWraper = &holder.transform();
    GameObject& podium = GameObject::Create("Podium", &stage.transform());
    podium.layer = LAYER_UI;
    podium.transform().localPosition = {0, -0.03f, 0};
    podium.transform().localScale = {1.25f, 0.03f, 1.25f};
    MeshRenderer& top = podium.AddComponent<MeshRenderer>();
    top.builtin = BuiltinMesh::Cylinder;
    top.material = Material::Lit(Color::Rgb(0xffd36b));
    top.material.specular = 0.3f;
    GameObject& cam = GameObject::Create("RewardCamera", &stage.transform());
    cam.transform().localPosition = {0, 0.7f, -1.75f};
    // LookAt takes a world point, hence PODIUM_AT is added, while the position above is local to
    // the stage. The camera looks down about 19 degrees (0.6 over 1.75).
    cam.transform().LookAt(PODIUM_AT + Vector3(0, 0.1f, 0));
    Camera& c = cam.AddComponent<Camera>();
    c.lens.fieldOfView = 30;
    c.lens.nearClip = 0.1f;
    // The skin is less than 2 units away, so a short range is enough and nothing far from the
    // podium gets into the picture.
    c.lens.farClip = 10;
    c.cullingMask = Mask(LAYER_UI);
    c.targetTexture = "reward_skin";
    c.targetWidth = 740;
    c.targetHeight = 520;
    c.clear = ClearMode::SolidColor;
    c.background = PICTURE_COLOUR;
    root.SetActive(true);
}

void BuildRewardArena(Scene&) {
    GameObject& root = GameObject::Create("RewardArenaRoot");
    game::RewardArena& reward = root.AddComponent<game::RewardArena>();
    root.SetActive(false);
    Card ui = BuildCard("RewardArena", "NEW ARENA!", reward);

    GameObject& picture = ui::Centered(*ui.card, "Picture", {0.5f, 0.5f}, {0, 200}, {780, 560});
    ui::Plate(picture, pal::kUiWhite, 48).shadow.enabled = false;
    GameObject& image = ui::Centered(picture, "Preview", {0.5f, 0.5f}, {0, 0}, {750, 500});
    // No sprite yet: the component sets the arena's picture through this pointer, so this scene
    // needs no stage or camera.
    reward.preview = &ui::Sprite(image, "");
    GameObject& hint = ui::Centered(*ui.card, "Hint", {0.5f, 0.5f}, {0, -238}, {820, 64});
    ui::Label(hint, "Play it next level!", 50, pal::kUiGreenBottom);
    // Comes last, as in BuildRewardSkin: the component's enable needs the name label and the
    // preview to be there.
    root.SetActive(true);
}

}  // namespace

void RegisterRewardScreens(World& world) {
    // The scene names match the canvas names passed to BuildCard; the tap paths depend on the
    // latter.
    world.RegisterScene("RewardSkin", BuildRewardSkin);
    world.RegisterScene("RewardArena", BuildRewardArena);
    TapPaths::Add(world, "RewardSkin", {RewardSkinTaps::CLAIM, RewardSkinTaps::SKIP});
    TapPaths::Add(world, "RewardArena", {RewardArenaTaps::CLAIM, RewardArenaTaps::SKIP});
}

}  // namespace content
