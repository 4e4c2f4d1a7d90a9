// The main frame's part of switching between the productions of a show.

#include "files/DrillDocument.h"
#include "files/DrillFiles.h"
#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/ToolsPort.h"
#include "undo/UndoSingleton.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

bool DrillFrame::LoadProductionDrill(const wxString& path)
{
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    tools.SetToolMode(crv::code::MODE_PERFORMER);
    SetViewMode(crv::code::VIEW_2D, true);

    // A failed read must not cost the show its productions nor the user the drill on screen: both are kept
    // whole and put back.
    const std::string drill = DrillDocument::WriteToString(m_show);
    const ProductionInfo show(m_show);
    const bool hadFile = _hasDrillFile;
    const bool wasSaved = UndoSingleton::GetInstance().IsSaved();
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    const int set = sets.GetCurrentSet();
    const int count = sets.GetCurrentCount();

    const DrillReadResult result = DrillFiles::Load(path, m_show, false, true);
    if (result.IsOk()) {
        SetTitle(_("Corvanta ~ ") + wxFileName(path).GetFullName());
        _hasDrillFile = true;
        prv_AfterDocumentReplaced(true);
        return true;
    }
    wxLogError("DrillFrame::LoadProductionDrill %s could not be read; the drill on screen stays", path);
    crv::FileDialogs::Get().ShowMessage(result.message, _("Corvanta Error"));
    // A refused file mostly leaves the drill untouched; only a half-read one needs the kept copy read back.
    m_show.CopyAll(show);
    DrillReadResult restored;
    restored.status = DrillReadResult::Ok;
    if (DrillDocument::WriteToString(m_show) != drill) {
        restored = DrillDocument::ReadString(drill, m_show);
        m_show.CopyAll(show);
    }
    if (!restored.IsOk()) {
        // Only a program fault gets here: what this program wrote it reads back.
        wxLogError("DrillFrame::LoadProductionDrill the drill on screen could not be put back: %s", restored.errorText);
        NewDrill();
        m_show.CopyAll(show);
        _hasDrillFile = false;
        return false;
    }
    _hasDrillFile = hadFile;
    if (!wasSaved)
        UndoSingleton::GetInstance().MarkChanged();
    prv_AfterDocumentReplaced();
    sets.SetCurrentSetAndCount(set, count);
    return false;
}
