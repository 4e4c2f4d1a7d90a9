#pragma once
// What the drill model knows of one count event (a CountEvent of the motion subsystem): its type code, its delay
// and whether it carries on into the following sets. The model hands events on without knowing their kind.

#include <memory>

namespace crv {

class CountEventBase {
public:
    virtual ~CountEventBase() = default;
    // 1700 ... 1708 (1703 unused).
    virtual int GetType() const = 0;
    // In counts; an event at count 0 with a delay does not become the set's start value.
    virtual float GetDelay() const = 0;
    // An event that propagates is written into the start state of the following sets.
    virtual bool GetPropagate() const = 0;
    // A new event of the same kind and values, owned by the caller.
    virtual std::unique_ptr<CountEventBase> CloneEvent() const = 0;

protected:
    CountEventBase() = default;
    CountEventBase(const CountEventBase&) = default;
    CountEventBase& operator=(const CountEventBase&) = default;
};

} // namespace crv
