#pragma once
// The common interface of the props a performer carries: a single prop or a combined one.

#include "foundation/VECTOR3.h"
#include "model/ModelExtensions.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

class wxDC;
class wxJSONValue;

class PropBase : public crv::PerformerPropBase {
public:
    ~PropBase() override = default;

    virtual void ConvertJson(const wxJSONValue& value) = 0;
    virtual void DrawDC(wxDC& dc, bool noHighlight, bool selected, float carrierAngle, const VECTOR3& carrierCentre)
        = 0;
    virtual void DrawGL(int renderMode, bool highlighted, const VECTOR3& highlightColour, float lineWidth) = 0;
    virtual void EmitJson(wxJSONValue& performer) const = 0;
    virtual int GetPropKind() const = 0;
    virtual float GetStandHeightAt(const VECTOR3& point, const VECTOR3& carrierOrigin, float carrierAngle) const = 0;
    virtual bool IsMulti() const = 0;
    virtual bool IsStandable() const = 0;
    virtual void SetStandable(bool standable) = 0;

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& /*ar*/, const unsigned int /*version*/) { }
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(PropBase)
BOOST_CLASS_VERSION(PropBase, 4)
BOOST_CLASS_EXPORT_KEY2(PropBase, "PropBase")
