#pragma once
// Draws paths with OpenGL 1.x, or names their handles for picking; it keeps no state, so one instance serves
// every view.

#include <memory>

class Bezier;

class BezierRenderer {
public:
    // A marker at each node in (1, 0.75, 0.4); the two end nodes only when ends is set. In pick mode each node is
    // named by its index on a name level pushed below the caller's names.
    void DrawNodes(const Bezier& path, int mode, bool ends) const;
    // In the edit state and with drawControlPoints set, the control points of the curved segments (names
    // {1, segment, control point}) with lines to their nodes; then every segment (names {3, segment}) in the
    // path's colour and width, the current segment wider while editing.
    void DrawControlPoints(const Bezier& path, bool drawControlPoints, int mode) const;

    void DrawNodes(const std::shared_ptr<Bezier>& path, int mode, bool ends) const;
    void DrawControlPoints(const std::shared_ptr<Bezier>& path, bool drawControlPoints, int mode) const;
};
