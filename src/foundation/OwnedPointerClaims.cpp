#include "foundation/OwnedPointerClaims.h"

#include <unordered_set>

namespace crv::misc {

struct OwnedPointerClaims::Claimed {
    std::unordered_set<const void*> addresses;
    // Objects held through the library's shared pointers: any number of those may hold one, no sole owner may.
    std::unordered_set<const void*> shared;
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
    Claimed& claimed = *t_innermost->m_claimed;
    return claimed.shared.count(p) == 0 && claimed.addresses.insert(p).second;
}

bool OwnedPointerClaims::ClaimShared(const void* p)
{
    if (!t_innermost || !p)
        return true;
    Claimed& claimed = *t_innermost->m_claimed;
    if (claimed.addresses.count(p) != 0)
        return false;
    claimed.shared.insert(p);
    return true;
}

void OwnedPointerClaims::Release(const void* p)
{
    if (t_innermost) {
        t_innermost->m_claimed->addresses.erase(p);
        t_innermost->m_claimed->shared.erase(p);
    }
}

} // namespace crv::misc
