#pragma once
// The calls the set list makes up into the drill files for form files (*.frm): asking for a file, reading and
// writing a pod of forms, and telling the user why nothing happened. The files subsystem registers an
// implementation at start-up; with none registered every question counts as cancelled and nothing is read or
// written.

#include <wx/string.h>

#include <optional>

namespace crv {

class SubsetFormsBase;

class FormFileHooks {
public:
    virtual ~FormFileHooks() = default;

    // The form file to read, or nothing when the user cancelled.
    virtual std::optional<wxString> AskLoadPath() { return std::nullopt; }
    // The form file to write (asks before overwriting), or nothing when the user cancelled.
    virtual std::optional<wxString> AskSavePath() { return std::nullopt; }
    // Reads every form of the file into forms, replacing what it held; false (the user has been told why) when
    // the file could not be read completely, and then forms is unchanged.
    virtual bool ReadForms(const wxString& /*path*/, SubsetFormsBase& /*forms*/) { return false; }
    // Writes the forms to the file; false (the user has been told why) when it could not be written, and then an
    // older file of that name is untouched.
    virtual bool WriteForms(const wxString& /*path*/, const SubsetFormsBase& /*forms*/) { return false; }
    // A message with an OK button.
    virtual void ShowMessage(const wxString& /*text*/, const wxString& /*caption*/) { }

    // The registered hooks, or the default instance; never null.
    static FormFileHooks& Get();
    // Registers hooks (not owned); nullptr restores the defaults.
    static void Register(FormFileHooks* hooks);
};

} // namespace crv
