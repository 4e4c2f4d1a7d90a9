#pragma once
// A read-only stream buffer over a file descriptor (the read end of a pipe), so a reader parses what another
// process writes as it arrives instead of collecting all of it in a string first.

#include "foundation/ArchiveReadBuffer.h"

#include <cstddef>
#include <streambuf>
#include <vector>

namespace crv::misc {

class FdReadBuffer : public ArchiveReadBuffer {
public:
    // The descriptor stays the caller's to close.
    explicit FdReadBuffer(int fd, size_t blockBytes = 256 * 1024);

protected:
    int_type underflow() override;

private:
    int m_fd;
    std::vector<char> m_block;
};

} // namespace crv::misc
