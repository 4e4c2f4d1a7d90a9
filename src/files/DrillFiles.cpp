#include "files/DrillFiles.h"

#include "field/BullPen.h"

#include "field/Gui.h"
#include "files/ShowFile.h"
#include "foundation/MiscFiles.h"
#include "foundation/MiscPaths.h"
#include "foundation/SafeSave.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"
#include "model/TimelinePort.h"
#include "undo/UndoSingleton.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <optional>

namespace {

// The busy cursor needs a display; without a GUI application there is nobody to show it to.
struct BusyCursor {
    BusyCursor()
    {
        if (wxTheApp && wxTheApp->IsGUI())
            cursor.emplace();
    }
    std::optional<wxBusyCursor> cursor;
};

// A show record is a few kilobytes; anything far larger beside the autosave is not one.
constexpr unsigned long long kMaxAutoSavedShowBytes = 64ull << 20;

} // namespace

DrillFiles::OpenKind DrillFiles::ClassifyOpenPath(const wxString& path)
{
    const wxString ext = wxFileName(path).GetExt();
    if (ext == "drl")
        return OpenKind::Drill;
    if (ext == "Corvanta")
        return OpenKind::ShowArchive;
    if (ext == "Crv")
        return OpenKind::ShowFile;
    return OpenKind::Unknown;
}

wxString DrillFiles::OpenRefusalText(OpenKind kind)
{
    switch (kind) {
    case OpenKind::ShowFile:
        return _("You cannot open a .Crv file directly.  Please open a .drl file or a .Corvanta file.");
    case OpenKind::Unknown:
        return _("That file type cannot be opened.");
    default:
        return wxString();
    }
}

wxString DrillFiles::WithDrillExtension(const wxString& path)
{
    return wxFileName(path).GetExt() == "drl" ? path : path + ".drl";
}

bool DrillFiles::Save(const wxString& chosen, ProductionInfo& show, wxString* writtenPath)
{
    wxLogStatus("DrillFrame::Save");
    const BusyCursor busy;
    wxString path = chosen;
    crv::misc::NormalizePathSeparators(path);
    show.SetSaveDate(wxDateTime::Now());
    path = WithDrillExtension(path);
    ProductionSegment& segment = show.EnsureCurrentSegment();
    const wxFileName name(path);
    segment.SetDirectory(name.GetPath(wxPATH_GET_VOLUME));
    segment.SetFilename(name.GetFullName());

    const wxString showPath = show.GetProductionPath();
    if (showPath.empty() || !wxFileName::FileExists(showPath))
        ShowFile::SaveProductionInfoAs(show);
    else
        ShowFile::SaveProductionInfo(showPath, show);

    if (writtenPath)
        *writtenPath = path;
    {
        // The frame tells the user of a failed save itself; the autosave, which writes without this, keeps the
        // safe save's own notice.
        const crv::misc::SafeSave::CallerReports told;
        if (!DrillDocument::WriteFile(path, show))
            return false;
    }
    crv::ports::Settings().SetLastOpenedDrill(path);
    crv::ports::Settings().SaveSettings();
    UndoSingleton::GetInstance().SetSaved(true);
    return true;
}

bool DrillFiles::IsSaveNeeded(bool hasDrillFile, const ProductionInfo& show)
{
    if (!UndoSingleton::GetInstance().IsSaved())
        return true;
    if (PerformerListSingleton::GetInstance().GetPerformerList().empty())
        return false;
    if (!hasDrillFile)
        return true;
    if (show.GetProductionPath().empty())
        return true;
    return !wxFileName::FileExists(show.GetProductionPath());
}

DrillReadResult DrillFiles::Load(const wxString& path, ProductionInfo& show, bool recovering, bool switchingProduction)
{
    wxLogStatus("DrillFrame::Load");
    const BusyCursor busy;
    const wxFileName name(path);
    if (!switchingProduction)
        show.Clear();
    UndoSingleton::GetInstance().Clear();
    PerformerListSingleton::GetInstance().ClearSelection();
    // The drill on screen goes whatever the read gives (a refused file leaves a new drill). It goes now, before
    // the read: a reading child is then not copied with it, and this process does not fault, page by page, on
    // the pages of it that it shared with the child when it lets go of them.
    if (!switchingProduction)
        PerformerListSingleton::GetInstance().Reset();
    // After the old drill went: moving its thousands of performers to the first count would be lost time.
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    wxLogStatus("Load file Name: %s", path);

    DrillReadResult result = DrillDocument::ReadFile(path, show);
    if (result.status == DrillReadResult::ArchiveError || result.status == DrillReadResult::OtherError) {
        wxLogError("DrillFrame::Load .drl didn't load properly");
        return result;
    }
    // A file read as far as its drill version counts as read, also when it is refused as too new.
    if (!recovering || path != crv::misc::GetAutoSaveFilePath()) {
        crv::ports::Settings().SetLastOpenedDrill(path);
        crv::ports::Settings().SaveSettings();
    }
    if (result.status == DrillReadResult::NewerVersion)
        return result;

    wxLogStatus("DrillFrame::load productionInfo");
    if (!switchingProduction) {
        const ProductionSegment drillSegment = show.EnsureCurrentSegment();
        if (!recovering || !prv_ReadAutoSavedShow(path, show))
            ShowFile::LoadProductionInfo(
                drillSegment.GetProductionPath(), name.GetPath(wxPATH_GET_VOLUME), recovering, show);
        show.MergeSegment(drillSegment);
    }
    ProductionSegment& current = show.EnsureCurrentSegment();
    current.SetDirectory(name.GetPath(wxPATH_GET_VOLUME));
    current.SetFilename(name.GetFullName());
    // The production numbers the sets: its starting set is the show file's when that holds this drill's
    // production, else the one the drill file carries for it. The set list's own copy is only a cache of it.
    DrillSetListSingleton::GetInstance().SetStartingSet(current.GetStartingSet());
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    wxLogStatus("DrillFrame::Load loading completed successfully");
    return result;
}

wxString DrillFiles::AutoSaveShowPath(const wxString& autoSavePath)
{
    return autoSavePath + ".Crv";
}

bool DrillFiles::WriteAutoSave(const wxString& path, const ProductionInfo& show, wxString* error)
{
    if (!DrillDocument::WriteFile(path, show, error))
        return false;
    // Without it a recovery would still give the drill back, only without the show's own fields.
    std::string bytes;
    try {
        bytes = ShowFile::WriteToString(show);
    } catch (const std::exception& e) {
        wxLogWarning("DrillFiles::WriteAutoSave the show cannot be written: %s", wxString::FromUTF8(e.what()));
        return true;
    }
    const bool written = crv::misc::WriteFileSafely(AutoSaveShowPath(path), [&bytes](wxOutputStream& os) {
        os.Write(bytes.data(), bytes.size());
        return os.IsOk() && os.LastWrite() == bytes.size();
    });
    if (!written)
        wxLogWarning("DrillFiles::WriteAutoSave cannot write '%s'", AutoSaveShowPath(path));
    return true;
}

void DrillFiles::RemoveAutoSave(const wxString& path)
{
    for (const wxString& file : { path, AutoSaveShowPath(path) })
        if (!file.empty() && wxFileName::FileExists(file))
            wxRemoveFile(file);
}

bool DrillFiles::prv_ReadAutoSavedShow(const wxString& drillPath, ProductionInfo& show)
{
    const wxString path = AutoSaveShowPath(drillPath);
    if (!wxFileName::FileExists(path))
        return false;
    std::string bytes;
    wxString error;
    if (!crv::misc::ReadFileBytes(path, bytes, kMaxAutoSavedShowBytes) || !ShowFile::ReadString(bytes, show, &error)) {
        wxLogWarning("DrillFiles::Load the autosaved show '%s' cannot be read: %s", path, error);
        return false;
    }
    // The show keeps the path of its own show file, which the next save writes.
    wxLogStatus("DrillFiles::Load recovered the show '%s'", show.GetName());
    return true;
}

void DrillFiles::NewDrill(ProductionInfo& show)
{
    UndoSingleton::GetInstance().Clear();
    Gui::GetInstance()->Reinitialise();
    show.Clear();
    show.SetSegmentCount(1);
    show.SetCurrentSegment(0);
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    performers.ClearSelection();
    performers.GetGroups().RemoveGroup("SELECTION2", false);
    performers.Reset();
    // The old drill's bull-pen rows name performers that are gone now.
    Gui::GetInstance()->GetBullPen().Clear();
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    sets.ClearFormSelection();
    sets.ClearSets();
    crv::ports::Timeline().ResetTimeline();
    sets.AddNewSet(8, -1, false, true);
    sets.SetCurrentSetAndCount(1, 0);
}
