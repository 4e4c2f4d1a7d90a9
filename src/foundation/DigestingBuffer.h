#pragma once
// An output stream buffer that hands everything on to another buffer and hashes what that buffer took, so a
// file's digest is known the moment it is written, from the bytes written and not from a later reading. The
// chunks are hashed on threads while the writer goes on.

#include "foundation/ChunkedDigest.h"

#include <cstdint>
#include <streambuf>
#include <string>

namespace crv::misc {

class DigestingBuffer : public std::streambuf {
public:
    explicit DigestingBuffer(std::streambuf& target);

    // The chunked digest (64 hex digits) and the count of the bytes passed on; call once, after the last write.
    std::string FinishHex() { return m_hash.FinishHex(); }
    uint64_t BytesPassed() const { return m_passed; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    std::streambuf& m_target;
    ChunkedDigest m_hash { true };
    uint64_t m_passed = 0;
};

} // namespace crv::misc
