#pragma once
// The block form: a grid of dots filling a closed Bezier outline, in rows or columns, woven or windowed, turned by
// the angle of the form's rotate handle.

#include "forms/Form.h"
#include "forms/FormLocks.h"
#include "foundation/VECTOR4.h"

#include <functional>

class Bezier;

class FormBlock : public Form {
public:
    static constexpr int TOOL_ID = crv::code::FORM_BLOCK_TOOL;
    enum { ALIGN_BOTTOM = 2, ALIGN_TOP = 3, ALIGN_LEFT = 4, ALIGN_RIGHT = 5 };
    // Grids that would take more line-by-step tests than this are refused (an interval far too small for the
    // outline, as a damaged record could hold).
    static constexpr double MAX_GRID_WORK = 4.0e6;

    explicit FormBlock(float interval = 3.0f);
    ~FormBlock() override;

    void AddNode(const VECTOR3& point);
    void SetComplete();
    // The block tool's names: the finished look after the creating drag, the start corner (axis 0: left 4 or
    // right 5; axis 1: bottom 2 or top 3), the line direction (1 columns, 0 rows) and the staggered lines.
    void ShowEditing() { SetComplete(); }
    void SetStart(int axis, int value) { SetAlignment(axis, value); }
    void SetAlignment(int lines) { SetOrientation(lines); }
    void SetWindow(bool on) { SetWindows(on); }
    std::shared_ptr<Bezier> GetBezier() const { return bezier; }
    float GetInterval(short axis) const { return intervals[axis == 0 ? 0 : 1]; }
    void SetIntervals(float x, float y);
    int GetAlignment(int axis) const { return alignment[axis == 0 ? 0 : 1]; }
    void SetAlignment(int axis, int value);
    int GetOrientation() const { return orientation; }
    void SetOrientation(int value);
    bool GetWeave() const { return weave; }
    void SetWeave(bool on);
    bool GetWindows() const { return windows; }
    void SetWindows(bool on);
    bool IsFlipped(int axis) const { return flipped[axis == 0 ? 0 : 1]; }
    void SetLock(int lockId, bool on);
    bool IsNumberOfDotsLocked() const { return locks.IsDotsLocked(); }
    bool IsIntervalLocked() const { return locks.IsIntervalLocked(); }
    bool SplitSegment(int segment);
    void SetNodes(int n, std::vector<VECTOR3*> points);
    void SetPathColour(float r, float g, float b, float a);
    void RotatePathBy(double angle);
    void FlipAxis(int axis, const VECTOR3* centre);
    void MovePathBy(const VECTOR3& offset);
    void DragRotateHandle(const VECTOR3& point, int handle, bool moveAndReport);
    // The grid in dot order for intervals in paces.
    std::vector<VECTOR3> CalculateGridPoints(float ix, float iy);

    void RecalculateGeometry() override;
    void Draw(int mode, bool formMode) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void CalculateDots() override;
    void AdjustPerformerLabels(bool all) override;
    void Flip(int axis, const VECTOR3* centre) override;
    void GetBounds(BoundsAccumulator& bounds) override;
    std::shared_ptr<Form> Duplicate() override;
    int GetNumberOfDots() override { return numberOfDots; }
    void InsertGroup(Group* group) override;
    void MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names) override;
    void HandlePick(int nameCount, const std::vector<int>& names) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version) override;
    Form& operator=(const Form& other) override;
    // Same-kind assignment goes through the checked virtual one (the implicit one would share owned data).
    FormBlock& operator=(const FormBlock& other)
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
    // Applies a transform to the nodes, the curved segments' control points and the dots, then writes the dots back.
    void prv_TransformAll(const std::function<void(const std::vector<VECTOR3*>&)>& apply);

    std::shared_ptr<Bezier> bezier;
    int numberOfDots = 0;
    float intervals[2];
    // A block has no length lock.
    FormLocks locks { false };
    bool weave = true;
    bool windows = false;
    int orientation = 1;
    int alignment[2] = { ALIGN_LEFT, ALIGN_BOTTOM };
    bool flipped[2] = { false, false };
};

BOOST_CLASS_VERSION(FormBlock, 3)
BOOST_CLASS_TRACKING(FormBlock, boost::serialization::track_never)
