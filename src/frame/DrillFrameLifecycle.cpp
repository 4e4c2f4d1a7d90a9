// The main frame's start-up completion helpers, the autosave and its recovery.

#include "frame/DrillFrame.h"

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "app/LogUpload.h"
#include "files/DrillDocument.h"
#include "files/DrillFiles.h"
#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "model/PerformerListSingleton.h"
#include "undo/UndoSingleton.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <exception>

void DrillFrame::InitLifecycle()
{
    Bind(wxEVT_TIMER, &DrillFrame::OnTimerAutoSave, this, crv::code::ID_AUTOSAVE_TIMER);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { Close(true); }, crv::code::ID_CLOSE_RETRY_TIMER);
}

void DrillFrame::prv_CheckPreviousRun()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    AdministrationSettings* admin = settings->GetAdministrationSettings();
    Corvanta* app = Corvanta::GetRunning();
    if (admin->GetClosedProperly() || (app && app->IsAnotherInstanceRunning())) {
        wxLogStatus("DrillFrame::OnInit: Corvanta closed properly last time");
    } else {
        wxLogStatus("Corvanta didn't close properly last time! Asking to send log");
        LogUpload::OfferPreviousRunLog(this);
    }
    // From here until the close handler, a crash is noticed at the next start.
    admin->SetClosedProperly(false);
    settings->Save();
}

bool DrillFrame::prv_IsMainWindowActive() const
{
    for (const wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent()) {
        if (w == this)
            return true;
        // A dialog or floating window has its own top level: the user is not working in the main window.
        if (w->IsTopLevel())
            return false;
    }
    return false;
}

void DrillFrame::OnTimerAutoSave(wxTimerEvent&)
{
    wxLogStatus("Auto Saving...");
    const bool playing = PerformerListSingleton::GetInstance().IsPlaying();
    if (playing || UndoSingleton::GetInstance().IsSaved() || !prv_IsMainWindowActive() || m_autoSavePath.empty()) {
        wxLogStatus("Auto Save Revoked");
        return;
    }
    if (WriteAutoSave())
        wxLogStatus("Saved.");
}

bool DrillFrame::WriteAutoSave()
{
    if (m_autoSavePath.empty())
        return false;
    try {
        wxFileName::Mkdir(wxFileName(m_autoSavePath).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxString error;
        if (!DrillFiles::WriteAutoSave(m_autoSavePath, m_show, &error)) {
            wxLogStatus("Auto Save Failed! %s", error);
            return false;
        }
    } catch (const std::exception& e) {
        wxLogStatus("Auto Save Failed! %s", e.what());
        return false;
    } catch (...) {
        wxLogStatus("Auto Save Failed!");
        return false;
    }
    return true;
}

bool DrillFrame::RecoverAutoSave()
{
    const wxString path = m_autoSavePath;
    if (path.empty() || !wxFileName::FileExists(path))
        return false;
    const wxString question = _("Corvanta did not close properly and it has detected an automatically ")
        + _("saved file from the last time it was run. Do you want to open it now?");
    if (crv::FileDialogs::Get().AskYesNo(question, _("Corvanta"), false) != crv::FileDialogs::Answer::Yes)
        return false;
    // A file that cannot be read has been reported by Load, which left a new empty drill; the file stays for
    // another try and the caller treats the drill as not recovered.
    if (!Load(path, true)) {
        wxLogWarning("DrillFrame::RecoverAutoSave could not read %s", path);
        return false;
    }
    _hasDrillFile = false;
    SetTitle(_("Corvanta ~ ") + _("Recovered File"));
    return true;
}

void DrillFrame::ShowWhatsNew(const wxString& version, const wxString& notes)
{
    wxString text = _("You have just installed Corvanta version ") + version;
    if (!notes.empty())
        text += "\n\n" + _("What's new this version:") + "\n\n" + notes;
    crv::FileDialogs::Get().ShowMessage(text, _("Corvanta"));
    if (GlobalSettings* settings = GlobalSettings::GetInstance()) {
        settings->SetLastRunVersion(version);
        settings->Save();
    }
}
