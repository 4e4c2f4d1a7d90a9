#pragma once
// A label-less skinned check box whose disabled look is the unchecked one, whatever its value.

#include "platform/skin/wxSkinCheckBox.h"

class myLockCheck : public wxSkinCheckBox {
public:
    myLockCheck(wxWindow* parent, wxWindowID id);
};
