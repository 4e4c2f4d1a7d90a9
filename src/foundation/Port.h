#pragma once
// One up-call of a lower subsystem into a higher one: a named slot that callers call like a function. It answers
// with its default until the higher subsystem wires it at start-up; every slot is listed process-wide, so a check
// can name the slots still on their default and the isolated file reader can put them all back. Each slot keeps
// the place that wired it, so the start-up log and the ports check can say who provides it.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace crv {

// Where a slot was wired: the wiring function, its source file and line. The defaults of Here() are filled in by
// the compiler at the call that wires, so a plain `slot = f` records its own place (for a lambda written over
// several lines, the line where it ends).
struct WiringSite {
    const char* function = "";
    const char* file = "";
    int line = 0;

    static WiringSite Here(
        const char* function = __builtin_FUNCTION(), const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return { function, file, line };
    }
    // The file from the program's source folder down ("undo/UndoWiring.cpp"); a test's keeps "tests/".
    std::string SourcePath() const;
    // "WireUndo (undo/UndoWiring.cpp:16)"; empty when nothing wired.
    std::string Describe() const;
};

// A function on its way into a slot, with the place that hands it over.
template <class Function> struct WiredAt {
    template <class F, class = std::enable_if_t<std::is_constructible_v<Function, F&&>>>
    WiredAt(F&& f, WiringSite where = WiringSite::Here())
        : function(std::forward<F>(f))
        , site(where)
    {
    }
    Function function;
    WiringSite site;
};

class PortSlotBase {
public:
    PortSlotBase(const PortSlotBase&) = delete;
    PortSlotBase& operator=(const PortSlotBase&) = delete;

    // "Port.Method", as the check lists it.
    const std::string& GetName() const { return m_name; }
    virtual bool IsWired() const = 0;
    // Back to the default behaviour.
    virtual void Reset() = 0;
    // Where the slot was last wired; empty while on its default.
    const WiringSite& GetSite() const { return m_site; }

protected:
    // Adds the slot to the process-wide list; slots live as long as the process.
    explicit PortSlotBase(std::string name);
    ~PortSlotBase() = default;

    void SetSite(const WiringSite& site) { m_site = site; }

private:
    std::string m_name;
    WiringSite m_site;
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
    // Wires the slot, recording where; an empty function puts it back on its default.
    PortSlot& operator=(WiredAt<Function> wired)
    {
        m_wired = std::move(wired.function);
        SetSite(m_wired ? wired.site : WiringSite());
        return *this;
    }
    // What is wired now (empty on the default), so a test can put it back after replacing it.
    const Function& GetWired() const { return m_wired; }
    // The default behaviour, for a provider that answers as if absent.
    R CallDefault(Args... args) const { return m_default(std::forward<Args>(args)...); }

    bool IsWired() const override { return static_cast<bool>(m_wired); }
    void Reset() override
    {
        m_wired = nullptr;
        SetSite(WiringSite());
    }

private:
    Function m_default;
    Function m_wired;
};

// Wires the slot to ask the provider find() returns; while find() returns null (the provider does not exist, as in
// a test without windows) the slot answers as its default.
template <class R, class... Args, class Find, class Ask>
void WireToProvider(PortSlot<R(Args...)>& slot, Find find, Ask ask, WiringSite site = WiringSite::Here())
{
    auto asking = [&slot, find, ask](Args... args) -> R {
        if (auto* provider = find())
            return ask(*provider, std::forward<Args>(args)...);
        return slot.CallDefault(std::forward<Args>(args)...);
    };
    slot = WiredAt<typename PortSlot<R(Args...)>::Function>(std::move(asking), site);
}

namespace ports {

// Every slot of every port made so far, in the order they were made.
const std::vector<PortSlotBase*>& AllSlots();
// The names of the slots still on their default.
std::vector<std::string> UnwiredSlots();
// One line a wired slot, "Port.Method → WireX (folder/File.cpp:12)", in the order the slots were made.
std::vector<std::string> WiringTable();
// Puts every slot back on its default except those keep answers true for.
void ResetAll(const std::function<bool(const PortSlotBase&)>& keep = nullptr);

} // namespace ports

} // namespace crv
