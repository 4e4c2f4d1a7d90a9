#pragma once
// A silent MP3 of a given length, written frame by frame: the music player's "unload.mp3" and any sound that
// needs no encoder.

#include <string>

namespace crv::misc {

// MPEG-1 Layer III frames, 44.1 kHz mono at 128 kbit/s, each with empty side information (silence); at least
// one frame, enough frames to last durationMs.
std::string SilentMp3(int durationMs);

} // namespace crv::misc
