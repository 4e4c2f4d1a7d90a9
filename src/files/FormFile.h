#pragma once
// Form files (*.frm): the forms of a selection, carried from one drill to another. The file is a header line of
// ours (the magic word and the format version), a Boost text archive holding one form pod, and an end line, so a
// foreign, newer or cut-off file is refused before it changes anything.

#include <wx/string.h>

#include <string>

namespace crv {

class SubsetFormsBase;

class FormFile {
public:
    static constexpr const char* kMagic = "CorvantaForms";
    static constexpr const char* kEndMark = "CorvantaFormsEnd";
    static constexpr int kVersion = 1;

    // path with ".frm" appended unless its extension is exactly "frm".
    static wxString WithFormExtension(const wxString& path);

    // The whole form file as text.
    static std::string WriteToString(const SubsetFormsBase& forms);
    // Writes the file through a temporary file in the same folder renamed over the target; false (error filled)
    // when it cannot be written, and then an older file is untouched. Given error, the caller tells the user, so
    // the safe save's own failure notice is kept back.
    static bool Write(const wxString& path, const SubsetFormsBase& forms, wxString* error = nullptr);
    // Replaces the forms of the pod by those of the file, only when the whole file read cleanly; false (error
    // filled with the text for the user) otherwise, and then the pod is unchanged. The archive is first read in a
    // short-lived child process, as drill files are, so a crafted file cannot harm this one.
    static bool Read(const wxString& path, SubsetFormsBase& forms, wxString* error = nullptr);
    static bool ReadString(const std::string& bytes, SubsetFormsBase& forms, wxString* error = nullptr);
    // Names the reading process's job of a form file's archive.
    static void RegisterReadingJob();
};

} // namespace crv
