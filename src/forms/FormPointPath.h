#pragma once
// The middle of the dot-path forms whose path follows from a few control points (the line, the arc, the circle):
// the handles turn and scale those points, a flip mirrors them, the first dot waits on control point 0, and the
// path is drawn in a look of its own once the form is complete.

#include "forms/FormDotPath.h"
#include "foundation/VECTOR4.h"

#include <functional>
#include <vector>

class FormPointPath : public FormDotPath {
public:
    bool IsComplete() const { return complete; }
    const VECTOR4& GetColour() const { return colour; }
    float GetLineWidth() const { return lineWidth; }

    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void AddFirstDot(const VECTOR3& point) override;
    // Copies the look and the completion, with the dot-path part, from a form of the same kind only.
    Form& operator=(const Form& other) override;
    FormPointPath& operator=(const FormPointPath& other)
    {
        static_cast<Form&>(*this) = static_cast<const Form&>(other);
        return *this;
    }

protected:
    FormPointPath(int formType, const char* kindName);

    // The kind's control points, in the order of their pick names.
    virtual std::vector<VECTOR2*> prv_ControlPoints() = 0;
    // Drags the scale handle with the control points in it; the kind then fits its dots.
    void prv_ScaleControlPoints(const VECTOR3& point, int handle);
    void prv_MirrorPath(int axis, const VECTOR3* centre) override;
    void prv_SetLook(const VECTOR4& c, float width) override;
    // The yellow handles of control points first ... last at height z, each under its index in pick mode.
    void prv_DrawHandles(int first, int last, float z, int mode);

    bool complete = false;
    VECTOR4 colour { 1.0f, 1.0f, 1.0f, 1.0f };
    float lineWidth = 1.0f;

private:
    // Runs apply on the control points as a list of VECTOR3 (z 0) and takes their x and y back.
    void prv_TransformControlPoints(const std::function<void(const std::vector<VECTOR3*>&)>& apply);
};
