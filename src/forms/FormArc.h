#pragma once
// The arc form: a piece of a circle through a start point, an end point and a middle handle, carrying dots at an
// interval along its polyline.

#include "forms/FormRoundPath.h"

class FormArc : public FormRoundPath {
public:
    static constexpr int TOOL_ID = crv::code::FORM_ARC_TOOL;
    enum { CENTER = 0, START = 1, END = 2, MIDDLE = 3 };

    FormArc();

    void SetCreating(bool on) { creating = on; }
    bool IsCreating() const { return creating; }
    void SetPoint(const VECTOR2& point, int index);
    void SetControlPoint(const VECTOR2& point, int index) { SetPoint(point, index); }
    // The outline's points: one more than its sides.
    void SetNumberOfPoints(int n) { SetSides(n); }
    VECTOR2 GetPoint(int index) const { return controlPoints[index & 3]; }
    void SetComplete(bool isComplete);
    void SetInterval(float paces) override;
    void SetNumberOfDots(int n) override;
    float GetArcLength() const;
    float GetSweep() const { return sweep; }
    void UpdateSweep();
    int GetNumberOfArcPoints() const { return static_cast<int>(points.size()); }
    VECTOR2 GetArcPoint(int i) const { return *points.at(i); }

    void RecalculateGeometry() override;
    void Draw(int mode, bool formMode) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void CalculateDots() override;
    void AdjustPerformerLabels(bool all) override;
    void GetBounds(BoundsAccumulator& bounds) override;
    std::shared_ptr<Form> Duplicate() override;
    std::shared_ptr<GroupableObject> CreateConvertedForm() const override;
    void MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names) override;
    void UpdateWidgets(bool withRotate) override;
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version) override;
    Form& operator=(const Form& other) override;
    // Same-kind assignment goes through the checked virtual one (the implicit one would share owned data).
    FormArc& operator=(const FormArc& other)
    {
        static_cast<Form&>(*this) = static_cast<const Form&>(other);
        return *this;
    }

    template <class Archive> void serialize(Archive& ar, const unsigned int version);

private:
    int prv_ToolId() const override { return TOOL_ID; }
    std::vector<VECTOR2*> prv_ControlPoints() override
    {
        return { &controlPoints[0], &controlPoints[1], &controlPoints[2], &controlPoints[3] };
    }
    // The mirrored arc turns the other way.
    void prv_MirrorPath(int axis, const VECTOR3* centre) override;
    void prv_ComputeCenter();

    VECTOR2 controlPoints[4];
    float sweep = 180.0f;
    bool creating = false;
};

BOOST_CLASS_VERSION(FormArc, 0)
BOOST_CLASS_TRACKING(FormArc, boost::serialization::track_never)
