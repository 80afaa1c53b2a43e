// The skin shop's recipe (see shop_screen.h for what the player sees). Sizes are canvas
// units of the 1080 x 1920 portrait reference.
#include "content/screens/shop_screen.h"

#include "content/layers.h"
#include "content/palette.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/legacy_animation.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/anti_double_click.h"
#include "game/progression/shop_button.h"
#include "game/progression/shop_item_view.h"
#include "game/progression/shop_scene.h"
#include "game/progression/skin_name_label.h"
#include "game/progression/turntable.h"
#include "game/ui/global_coin.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

// Where the preview stands: far above the level, out of its camera's sight.
const Vector3 STAGE_AT{0, 200, 0};
constexpr Vector2 STAGE_SIZE{900, 560};
// In the preview card this is a size in canvas units; for the preview camera it is also the size
// of the texture in pixels. Taking both from one constant keeps their proportions equal, so a
// change here doesn't stretch the skin.
constexpr Vector2 VIEW_SIZE{820, 420};
// The pager's middle, below the canvas's middle.
constexpr float PAGER_Y = -295;
// The card and the preview's sky are one colour, so the texture's edges never show.
const Color STAGE_COLOUR = Color::Rgb(0xfff4df);
// The cells step by 305 across and 320 down, which leaves gaps of 25 and 20. Three columns span
// 890 of the page's 960 and two rows 620 of the pager's 680. A larger cell needs new steps in
// BuildCell too.
constexpr Vector2 CELL_SIZE{280, 300};

// A cell: the card, the preview image, and its marks stacked over it.
void BuildCell(GameObject& page, int index) {
    // Cells fill row by row from the top left: index 4 gives column 1, row 1, so it sits at (0,
    // -160). Its name counts from 1, "Cell 5", and the tap paths are spelled with these names.
    const int col = index % 3, row = index / 3;
    GameObject& cell = ui::Centered(page, "Cell " + std::to_string(index + 1), {0.5f, 0.5f},
                                    {(col - 1) * 305.0f, row == 0 ? 160.0f : -160.0f}, CELL_SIZE);
    UiImage& card = ui::Panel(cell, pal::kUiCard, 40, pal::kUiCardBottom);
    Button& button = cell.AddComponent<Button>();
    button.targetGraphic = &card;
    game::ShopItemView& view = cell.AddComponent<game::ShopItemView>();
    button.onClick.AddListener(view, &game::ShopItemView::OnClick);

    GameObject& icon = ui::Centered(cell, "Icon", {0.5f, 0.5f}, {0, 6}, {250, 250});
    view.icon = &ui::Sprite(icon, "");

    // Owned holds no picture; the group is there for the view to point at. The marks from here on
    // are siblings of the icon, added after it so that they lie over it.
    GameObject& owned = ui::Fill(cell, "Owned");
    view.ownedObject = &owned;
    GameObject& locked = ui::Fill(cell, "Locked");
    // A violet veil at 28 % opacity over the whole cell dims the skin's image but leaves it
    // recognisable. It has the card's corner radius of 40, so it doesn't show past the rounded
    // corners.
    ui::Plate(locked, Color{0.24f, 0.17f, 0.37f, 0.28f}, 40).shadow.enabled = false;
    GameObject& padlock = ui::Centered(locked, "Padlock", {0, 0}, {50, 52}, {92, 92});
    ui::Sprite(padlock, "lock");
    view.lockedObject = &locked;
    GameObject& selected = ui::Fill(cell, "Selected");
    // The fill is fully transparent, so that the 10 unit green outline alone is seen and the skin
    // stays visible inside the frame.
    UiImage& frame = ui::Plate(selected, Color{0, 0, 0, 0}, 40);
    frame.shadow.enabled = false;
    frame.outlineColor = pal::kUiGreenBottom;
    frame.outlineWidth = 10;
    // Hung on the bottom right corner: the centre is 38 in and the half size 42, so the tick pokes
    // 4 units out over the frame. The padlock has the opposite corner, at the bottom left.
    GameObject& tick = ui::Centered(selected, "Tick", {1, 0}, {-38, 38}, {84, 84});
    ui::Sprite(tick, "tick");
    view.selectedObject = &selected;
    // The tag overhangs the top right corner a little: 60 of half width against 50 inwards gives
    // 10 to the right, and 28 against 26 gives 2 at the top.
    GameObject& fresh = ui::Centered(cell, "New", {1, 1}, {-50, -26}, {120, 56});
    ui::Plate(fresh, Color::Rgb(0xff5a5f), 28, Color::Rgb(0xe8344f)).shadow.enabled = false;
    GameObject& freshText = ui::Fill(fresh, "Text");
    ui::Label(freshText, "NEW", 34, pal::kUiWhite);
    view.newObject = &fresh;
    GameObject& vip = ui::Fill(cell, "Vip");
    // Vip and VideoLock are switched off while building and hold no pictures. The marks above are
    // left on here, so which of them show is up to the view.
    vip.SetActive(false);
    view.vipObject = &vip;
    GameObject& rvLock = ui::Fill(cell, "VideoLock");
    rvLock.SetActive(false);
    view.rvLockObject = &rvLock;
}

// The card with the preview's texture, and the camera and podium far away that fill it.
void BuildStage(GameObject& canvas, game::ShopScene& shop, Scene& scene) {
    // Hung from the top edge: with its centre 575 down and a height of 560 it covers 295 to 855
    // below the top, clear of the title, which ends at 225.
    GameObject& card = ui::Centered(canvas, "Stage", {0.5f, 1}, {0, -575}, STAGE_SIZE);
    ui::Plate(card, STAGE_COLOUR, 60);
    // Raising the view by 40 leaves 30 units of card above it and 110 below, which is the strip
    // the skin's name stands in.
    GameObject& view = ui::Centered(card, "View", {0.5f, 0.5f}, {0, 40}, VIEW_SIZE);
    // The name ties this image to the preview camera's targetTexture below; the two strings must
    // stay the same or the card won't show the camera's picture.
    view.AddComponent<RawImage>().texture = "shop_preview";
    GameObject& name = ui::Centered(card, "Name", {0.5f, 0}, {0, 44}, {800, 80});
    game::SkinNameLabel& label = name.AddComponent<game::SkinNameLabel>();
    label.text = &ui::Label(name, "", 56, pal::kUiInk);

    // The stage has no parent, so it is not part of the canvas and its layout. Holder, podium and
    // camera are its children, so moving STAGE_AT moves the whole set together.
    GameObject& stage = GameObject::Create("PreviewStage");
    stage.transform().localPosition = STAGE_AT;
    GameObject& holder = GameObject::Create("Preview", &stage.transform());
    // The preview camera's mask lets through LAYER_UI alone, so the holder and the podium are both
    // put on that layer. An object added to the stage on another layer would not be drawn.
    holder.layer = LAYER_UI;
    holder.transform().localScale = Vector3(1.9f);
    holder.transform().SetLocalEulerAngles({0, 200, 0});
    // At 28 degrees a second a full turn takes about 13 seconds, starting from the 200 degrees set
    // above.
    holder.AddComponent<game::Turntable>().degreesPerSecond = 28;
    shop.previewTransform = &holder.transform();
    GameObject& podium = GameObject::Create("Podium", &stage.transform());
    podium.layer = LAYER_UI;
    // The podium's centre is lowered by the same 0.03 as its height scale, to bring its top face
    // up to the stage's zero height, where the holder stands. Change the two together, or the skin
    // floats or sinks in.
    podium.transform().localPosition = {0, -0.03f, 0};
    podium.transform().localScale = {1.5f, 0.03f, 1.5f};
    MeshRenderer& top = podium.AddComponent<MeshRenderer>();
    top.builtin = BuiltinMesh::Cylinder;
    top.material = Material::Lit(Color::Rgb(0xffc1d9));
    top.material.specular = 0.2f;

    GameObject& cam = GameObject::Create("PreviewCamera", &stage.transform());
    // Far enough back that the whole podium, its front rim included, stays in the picture.
    cam.transform().localPosition = {0, 0.7f, -2.0f};
    // LookAt takes a world point, hence STAGE_AT in the sum, while the position above is local to
    // the stage. The position has to be set first, as the direction is worked out from it: 0.65
    // down over 2 forward, a tilt of about 18 degrees.
    cam.transform().LookAt(STAGE_AT + Vector3(0, 0.05f, 0));
    Camera& c = cam.AddComponent<Camera>();
    c.lens.fieldOfView = 30;
    c.lens.nearClip = 0.1f;
    // The aim point is about 2.1 units away, so 10 covers the podium with room to spare and ends
    // long before the level, some 200 units below.
    c.lens.farClip = 10;
    c.cullingMask = Mask(LAYER_UI);
    c.targetTexture = "shop_preview";
    c.targetWidth = static_cast<int>(VIEW_SIZE.x);
    c.targetHeight = static_cast<int>(VIEW_SIZE.y);
    c.clear = ClearMode::SolidColor;
    c.background = STAGE_COLOUR;
    (void)scene;
}

// The pager is a window with a wide strip behind it: the mask cuts, the scroll rect moves the
// strip, and the strip holds the pages side by side. The pale frame is a sibling and not the
// parent, so its rim of 20 units on each side lies outside the mask.
void BuildPager(GameObject& canvas, game::ShopScene& shop) {
    GameObject& frame = ui::Centered(canvas, "PagerCard", {0.5f, 0.5f}, {0, PAGER_Y}, {1000, 720});
    ui::Plate(frame, Color::Rgb(0xffffff, 0.35f), 60).shadow.enabled = false;
    GameObject& pager = ui::Centered(canvas, "Pager", {0.5f, 0.5f}, {0, PAGER_Y}, {960, 680});
    UiImage& hit = pager.AddComponent<UiImage>();  // the list is dragged anywhere on it
    // Zero alpha keeps this image unseen, so the frame shows through, while the image still gives
    // drags something to land on between the cells.
    hit.color = Color{1, 1, 1, 0};
    // Without the mask the second page, which starts right at the pager's right edge, would show
    // beside the first.
    pager.AddComponent<RectMask>();
    ScrollRect& scroll = pager.AddComponent<ScrollRect>();
    // Clamped stops the strip at its ends, so it can't be pulled past the first or last page into
    // empty space.
    scroll.movementType = MovementType::Clamped;
    shop.scroll = &scroll;
    // The strip is anchored to the pager's left edge and stretched to its full height; the zero in
    // its size means no height beyond that. Two pages make it 1920 wide. With the pivot at the
    // left, position 0 shows page 1.
    GameObject& pages =
        ui::Rect(pager, "Pages", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {960.0f * SHOP_PAGES, 0});
    scroll.content = &RectTransform::Of(pages);
    for (int p = 0; p < SHOP_PAGES; ++p) {
        // Page p starts at 960 times p, so page 2 at 960. This width, the strip's and the pager's
        // own must agree, or pages come to rest off centre.
        GameObject& page = ui::Rect(pages, "Page " + std::to_string(p + 1), {0, 0}, {0, 1},
                                    {0, 0.5f}, {960.0f * p, 0}, {960, 0});
        for (int i = 0; i < SHOP_CELLS_PER_PAGE; ++i) BuildCell(page, i);
    }

    GameObject& dots = ui::Centered(canvas, "Dots", {0.5f, 0.5f}, {0, -690}, {200, 40});
    for (int p = 0; p < SHOP_PAGES; ++p) {
        // Centres the row for whatever number of pages: two give -28 and 28, three would give -56,
        // 0 and 56. The division has to be in floats, since 1 / 2 in integers is 0 and would shift
        // the row.
        const float x = (p - (SHOP_PAGES - 1) / 2.0f) * 56;
        GameObject& off =
            ui::Centered(dots, "Dot " + std::to_string(p + 1), {0.5f, 0.5f}, {x, 0}, {26, 26});
        ui::Plate(off, Color::Rgb(0xffffff, 0.6f), 13).shadow.enabled = false;
        // The lit dot is a child of the dim one and larger, 34 against 26, so it covers it when
        // on. The shop gets the lit ones alone, in page order, and the dim ones stay as they are.
        GameObject& on = ui::Centered(off, "On", {0.5f, 0.5f}, {0, 0}, {34, 34});
        ui::Plate(on, pal::kUiWhite, 17).shadow.enabled = false;
        shop.dots.emplace_back(&on);
    }

    // The arrows overlap the pager's sides.
    GameObject& previous =
        ui::Centered(canvas, "Previous", {0.5f, 0.5f}, {-470, PAGER_Y}, {110, 110});
    Button& pb = previous.AddComponent<Button>();
    UiImage& pImage = ui::Sprite(previous, "chevron_left");
    // The arrow has no plate behind it, so the picture itself has to catch the press for the
    // button.
    pImage.raycastTarget = true;
    pb.targetGraphic = &pImage;
    pb.onClick.AddListener(shop, &game::ShopScene::PreviousPage);
    GameObject& next = ui::Centered(canvas, "Next", {0.5f, 0.5f}, {470, PAGER_Y}, {110, 110});
    Button& nb = next.AddComponent<Button>();
    UiImage& nImage = ui::Sprite(next, "chevron");
    nImage.raycastTarget = true;
    nb.targetGraphic = &nImage;
    nb.onClick.AddListener(shop, &game::ShopScene::NextPage);
    shop.navs = {&previous, &next};
}

// The two pills stand 250 to either side of the middle and are 470 wide, which leaves 30 between
// them and 55 to each edge of the canvas. The shop gets pointers to what it has to reach later:
// both buttons and the price.
void BuildButtons(GameObject& canvas, game::ShopScene& shop) {
    // RANDOM 500: green, the price with a coin.
    Button& random = ui::PillButton(canvas, "Random", "", {0.5f, 0}, {-250, 60}, {470, 180},
                                    pal::kUiGreenTop, pal::kUiGreenBottom);
    // Under the price the button fades into the backdrop: plainly not for now.
    random.disabledColor = Color{0.85f, 0.85f, 0.9f, 0.45f};
    GameObject& rCaption =
        ui::Centered(random.gameObject(), "Caption", {0.5f, 0.5f}, {0, 36}, {440, 60});
    ui::Label(rCaption, "RANDOM", 50, pal::kUiWhite).shadow.enabled = true;
    GameObject& rCoin =
        ui::Centered(random.gameObject(), "Coin", {0.5f, 0.5f}, {-70, -34}, {70, 70});
    ui::Sprite(rCoin, "coin");
    GameObject& rPrice =
        ui::Centered(random.gameObject(), "Price", {0.5f, 0.5f}, {40, -34}, {160, 70});
    // Left-aligned, so the number starts next to the coin whatever its length. The 500 is written
    // out here, whereas the video button's amount comes from the shop.
    Text& price = ui::Label(rPrice, "500", 56, pal::kUiWhite, TextAnchor::MiddleLeft);
    price.shadow.enabled = true;
    price.shadow.offset = {0, -3};
    price.shadow.color = Color{0, 0, 0, 0.25f};
    shop.unlockButton = &random;
    shop.priceText = &price;
    random.onClick.AddListener(shop, &game::ShopScene::UnlockRandom);
    random.gameObject().AddComponent<game::AntiDoubleClick>();  // coins are spent once a tap

    // FREE +500: blue, a video icon and the coins it pays.
    Button& video = ui::PillButton(canvas, "Video", "", {0.5f, 0}, {250, 60}, {470, 180},
                                   pal::kUiBlueTop, pal::kUiBlueBottom);
    GameObject& vIcon =
        ui::Centered(video.gameObject(), "Icon", {0.5f, 0.5f}, {-150, 0}, {110, 110});
    ui::Sprite(vIcon, "video");
    GameObject& vCaption =
        ui::Centered(video.gameObject(), "Caption", {0.5f, 0.5f}, {50, 36}, {300, 60});
    ui::Label(vCaption, "FREE", 50, pal::kUiWhite).shadow.enabled = true;
    GameObject& vCoin =
        ui::Centered(video.gameObject(), "Coin", {0.5f, 0.5f}, {-10, -34}, {64, 64});
    ui::Sprite(vCoin, "coin");
    GameObject& vAmount =
        ui::Centered(video.gameObject(), "Amount", {0.5f, 0.5f}, {90, -34}, {170, 70});
    // The amount is read from the shop component once, while building. No pointer to this text is
    // kept, so a later change of rewardCoinAmount would not show on the button.
    Text& amount = ui::Label(vAmount, "+" + std::to_string(shop.rewardCoinAmount), 56,
                             pal::kUiWhite, TextAnchor::MiddleLeft);
    amount.shadow.enabled = true;
    amount.shadow.offset = {0, -3};
    amount.shadow.color = Color{0, 0, 0, 0.25f};
    shop.getCoinButton = &video;
    video.onClick.AddListener(shop, &game::ShopScene::GetCoin);
    video.gameObject().AddComponent<game::AntiDoubleClick>();
}

void BuildHeader(GameObject& canvas, game::ShopScene& shop) {
    GameObject& title = ui::Centered(canvas, "Title", {0.5f, 1}, {-20, -150}, {480, 150});
    ui::HeadLabel(title, "SKINS", 104);

    GameObject& close = ui::Centered(canvas, "Close", {0, 1}, {110, -150}, {130, 130});
    // A radius of 65 is half the side of 130, which turns the panel into a disc. Resize both
    // together.
    UiImage& disc = ui::Panel(close, Color::Rgb(0xff7a8a), 65, Color::Rgb(0xe8445e));
    disc.outlineColor = Color{1, 1, 1, 0.7f};
    disc.outlineWidth = 5;
    Button& cb = close.AddComponent<Button>();
    cb.targetGraphic = &disc;
    cb.onClick.AddListener(shop, &game::ShopScene::Close);
    close.AddComponent<game::AntiDoubleClick>();
    GameObject& cross = ui::Centered(close, "Cross", {0.5f, 0.5f}, {0, 0}, {90, 90});
    ui::Sprite(cross, "close");

    GameObject& coins = ui::Centered(canvas, "Coins", {1, 1}, {-160, -150}, {240, 96});
    ui::Plate(coins, pal::kUiChip, 48).shadow.enabled = false;
    // The coin is larger than its chip, 124 against 96, so it stands out 14 above and below, and
    // its centre at 30 puts it 32 past the left end.
    GameObject& icon = ui::Centered(coins, "Icon", {0, 0.5f}, {30, 0}, {124, 124});
    ui::Sprite(icon, "coin");
    GameObject& amount = ui::Box(coins, "Amount", {0.5f, 0.5f}, {36, 0}, {160, 96});
    Text& t = ui::Label(amount, "0", 58, pal::kUiWhite);
    t.shadow.enabled = true;
    t.shadow.offset = {0, -3};
    t.shadow.color = Color{0, 0, 0, 0.3f};
    coins.AddComponent<game::GlobalCoin>().coinText = &t;
}

// The ShopScene component is added before the parts because the builders hook their buttons to it
// and fill in its pointers. Their order is also the drawing order, later parts over earlier ones,
// which is how the arrows come to lie over the pager.
void BuildShop(Scene& scene) {
    GameObject& canvas = ui::MakeCanvas("Shop", 40);
    game::ShopScene& shop = canvas.AddComponent<game::ShopScene>();
    UiImage& backdrop = canvas.AddComponent<UiImage>();
    backdrop.color = Color::Rgb(0x7cc8ff);
    backdrop.gradientBottom = Color::Rgb(0xc9b6ff);
    ui::SwallowPresses(canvas);

    BuildHeader(canvas, shop);
    BuildStage(canvas, shop, scene);
    BuildPager(canvas, shop);
    BuildButtons(canvas, shop);
}

// The notice badge's pulse: a little throb every second.
ClipRef NoticePulse() {
    // Built on the first call and shared from then on, so a change to this clip would reach each
    // animation that uses it.
    static const ClipRef clip = [] {
        auto c = std::make_shared<AnimationClip>();
        c->name = "Pulse";
        c->wrapMode = WrapMode::Loop;
        // The empty path means the object carrying the animation, here the badge. It swells to
        // 1.25 by 0.15 s and is back by 0.35 s; the last key repeats the resting size at 1.0 s to
        // make the loop a full second long.
        c->AddTrack("", AnimProperty::LocalScale,
                    {{0, Vector4(1, 1, 1, 0), Ease::OutQuad},
                     {0.15f, Vector4(1.25f, 1.25f, 1, 0), Ease::InOutQuad},
                     {0.35f, Vector4(1, 1, 1, 0)},
                     {1.0f, Vector4(1, 1, 1, 0)}});
        return c;
    }();
    return clip;
}

}  // namespace

void BuildShopButton(GameObject& warmup) {
    // Below the chapter bar (its notice too), left of the caption, above the floor.
    GameObject& go = ui::Centered(warmup, "ShopButton", {0, 1}, {105, -515}, {150, 150});
    UiImage& disc = ui::Panel(go, Color::Rgb(0xffd36b), 75, Color::Rgb(0xff9f2e));
    disc.outlineColor = Color{1, 1, 1, 0.85f};
    disc.outlineWidth = 6;
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = &disc;
    game::ShopButton& shopButton = go.AddComponent<game::ShopButton>();
    button.onClick.AddListener(shopButton, &game::ShopButton::OpenShop);
    go.AddComponent<game::AntiDoubleClick>();
    GameObject& icon = ui::Centered(go, "Icon", {0.5f, 0.5f}, {0, 4}, {104, 104});
    ui::Sprite(icon, "shirt");

    // The badge rides on the button's corner: its centre is 18 in and its half size 29, so 11
    // units stick out at the top and the right.
    GameObject& notice = ui::Centered(go, "Notice", {1, 1}, {-18, -18}, {58, 58});
    ui::Plate(notice, Color::Rgb(0xff4d5e), 29, Color::Rgb(0xe02d45)).outlineWidth = 0;
    GameObject& mark = ui::Fill(notice, "Mark");
    ui::Label(mark, "!", 44, pal::kUiWhite);
    LegacyAnimation& pulse = notice.AddComponent<LegacyAnimation>();
    pulse.AddClip(NoticePulse());
    // Must match the name given to the clip in NoticePulse, since the animation finds its clip by
    // that name.
    pulse.clip = "Pulse";
    shopButton.noticeAnimation = &pulse;
}

void RegisterShopScreen(World& world) {
    world.RegisterScene("Shop", BuildShop);
    TapPaths::Add(world, "Shop",
                  {ShopTaps::CLOSE, ShopTaps::RANDOM, ShopTaps::VIDEO, ShopTaps::NEXT,
                   ShopTaps::FIRST_CELL, ShopTaps::LAST_CELL});
    // The arrow back shows once the list is past its first page.
    TapPaths::Add(world, "ShopSecondPage", {ShopTaps::PREVIOUS});
    // This path lies in the level's canvas and not in the shop's, so it has a group of its own.
    TapPaths::Add(world, "ShopButton", {ShopButtonTaps::OPEN});
}

}  // namespace content
