#pragma once
// Count event that changes the equipment item a performer carries, by its id in the field model's equipment list.

#include "motion/CountEvent.h"

#include <boost/serialization/export.hpp>

class CEEquipmentChange : public CountEvent {
public:
    CEEquipmentChange(int equipment = 0, float delay = 0.0f);
    CEEquipmentChange(const CEEquipmentChange&) = default;

    CEEquipmentChange& operator=(const CEEquipmentChange& rhs);
    CEEquipmentChange& operator=(const CountEvent& rhs) override;
    // JSON carries the item's name, the event and its record the id.
    void ConvertJson(const wxJSONValue& element) override;
    void EmitJson(wxJSONValue& element) const override;
    std::unique_ptr<CountEvent> Clone() const override;
    wxString GetTypeName() const override { return "equipmentChange"; }
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;

    int GetEquipment() const { return equipment; }
    void SetEquipment(int id) { equipment = id; }

protected:
    bool prv_OwnFieldsEqual(const CountEvent& rhs) const override;

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, const unsigned int version);

    int equipment;
};

BOOST_CLASS_VERSION(CEEquipmentChange, 0)
BOOST_CLASS_TRACKING(CEEquipmentChange, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(CEEquipmentChange)
