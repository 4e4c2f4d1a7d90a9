#pragma once
// A look at the header of a text archive before the archive library reads it: the library takes the length of
// the signature from the file and allocates it before comparing, so a crafted length would ask for gigabytes.

#include <string>

namespace crv::misc {

struct ArchiveHeader {
    bool ok = false;
    long errorCode = 0; // the archive library's code for the same refusal
    std::string reason;
    unsigned libraryVersion = 0;

    static ArchiveHeader Check(const std::string& bytes);
};

} // namespace crv::misc
