#pragma once
// Small readers and writers of the drill JSON shared by the model's records: field points are written in feet
// (field units x 10), and every reader tolerates a missing or mistyped member.

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

#include <wx/string.h>

class wxJSONValue;

namespace crv::misc {

// [x * 10, y * 10]
wxJSONValue FieldPointToJson(const VECTOR3& point);
wxJSONValue VectorToJson(const VECTOR2& v);
// Reads [x, y] (divided by 10 for field points); false, with out untouched, when it is not such an array.
bool FieldPointFromJson(const wxJSONValue& value, VECTOR3& out);
bool VectorFromJson(const wxJSONValue& value, VECTOR2& out);
// The member as a number, text or flag, or the fallback when it is missing or of another type.
double JsonNumber(const wxJSONValue& object, const char* key, double fallback);
int JsonInt(const wxJSONValue& object, const char* key, int fallback);
bool JsonBool(const wxJSONValue& object, const char* key, bool fallback);
wxString JsonText(const wxJSONValue& object, const char* key, const wxString& fallback = wxString());

} // namespace crv::misc
