#include "files/ShowArchive.h"

#include "equipment/DrumSet.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/Flag.h"
#include "equipment/FlagSingleton.h"
#include "equipment/ModelsPort.h"
#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "field/Gui.h"
#include "files/DrillDocument.h"
#include "files/FileDialogs.h"
#include "files/ImportProgress.h"
#include "files/ShowFile.h"
#include "foundation/MiscPaths.h"
#include "foundation/MiscZip.h"
#include "foundation/SafeSave.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A zip file starts with a local header, or (empty) with the end of its central directory.
bool LooksLikeZip(const wxString& path)
{
    wxFFile file(path, "rb");
    char head[4] = {};
    if (!file.IsOpened() || file.Read(head, 4) != 4)
        return false;
    return head[0] == 'P' && head[1] == 'K' && ((head[2] == 3 && head[3] == 4) || (head[2] == 5 && head[3] == 6));
}

} // namespace

ShowArchiveWriter::ShowArchiveWriter(const wxString& archivePath)
    : m_target(archivePath)
{
    const crv::misc::SafeSave::CallerReports callerReports;
    m_save = std::make_unique<crv::misc::SafeSave>(archivePath, false);
    if (!m_save->IsOk()) {
        wxLogError("ShowArchiveWriter: cannot create a temporary file for '%s'", archivePath);
        return;
    }
    // Entry names are written in UTF-8 and flagged so; the import reads them the same way.
    m_zip = std::make_unique<wxZipOutputStream>(m_save->Stream(), -1, wxConvUTF8);
    m_ok = true;
}

// The zip stream is always closed before it goes; the safe save drops what it writes once the disk failed and
// removes its temporary file unless the archive was finished.
ShowArchiveWriter::~ShowArchiveWriter()
{
    const crv::misc::SafeSave::CallerReports callerReports;
    m_zip.reset();
    m_save.reset();
}

bool ShowArchiveWriter::prv_Write(const void* data, size_t size, const wxString& entryName)
{
    if (!m_ok)
        return false;
    const crv::misc::SafeSave::CallerReports callerReports;
    if (!m_zip->PutNextEntry(entryName) || (size > 0 && !m_zip->WriteAll(data, size)) || !m_zip->CloseEntry()
        || !m_save->IsOk()) {
        wxLogError("ShowArchiveWriter: cannot write entry '%s'", entryName);
        m_ok = false;
        return false;
    }
    m_entries.push_back(entryName);
    return true;
}

bool ShowArchiveWriter::AddFileOnce(const wxString& file, const wxString& entryName)
{
    if (!m_names.insert(entryName).second)
        return false;
    if (!m_ok)
        return false;
    wxFFile in;
    if (wxFileName::FileExists(file)) {
        wxLogNull quiet; // the line below names the entry too
        in.Open(file, "rb");
    }
    if (!in.IsOpened()) {
        wxLogWarning("ShowArchiveWriter: cannot read '%s' for entry '%s'", file, entryName);
        return false;
    }
    const crv::misc::SafeSave::CallerReports callerReports;
    // Copied in blocks, so a large music file is never held whole in memory.
    if (!m_zip->PutNextEntry(entryName)) {
        m_ok = false;
        wxLogError("ShowArchiveWriter: cannot write entry '%s'", entryName);
        return false;
    }
    std::vector<char> block(256 * 1024);
    bool readFailed = false;
    while (m_save->IsOk()) {
        const size_t n = in.Read(block.data(), block.size());
        if (n > 0 && !m_zip->WriteAll(block.data(), n))
            break;
        if (n < block.size()) {
            readFailed = in.Error();
            break;
        }
    }
    if (!m_zip->CloseEntry() || !m_save->IsOk() || readFailed) {
        wxLogError("ShowArchiveWriter: cannot write entry '%s'", entryName);
        m_ok = false;
        return false;
    }
    m_entries.push_back(entryName);
    return true;
}

bool ShowArchiveWriter::AddBytesOnce(const std::string& bytes, const wxString& entryName)
{
    if (!m_names.insert(entryName).second)
        return false;
    return prv_Write(bytes.data(), bytes.size(), entryName);
}

bool ShowArchiveWriter::Finish()
{
    if (m_finished || !m_zip)
        return false;
    const crv::misc::SafeSave::CallerReports callerReports;
    const bool closed = m_zip->Close();
    m_zip.reset();
    if (!m_ok || !closed || !m_save->IsOk()) {
        wxLogError(
            "ShowArchiveWriter: the archive '%s' could not be written; the old file is left as it was", m_target);
        m_save.reset();
        return false;
    }
    if (!m_save->Commit()) {
        wxLogError("ShowArchiveWriter: cannot replace '%s'", m_target);
        return false;
    }
    m_finished = true;
    return true;
}

void PropArchiveEntries::Add(ShowArchiveWriter& zip, const Performer& performer)
{
    auto* base = dynamic_cast<PropBase*>(performer.GetProp());
    if (!base)
        return;
    std::vector<Prop*> props;
    if (auto* multi = dynamic_cast<PropMulti*>(base))
        for (unsigned i = 0; i < multi->GetCount(); ++i)
            props.push_back(multi->GetProp(i));
    else if (auto* single = dynamic_cast<Prop*>(base))
        props.push_back(single);
    for (Prop* prop : props)
        for (int face = 0; face < 6; ++face)
            m_rewritten.push_back(Face { prop, face, prop->GetFaceTextureFile(face) });
    const auto add = [&zip](const wxString& source, const wxString& entry) { return zip.AddFileOnce(source, entry); };
    if (auto* multi = dynamic_cast<PropMulti*>(base))
        crv::misc::AddPropMultiTexturesToArchive(*multi, add, m_names);
    else if (auto* single = dynamic_cast<Prop*>(base))
        crv::misc::AddPropTexturesToArchive(*single, add, m_names);
}

void PropArchiveEntries::Restore()
{
    for (const Face& f : m_rewritten)
        f.prop->SetFaceTextureFile(f.face, f.path);
    m_rewritten.clear();
}

ExportTempFolder::ExportTempFolder()
{
    wxString path = crv::misc::GetUserDataDir(true) + "TEMPSS";
    while (wxFileName::DirExists(path) || wxFileName::FileExists(path))
        path += "S";
    if (wxFileName::Mkdir(path, 0777, wxPATH_MKDIR_FULL))
        m_path = path;
    else
        wxLogError("ExportTempFolder: cannot create '%s'", path);
}

ExportTempFolder::~ExportTempFolder()
{
    if (!m_path.empty() && !wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE))
        wxLogWarning("ExportTempFolder: cannot remove '%s'", m_path);
}

wxString ShowArchive::WithArchiveExtension(const wxString& path)
{
    return wxFileName(path).GetExt() == "Corvanta" ? path : path + ".Corvanta";
}

wxString ShowArchive::ExportCompleteText(const wxString& archivePath)
{
    return _("Exporting to file ") + wxFileName(archivePath).GetFullName() + _(" has been completed successfully!");
}

wxString ShowArchive::ImportCompleteText(const wxString& drillPath)
{
    return _("Congratulations! You have just imported a production!") + "\n" + _("The drill file is saved at:") + "\n\n"
        + drillPath;
}

wxString ShowArchive::ImportFailureText(const ImportResult& result)
{
    if (result.cancelled)
        return _("The import was cancelled: nothing was imported from the show archive.");
    wxString text = result.written.empty() ? _("Nothing was imported from the show archive.")
                                           : _("The show archive could not be imported completely.");
    if (!result.problem.empty())
        text += "\n\n" + result.problem;
    return text;
}

wxString ShowArchive::EntryName(const wxString& folder, const wxString& fileName)
{
    return folder + "/" + fileName;
}

void ShowArchive::AddCanvasEntries(ShowArchiveWriter& zip, const wxString& tempFolder, bool rewriteCanvasPath)
{
    Gui* gui = Gui::GetInstance();
    const wxString image = gui->GetFloorImageName();
    if (!image.empty() && wxFileName::FileExists(image)) {
        const wxString entry = EntryName("Canvases", wxFileName(image).GetFullName());
        if (!zip.AddFileOnce(image, entry))
            wxLogError("DrillFrame::OnExportShow: Adding canvas image failed. image=%s", image);
    }
    const wxString canvasFile = gui->GetCanvasName();
    if (canvasFile != "NONE" && wxFileName::FileExists(canvasFile)) {
        const wxString fileName = wxFileName(canvasFile).GetFullName();
        const wxString copy = tempFolder + wxFileName::GetPathSeparator() + fileName;
        // Writing the canvas file points the canvas at the copy; the entry name replaces that below.
        if (gui->SaveCanvas(std::string(copy.fn_str())))
            zip.AddFileOnce(copy, EntryName("Canvases", fileName));
        gui->SetCanvasName(rewriteCanvasPath ? EntryName("Canvases", fileName) : canvasFile);
    } else {
        gui->SetCanvasName("NONE");
    }
}

void ShowArchive::AddFlagEntries(ShowArchiveWriter& zip, const std::set<std::string>& names, bool allLoaded)
{
    FlagSingleton* flags = FlagSingleton::GetInstance();
    std::vector<Flag*> chosen;
    for (const std::string& name : names) {
        Flag* flag = flags->GetFlagByName(wxString::FromUTF8(name));
        if (!allLoaded && flag)
            chosen.push_back(flag);
    }
    if (allLoaded)
        for (int k = 0; k < flags->GetCount(); ++k) {
            Flag* flag = flags->GetFlagAt(k);
            if (!flag)
                wxLogWarning("DrillFrame::OnExportShow: flagProfile(%i) doesn't exist", k);
            else
                chosen.push_back(flag);
        }
    for (Flag* flag : chosen)
        if (flag->IsLoaded()) {
            const wxString file = flag->GetFileName().GetFullPath();
            zip.AddFileOnce(file, crv::misc::RemoveDocDir(file));
        }
}

void ShowArchive::AddDrumSetEntries(ShowArchiveWriter& zip, const std::set<std::string>& names, bool allLoaded)
{
    DrumSetSingleton* drums = DrumSetSingleton::GetInstance();
    std::vector<DrumSet*> chosen;
    for (const std::string& name : names) {
        DrumSet* drumSet = drums->GetDrumSetByName(wxString::FromUTF8(name));
        if (!drumSet)
            wxLogWarning("DialogExport::PopulateCheckList: drumSetProfile(%s) doesn't exist", name);
        else if (!allLoaded)
            chosen.push_back(drumSet);
    }
    if (allLoaded)
        for (int k = 0; k < drums->GetCount(); ++k) {
            DrumSet* drumSet = drums->GetDrumSetAt(k);
            if (!drumSet)
                wxLogError("DrillFrame::OnExportShow: drumSetProfile(%i) doesn't exist", k);
            else
                chosen.push_back(drumSet);
        }
    for (DrumSet* drumSet : chosen)
        if (drumSet->IsLoaded()) {
            const wxString file = drumSet->GetFileName().GetFullPath();
            zip.AddFileOnce(file, crv::misc::RemoveDocDir(file));
        }
}

void ShowArchive::AddMusicEntry(ShowArchiveWriter& zip, ProductionInfo& show, bool rewritePaths)
{
    const wxString music = crv::ports::Timeline().GetMusicFileName();
    if (music.empty() || !wxFileName::FileExists(music))
        return;
    const wxString entry = EntryName("Music", wxFileName(music).GetFullName());
    zip.AddFileOnce(music, entry);
    // The archived drill names its music inside the documents folder, where the import puts it; the live
    // player keeps its file, so nothing ends up pointing at a removed temporary copy.
    if (rewritePaths)
        show.SetMusicPath(crv::misc::GetCrvDocumentsDir(true) + "Music" + wxFileName::GetPathSeparator()
            + wxFileName(music).GetFullName());
}

void ShowArchive::AddUniformEntry(
    ShowArchiveWriter& zip, const std::string& modelName, const std::string& uniform, bool absolute)
{
    const wxString package = crv::ports::Models().ExportUniformPackage(modelName, uniform, absolute);
    if (package.empty())
        return;
    zip.AddFileOnce(package, EntryName("Uniforms/" + wxString::FromUTF8(modelName), wxFileName(package).GetFullName()));
}

bool ShowArchive::AddDrillEntry(ShowArchiveWriter& zip, ProductionInfo& show)
{
    ProductionSegment& segment = show.EnsureCurrentSegment();
    segment.SetDirectory("Drills");
    const wxString fileName = segment.GetFilename().empty() ? wxString("drill.drl") : segment.GetFilename();
    std::string bytes;
    try {
        bytes = DrillDocument::WriteToString(show);
    } catch (const std::exception& e) {
        wxLogError("DrillFrame::WriteProductionToArchive caught exception! %s", wxString::FromUTF8(e.what()));
        return false;
    }
    return zip.AddBytesOnce(bytes, EntryName("Drills", fileName));
}

bool ShowArchive::ExportShow(const wxString& chosen, ProductionInfo& show, const DrillOpener& open)
{
    const wxString archivePath = WithArchiveExtension(chosen);
    ExportTempFolder temp;
    const wxString showFileName = wxFileName(show.GetProductionPath()).GetFullName();
    const ProductionSegment* current = show.GetCurrentSegment();
    const wxString openDrill = current ? current->GetFullPath() : wxString();
    ShowArchiveWriter zip(archivePath);
    bool ok = zip.IsOk() && temp.IsOk();

    for (int i = 0; ok && i < show.GetSegmentCount(); ++i) {
        const wxString drillPath = show.GetSegment(i)->GetFullPath();
        wxLogStatus("DrillFrame::OnExportShow: i=%i, segmentPath=%s", i, drillPath);
        if (!wxFileName::FileExists(drillPath))
            continue;
        if (!open(drillPath)) {
            wxLogError("DrillFrame::OnExportShow: the drill '%s' could not be opened", drillPath);
            ok = false;
            break;
        }
        show.SetProductionPath(EntryName("Drills", showFileName));
        AddCanvasEntries(zip, temp.GetPath(), true);
        PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
        PropArchiveEntries props;
        if (const auto group = performers.GetPropGroup())
            for (const auto& performer : group->GetPerformers())
                if (performer)
                    props.Add(zip, *performer);
        AddFlagEntries(zip, performers.GetUsedFlags(), true);
        AddDrumSetEntries(zip, performers.GetUsedDrumSets(), true);
        AddMusicEntry(zip, show, true);
        for (const char* model : { "James", "Sally" })
            for (const std::string& uniform : performers.GetUsedUniforms(model))
                AddUniformEntry(zip, model, uniform, false);
        ok = AddDrillEntry(zip, show) && zip.IsOk();
        props.Restore();
    }
    if (ok && !showFileName.empty())
        ok = zip.AddBytesOnce(ShowFile::WriteToString(show), EntryName("Drills", showFileName));
    ok = zip.Finish() && ok;
    if (!openDrill.empty() && wxFileName::FileExists(openDrill))
        open(openDrill);
    return ok;
}

namespace {

wxString LeavesFolderText()
{
    return _("it would be written outside the documents folder");
}

// Why the check refused the archive before anything was unpacked: the first refused or damaged entry.
wxString CheckProblemText(const crv::misc::ZipCheckResult& check, const wxString& archiveName)
{
    if (!check.refused.IsEmpty())
        return wxString::Format(_("The entry '%s' was refused: %s."), check.refused[0], LeavesFolderText());
    if (!check.opened)
        return wxString::Format(_("'%s' cannot be opened."), archiveName);
    if (check.overLimit && check.damagedEntry.empty())
        return wxString::Format(_("'%s' was refused: %s."), archiveName, wxString::FromUTF8(check.limitReason));
    if (check.overLimit)
        return wxString::Format(_("'%s' was refused at the entry '%s': %s."), archiveName, check.damagedEntry,
            wxString::FromUTF8(check.limitReason));
    if (!check.damagedEntry.empty())
        return wxString::Format(_("The entry '%s' cannot be used: %s."), check.damagedEntry, check.damage);
    return wxString::Format(_("'%s' is damaged: %s."), archiveName,
        check.damage.empty() ? wxString(_("it cannot be read to its end")) : check.damage);
}

// Why an unpacking that ran is incomplete.
wxString UnpackProblemText(const ShowArchive::ImportResult& result, const wxString& archiveName)
{
    if (!result.refused.empty())
        return wxString::Format(_("The entry '%s' was refused: %s."), result.refused.front(), LeavesFolderText());
    if (!result.failed.empty())
        return wxString::Format(_("The file '%s' could not be written."), result.failed.front());
    return wxString::Format(_("'%s' could not be read to its end."), archiveName);
}

} // namespace

namespace {

// Answers the overwrite questions of one import: the archive's and its packages' (one set of answers serves them:
// Yes To All stops asking for both, and a file the user chose to keep stays kept when a package brings it again).
crv::misc::ZipExtractHandlers OverwriteHandlers(bool& ask, std::set<wxString>& kept)
{
    crv::FileDialogs& dialogs = crv::FileDialogs::Get();
    crv::misc::ZipExtractHandlers handlers;
    handlers.onExisting = [&ask, &dialogs, &kept](const wxString& target) {
        if (kept.count(target) != 0)
            return crv::misc::ZipExisting::Skip;
        if (!ask)
            return crv::misc::ZipExisting::Replace;
        const wxString message
            = _("The file '") + target + _("' Already Exists!") + "\n" + _("Do you want to overwrite it?");
        switch (dialogs.AskOverwrite(message)) {
        case crv::FileDialogs::Answer::YesToAll:
            ask = false;
            return crv::misc::ZipExisting::Replace;
        case crv::FileDialogs::Answer::Yes:
            return crv::misc::ZipExisting::Replace;
        default:
            kept.insert(target);
            return crv::misc::ZipExisting::Skip;
        }
    };
    handlers.onReplaceFailed = [&ask, &dialogs](const wxString& target) {
        if (ask)
            dialogs.ShowMessage(_("Overwrite failed, continuing on to next file.."), _("Overwrite Fail"));
        else
            wxLogError("Overwriting file %s failed, continuing on to next file..", wxFileName(target).GetFullName());
    };
    return handlers;
}

// A package as the user knows it: "<archive>: <its entry>", the way refused entries are named.
wxString PackageShownName(const wxString& package, const wxString& documentsFolder, const wxString& archiveName)
{
    wxFileName relative(package);
    relative.MakeRelativeTo(documentsFolder);
    return archiveName + ": " + relative.GetFullPath(wxPATH_UNIX);
}

ShowArchive::ImportResult Cancelled()
{
    wxLogMessage("DrillFrame::ImportProduction was cancelled; nothing was imported");
    ShowArchive::ImportResult result;
    result.cancelled = true;
    result.problem = _("The import was cancelled.");
    crv::ports::Models().ReloadUniformProfiles();
    return result;
}

bool RefusedByCheck(
    const crv::misc::ZipCheckResult& check, const wxString& archiveName, ShowArchive::ImportResult& result)
{
    if (check.IsOk())
        return false;
    for (const wxString& entry : check.refused)
        wxLogError("DrillFrame::ImportProduction refused the entry '%s': it would leave the documents folder", entry);
    if (check.overLimit)
        wxLogError("DrillFrame::ImportProduction '%s' is refused: %s", archiveName,
            wxString::FromUTF8(check.limitReason.c_str()));
    else if (!check.complete)
        wxLogError("DrillFrame::ImportProduction '%s' is damaged", archiveName);
    wxLogError("DrillFrame::ImportProduction nothing of '%s' was unpacked", archiveName);
    result.refused.assign(check.refused.begin(), check.refused.end());
    result.problem = CheckProblemText(check, archiveName);
    crv::ports::Models().ReloadUniformProfiles();
    return true;
}

} // namespace

ShowArchive::ImportResult ShowArchive::Import(const wxString& archivePath, const wxString& documentsFolder, bool ask)
{
    ImportResult result;
    crv::ports::Timeline().UnloadMusic();
    const wxString archiveName = wxFileName(archivePath).GetFullName();
    if (!wxFileName::FileExists(archivePath)) {
        wxLogError("Cannot open file '%s'.", archiveName);
        result.problem = wxString::Format(_("The file '%s' cannot be found."), archiveName);
        crv::ports::Models().ReloadUniformProfiles();
        return result;
    }
    if (!LooksLikeZip(archivePath)) {
        wxLogError("DrillFrame::ImportProduction '%s' is not a show archive", archiveName);
        result.problem = wxString::Format(_("'%s' is not a show archive."), archiveName);
        crv::ports::Models().ReloadUniformProfiles();
        return result;
    }
    crv::ImportProgress progress(_("Importing a Show Archive"));
    const auto step = [&progress](const wxString&) { return progress.Step(); };
    // The whole archive, nested packages included, is read before anything is unpacked: a refused archive
    // leaves the documents folder as it was.
    progress.Stage(wxString::Format(_("Checking '%s'..."), archiveName), 0);
    const crv::misc::ZipCheckResult check = crv::misc::CheckZip(archivePath, "uniform", nullptr, step);
    if (check.cancelled)
        return Cancelled();
    if (RefusedByCheck(check, archiveName, result))
        return result;
    std::vector<wxString> packages;
    std::set<wxString> kept;
    crv::misc::ZipExtractHandlers handlers = OverwriteHandlers(ask, kept);
    handlers.onEntry = step;
    // A package's files are its own content: no drill to open and no package to unpack comes from them.
    const crv::misc::ZipExtractHandlers packageHandlers = handlers;
    handlers.onWritten = [&result, &packages](const wxString& target) {
        wxLogDebug("DrillFrame::ImportProduction: Filename: %s", target);
        const wxString ext = wxFileName(target).GetExt();
        if (ext == "drl" && result.drillPath.empty())
            result.drillPath = target;
        else if (ext == "uniform")
            packages.push_back(target);
    };
    // An entry that cannot be written makes the import incomplete, which the caller tells the user once; the
    // safe save's own notice for each such file is kept back.
    const crv::misc::SafeSave::CallerReports callerReports;
    // The archive and the packages it brings unpack under one budget, the archive's: packages nested in packages
    // get no fresh allowance each. Every file waits under a temporary name until all are unpacked, so a
    // cancelled import leaves the documents folder as it was, and the files reach the disk in one pass.
    const wxULongLong archiveBytes = wxFileName::GetSize(archivePath);
    crv::misc::ZipBudget budget(crv::misc::ZipLimits(),
        archiveBytes == wxInvalidSize ? 0 : static_cast<unsigned long long>(archiveBytes.GetValue()));
    crv::misc::ZipStaging staging;
    progress.Stage(wxString::Format(_("Unpacking '%s'..."), archiveName), check.entries);
    const crv::misc::ZipExtractResult extracted
        = crv::misc::ExtractZip(archivePath, documentsFolder, handlers, crv::misc::ZipLimits(), &budget, &staging);
    if (extracted.cancelled)
        return Cancelled();
    result.written.assign(extracted.written.begin(), extracted.written.end());
    result.refused.assign(extracted.refused.begin(), extracted.refused.end());
    result.failed.assign(extracted.failed.begin(), extracted.failed.end());
    for (const wxString& entry : result.refused)
        wxLogError("DrillFrame::ImportProduction refused the entry '%s': it would leave the documents folder", entry);
    bool whole = extracted.opened && extracted.complete;

    // A uniform package's entries are relative to the documents folder too; they obey the same rules. The
    // package itself is not kept.
    for (const wxString& package : packages) {
        crv::misc::ZipExtractHandlers ownHandlers = packageHandlers;
        ownHandlers.shownName = PackageShownName(package, documentsFolder, archiveName);
        budget.EnterNested();
        const crv::misc::ZipExtractResult nested = crv::misc::ExtractZip(
            staging.StagedPath(package), documentsFolder, ownHandlers, crv::misc::ZipLimits(), &budget, &staging);
        budget.LeaveNested();
        if (nested.cancelled)
            return Cancelled();
        for (const wxString& entry : nested.refused)
            wxLogError("DrillFrame::ImportProduction refused the entry '%s' of '%s'", entry, ownHandlers.shownName);
        staging.Drop(package);
        result.written.erase(std::remove(result.written.begin(), result.written.end(), package), result.written.end());
        result.written.insert(result.written.end(), nested.written.begin(), nested.written.end());
        result.failed.insert(result.failed.end(), nested.failed.begin(), nested.failed.end());
        whole = whole && nested.opened && nested.complete && nested.refused.IsEmpty();
    }
    // The last chance to cancel: after it, the files are put in place.
    progress.Stage(_("Writing the files to the disk..."), 0);
    if (!progress.Step())
        return Cancelled();
    for (const crv::misc::ZipStaging::Failure& failure : staging.Commit()) {
        result.written.erase(
            std::remove(result.written.begin(), result.written.end(), failure.target), result.written.end());
        result.failed.push_back(failure.target);
        if (failure.replacing)
            handlers.onReplaceFailed(failure.target);
    }
    for (const wxString& target : result.failed)
        wxLogError("DrillFrame::ImportProduction could not write '%s'; the entry was skipped", target);
    result.ok = whole && result.refused.empty() && result.failed.empty();
    if (!result.ok)
        result.problem = UnpackProblemText(result, archiveName);
    crv::ports::Models().ReloadUniformProfiles();
    if (!result.drillPath.empty() && !wxFileName::FileExists(result.drillPath))
        result.drillPath.clear();
    return result;
}
