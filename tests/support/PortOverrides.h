#pragma once
// Replaces port slots for the length of a test and puts back what was wired before, so that a test can stand in for
// a provider with a recording fake, or take a provider away by putting its slot on the default.

#include "foundation/Port.h"

#include <functional>
#include <utility>
#include <vector>

namespace crvtest {

class PortOverrides {
public:
    PortOverrides() = default;
    PortOverrides(const PortOverrides&) = delete;
    PortOverrides& operator=(const PortOverrides&) = delete;
    ~PortOverrides() { Restore(); }

    // Wires the slot with f until the overrides end; the slot names the test's line as its wiring.
    template <class Signature, class F>
    void Wire(crv::PortSlot<Signature>& slot, F&& f, crv::WiringSite site = crv::WiringSite::Here())
    {
        Keep(slot);
        using Function = typename crv::PortSlot<Signature>::Function;
        slot = crv::WiredAt<Function>(Function(std::forward<F>(f)), site);
    }
    // Puts the slot on its default until the overrides end.
    template <class Signature> void Default(crv::PortSlot<Signature>& slot)
    {
        Keep(slot);
        slot.Reset();
    }
    // Puts back every replaced slot as it was, the last replaced first.
    void Restore()
    {
        while (!m_restore.empty()) {
            m_restore.back()();
            m_restore.pop_back();
        }
    }

private:
    template <class Signature> void Keep(crv::PortSlot<Signature>& slot)
    {
        using Function = typename crv::PortSlot<Signature>::Function;
        m_restore.push_back([&slot, previous = slot.GetWired(), site = slot.GetSite()] {
            slot = crv::WiredAt<Function>(previous, site);
        });
    }

    std::vector<std::function<void()>> m_restore;
};

} // namespace crvtest
