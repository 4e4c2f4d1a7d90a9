#pragma once
// The process-wide debug text buffer; nothing reads it back, so notes there are for a debugger's eyes.

#include <wx/string.h>

// Empties the buffer on every call and returns it for appending.
wxString& GetDebugBuffer();
