#pragma once
// Count event that changes the uniform the performer wears, by name (8-bit text in the system code page).

#include "motion/CountEvent.h"

#include <boost/serialization/export.hpp>

#include <string>

class CEUniformChange : public CountEvent {
public:
    CEUniformChange(const std::string& uniform = std::string(), float delay = 0.0f);
    CEUniformChange(const CEUniformChange&) = default;

    CEUniformChange& operator=(const CEUniformChange& rhs);
    CEUniformChange& operator=(const CountEvent& rhs) override;
    using CountEvent::operator==;
    using CountEvent::operator!=;
    bool operator==(const CEUniformChange& rhs) const;
    bool operator!=(const CEUniformChange& rhs) const { return !(*this == rhs); }
    void ConvertJson(const wxJSONValue& element) override;
    void EmitJson(wxJSONValue& element) const override;
    std::unique_ptr<CountEvent> Clone() const override;
    wxString GetTypeName() const override { return "uniformChange"; }
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;

    const std::string& GetUniform() const { return uniform; }
    void SetUniform(const std::string& u) { uniform = u; }

protected:
    bool prv_OwnFieldsEqual(const CountEvent& rhs) const override;

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, const unsigned int version);

    std::string uniform;
};

BOOST_CLASS_VERSION(CEUniformChange, 0)
BOOST_CLASS_TRACKING(CEUniformChange, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(CEUniformChange)
