/*
 * Registers one template per skin and wires a ShopScene by hand, so that tests drive the shop
 * against widgets of known size. The constructor prepares constants and templates; BuildShop then
 * creates the hierarchy inside one construction bracket and hands the shop its scroll view, dots,
 * arrows, button, price text and preview holder. Cells are only placed on their pages, as
 * itemViews and previewModels are filled by the shop itself. Cell therefore works only on a shop
 * that BuildShop has returned.
 */
#pragma once
// A small shop built by hand: a 800-unit scroll view with `pages` pages of three cells,
// the preview holder, the random-skin and video buttons, two dots per... one dot per page
// and the two arrows. Skins a..e (catalogue fixture); every skin template has an
// animated part ("Model" with a FigureRenderer) except "d".

#include "engine/graphics/figure_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/progression/catalogue_fixture.h"
#include "game/progression/shop_scene.h"

namespace testing_support {

class ShopFixture : public CatalogueFixture {
  protected:
    ShopFixture() {
        // The two layers differ, so a test that expects 5 on a preview model fails if the shop
        // uses the character layer.
        assets.Write("GameConst.json", R"({"characterLayer": 11, "UILayer": 5})");
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            const bool animated = std::string(name) != "d";
            // The closure copies the flag, so each template keeps its own value after the loop has
            // moved on.
            world().RegisterTemplate(std::string("TestSkins/") + name,
                                     [animated](engine::GameObject& root) {
                                         engine::GameObject& model =
                                             engine::GameObject::Create("Model", &root.transform());
                                         engine::GameObject::Create("Hat", &model.transform());
                                         if (animated) model.AddComponent<engine::FigureRenderer>();
                                     });
        }
    }

    static engine::GameObject& Widget(engine::GameObject& parent, const std::string& name,
                                      engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                      engine::Vector2 pivot, engine::Vector2 position,
                                      engine::Vector2 size) {
        engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
        engine::RectTransform::Of(go).Set(anchorMin, anchorMax, pivot, position, size);
        return go;
    }
    static engine::GameObject& Mark(engine::GameObject& cell, const char* name) {
        // The anchors span the cell's corners, so offset and size stay zero instead of repeating
        // the cell's 240 by 240.
        return Widget(cell, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    }

    // Builds the shop on a fresh root; its first enable builds cells and models.
    game::ShopScene& BuildShop(int pages = 2) {
        world().screen().width = 1080;
        world().screen().height = 1920;
        // The shop component is added before the objects it refers to exist. The bracket must stay
        // open until the last field is set, because the first enable already reads them.
        world().BeginConstruction(nullptr);
        engine::GameObject& root = engine::GameObject::Create("Shop");
        root.AddComponent<engine::Canvas>();
        game::ShopScene& shop = root.AddComponent<game::ShopScene>();
        engine::GameObject& view =
            Widget(root, "Scroll", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
        view.AddComponent<engine::UiImage>();
        engine::ScrollRect& scroll = view.AddComponent<engine::ScrollRect>();
        // One page is as wide as the view, so the list can travel 800 * (pages - 1) units: with
        // three pages, page 1 sits at normalized position 800 / 1600 = 0.5.
        engine::GameObject& content =
            Widget(view, "Content", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {800.0f * pages, 600});
        scroll.content = &engine::RectTransform::Of(content);
        shop.scroll = &scroll;
        for (int p = 0; p < pages; ++p) {
            engine::GameObject& page = Widget(content, "Page" + std::to_string(p), {0, 0}, {0, 1},
                                              {0, 0.5f}, {800.0f * p, 0}, {800, 0});
            // Cell centres fall at 140, 400 and 660; at 240 wide they cover 20 to 780, which
            // leaves 20 units free at both page edges.
            for (int i = 0; i < 3; ++i) {
                engine::GameObject& cell =
                    Widget(page, "Cell" + std::to_string(i), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                           {140.0f + 260.0f * i, 0}, {240, 240});
                game::ShopItemView& v = cell.AddComponent<game::ShopItemView>();
                v.icon = &cell.AddComponent<engine::UiImage>();
                v.ownedObject = &Mark(cell, "Owned");
                v.lockedObject = &Mark(cell, "Locked");
                v.selectedObject = &Mark(cell, "Selected");
                v.newObject = &Mark(cell, "New");
                v.vipObject = &Mark(cell, "Vip");
            }
            // Dots are added in page order, since the tests take dots[k] as the dot of page k.
            shop.dots.emplace_back(&Widget(root, "Dot" + std::to_string(p), {0.5f, 0}, {0.5f, 0},
                                           {0.5f, 0.5f}, {40.0f * p, 100}, {20, 20}));
        }
        // The order matters: index 0 is the arrow to the previous page, index 1 the arrow to the
        // next.
        shop.navs = {&Widget(root, "Prev", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {60, 0}, {80, 80}),
                     &Widget(root, "Next", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-60, 0}, {80, 80})};
        engine::GameObject& unlock =
            Widget(root, "Unlock", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-200, 300}, {300, 120});
        unlock.AddComponent<engine::UiImage>();
        shop.unlockButton = &unlock.AddComponent<engine::Button>();
        shop.priceText = &Widget(unlock, "Price", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                              .AddComponent<engine::Text>();
        shop.previewTransform =
            &engine::GameObject::Create("Preview", &root.transform()).transform();
        world().EndConstruction();
        return shop;
    }

    // The index runs on across pages, so 3 is the first cell of page two.
    game::ShopItemView& Cell(game::ShopScene& shop, std::size_t i) {
        return *shop.itemViews.at(i).Get();
    }
    // Reads the object's own flag only, so a mark still counts as shown when its cell is switched
    // off.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get()->activeSelf(); }
};

}  // namespace testing_support
