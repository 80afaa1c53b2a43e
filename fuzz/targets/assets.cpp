// Data assets (assets/*.json) and sound clips (assets/Sounds/*.wav) as their readers take
// them. The first byte picks the reader, the rest is the file.
#include "engine/core/json_parse.h"
#include "engine/core/json_record.h"
#include "engine/platform/service_settings.h"
#include "engine/storage/wave_file.h"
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
    switch (data[0] % 5) {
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
        case 3:
            (void)engine::ParseJson<nlohmann::ordered_json>(text, "asset");
            break;
        default: {
            engine::Result<engine::WaveFile> wave = engine::WaveFile::Decode(text);
            if (!wave) break;
            // A clip that decodes is whole frames of a shape the mixer takes, and writes
            // out as itself.
            ANTLINE_FUZZ_CHECK(wave->channels == 1 || wave->channels == 2);
            ANTLINE_FUZZ_CHECK(wave->sampleRate > 0);
            ANTLINE_FUZZ_CHECK(wave->samples.size() % static_cast<std::size_t>(wave->channels) ==
                               0);
            engine::Result<engine::WaveFile> back = engine::WaveFile::Decode(wave->Encode());
            ANTLINE_FUZZ_CHECK(back.ok() && back->samples == wave->samples &&
                               back->sampleRate == wave->sampleRate &&
                               back->channels == wave->channels);
            break;
        }
    }
    return 0;
}
