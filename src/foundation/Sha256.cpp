#include "foundation/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace crv::misc {

struct Sha256::State {
    EVP_MD_CTX* context = nullptr;
};

Sha256::Sha256()
    : m_state(std::make_unique<State>())
{
    m_state->context = EVP_MD_CTX_new();
    if (!m_state->context || EVP_DigestInit_ex(m_state->context, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_state->context);
}

void Sha256::Update(const void* data, size_t size)
{
    if (size > 0)
        EVP_DigestUpdate(m_state->context, data, size);
}

void Sha256::FinishInto(std::string& digest)
{
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_state->context, bytes, &length);
    EVP_DigestInit_ex(m_state->context, EVP_sha256(), nullptr);
    digest.append(reinterpret_cast<const char*>(bytes), length);
}

std::string Sha256::ToHex(std::string_view digest)
{
    static const char* const kDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const char c : digest) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::string Sha256::FinishHex()
{
    std::string digest;
    FinishInto(digest);
    return ToHex(digest);
}

std::string Sha256::OfHex(std::string_view bytes)
{
    Sha256 hash;
    hash.Update(bytes.data(), bytes.size());
    return hash.FinishHex();
}

} // namespace crv::misc
