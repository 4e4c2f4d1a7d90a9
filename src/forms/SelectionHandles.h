#pragma once
// The rotate and scale handles the performer list keeps around a selection of several performers.

#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "model/ModelExtensions.h"

class SelectionHandles : public crv::SelectionHandlesBase {
public:
    void Place(float minX, float minY, float maxX, float maxY, bool placeRotate) override;
    void Draw(int mode) override;
    // The pivot and the scale corners land on the grid; the handle point follows the pointer.
    void StartScale() override { expand.SaveCorners(); }
    void Drag(int handleName, int part, const VECTOR3& point, const std::vector<VECTOR3*>& points) override;
    double GetAngle() const override { return rotate.GetAngle(); }
    wxString GetReadOut(int handleName) const override;

    const WidgetRotate& GetRotate() const { return rotate; }
    const WidgetExpand& GetExpand() const { return expand; }

private:
    void prv_PlaceRotate(const VECTOR3& centre);

    WidgetRotate rotate { 0.0 };
    WidgetExpand expand;
};
