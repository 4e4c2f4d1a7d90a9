#pragma once
// A read-only stream buffer over bytes someone else owns, so a reader works over a file's bytes where they lie
// instead of over a copy (a string stream copies them). It can seek, for readers that measure the input.

#include "foundation/ArchiveReadBuffer.h"

#include <cstddef>
#include <streambuf>

namespace crv::misc {

class ByteViewBuffer : public ArchiveReadBuffer {
public:
    ByteViewBuffer(const char* data, size_t size);
    bool KeepsReadBytes() const override { return true; }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
};

} // namespace crv::misc
