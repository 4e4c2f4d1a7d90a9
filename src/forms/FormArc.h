#pragma once
// The arc form: a piece of a circle through a start point, an end point and a middle handle, carrying dots at an
// interval along its polyline.

#include "forms/Form.h"
#include "foundation/VECTOR4.h"

#include <functional>

class FormArc : public Form {
public:
    static constexpr int TOOL_ID = 814;
    // Polyline points beyond this are refused: a record asking for more is cut down with a warning.
    static constexpr int MAX_POINTS = 10000;
    enum { CENTER = 0, START = 1, END = 2, MIDDLE = 3 };

    FormArc();
    ~FormArc() override;

    void SetCreating(bool on) { creating = on; }
    bool IsCreating() const { return creating; }
    void SetPoint(const VECTOR2& point, int index);
    VECTOR2 GetPoint(int index) const { return controlPoints[index & 3]; }
    void SetComplete(bool isComplete);
    bool IsComplete() const { return complete; }
    float GetInterval() const { return interval; }
    void SetInterval(float paces);
    void SetNumberOfDots(int n);
    float GetArcLength() const;
    float GetSweep() const { return sweep; }
    int GetSides() const { return numberOfPoints; }
    void SetSides(int sides);
    void SetLock(int lockId, bool on);
    bool IsNumberOfDotsLocked() const { return dotsLocked; }
    bool IsIntervalLocked() const { return intervalLocked; }
    bool IsLengthLocked() const { return lengthLocked; }
    void UpdateSweep();
    bool IsInDotRange(int index) const;
    int GetNumberOfArcPoints() const { return static_cast<int>(arcPoints.size()); }
    VECTOR2 GetArcPoint(int i) const { return *arcPoints.at(i); }
    const VECTOR4& GetColour() const { return colour; }
    float GetLineWidth() const { return lineWidth; }

    void RecalculateGeometry() override;
    VECTOR3 FindNearestDots(const VECTOR3& point, int count) override;
    void RemoveEmptyDots() override;
    void Draw(int mode, bool formMode) override;
    void DrawWidgets(int mode) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void CalculateDots() override;
    void AdjustPerformerLabels(bool all) override;
    void Flip(int axis, const VECTOR3* centre) override;
    void GetBounds(BoundsAccumulator& bounds) override;
    std::shared_ptr<Form> Duplicate() override;
    int GetNumberOfDots() override { return numberOfDots; }
    void InsertGroup(Group* group) override;
    std::shared_ptr<GroupableObject> CreateConvertedForm() const override;
    void MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names) override;
    void UpdateWidgets(bool withRotate) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version) override;
    Form& operator=(const Form& other) override;
    // Same-kind assignment goes through the checked virtual one (the implicit one would share owned data).
    FormArc& operator=(const FormArc& other)
    {
        static_cast<Form&>(*this) = static_cast<const Form&>(other);
        return *this;
    }
    void AddFirstDot(const VECTOR3& point) override;

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    void prv_ClearPoints();
    float prv_Chord() const;
    void prv_SetLook(const VECTOR4& c, float width) override;
    int prv_ToolId() const override { return TOOL_ID; }
    void prv_FitDotsToLocks();
    // The four control points as a point list for the handles, and taking their x and y back.
    void prv_TransformControlPoints(const std::function<void(const std::vector<VECTOR3*>&)>& apply);
    void prv_ComputeCenter();

    std::vector<VECTOR2*> arcPoints;
    VECTOR2 controlPoints[4];
    float interval = 3.0f;
    float sweep = 180.0f;
    int numberOfDots = 0;
    int numberOfPoints = 45;
    bool complete = false;
    bool creating = false;
    bool dotsLocked = false;
    bool intervalLocked = true;
    bool lengthLocked = false;
    VECTOR4 colour { 1.0f, 1.0f, 1.0f, 1.0f };
    float lineWidth = 1.0f;
};

BOOST_CLASS_VERSION(FormArc, 0)
BOOST_CLASS_TRACKING(FormArc, boost::serialization::track_never)
