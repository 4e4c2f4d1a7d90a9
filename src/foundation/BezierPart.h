#pragma once
// The common base of the two kinds of piece a path is made of: its nodes and the segments between them.

class BezierPart {
public:
    virtual ~BezierPart() = default;

    // True for a node, false for a segment.
    virtual bool IsNode() const = 0;

protected:
    BezierPart() = default;
    BezierPart(const BezierPart&) = default;
    BezierPart& operator=(const BezierPart&) = default;
};
