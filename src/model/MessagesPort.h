#pragma once
// The messages the lower subsystems put to the user: a plain message, a warning over the main frame, an error box
// and the refusal beep. The program's dialogs wire it; on the defaults nothing is shown (every caller has logged
// the problem as well).

#include "foundation/Port.h"

#include <wx/string.h>

class wxWindow;

namespace crv::ports {

struct MessagesPort {
    MessagesPort();

    // A message with an OK button.
    PortSlot<void(const wxString& text, const wxString& caption)> ShowMessage;
    // A warning with an OK button over the main frame.
    PortSlot<void(const wxString& text, const wxString& caption)> ShowWarning;
    // An error box on the parent.
    PortSlot<void(const wxString& message, const wxString& title, wxWindow* parent)> ShowError;
    // The refusal beep.
    PortSlot<void()> Beep;
};

MessagesPort& Messages();

} // namespace crv::ports
