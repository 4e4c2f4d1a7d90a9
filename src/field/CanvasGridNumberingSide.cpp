#include "field/CanvasGridNumberingSide.h"

#include "platform/json/wxJSONValue.h"

wxString CanvasGridNumberingSide::GetTypeName() const
{
    return _type == NUMBERS ? "numbers" : "letters";
}

void CanvasGridNumberingSide::EmitJson(wxJSONValue& numbering) const
{
    numbering["type"] = GetTypeName();
    numbering["center"] = _centred;
    if (_type == NUMBERS) {
        numbering["startingValue"] = _startingValue;
        numbering["increment"] = _increment;
        numbering["ascending"] = _ascending;
    }
}

void CanvasGridNumberingSide::ConvertJson(const wxJSONValue& numbering)
{
    _type = numbering["type"].AsString() == "letters" ? LETTERS : NUMBERS;
    _centred = numbering["center"].AsBool();
    if (_type == NUMBERS) {
        _startingValue = numbering["startingValue"].AsInt();
        _increment = numbering["increment"].AsInt();
        _ascending = numbering["ascending"].AsBool();
    }
}

bool CanvasGridNumberingSide::operator==(const CanvasGridNumberingSide& o) const
{
    return _type == o._type && _centred == o._centred && _startingValue == o._startingValue
        && _increment == o._increment && _ascending == o._ascending;
}
