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
    // The descriptor stays the caller's to close. With keepBytes, the first keepBytes bytes read are kept where
    // they were read while the buffer lives (KeepsReadBytes), in memory of its own: a reader then takes the texts
    // it reads in place, instead of copying each into memory of its own.
    explicit FdReadBuffer(int fd, size_t blockBytes = 256 * 1024, size_t keepBytes = 0);
    ~FdReadBuffer() override;
    FdReadBuffer(const FdReadBuffer&) = delete;
    FdReadBuffer& operator=(const FdReadBuffer&) = delete;

    bool KeepsReadBytes() const override { return m_keptEnd != nullptr; }

protected:
    int_type underflow() override;

private:
    // Where the next read goes and how much it may take.
    void prv_NextRoom(char*& at, size_t& room);

    int m_fd;
    std::vector<char> m_block;
    // The kept bytes' memory and the end of what was read into it; null once it is full (or without one).
    char* m_kept = nullptr;
    size_t m_keptSize = 0;
    char* m_keptEnd = nullptr;
};

} // namespace crv::misc
