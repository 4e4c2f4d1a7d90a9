#pragma once
// What the set list's Forms commands ask of the drill files for form files (*.frm): asking for a file and reading
// and writing a pod of forms. The files subsystem wires it; on the defaults every question counts as cancelled and
// nothing is read or written.

#include "foundation/Port.h"

#include <wx/string.h>

#include <optional>

namespace crv {
class SubsetFormsBase;
}

namespace crv::ports {

struct FilesPort {
    FilesPort();

    // The form file to read, or nothing when the user cancelled.
    PortSlot<std::optional<wxString>()> AskLoadPath;
    // The form file to write (asks before overwriting), or nothing when the user cancelled.
    PortSlot<std::optional<wxString>()> AskSavePath;
    // Reads every form of the file into forms, replacing what it held; false (the user has been told why) when the
    // file could not be read completely, and then forms is unchanged.
    PortSlot<bool(const wxString& path, SubsetFormsBase& forms)> ReadForms;
    // Writes the forms to the file; false (the user has been told why) when it could not be written, and then an
    // older file of that name is untouched.
    PortSlot<bool(const wxString& path, const SubsetFormsBase& forms)> WriteForms;
};

FilesPort& Files();

} // namespace crv::ports
