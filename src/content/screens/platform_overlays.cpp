/*
 * Builds three canvases that outlive scene changes. Each builder puts a game component on the
 * root, hands it pointers to the parts it drives, then hides the visible part, so the component's
 * own object stays active while nothing shows. RegisterPlatformOverlays files the builders under
 * their names; InstallPlatformOverlays, which has to run after it, looks the same names up and
 * makes the persistent copies.
 */
#include "content/screens/platform_overlays.h"

#include "content/layers.h"
#include "content/palette.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "game/ui/banner_strip.h"
#include "game/ui/house_ad.h"
#include "game/ui/toast_layer.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

// For pictures that are decoration: a press goes through them to whatever lies behind.
void Decor(UiImage& img) {
    img.raycastTarget = false;
}

void BuildHouseAd(GameObject& root) {
    root.layer = LAYER_UI;
    // Above the banner (150) and below the toasts (300), so a toast can still be read over an open
    // ad.
    root.AddComponent<Canvas>().sortOrder = 200;
    game::HouseAd& ad = root.AddComponent<game::HouseAd>();

    GameObject& cover = ui::Fill(root, "Ad");
    UiImage& dim = cover.AddComponent<UiImage>();
    dim.color = Color::Rgb(0x1b1430, 0.94f);
    // Every press on the ad belongs to it: the level below never sees one.
    Button& swallow = cover.AddComponent<Button>();
    // The button fills the screen, so its press feedback is switched off: without these two lines
    // the whole backdrop would shrink or change tint at every tap.
    swallow.pressedScale = 1;
    swallow.pressedColor = swallow.normalColor;
    // The component sits on the root and the cover is its child, so hiding the cover does not
    // deactivate the component.
    ad.panel = &cover;

    GameObject& kind = ui::Box(cover, "Kind", {0.5f, 1}, {0, -170}, {800, 80});
    Text& kindText = ui::Label(kind, "REWARDED VIDEO", 44, pal::kUiGold);
    ad.kind = &kindText;

    GameObject& card = ui::Box(cover, "Card", {0.5f, 0.5f}, {0, 60}, {860, 1100});
    ui::Panel(card, pal::kUiCard, 70, pal::kUiCardBottom).raycastTarget = false;
    ad.card = &card.transform();
    GameObject& art = ui::Box(card, "Art", {0.5f, 0.5f}, {0, 170}, {560, 560});
    UiImage& artImg = art.AddComponent<UiImage>();
    artImg.sprite = "circle";
    artImg.preserveAspect = true;
    Decor(artImg);
    ad.art = &art;
    GameObject& star = ui::Box(art, "Star", {0.5f, 0.5f}, {0, 0}, {300, 300});
    UiImage& starImg = star.AddComponent<UiImage>();
    starImg.sprite = "star";
    starImg.preserveAspect = true;
    Decor(starImg);
    GameObject& headline = ui::Box(card, "Headline", {0.5f, 0.5f}, {0, -210}, {760, 80});
    ui::Label(headline, "NEW IN ANTLINE", 46, pal::kUiInkSoft);
    GameObject& title = ui::Box(card, "Title", {0.5f, 0.5f}, {0, -310}, {780, 110});
    ad.title = &ui::Label(title, "Golden Ant skin", 72, pal::kUiInk);
    GameObject& count = ui::Box(card, "Countdown", {0.5f, 0.5f}, {0, -440}, {760, 80});
    ad.countdown = &ui::Label(count, "Reward in 5 s", 48, pal::kUiGoldInk);

    // The close control: a round chip at the top right; before the countdown has run
    // out it shows the seconds left and closes the ad early (no reward).
    GameObject& close = ui::Box(cover, "Close", {1, 1}, {-110, -110}, {120, 120});
    // Replaces the box's placing with one whose pivot is the chip's centre. The centre lies 110 in
    // from the corner and half the chip is 60, so a margin of 50 units is left at the top and at
    // the right.
    RectTransform::Of(close).Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-110, -110}, {120, 120});
    ui::Panel(close, Color::Rgb(0xffffff, 0.2f), 60);
    Button& closeButton = close.AddComponent<Button>();
    closeButton.onClick.AddListener(ad, &game::HouseAd::Close);
    GameObject& closeText = ui::Box(close, "Label", {0.5f, 0.5f}, {0, 0}, {120, 120});
    ad.closeLabel = &ui::Label(closeText, "5", 56, pal::kUiWhite);

    // Has to start hidden: an active cover would dim the screen and take every press from boot on.
    cover.SetActive(false);
}

// A house banner: the game's own advert for its skins, across the foot of the screen.
void BuildBannerStrip(GameObject& root) {
    root.layer = LAYER_UI;
    root.AddComponent<Canvas>().sortOrder = 150;
    game::BannerStrip& banner = root.AddComponent<game::BannerStrip>();
    GameObject& strip = ui::Box(root, "Strip", {0.5f, 0}, {0, 0}, {1080, BANNER_STRIP_HEIGHT});
    // Anchors the strip to both bottom corners with no extra width, so it spans the canvas even
    // where that is wider or narrower than 1080; the 1080 given above no longer counts.
    ui::SetRect(strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, BANNER_STRIP_HEIGHT});
    UiImage& back = strip.AddComponent<UiImage>();
    back.color = Color::Rgb(0x3b2a66);
    back.gradientBottom = Color::Rgb(0x241845);
    ui::SwallowPresses(strip);  // the banner's presses are never the level's

    GameObject& tag = ui::Box(strip, "Tag", {0, 0.5f}, {52, 0}, {64, 40});
    UiImage& tagPlate = ui::Panel(tag, pal::kUiGold, 10);
    tagPlate.raycastTarget = false;
    tagPlate.shadow.enabled = false;
    ui::Label(tag, "AD", 26, pal::kUiInk).raycastTarget = false;
    GameObject& icon = ui::Box(strip, "Icon", {0, 0.5f}, {140, 0}, {76, 76});
    UiImage& star = icon.AddComponent<UiImage>();
    star.sprite = "star";
    star.preserveAspect = true;
    Decor(star);
    // Between the icon and the button.
    GameObject& text = ui::Box(strip, "Text", {0.5f, 0.5f}, {8, 0}, {620, 90});
    // On a 1080-wide canvas this box runs from 238 to 858, which leaves 22 units to the icon's
    // right edge (216) and 22 to the button's left edge (880). A longer text has to fit in those
    // 620 units.
    ui::Label(text, "New ant skins every week!", 36, pal::kUiWhite).raycastTarget = false;
    GameObject& play = ui::Box(strip, "Play", {1, 0.5f}, {-30, 0}, {170, 68});
    UiImage& pill = ui::Panel(play, pal::kUiGreenTop, 34, pal::kUiGreenBottom);
    // The pill is only a picture with no Button of its own; a press on it falls to the strip.
    pill.raycastTarget = false;
    pill.shadow.enabled = false;
    ui::Label(play, "PLAY", 36, pal::kUiWhite).raycastTarget = false;

    banner.strip = &strip;
    strip.SetActive(false);
}

void BuildToastLayer(GameObject& root) {
    root.layer = LAYER_UI;
    root.AddComponent<Canvas>().sortOrder = 300;
    game::ToastLayer& layer = root.AddComponent<game::ToastLayer>();
    // The offset of 260 given here is replaced by the Set call below, which puts the chip's lower
    // edge at 88; change the placing there.
    GameObject& chip = ui::Box(root, "Chip", {0.5f, 0}, {0, 260}, {600, 120});
    // Low on the screen, as phones show toasts: over the banner's place, under the level's
    // hint.
    RectTransform::Of(chip).Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 88}, {600, 120});
    UiImage& plate = ui::Panel(chip, Color::Rgb(0x2a2430, 0.9f), 60);
    plate.raycastTarget = false;
    plate.shadow.enabled = false;
    // One group over the plate and the text, so both can be faded together.
    layer.group = &chip.AddComponent<CanvasGroup>();
    GameObject& text = ui::Box(chip, "Text", {0.5f, 0.5f}, {0, 0}, {500, 120});
    Text& t = ui::Label(text, "", 46, pal::kUiWhite, TextAnchor::MiddleCenter, false);
    layer.label = &t;
    layer.chip = &chip;
    chip.SetActive(false);
}

}  // namespace

void RegisterPlatformOverlays(World& world) {
    world.RegisterTemplate("HouseAd", BuildHouseAd);
    world.RegisterTemplate("BannerStrip", BuildBannerStrip);
    world.RegisterTemplate("ToastLayer", BuildToastLayer);
    TapPaths::Add(world, "HouseAd", {HouseAdTaps::CLOSE});
}

void InstallPlatformOverlays(World& world) {
    for (const char* name : {"HouseAd", "BannerStrip", "ToastLayer"}) {
        GameObject* prototype = world.LoadTemplate(name);
        // A name that has no template is passed over, and the other overlays are still made.
        if (!prototype) continue;
        GameObject& made = world.Instantiate(*prototype);
        // Tap paths start with the root's name ("HouseAd/Ad/Close"), so the copy has to carry
        // exactly the template's name.
        made.SetName(name);
        world.DontDestroyOnLoad(made);
    }
}

}  // namespace content
