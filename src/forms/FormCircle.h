#pragma once
// The closed circle form: a regular polygon from a centre and a radius point, carrying dots around its perimeter;
// its picked dot range wraps from the last dot to the first.

#include "forms/FormRoundPath.h"

class FormCircle : public FormRoundPath {
public:
    static constexpr int TOOL_ID = crv::code::FORM_CIRCLE_TOOL;
    enum { CENTER = 0, RADIUS = 1 };

    FormCircle();

    void SetPoint(const VECTOR2& point, int index);
    void SetControlPoint(const VECTOR2& point, int index) { SetPoint(point, index); }
    void SetNumberOfSides(int n) { SetSides(n); }
    VECTOR2 GetPoint(int index) const { return controlPoints[index == 0 ? 0 : 1]; }
    void SetComplete(bool isComplete);
    float GetRadius() const;
    float GetCircumference() const;
    void SetInterval(float paces) override;
    void SetNumberOfDots(int n) override;
    void SetRadius(double feet);
    void SetCircumference(double feet);
    void SetDotsAndInterval(int n, float paces);
    int NextDotIndex(int index) const;
    int PreviousDotIndex(int index) const;
    int GetNumberOfCirclePoints() const { return static_cast<int>(points.size()); }
    VECTOR2 GetCirclePoint(int i) const { return *points.at(i); }

    void RecalculateGeometry() override;
    void Draw(int mode, bool formMode) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void CalculateDots() override;
    void AdjustPerformerLabels(bool all) override;
    void GetBounds(BoundsAccumulator& bounds) override;
    std::shared_ptr<Form> Duplicate() override;
    void MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names) override;
    void UpdateWidgets(bool withRotate) override;
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version) override;
    Form& operator=(const Form& other) override;
    // Same-kind assignment goes through the checked virtual one (the implicit one would share owned data).
    FormCircle& operator=(const FormCircle& other)
    {
        static_cast<Form&>(*this) = static_cast<const Form&>(other);
        return *this;
    }

    template <class Archive> void serialize(Archive& ar, const unsigned int version);

private:
    int prv_ToolId() const override { return TOOL_ID; }
    std::vector<VECTOR2*> prv_ControlPoints() override { return { &controlPoints[CENTER], &controlPoints[RADIUS] }; }
    // Mirroring turns the run of dots the other way round the ring.
    void prv_MirrorPath(int axis, const VECTOR3* centre) override;
    // The range grows round the ring from the nearest dot, towards the nearer neighbour first.
    void prv_PickRangeAround(const VECTOR3& point, int k, int count) override;
    // The group goes round the ring from the picked dot, new dots where it meets taken ones.
    void prv_PlaceGroup(Group* group) override;
    // After a drag: a locked length keeps the old radius, else the locks fit the dots.
    void prv_ApplyLocks(float oldRadius);

    VECTOR2 controlPoints[2];
};

BOOST_CLASS_VERSION(FormCircle, 0)
BOOST_CLASS_TRACKING(FormCircle, boost::serialization::track_never)
