#pragma once
// Count event that turns the lower body to an angle in degrees.

#include "motion/CountEvent.h"

#include <boost/serialization/export.hpp>

class CEAngleLowerBody : public CountEvent {
public:
    CEAngleLowerBody(float angle = 0.0f, float delay = 0.0f);
    CEAngleLowerBody(const CEAngleLowerBody&) = default;

    CEAngleLowerBody& operator=(const CEAngleLowerBody& rhs);
    CEAngleLowerBody& operator=(const CountEvent& rhs) override;
    void ConvertJson(const wxJSONValue& element) override;
    void EmitJson(wxJSONValue& element) const override;
    std::unique_ptr<CountEvent> Clone() const override;
    wxString GetTypeName() const override { return "angleLowerBody"; }
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;

    float GetAngle() const { return angle; }
    void SetAngle(float a) { angle = a; }

protected:
    bool prv_OwnFieldsEqual(const CountEvent& rhs) const override;

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, const unsigned int version);

    float angle;
};

BOOST_CLASS_VERSION(CEAngleLowerBody, 0)
BOOST_CLASS_TRACKING(CEAngleLowerBody, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(CEAngleLowerBody)
