#pragma once
// Count event that makes the performer's 3D model play a named animation, blended in over a time in seconds.

#include "motion/CountEvent.h"

#include <boost/serialization/export.hpp>

class CEAnimation : public CountEvent {
public:
    CEAnimation(
        float delay = 0.0f, const wxString& animationName = wxString(), float fadeInTime = 0.5f, bool propagate = true);
    CEAnimation(const CEAnimation&) = default;

    CEAnimation& operator=(const CEAnimation& rhs);
    CEAnimation& operator=(const CountEvent& rhs) override;
    using CountEvent::operator==;
    using CountEvent::operator!=;
    bool operator==(const CEAnimation& rhs) const;
    bool operator!=(const CEAnimation& rhs) const { return !(*this == rhs); }
    void ConvertJson(const wxJSONValue& element) override;
    void EmitJson(wxJSONValue& element) const override;
    std::unique_ptr<CountEvent> Clone() const override;
    wxString GetTypeName() const override { return "animationEvent"; }
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;

    const wxString& GetAnimationName() const { return animationName; }
    void SetAnimationName(const wxString& name) { animationName = name; }
    float GetFadeInTime() const { return fadeInTime; }
    void SetFadeInTime(float t) { fadeInTime = t; }

protected:
    bool prv_OwnFieldsEqual(const CountEvent& rhs) const override;

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, const unsigned int version);

    wxString animationName;
    float fadeInTime;
};

BOOST_CLASS_VERSION(CEAnimation, 1)
BOOST_CLASS_TRACKING(CEAnimation, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(CEAnimation)
