// Writes the program's sounds beside the executable: "unload.mp3", the short silent file the music player
// loads to let go of the music.

#include "foundation/SilentMp3.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/unload.mp3";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = crv::misc::SilentMp3(100);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
