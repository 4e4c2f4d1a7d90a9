#pragma once
// Audio the music tests play: generated here, so no sound file is shipped with them.

#include <cmath>
#include <cstdint>
#include <string>

namespace crvtest {

// 16-bit mono PCM at 44.1 kHz: a 440 Hz tone.
inline std::string Wav(int ms)
{
    const uint32_t samples = 44100u * static_cast<uint32_t>(ms) / 1000u;
    std::string out;
    const auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / 44100))));
    return out;
}

} // namespace crvtest
