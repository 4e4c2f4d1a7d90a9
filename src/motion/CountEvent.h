#pragma once
// Abstract base of the eight kinds of count event: the type code, the delay in counts and the propagate flag,
// with the polymorphic copy, comparison, cloning and JSON that let callers handle events without their kind.

#include "model/CountEventBase.h"
#include "motion/CountEventCodes.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <wx/string.h>

#include <memory>

class wxJSONValue;

namespace crv::misc {
class PlainFieldsOut;
class PlainFieldsIn;
} // namespace crv::misc

class CountEvent : public crv::CountEventBase {
public:
    CountEvent(int type, float delay, bool propagate);
    ~CountEvent() override = default;

    // Copies delay and propagate; every kind overrides it to copy its own fields first, and ignores an event of
    // another kind. The type code is never copied.
    virtual CountEvent& operator=(const CountEvent& rhs);
    // Equal when the common part and the kind's own fields are equal (an event of another kind is never equal).
    bool operator==(const CountEvent& rhs) const;
    bool operator!=(const CountEvent& rhs) const { return !(*this == rhs); }
    virtual void ConvertJson(const wxJSONValue& element) { }
    virtual void EmitJson(wxJSONValue& element) const { }
    // A new event of the same kind and values, owned by the caller.
    virtual std::unique_ptr<CountEvent> Clone() const = 0;
    // The JSON type name of the kind, e.g. "angleUpperBody".
    virtual wxString GetTypeName() const = 0;
    // The kind's record as plain fields (see crv::misc::PlainFieldsOut), base fields included, and reading it
    // into a new event.
    virtual void SavePlain(crv::misc::PlainFieldsOut& out) const = 0;
    virtual void LoadPlain(crv::misc::PlainFieldsIn& in) = 0;

    std::unique_ptr<crv::CountEventBase> CloneEvent() const override { return Clone(); }

    int GetType() const override { return _type; }
    float GetDelay() const override { return delay; }
    void SetDelay(float d) { delay = d; }
    bool GetPropagate() const override { return propagate; }
    void SetPropagate(bool p) { propagate = p; }

    // Reads "propagate" and "delay" when present; the kinds call it after their own keys.
    void ConvertCommonJson(const wxJSONValue& object);
    // Writes "propagate" (when asked for, or when the flag is false so that it survives the round trip) and
    // "delay" (when not 0).
    void EmitCommonJson(wxJSONValue& object, bool writePropagate) const;

    // The type code of a JSON type name; 0 with an error line for a name of no kind.
    static int GetCountEventType(const wxString& typeName);
    // The JSON type name of a type code; empty for a code of no kind.
    static wxString GetTypeNameOf(int type);
    // GetTypeName() as UTF-8, found by the type code without building a wxString: the JSON of a large drill looks
    // it up for every event of every set.
    const char* GetJsonName() const;

protected:
    CountEvent(const CountEvent&) = default;
    // The kind's own fields equal those of rhs, which has the same run-time kind.
    virtual bool prv_OwnFieldsEqual(const CountEvent& rhs) const = 0;
    // The member named by this kind's type name, or an empty object when it is missing (read in place, not
    // copied).
    const wxJSONValue& prv_OwnObject(const wxJSONValue& element) const;

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, const unsigned int version);

    int _type;
    float delay;
    bool propagate;
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(CountEvent)
BOOST_CLASS_VERSION(CountEvent, 2)
BOOST_CLASS_TRACKING(CountEvent, boost::serialization::track_never)
