#pragma once
// The multi-curve form: dots spaced at an interval along a free Bezier path edited node by node.

#include "forms/FormDotPath.h"
#include "foundation/VECTOR4.h"

class Bezier;

class FormBezier : public FormDotPath {
public:
    static constexpr int TOOL_ID = crv::code::FORM_BEZIER_TOOL;

    explicit FormBezier(float interval = 3.0f);
    ~FormBezier() override;

    std::shared_ptr<Bezier> GetBezier() const { return bezier; }
    void SetInterval(float paces) override;
    void SetNumberOfDots(int n) override;
    void AddNode(const VECTOR3& point);
    bool SplitSegment(int segment);
    void Recalculate();
    void SetComplete();
    // The finished curve shown for editing: selected with its handles placed, its path in the edit look (no tool
    // is opened); the same as SetComplete.
    void ShowEditing() { SetComplete(); }
    void SetColour(const VECTOR4& colour);
    void SetNodes(int n, std::vector<VECTOR3*> points);
    void MoveNodesBy(const VECTOR3& offset);

    void RecalculateGeometry() override { Recalculate(); }
    void Draw(int mode, bool formMode) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void CalculateDots() override;
    void AdjustPerformerLabels(bool all) override;
    void GetBounds(BoundsAccumulator& bounds) override;
    std::shared_ptr<Form> Duplicate() override;
    void MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names) override;
    void HandlePick(int nameCount, const std::vector<int>& names) override;
    void UpdateWidgets(bool withRotate) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version) override;
    Form& operator=(const Form& other) override;
    // Same-kind assignment goes through the checked virtual one (the implicit one would share owned data).
    FormBezier& operator=(const FormBezier& other)
    {
        static_cast<Form&>(*this) = static_cast<const Form&>(other);
        return *this;
    }

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    int prv_ToolId() const override { return TOOL_ID; }
    Bezier* prv_Outline() override { return bezier.get(); }
    void prv_MirrorPath(int axis, const VECTOR3* centre) override;
    // Every node position and, for each cubic segment, its two control points, node by node.
    std::vector<VECTOR3*> prv_PointList();

    std::shared_ptr<Bezier> bezier;
};

BOOST_CLASS_VERSION(FormBezier, 2)
BOOST_CLASS_TRACKING(FormBezier, boost::serialization::track_never)
