#pragma once
// The clone form: copies of a source path's nodes, each shifted by a grid step and turned about a pivot, with one
// dot on every copied node.

#include "forms/Form.h"
#include "foundation/VECTOR4.h"

class Bezier;

class FormClone : public Form {
public:
    static constexpr int TOOL_ID = crv::code::FORM_CLONE_TOOL;

    FormClone();
    ~FormClone() override;

    std::shared_ptr<Bezier> GetBezier() const { return bezier; }
    std::shared_ptr<Bezier> GetCloneBezier() const { return cloneBezier; }
    void AddNode(const VECTOR3& point);
    // The clone tool's names for appending a control point, rebuilding the copies and ending point setting.
    void AddControlPoint(const VECTOR3& point) { AddNode(point); }
    void UpdateClones() { Refresh(); }
    void FinishCreation() { SetComplete(); }
    void Clone();
    void Refresh();
    int GetNumberOfClones() const { return numberOfClones; }
    void SetNumberOfClones(int count);
    int GetOffset(int index) const { return offset[index == 0 ? 0 : 1]; }
    void SetOffset(int index, int steps);
    void SetOffsets(int xSteps, int ySteps);
    float GetAngle() const { return angle; }
    void SetAngle(float degrees);
    // The turn from one copy to the next, in degrees.
    float GetRotation() const { return GetAngle(); }
    void SetRotation(float degrees) { SetAngle(degrees); }
    VECTOR2 GetPivot() const { return pivot; }
    void SetPivot(const VECTOR2& point);
    void SetNodes(int n, std::vector<VECTOR3*> points);
    void SetColour(const VECTOR4& colour);
    void SetComplete();
    bool SplitSegment(int segment);
    void MoveNodesBy(const VECTOR3& offset);

    void RecalculateGeometry() override { Refresh(); }
    // Every dot stands on a copied node: none is removed on its own.
    void RemoveEmptyDots() override { }
    void Draw(int mode, bool formMode) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void CalculateDots() override;
    void AdjustPerformerLabels(bool all) override;
    void GetBounds(BoundsAccumulator& bounds) override;
    std::shared_ptr<Form> Duplicate() override;
    void InsertGroup(Group* group) override;
    void MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names) override;
    void HandlePick(int nameCount, const std::vector<int>& names) override;
    void UpdateWidgets(bool withRotate) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version) override;
    Form& operator=(const Form& other) override;
    // Same-kind assignment goes through the checked virtual one (the implicit one would share owned data).
    FormClone& operator=(const FormClone& other)
    {
        static_cast<Form&>(*this) = static_cast<const Form&>(other);
        return *this;
    }

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    int prv_ToolId() const override { return TOOL_ID; }
    Bezier* prv_Outline() override { return cloneBezier.get(); }

    std::shared_ptr<Bezier> bezier;
    std::shared_ptr<Bezier> cloneBezier;
    VECTOR2 pivot;
    int numberOfClones = 1;
    int offset[2] = { 8, 0 };
    float angle = 0.0f;
};

BOOST_CLASS_VERSION(FormClone, 1)
BOOST_CLASS_TRACKING(FormClone, boost::serialization::track_never)
