#pragma once
// Count event that sets how the performer holds its instrument; pose `other` plays the named animation instead.

#include "motion/CountEvent.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>

#include <string_view>

class CEInstrumentPose : public CountEvent {
public:
    CEInstrumentPose(PoseType poseType = PoseType::attention, float delay = 0.0f,
        const wxString& animationName = wxString(), bool propagate = true);
    // Copies every field, the common part included (the performer keeps its previous pose that way).
    CEInstrumentPose(const CEInstrumentPose&) = default;

    CEInstrumentPose& operator=(const CEInstrumentPose& rhs);
    CEInstrumentPose& operator=(const CountEvent& rhs) override;
    using CountEvent::operator==;
    using CountEvent::operator!=;
    bool operator==(const CEInstrumentPose& rhs) const;
    bool operator!=(const CEInstrumentPose& rhs) const { return !(*this == rhs); }
    void ConvertJson(const wxJSONValue& element) override;
    void EmitJson(wxJSONValue& element) const override;
    std::unique_ptr<CountEvent> Clone() const override;
    wxString GetTypeName() const override { return "equipmentPose"; }
    void SavePlain(crv::misc::PlainFieldsOut& out) const override;
    void LoadPlain(crv::misc::PlainFieldsIn& in) override;

    PoseType GetPoseType() const { return poseType; }
    void SetPoseType(PoseType p) { poseType = p; }
    const wxString& GetAnimationName() const { return animationName; }
    void SetAnimationName(const wxString& name) { animationName = name; }
    // "attention", "playing", "pop", and "other3" for every other code.
    wxString GetPoseTypeString() const;
    static PoseType GetPoseTypeFromString(const wxString& text);
    static PoseType GetPoseTypeFromString(std::string_view utf8);

protected:
    bool prv_OwnFieldsEqual(const CountEvent& rhs) const override;

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    PoseType poseType;
    wxString animationName;
};

BOOST_CLASS_VERSION(CEInstrumentPose, 2)
BOOST_CLASS_TRACKING(CEInstrumentPose, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(CEInstrumentPose)
