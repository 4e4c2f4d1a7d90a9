#include "foundation/MiscFiles.h"

#include "foundation/MessageBox.h"
#include "foundation/SafeSave.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textfile.h>

#include <vector>

namespace crv::misc {

namespace {

MissingFileAsker& prv_Asker()
{
    static MissingFileAsker asker;
    return asker;
}

} // namespace

bool CopyFile(const wxString& source, const wxString& target)
{
    if (source == target) {
        return false;
    }
    wxFFile in;
    {
        wxLogNull quiet; // the line below says what failed, once
        in.Open(source, "rb");
    }
    if (!in.IsOpened()) {
        wxLogError("crv::misc::CopyFile cannot open %s for reading", source);
        return false;
    }
    SafeSave out(target, false);
    if (!out.IsOk()) {
        wxLogError("crv::misc::CopyFile cannot write %s", target);
        return false;
    }
    std::vector<char> block(64 * 1024);
    while (true) {
        const size_t n = in.Read(block.data(), block.size());
        if (n > 0 && !out.Write(block.data(), n)) {
            wxLogError("crv::misc::CopyFile writing %s failed", target);
            return false;
        }
        if (n < block.size()) {
            if (in.Error()) {
                wxLogError("crv::misc::CopyFile reading %s failed", source);
                return false;
            }
            break;
        }
    }
    if (!out.Commit()) {
        wxLogError("crv::misc::CopyFile replacing %s failed", target);
        return false;
    }
    return true;
}

void SetMissingFileAsker(MissingFileAsker asker)
{
    prv_Asker() = std::move(asker);
}

bool ReadFileBytes(const wxString& path, std::string& bytes, unsigned long long maxBytes)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0 || static_cast<unsigned long long>(length) > maxBytes)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return length == 0 || file.Read(&bytes[0], bytes.size()) == bytes.size();
}

bool FindMissingFile(wxString& path)
{
    if (prv_Asker()) {
        return prv_Asker()(path);
    }
    if (!wxTheApp || !wxTheApp->IsGUI()) {
        wxLogWarning("crv::misc::FindMissingFile %s not found", path);
        return false;
    }
    wxString message;
    if (path == "DoesNotExist.Crv") {
        message = _("No show file can be found for this drill.") + "\n" + _("Do you want to find one now?");
    } else {
        message = wxString::Format(_("The file \"%s\" cannot be found."), path) + "\n"
            + _("Do you want to find it or an alternative now?");
    }
    if (crv::misc::MessageBox(message, _("File Not Found"), wxYES_NO | wxICON_QUESTION) != wxYES) {
        return false;
    }
    wxFileDialog dialog(nullptr, _("Choose a File to Open"), wxEmptyString, wxEmptyString, "*.*",
        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    path = dialog.GetPath();
    return true;
}

} // namespace crv::misc
