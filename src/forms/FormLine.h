#pragma once
// The straight-line form: two end points and a row of dots spaced from the start towards the end.

#include "forms/Form.h"
#include "foundation/VECTOR4.h"

class FormLine : public Form {
public:
    static constexpr int TOOL_ID = 811;

    FormLine();

    void SetPoint(const VECTOR2& point, int index);
    VECTOR2 GetPoint(int index) const { return endPoints[index == 0 ? 0 : 1]; }
    float GetLength() const;
    float GetInterval() const { return interval; }
    void SetInterval(float paces);
    void SetNumberOfDots(int n);
    void SetLength(double feet);
    void SetDotsAndInterval(int n, float paces);
    void SetLock(int lockId, bool on);
    bool IsNumberOfDotsLocked() const { return dotsLocked; }
    bool IsIntervalLocked() const { return intervalLocked; }
    bool IsLengthLocked() const { return lengthLocked; }
    bool IsComplete() const { return complete; }
    void SetComplete(bool isComplete);
    const VECTOR4& GetColour() const { return colour; }
    float GetLineWidth() const { return lineWidth; }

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
    void MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names) override;
    void UpdateWidgets(bool withRotate) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version) override;
    Form& operator=(const Form& other) override;
    // Same-kind assignment goes through the checked virtual one (the implicit one would share owned data).
    FormLine& operator=(const FormLine& other)
    {
        static_cast<Form&>(*this) = static_cast<const Form&>(other);
        return *this;
    }
    void AddFirstDot(const VECTOR3& point) override;

    template <class Archive> void serialize(Archive& ar, const unsigned int version);

private:
    void prv_SetLook(const VECTOR4& c, float width) override;
    int prv_ToolId() const override { return TOOL_ID; }
    // After a change of the end points: the locks decide whether length, count or interval is kept.
    void prv_ApplyLocks(float oldLength);

    VECTOR2 endPoints[2];
    float interval = 3.0f;
    int numberOfDots = 0;
    bool complete = false;
    bool dotsLocked = false;
    bool intervalLocked = true;
    bool lengthLocked = false;
    VECTOR4 colour { 1.0f, 1.0f, 1.0f, 1.0f };
    float lineWidth = 1.0f;
};

BOOST_CLASS_VERSION(FormLine, 0)
BOOST_CLASS_TRACKING(FormLine, boost::serialization::track_never)
