#include "tools/performers/ShowManagerRules.h"

#include "foundation/MiscPaths.h"
#include "model/CountEventBase.h"
#include "model/DrillSetListSingleton.h"
#include "model/FramePort.h"
#include "model/Groups.h"
#include "model/ModelExtensions.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "undo/UndoSingleton.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace crv::showmanager {

namespace {

// The count-event types a kept last set starts with, in the order they are added.
constexpr int kCarriedEventTypes[] = { 1700, 1701, 1704, 1702, 1708, 1705, 1706, 1707 };

// The part after the last '/' or '\': a record written on another system may carry either separator.
wxString LastComponent(const wxString& path)
{
    const size_t at = path.find_last_of("/\\");
    return at == wxString::npos ? path : path.substr(at + 1);
}

// An absolute folder with its "." and ".." resolved and a trailing separator; empty for a relative one, which
// would be taken against whatever the working folder happens to be.
wxString AbsoluteFolder(const wxString& folder)
{
    wxFileName name = wxFileName::DirName(folder);
    if (folder.empty() || !name.IsAbsolute())
        return wxString();
    name.Normalize(wxPATH_NORM_DOTS);
    return name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

bool IsPlainFileName(const wxString& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == wxString::npos;
}

} // namespace

Enables ComputeEnables(const ProductionInfo& show, int selected)
{
    Enables e;
    const int count = show.GetSegmentCount();
    e.loadedSelected = selected == show.GetCurrentSegmentIndex();
    e.load = !e.loadedSelected;
    e.up = selected >= 1;
    e.down = selected < count - 1;
    e.remove = count > 1;
    e.updateLast = e.loadedSelected && show.SegmentFileExists(selected + 1);
    e.updateFirst = e.loadedSelected && show.SegmentFileExists(selected - 1);
    return e;
}

wxString ListItem(int index, const wxString& title)
{
    return wxString::Format("%d: ", index + 1) + title;
}

wxString MusicFileName(const wxString& path)
{
    return LastComponent(path);
}

wxString SaveDateText(const wxDateTime& date)
{
    if (!date.IsValid())
        return _("Never");
    return date.Format("%Y.%m.%d ") + date.Format("%X");
}

void NameNewProduction(ProductionInfo& show, int index)
{
    // Every production can block at most one number, so one more than their count is always free.
    for (int k = 1; k <= show.GetSegmentCount() + 1; ++k)
        if (show.SetSegmentTitle(_("Untitled") + wxString::Format("%d", k), index))
            return;
}

wxString FirstFreeNumberedTitle(const ProductionInfo& show, const wxString& title)
{
    for (int k = 1;; ++k) {
        const wxString candidate = title + wxString::Format("(%d)", k);
        if (!show.HasSegmentTitle(candidate))
            return candidate;
    }
}

int AddProductionAfter(ProductionInfo& show, int selected)
{
    const int at = selected + 1;
    if (selected >= show.GetSegmentCount() - 1)
        show.SetSegmentCount(show.GetSegmentCount() + 1);
    else
        show.InsertSegment(at);
    if (at <= show.GetCurrentSegmentIndex())
        show.SetCurrentSegment(show.GetCurrentSegmentIndex() + 1);
    return at;
}

int PrefixProductionBefore(ProductionInfo& show, int selected)
{
    show.InsertSegment(selected);
    if (selected <= show.GetCurrentSegmentIndex())
        show.SetCurrentSegment(show.GetCurrentSegmentIndex() + 1);
    return selected;
}

bool ConfineDrillFile(ProductionSegment& segment, const std::vector<wxString>& roots, const wxString& home)
{
    if (segment.GetFilename().empty())
        return false;
    const wxString folder = AbsoluteFolder(segment.GetDirectory());
    bool inside = false;
    for (const wxString& root : roots) {
        const wxString base = AbsoluteFolder(root);
        inside = inside || (!base.empty() && !folder.empty() && folder.StartsWith(base));
    }
    if (inside && IsPlainFileName(segment.GetFilename()))
        return false;
    const wxString name = LastComponent(segment.GetFilename());
    wxLogWarning("The show file names the drill file \"%s\" outside its folders; it is looked for in \"%s\"",
        segment.GetDirectory() + wxFileName::GetPathSeparator() + segment.GetFilename(), home);
    segment.SetDirectory(home);
    segment.SetFilename(IsPlainFileName(name) ? name : wxString());
    return true;
}

int RelinkShow(ProductionInfo& show, const wxString& showFile, const ProductionSegment& loaded)
{
    show.MergeSegment(loaded);
    ProductionSegment* current = show.GetCurrentSegment();
    if (current) {
        current->SetDirectory(loaded.GetDirectory());
        current->SetFilename(loaded.GetFilename());
    }
    const wxString home = wxFileName(showFile).GetPath(wxPATH_GET_VOLUME);
    const std::vector<wxString> roots = { home, crv::misc::GetDrillsDir(false) };
    int confined = 0;
    for (int i = 0; i < show.GetSegmentCount(); ++i)
        if (ProductionSegment* segment = show.GetSegment(i); segment != current)
            confined += ConfineDrillFile(*segment, roots, home) ? 1 : 0;
    show.SetProductionPath(showFile);
    return confined;
}

void KeepBoundarySet(bool before)
{
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    performers.ClearSelection();
    performers.GetGroups().RemoveGroup("SELECTION2", false);
    const int n = sets.GetNumberOfSets();
    sets.SetCurrentSetAndCount(n, 0);
    const int shown = sets.GetDisplaySetNumber(n);
    if (before) {
        for (int set = n; set >= 2; --set)
            crv::ports::Frame().DeleteSet(set, 0, false, true);
        sets.SetStartingSet(1);
    } else {
        const std::unique_ptr<PerformerGroup> group = performers.GetPerformersInSubset(1, 0);
        for (int i = 0; group && i < group->GetCount(); ++i) {
            const std::shared_ptr<Performer> p = group->GetPerformerAt(i);
            for (int type : kCarriedEventTypes) {
                const PerformerEventStateBase* state = p ? p->GetCurrentEventState() : nullptr;
                const CountEventBase* value = state ? state->GetEventOfType(type) : nullptr;
                if (!value)
                    continue;
                // Adding re-places the performer, which rebuilds the state the value lives in.
                const std::unique_ptr<CountEventBase> copy = value->CloneEvent();
                p->AddCountEvent(n, 0, *copy);
            }
        }
        for (int k = 1; k < n; ++k)
            crv::ports::Frame().DeleteSet(1, 0, false, false);
        sets.SetStartingSet(shown);
    }
    sets.SetCountsForSet(1, 8);
    UndoSingleton::GetInstance().Clear();
    UndoSingleton::GetInstance().MarkChanged();
}

} // namespace crv::showmanager
