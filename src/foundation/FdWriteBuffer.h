#pragma once
// A write-only stream buffer onto a file descriptor (the write end of a pipe), so a writer streams its output to
// another process in blocks instead of building all of it in a string first.

#include <cstddef>
#include <streambuf>
#include <vector>

namespace crv::misc {

class FdWriteBuffer : public std::streambuf {
public:
    // The descriptor stays the caller's to close. Nothing is written on destruction: flush the stream (or call
    // pubsync) and check it, since a write that failed there could not be reported.
    explicit FdWriteBuffer(int fd, size_t blockBytes = 256 * 1024);

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool prv_WriteAll(const char* data, size_t size);

    int m_fd;
    std::vector<char> m_block;
    bool m_failed = false;
};

} // namespace crv::misc
