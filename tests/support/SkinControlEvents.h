#pragma once
// The skinned check box and radio button worked as the user works them: the value set, then the event the inner
// control sends to its handlers.

#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"

#include <gtest/gtest.h>

namespace crvtest {

inline void ChooseRadio(mySkinRadioButton* radio)
{
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetRadioButton()->GetId());
    event.SetEventObject(radio->GetRadioButton());
    event.SetInt(1);
    radio->GetRadioButton()->HandleWindowEvent(event);
}

inline void SetCheckBox(mySkinCheckBox* box, bool on)
{
    ASSERT_NE(box, nullptr);
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetCheckBox()->GetId());
    event.SetEventObject(box->GetCheckBox());
    event.SetInt(on ? 1 : 0);
    box->GetCheckBox()->HandleWindowEvent(event);
}

} // namespace crvtest
