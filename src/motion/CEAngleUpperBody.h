#pragma once
// Count event that turns the upper body: an angle and a facing type that can tie it to the lower body.

#include "motion/CountEvent.h"

#include <boost/serialization/export.hpp>

class CEAngleUpperBody : public CountEvent {
public:
    CEAngleUpperBody(float angle = 0.0f, FacingType facingType = FacingType::none, float delay = 0.0f);
    CEAngleUpperBody(const CEAngleUpperBody&) = default;

    CEAngleUpperBody& operator=(const CEAngleUpperBody& rhs);
    CEAngleUpperBody& operator=(const CountEvent& rhs) override;
    void ConvertJson(const wxJSONValue& element) override;
    void EmitJson(wxJSONValue& element) const override;
    std::unique_ptr<CountEvent> Clone() const override;
    wxString GetTypeName() const override { return "angleUpperBody"; }
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;

    float GetAngle() const { return angle; }
    void SetAngle(float a) { angle = a; }
    FacingType GetFacingType() const { return facingType; }
    void SetFacingType(FacingType f) { facingType = f; }
    // The JSON text of the facing type; empty for a code outside the five.
    wxString GetFacingTypeString() const;

protected:
    bool prv_OwnFieldsEqual(const CountEvent& rhs) const override;

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, const unsigned int version);

    FacingType facingType;
    float angle;
};

BOOST_CLASS_VERSION(CEAngleUpperBody, 0)
BOOST_CLASS_TRACKING(CEAngleUpperBody, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(CEAngleUpperBody)
