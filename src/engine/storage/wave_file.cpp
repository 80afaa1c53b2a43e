/*
 * Turns a WaveFile into RIFF/WAVE bytes and back, with the multi-byte numbers stored low byte
 * first by the small Put and Get helpers. Encoding appends a fixed header and then the samples.
 * Decoding walks the chunk list from byte 12 and returns at the first data chunk, which needs the
 * format chunk before it. Failures leave through Bad, so the caller gets a status and no partly
 * filled wave.
 */
#include "engine/storage/wave_file.h"

#include <cstring>

namespace engine {
namespace {

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
uint32_t GetU32(std::string_view b, std::size_t at) {
    uint32_t v = 0;
    // The cast comes before the OR because char may be signed: a byte 0x80 would otherwise widen
    // to 0xFFFFFF80 and overwrite the higher bytes.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}
uint16_t GetU16(std::string_view b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                                 (static_cast<uint8_t>(b[at + 1]) << 8));
}
Status Bad(const std::string& what) {
    return Status::Error(StatusCode::Corrupt, "wave file: " + what);
}

}  // namespace

std::string WaveFile::Encode() const {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte prefix, hence 44 - 8 = 36 plus the data.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<uint16_t>(channels));
    PutU32(out, static_cast<uint32_t>(sampleRate));
    PutU32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

Result<WaveFile> WaveFile::Decode(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return Bad("not a RIFF/WAVE file");
    WaveFile wave;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = GetU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whereas body + size could where size_t has 32 bits.
        if (size > bytes.size() - body)
            return Bad("chunk '" + std::string(id) + "' runs past the end");
        if (id == "fmt ") {
            if (size < 16) return Bad("format chunk too short");
            const uint16_t format = GetU16(bytes, body);
            wave.channels = GetU16(bytes, body + 2);
            wave.sampleRate = static_cast<int>(GetU32(bytes, body + 4));
            const uint16_t bits = GetU16(bytes, body + 14);
            if (format != 1 || bits != 16) return Bad("only 16-bit PCM is read");
            if (wave.channels < 1 || wave.channels > 2) return Bad("only mono or stereo is read");
            if (wave.sampleRate < 8000 || wave.sampleRate > 192000) return Bad("odd sample rate");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Bad("data before the format chunk");
            const std::size_t count = size / 2;
            // Drops an incomplete last frame: 10 bytes of stereo give 5 values, of which 4 are
            // kept. The format check has already made channels 1 or 2, so the modulo never divides
            // by zero.
            wave.samples.resize(count - count % wave.channels);
            // An empty data chunk is a silent clip; memcpy must not see its null buffer.
            if (!wave.samples.empty())
                std::memcpy(wave.samples.data(), bytes.data() + body, wave.samples.size() * 2);
            return wave;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return Bad(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace engine
