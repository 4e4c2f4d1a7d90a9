#include "foundation/VECTOR3.h"

#include "platform/json/wxJSONValue.h"

void VECTOR3::ToJson(wxJSONValue& value, bool forceZ) const
{
    // Doubles throughout, so readers see the same JSON type whatever the value (1.0, not 1); the float
    // constructor keeps the float's short decimal form.
    value = wxJSONValue(wxJSONTYPE_ARRAY);
    value.Append(wxJSONValue(x));
    value.Append(wxJSONValue(y));
    if (forceZ || z != 0.0f) {
        value.Append(wxJSONValue(z));
    }
}
