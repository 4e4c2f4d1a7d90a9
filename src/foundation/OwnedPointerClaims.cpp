#include "foundation/OwnedPointerClaims.h"

#include <unordered_set>

namespace crv::misc {

struct OwnedPointerClaims::Claimed {
    std::unordered_set<const void*> addresses;
};

namespace {

thread_local OwnedPointerClaims* t_innermost = nullptr;

} // namespace

OwnedPointerClaims::OwnedPointerClaims()
    : m_claimed(new Claimed)
    , m_outer(t_innermost)
{
    t_innermost = this;
}

OwnedPointerClaims::~OwnedPointerClaims()
{
    t_innermost = m_outer;
    delete m_claimed;
}

bool OwnedPointerClaims::Claim(const void* p)
{
    if (!t_innermost || !p)
        return true;
    return t_innermost->m_claimed->addresses.insert(p).second;
}

void OwnedPointerClaims::Release(const void* p)
{
    if (t_innermost)
        t_innermost->m_claimed->addresses.erase(p);
}

} // namespace crv::misc
