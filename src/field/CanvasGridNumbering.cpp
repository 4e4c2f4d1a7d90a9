#include "field/CanvasGridNumbering.h"

#include "platform/json/wxJSONValue.h"

CanvasGridNumbering::CanvasGridNumbering()
    : _depth(CanvasGridNumberingSide::NUMBERS, false)
    , _width(CanvasGridNumberingSide::LETTERS, true)
{
}

void CanvasGridNumbering::EmitJson(wxJSONValue& widthDivision, wxJSONValue& depthDivision) const
{
    _depth.EmitJson(depthDivision["numbering"]);
    _width.EmitJson(widthDivision["numbering"]);
}

void CanvasGridNumbering::ConvertJson(const wxJSONValue& widthDivision, const wxJSONValue& depthDivision)
{
    _width.ConvertJson(widthDivision["numbering"]);
    _depth.ConvertJson(depthDivision["numbering"]);
}
