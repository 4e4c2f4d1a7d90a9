#pragma once
// Count event that dresses the performer's equipment with a flag profile or a drum-set profile, by name.

#include "motion/CountEvent.h"

#include <boost/serialization/export.hpp>

#include <string_view>

class CEEquipmentTexture : public CountEvent {
public:
    CEEquipmentTexture(const wxString& name = wxString(), int eqType = EQ_TEXTURE_FLAG, float delay = 0.0f);
    CEEquipmentTexture(const CEEquipmentTexture&) = default;

    CEEquipmentTexture& operator=(const CEEquipmentTexture& rhs);
    CEEquipmentTexture& operator=(const CountEvent& rhs) override;
    void ConvertJson(const wxJSONValue& element) override;
    void EmitJson(wxJSONValue& element) const override;
    std::unique_ptr<CountEvent> Clone() const override;
    wxString GetTypeName() const override { return "equipmentTexture"; }
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;

    const wxString& GetName() const { return name; }
    void SetName(const wxString& n) { name = n; }
    int GetEqType() const { return eqType; }
    void SetEqType(int t) { eqType = t; }
    // "flag" for 0, "drumset" for 1 (and "flag" for any other code).
    wxString EqTypeToString() const;
    // 0 for "flag", 1 for "drumset"; -1 for any other text.
    static int StringToEqType(const wxString& text);
    static int StringToEqType(std::string_view utf8);

protected:
    bool prv_OwnFieldsEqual(const CountEvent& rhs) const override;

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, const unsigned int version);

    wxString name;
    int eqType;
};

BOOST_CLASS_VERSION(CEEquipmentTexture, 0)
BOOST_CLASS_TRACKING(CEEquipmentTexture, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(CEEquipmentTexture)
