#pragma once
// The line labels of a custom canvas: one numbering side for the depth axis and one for the width axis.

#include "field/CanvasGridNumberingSide.h"

class wxJSONValue;

class CanvasGridNumbering {
public:
    // Set-up labelling: numbers along the depth axis, centred letters along the width axis.
    CanvasGridNumbering();

    CanvasGridNumberingSide& GetDepthSide() { return _depth; }
    const CanvasGridNumberingSide& GetDepthSide() const { return _depth; }
    CanvasGridNumberingSide& GetWidthSide() { return _width; }
    const CanvasGridNumberingSide& GetWidthSide() const { return _width; }
    // Axis index 0 width, 1 depth.
    const CanvasGridNumberingSide& GetSide(int axisIndex) const { return axisIndex == 0 ? _width : _depth; }

    // Adds "numbering" to both division objects of the canvas "grid" object, and reads it back.
    void EmitJson(wxJSONValue& widthDivision, wxJSONValue& depthDivision) const;
    void ConvertJson(const wxJSONValue& widthDivision, const wxJSONValue& depthDivision);

    bool operator==(const CanvasGridNumbering& o) const { return _depth == o._depth && _width == o._width; }

    template <class Archive> void save(Archive& ar, const unsigned int /*version*/) const { ar << _depth << _width; }
    template <class Archive> void load(Archive& ar, const unsigned int /*version*/) { ar >> _depth >> _width; }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    CanvasGridNumberingSide _depth;
    CanvasGridNumberingSide _width;
};

BOOST_CLASS_VERSION(CanvasGridNumbering, 0)
