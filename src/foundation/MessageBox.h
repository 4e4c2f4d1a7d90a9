#pragma once
// The program's message boxes. They run the toolkit's own modal loop (not the desktop's native one), so a close
// that arrives from the session while one is open can end it and wait for it like any other dialog of the program.

#include <wx/string.h>

class wxWindow;

namespace crv::misc {

// As wxMessageBox: style takes wxOK, wxYES_NO, wxCANCEL, wxNO_DEFAULT, the icon and centring flags; the answer is
// wxOK, wxYES, wxNO or wxCANCEL.
int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent = nullptr);

} // namespace crv::misc
