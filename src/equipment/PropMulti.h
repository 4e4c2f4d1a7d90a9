#pragma once
// A prop made of several props, each placed by its own offset and angle from the carrier; every operation of
// the prop interface passes on to the children.

#include "equipment/Prop.h"

#include <memory>
#include <vector>

class PropMulti : public PropBase {
public:
    PropMulti() = default;
    PropMulti(const PropMulti& other);
    PropMulti& operator=(const PropMulti& other);
    ~PropMulti() override = default;

    // Reads the performer's "props" array: one child per element.
    void ConvertJson(const wxJSONValue& props) override;
    void DrawDC(wxDC& dc, bool noHighlight, bool selected, float carrierAngle, const VECTOR3& carrierCentre) override;
    void DrawGL(int renderMode, bool highlighted, const VECTOR3& highlightColour, float lineWidth) override;
    void EmitJson(wxJSONValue& performer) const override;
    int GetPropKind() const override { return 1; }
    float GetStandHeightAt(const VECTOR3& point, const VECTOR3& carrierOrigin, float carrierAngle) const override;
    bool IsMulti() const override { return true; }
    bool IsStandable() const override;
    void SetStandable(bool standable) override;

    // Takes ownership of the prop, which must not be null.
    void AddProp(std::unique_ptr<Prop> prop, float angle, const VECTOR3& position);
    void RemoveProp(unsigned index);
    Prop* GetProp(unsigned index) const;
    void Clear() { _children.clear(); }
    unsigned GetCount() const { return static_cast<unsigned>(_children.size()); }

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    friend class boost::serialization::access;
    std::vector<std::unique_ptr<Prop>> _children;
};

BOOST_CLASS_VERSION(PropMulti, 0)
BOOST_CLASS_EXPORT_KEY2(PropMulti, "PropMulti")
