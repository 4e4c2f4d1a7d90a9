#pragma once
// Count event that sets the marching style (straight leg, crab, bicycle).

#include "motion/CountEvent.h"

#include <boost/serialization/export.hpp>

class CEMarchingTechnique : public CountEvent {
public:
    CEMarchingTechnique(MarchingStyle style = MarchingStyle::straightLeg);
    CEMarchingTechnique(const CEMarchingTechnique&) = default;

    CEMarchingTechnique& operator=(const CEMarchingTechnique& rhs);
    CEMarchingTechnique& operator=(const CountEvent& rhs) override;
    void ConvertJson(const wxJSONValue& element) override;
    void EmitJson(wxJSONValue& element) const override;
    std::unique_ptr<CountEvent> Clone() const override;
    wxString GetTypeName() const override { return "marchingTechnique"; }
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;

    MarchingStyle GetStyle() const { return style; }
    void SetStyle(MarchingStyle s) { style = s; }
    // "straightLeg", "crab", "bicycle"; empty for a code outside them.
    wxString GetStyleString() const;

protected:
    bool prv_OwnFieldsEqual(const CountEvent& rhs) const override;

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, const unsigned int version);

    MarchingStyle style;
};

BOOST_CLASS_VERSION(CEMarchingTechnique, 0)
BOOST_CLASS_TRACKING(CEMarchingTechnique, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(CEMarchingTechnique)
