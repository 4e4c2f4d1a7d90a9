#pragma once
// The straight-line form: two end points and a row of dots spaced from the start towards the end.

#include "forms/FormPointPath.h"

class FormLine : public FormPointPath {
public:
    static constexpr int TOOL_ID = crv::code::FORM_LINE_TOOL;

    FormLine();

    void SetPoint(const VECTOR2& point, int index);
    void SetEndPoint(const VECTOR2& point, int index) { SetPoint(point, index); }
    VECTOR2 GetPoint(int index) const { return endPoints[index == 0 ? 0 : 1]; }
    float GetLength() const;
    void SetInterval(float paces) override;
    void SetNumberOfDots(int n) override;
    void SetLength(double feet);
    void SetDotsAndInterval(int n, float paces);
    void SetComplete(bool isComplete);

    void Draw(int mode, bool formMode) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void CalculateDots() override;
    void AdjustPerformerLabels(bool all) override;
    void GetBounds(BoundsAccumulator& bounds) override;
    std::shared_ptr<Form> Duplicate() override;
    void MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names) override;
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version) override;
    Form& operator=(const Form& other) override;
    // Same-kind assignment goes through the checked virtual one (the implicit one would share owned data).
    FormLine& operator=(const FormLine& other)
    {
        static_cast<Form&>(*this) = static_cast<const Form&>(other);
        return *this;
    }

    template <class Archive> void serialize(Archive& ar, const unsigned int version);

private:
    int prv_ToolId() const override { return TOOL_ID; }
    std::vector<VECTOR2*> prv_ControlPoints() override { return { &endPoints[0], &endPoints[1] }; }
    // The line reports an unknown lock as an error.
    void prv_RefuseLock() const override;
    // After a change of the end points: the locks decide whether length, count or interval is kept.
    void prv_ApplyLocks(float oldLength);

    VECTOR2 endPoints[2];
};

BOOST_CLASS_VERSION(FormLine, 0)
BOOST_CLASS_TRACKING(FormLine, boost::serialization::track_never)
