#pragma once
// What the multi-curve panel and tool do to a curve, apart from their widgets: finishing a curve whose nodes were
// just set, the segment edits with the dots placed again by the locks, and the texts of the segment list. The
// panel adds the guard, the undo record, the redraw and the refresh around these.

#include <string>
#include <vector>

class FormBezier;

namespace crv::misc {

// The dots a finished curve starts with, spread evenly along its whole length.
constexpr int kFinishedCurveDots = 10;

// Every segment becomes a curve and the curve carries kFinishedCurveDots dots, whatever its interval was.
void FinishCurve(FormBezier& curve);
// After the path changed: with the interval locked (as read before the change) the interval stays and the count
// follows the new length; otherwise the count stays and the interval follows. The performers follow their dots.
void RefitCurveDots(FormBezier& curve, bool intervalLocked);
// Segment edits of the panel (kind 2 a line, 3 a curve), each followed by RefitCurveDots.
void EditCurveSegmentKind(FormBezier& curve, int kind, int segment);
// Gives every segment the kind of the path's current segment.
void EditCurveAllSegments(FormBezier& curve);
// Removes the node at the end of the segment; a path keeps two nodes at least, and its dots are placed again.
void EditCurveDeleteSegment(FormBezier& curve, int segment);
// The segment list's items for a path of that many nodes: "1" to nodes - 1.
std::vector<std::string> CurveSegmentLabels(int nodes);

} // namespace crv::misc
