// Data assets (assets/*.json) as their readers take them. The first byte picks the reader,
// the rest is the file.
#include "engine/core/json_parse.h"
#include "engine/core/json_record.h"
#include "engine/platform/service_settings.h"
#include "fuzz_target.h"
#include "game/progression/item_define.h"
#include "game/services/ads_config.h"

namespace {

template <class T>
void ReadAsset(std::string_view text) {
    engine::Result<T> record = engine::JsonRecord::FromJson<T>(text);
    if (!record) return;
    // An accepted record writes out and reads back as itself.
    engine::Result<T> back = engine::JsonRecord::FromJson<T>(engine::JsonRecord::ToJson(*record));
    ANTLINE_FUZZ_CHECK(back.ok());
    ANTLINE_FUZZ_CHECK(engine::JsonRecord::ToJson(*back) == engine::JsonRecord::ToJson(*record));
}

}  // namespace

ANTLINE_FUZZ_TARGET(assets) {
    if (size == 0) return 0;
    const std::string_view text = antline_fuzz::Text(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            ReadAsset<game::AdsConfig>(text);
            break;
        case 1:
            ReadAsset<engine::ServiceSettings>(text);
            break;
        case 2: {
            engine::Result<nlohmann::json> json = engine::ParseJson(text, "OutfitItem");
            game::ItemDefine define;
            if (json) (void)engine::JsonRecord::ReadInto(*json, define);
            break;
        }
        default:
            (void)engine::ParseJson<nlohmann::ordered_json>(text, "asset");
            break;
    }
    return 0;
}
