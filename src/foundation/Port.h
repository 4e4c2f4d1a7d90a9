#pragma once
// One up-call of a lower subsystem into a higher one: a named slot that callers call like a function. It answers
// with its default until the higher subsystem wires it at start-up; every slot is listed process-wide, so a check
// can name the slots still on their default and the isolated file reader can put them all back.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace crv {

class PortSlotBase {
public:
    PortSlotBase(const PortSlotBase&) = delete;
    PortSlotBase& operator=(const PortSlotBase&) = delete;

    // "Port.Method", as the check lists it.
    const std::string& GetName() const { return m_name; }
    virtual bool IsWired() const = 0;
    // Back to the default behaviour.
    virtual void Reset() = 0;

protected:
    // Adds the slot to the process-wide list; slots live as long as the process.
    explicit PortSlotBase(std::string name);
    ~PortSlotBase() = default;

private:
    std::string m_name;
};

template <class Signature> class PortSlot;

template <class R, class... Args> class PortSlot<R(Args...)> final : public PortSlotBase {
public:
    using Function = std::function<R(Args...)>;

    // A slot whose default returns a value-initialised R (nothing for void).
    explicit PortSlot(std::string name)
        : PortSlotBase(std::move(name))
        , m_default([](Args...) { return R(); })
    {
    }
    PortSlot(std::string name, Function fallback)
        : PortSlotBase(std::move(name))
        , m_default(std::move(fallback))
    {
    }

    R operator()(Args... args) const
    {
        return m_wired ? m_wired(std::forward<Args>(args)...) : m_default(std::forward<Args>(args)...);
    }
    // Wires the slot; an empty function puts it back on its default.
    PortSlot& operator=(Function wired)
    {
        m_wired = std::move(wired);
        return *this;
    }
    // What is wired now (empty on the default), so a test can put it back after replacing it.
    const Function& GetWired() const { return m_wired; }
    // The default behaviour, for a provider that answers as if absent.
    R CallDefault(Args... args) const { return m_default(std::forward<Args>(args)...); }

    bool IsWired() const override { return static_cast<bool>(m_wired); }
    void Reset() override { m_wired = nullptr; }

private:
    Function m_default;
    Function m_wired;
};

// Wires the slot to ask the provider find() returns; while find() returns null (the provider does not exist, as in
// a test without windows) the slot answers as its default.
template <class R, class... Args, class Find, class Ask>
void WireToProvider(PortSlot<R(Args...)>& slot, Find find, Ask ask)
{
    slot = [&slot, find, ask](Args... args) -> R {
        if (auto* provider = find())
            return ask(*provider, std::forward<Args>(args)...);
        return slot.CallDefault(std::forward<Args>(args)...);
    };
}

namespace ports {

// Every slot of every port made so far, in the order they were made.
const std::vector<PortSlotBase*>& AllSlots();
// The names of the slots still on their default.
std::vector<std::string> UnwiredSlots();
// Puts every slot back on its default except those keep answers true for.
void ResetAll(const std::function<bool(const PortSlotBase&)>& keep = nullptr);

} // namespace ports

} // namespace crv
