#pragma once
// ItemDefine: the fixed list of a catalogue's items, from a data asset of the resource
// store ("OutfitItem" -> assets/OutfitItem.json). An item is known only by its name, which
// is also the name of its object template (`templateFolder` + "/" + name) and of its
// preview image (`templateFolder` + "/Preview/" + name + ".png").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_record.h"

namespace game {

struct ItemDefine {
    std::string templateFolder;
    // Item names in catalogue order; the first is the default item every new player owns.
    std::vector<std::string> list;

    const std::string& TemplateFolder() const { return templateFolder; }

    // The asset at `path`, or nothing when there is none. An asset that exists but cannot
    // be read (not JSON, wrong shape) is logged as an error naming the problem and also
    // gives nothing, so the catalogue behaves as one without an asset.
    static std::optional<ItemDefine> Load(std::string_view path);
};

ANTLINE_RECORD(ItemDefine, templateFolder, list)

}  // namespace game
