// The rating prompt over the win card (see rate_prompt.h). Canvas units of the 1080 x
// 1920 portrait reference.
#include "content/screens/rate_prompt.h"

#include "content/palette.h"
#include "content/tap_paths.h"
#include "content/ui_builder.h"
#include "engine/platform/application.h"
#include "engine/platform/run_report.h"
#include "engine/ui/legacy_animation.h"
#include "game/core/anti_double_click.h"
#include "game/progression/rate.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

// The store host, read once per run on the first build of the level scene.
class StoreSetting final : public WorldSystem {
  public:
    // Reads the config on the first call and answers from memory afterwards. The reference points
    // into this system, so it is valid only as long as the system is.
    const std::string& Host(World& world) {
        if (!loaded_) {
            host_ = game::RateConfig::Load(Application::Get(world).assets()).storeHost;
            loaded_ = true;
        }
        return host_;
    }

  private:
    // A flag of its own, so that an empty host also counts as read and is not loaded again.
    bool loaded_ = false;
    std::string host_;
};

nlohmann::ordered_json RatingSection(World&) {
    const game::Rate::Outcome& o = game::Rate::LastOutcome();
    // An empty string is reported as null, which tells "no page opened" or "no toast" apart from a
    // real text.
    auto orNull = [](const std::string& s) {
        return s.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(s);
    };
    return {
        {"shown", o.shown},         {"rated", o.rated},
        {"result", o.result},       {"url", orNull(o.url)},
        {"toast", orNull(o.toast)}, {"stored", Prefs().GetInt(game::Rate::RATE_SHOWED_KEY, -1)}};
}

// Nothing until RATE_PROMPT_DELAY, then the dim fades in and the card pops up.
ClipRef PromptPopIn() {
    // Built once and shared by every prompt; a change made to the clip at run time would show in
    // all of them.
    static const ClipRef clip = [] {
        constexpr float t = RATE_PROMPT_DELAY;
        auto c = std::make_shared<AnimationClip>();
        c->name = "PopIn";
        // Until the delay is over the dim is inactive, and its press swallower with it, so the win
        // card below can still be used.
        c->AddTrack("Dim", AnimProperty::Active, {{0, Vector4(0)}, {t, Vector4(1)}});
        // The second key holds the alpha at 0 up to 2.6 s. Without it the fade would run from 0 to
        // 2.85 s and be about nine tenths done when the dim appears.
        c->AddTrack("Dim", AnimProperty::Alpha,
                    {{0, Vector4(0)}, {t, Vector4(0)}, {t + 0.25f, Vector4(pal::kUiDim.a)}});
        c->AddTrack("Card", AnimProperty::Active, {{0, Vector4(0)}, {t, Vector4(1)}});
        // Held at 0.6 until 2.6 s, then grown to full size by 2.95 s; OutBack carries it slightly
        // past 1 before it settles.
        c->AddTrack("Card", AnimProperty::LocalScale,
                    {{0, Vector4(0.6f, 0.6f, 1, 0)},
                     {t, Vector4(0.6f, 0.6f, 1, 0), Ease::OutBack},
                     {t + 0.35f, Vector4(1, 1, 1, 0)}});
        return c;
    }();
    return clip;
}

}  // namespace

void BuildRatePrompt(GameObject& win) {
    GameObject& root = ui::Fill(win, "Rate");
    game::Rate& rate = root.AddComponent<game::Rate>();
    rate.levelRequire = RATE_AT_LEVEL;
    // The system belongs to the world, not to the scene, so building the level again does not read
    // the asset again.
    rate.storeHost = win.world().GetOrAddSystem<StoreSetting>().Host(win.world());

    GameObject& prompt = ui::Fill(root, "Prompt");
    rate.content = &prompt;
    // The dim and the card wait for the reward's coins to land, then pop in.
    GameObject& dimmer = ui::Fill(prompt, "Dim");
    UiImage& dim = dimmer.AddComponent<UiImage>();
    dim.color = pal::kUiDim;
    ui::SwallowPresses(dimmer);
    LegacyAnimation& popIn = prompt.AddComponent<LegacyAnimation>();
    popIn.AddClip(PromptPopIn());
    // Has to equal the name set in PromptPopIn. The clip finds its targets by the child names
    // "Dim" and "Card", so renaming either child here means changing the tracks too.
    popIn.clip = "PopIn";

    GameObject& card = ui::Box(prompt, "Card", {0.5f, 0.5f}, {0, 40}, {860, 780});
    ui::Panel(card, pal::kUiCard, 64, pal::kUiCardBottom);
    // Centred on the card's top edge, so 95 of its 190 units stand above the card.
    GameObject& heart = ui::Centered(card, "Badge", {0.5f, 1}, {0, 0}, {190, 190});
    ui::Plate(heart, Color::Rgb(0xff8fb0), 95, Color::Rgb(0xff5f8a)).outlineWidth = 0;
    GameObject& star = ui::Centered(heart, "Star", {0.5f, 0.5f}, {0, 4}, {130, 130});
    ui::Sprite(star, "star");
    GameObject& title = ui::Box(card, "Title", {0.5f, 1}, {0, -120}, {800, 100});
    ui::Label(title, "ENJOYING ANTLINE?", 66, pal::kUiInk);
    GameObject& subtitle = ui::Box(card, "Subtitle", {0.5f, 1}, {0, -215}, {800, 60});
    ui::Label(subtitle, "Tap a star to rate us", 42, pal::kUiInkSoft, TextAnchor::MiddleCenter,
              false);

    GameObject& stars = ui::Box(card, "Stars", {0.5f, 1}, {0, -300}, {800, 150});
    for (int i = 0; i < 5; ++i) {
        // Offsets run -300, -150, 0, 150, 300, which leaves 10 units between stars 140 wide. Names
        // count from 1, as the tap paths do, while the index handed to OnStarClick counts from 0:
        // "Star 4" sends 3.
        GameObject& one = ui::Centered(stars, "Star " + std::to_string(i + 1), {0.5f, 0.5f},
                                       {(i - 2) * 150.0f, 0}, {140, 140});
        UiImage& empty = one.AddComponent<UiImage>();
        empty.sprite = "star_empty";
        empty.preserveAspect = true;
        // The first child is the filled look (Rate::OnStarClick).
        GameObject& fill = ui::Fill(one, "Fill");
        ui::Sprite(fill, "star");
        fill.SetActive(false);
        Button& b = one.AddComponent<Button>();
        b.targetGraphic = &empty;
        b.onClick.AddListener(rate, &game::Rate::OnStarClick, i);
    }
    rate.starGroup = &stars;

    Button& go = ui::PillButton(card, "Rate", "RATE", {0.5f, 0}, {0, 130}, {480, 150},
                                pal::kUiGreenTop, pal::kUiGreenBottom);
    go.onClick.AddListener(rate, &game::Rate::OnRateClick);
    go.gameObject().AddComponent<game::AntiDoubleClick>();  // one store page per tap
    GameObject& later = ui::Box(card, "Later", {0.5f, 0}, {0, 40}, {360, 80});
    // Hides the prompt without calling any Rate method, so this tap records no rating.
    later.AddComponent<Button>().onClick.AddListener(prompt, &GameObject::SetActive, false);
    Text& laterText = ui::Label(later, "Not now", 40, pal::kUiInkSoft);
    // The label is the button's only graphic; if it let presses through, the button could not be
    // tapped.
    laterText.raycastTarget = true;
    // Hidden until the Rate component, which stays active on the parent, shows it through its
    // content pointer.
    prompt.SetActive(false);
}

void RegisterRatePrompt(World& world) {
    TapPaths::Add(world, "RatePrompt",
                  {RatePromptTaps::STAR_1, RatePromptTaps::STAR_2, RatePromptTaps::STAR_3,
                   RatePromptTaps::STAR_4, RatePromptTaps::STAR_5, RatePromptTaps::RATE,
                   RatePromptTaps::LATER});
    RunReport::Of(world).Register("rating", RatingSection);
}

}  // namespace content
