#include "foundation/SilentMp3.h"

#include <algorithm>

namespace crv::misc {

std::string SilentMp3(int durationMs)
{
    // 1152 samples a frame; 144 * 128000 / 44100 bytes (no padding).
    constexpr int kSamplesPerFrame = 1152;
    constexpr int kSampleRate = 44100;
    constexpr size_t kFrameBytes = 417;
    const long long samples = static_cast<long long>(std::max(durationMs, 0)) * kSampleRate / 1000;
    const long long frames = std::max(1LL, (samples + kSamplesPerFrame - 1) / kSamplesPerFrame);
    std::string frame(kFrameBytes, '\0');
    // Sync, MPEG-1, Layer III, no CRC; 128 kbit/s, 44.1 kHz, no padding; mono. All-zero side information and
    // main data decode to silence.
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\xC0';
    std::string out;
    out.reserve(static_cast<size_t>(frames) * kFrameBytes);
    for (long long i = 0; i < frames; ++i)
        out += frame;
    return out;
}

} // namespace crv::misc
