#include "files/FilesWiring.h"

#include "files/PropFile.h"
#include "model/ModelExtensions.h"

#include "files/FileDialogs.h"
#include "files/FormFile.h"
#include "model/FilesPort.h"
#include "model/MessagesPort.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace crv {

namespace {

std::optional<wxString> AskFormFileToSave()
{
    const std::optional<wxString> chosen = FileDialogs::Get().AskFormFileToSave();
    if (!chosen)
        return std::nullopt;
    const wxString path = FormFile::WithFormExtension(*chosen);
    // The chooser asked about the name as typed; a file under the completed name was not asked about.
    if (path != *chosen && wxFileName::FileExists(path)) {
        const wxString question = wxString::Format(
            _("The file %s already exists.  Do you want to replace it?"), wxFileName(path).GetFullName());
        if (FileDialogs::Get().AskYesNo(question, _("Save Forms"), false) != FileDialogs::Answer::Yes)
            return std::nullopt;
    }
    return path;
}

bool ReadFormFile(const wxString& path, SubsetFormsBase& forms)
{
    wxString error;
    if (FormFile::Read(path, forms, &error))
        return true;
    FileDialogs::Get().ShowMessage(error, _("Load Forms"));
    return false;
}

bool WriteFormFile(const wxString& path, const SubsetFormsBase& forms)
{
    wxString error;
    if (FormFile::Write(path, forms, &error))
        return true;
    FileDialogs::Get().ShowMessage(error, _("Save Forms"));
    return false;
}

} // namespace

void WireFiles()
{
    // A performer's prop travels in the drill as the text of its prop file.
    ModelExtensions& extensions = ModelExtensions::Get();
    extensions.writeProp = [](const PerformerPropBase& prop) {
        return PropFile::WriteToString(dynamic_cast<const PropBase*>(&prop));
    };
    extensions.readProp = [](const std::string& text, std::string& error) -> std::unique_ptr<PerformerPropBase> {
        PropFile::ReadResult read = PropFile::ReadString(text);
        if (!read.ok || !read.prop) {
            error = read.message.empty() ? std::string("no prop in its record") : read.message.ToStdString(wxConvUTF8);
            return nullptr;
        }
        return std::move(read.prop);
    };
    ports::FilesPort& files = ports::Files();
    files.AskLoadPath = [] { return FileDialogs::Get().AskFormFileToLoad(); };
    files.AskSavePath = &AskFormFileToSave;
    files.ReadForms = &ReadFormFile;
    files.WriteForms = &WriteFormFile;
    ports::Messages().ShowMessage
        = [](const wxString& text, const wxString& caption) { FileDialogs::Get().ShowMessage(text, caption); };
}

} // namespace crv
