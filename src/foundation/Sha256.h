#pragma once
// SHA-256 of a byte stream, fed in pieces: what a file's bytes are known by when only its exact content may be
// trusted.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace crv::misc {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(const void* data, size_t size);
    // The digest of everything given so far, as 64 lower-case hex digits; the hash starts over afterwards.
    std::string FinishHex();
    static constexpr size_t kBytes = 32;
    // The digest's kBytes bytes, appended; the hash starts over afterwards.
    void FinishInto(std::string& digest);
    static std::string ToHex(std::string_view digest);

    static std::string OfHex(std::string_view bytes);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace crv::misc
