#include "tools/forms/BezierPanelRules.h"

#include "forms/FormBezier.h"
#include "foundation/Bezier.h"

namespace crv::misc {

void FinishCurve(FormBezier& curve)
{
    curve.GetBezier()->SetAllSegmentTypes(Bezier::kSegmentCurve);
    curve.SetNumberOfDots(kFinishedCurveDots);
}

void RefitCurveDots(FormBezier& curve, bool intervalLocked)
{
    if (intervalLocked)
        curve.SetInterval(curve.GetInterval());
    else
        curve.SetNumberOfDots(curve.GetNumberOfDots());
    curve.MoveAllPerformers();
}

void EditCurveSegmentKind(FormBezier& curve, int kind, int segment)
{
    const bool intervalLocked = curve.IsIntervalLocked();
    curve.GetBezier()->SetSegmentTypeAfter(kind, segment);
    RefitCurveDots(curve, intervalLocked);
}

void EditCurveAllSegments(FormBezier& curve)
{
    const bool intervalLocked = curve.IsIntervalLocked();
    Bezier& path = *curve.GetBezier();
    path.SetAllSegmentTypes(path.GetSegmentType(path.GetCurrentSegment()));
    RefitCurveDots(curve, intervalLocked);
}

void EditCurveDeleteSegment(FormBezier& curve, int segment)
{
    const bool intervalLocked = curve.IsIntervalLocked();
    curve.GetBezier()->DeleteNode(segment + 1);
    RefitCurveDots(curve, intervalLocked);
}

std::vector<std::string> CurveSegmentLabels(int nodes)
{
    std::vector<std::string> labels;
    for (int i = 1; i < nodes; ++i)
        labels.push_back(std::to_string(i));
    return labels;
}

} // namespace crv::misc
