// The main frame's command table for the File to Playback menus with their handlers and rules, the builder that
// turns the whole table into the menu bar, the accelerator table and the bindings, and the structural drill edits
// (adding, deleting and splitting sets) that commands and undo share.

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "files/DialogExport.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/FrameCommand.h"
#include "frame/PanelMain.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/ObjectGroup.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "model/TimelinePort.h"
#include "model/ToolsPort.h"
#include "platform/keys/UnshiftedKey.h"
#include "undo/UAChangeForm.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateSubset.h"
#include "undo/UADeleteSet.h"
#include "undo/UAHide.h"
#include "undo/UAInsertSetAtCount.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAPasteForms.h"
#include "undo/UAPrependSet.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UndoSingleton.h"

#include <wx/accel.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace code = crv::code;
using crv::Answer;
using crv::CheckItem;
using crv::CommandMenu;
using crv::FrameCommand;
using crv::Hidden;
using crv::Item;
using crv::MenuState;
using crv::RadioItem;
using crv::RecentDrills;
using crv::Separator;
using crv::Submenu;

namespace {

crv::ports::ToolsPort& Tools()
{
    return crv::ports::Tools();
}

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

PerformerListSingleton& Performers()
{
    return PerformerListSingleton::GetInstance();
}

// Records one undo step, then makes the change it takes back; a null step records nothing. The caller redraws.
template <class Change> void WithUndo(std::unique_ptr<UndoAction> step, Change change)
{
    if (step)
        UndoSingleton::GetInstance().AddUndo(std::move(step));
    change();
}

// Redraws the visible view only (the lighter redraw the field commands ask for).
void RedrawView(DrillFrame& frame)
{
    if (PanelMain* panel = frame.GetPanelMain())
        panel->RefreshView();
}

// One undo step that takes the selected forms of the current subset back to how they are now.
void RecordSelectedFormsUndo()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const Subset* current = Sets().GetSubset(set, subset);
    const auto* pod = current ? dynamic_cast<const FormPod*>(current->GetForms()) : nullptr;
    if (!pod)
        return;
    auto changes = std::make_unique<UAMultipleUndos>();
    for (int i = 0; i < pod->GetNumberOfForms(); ++i)
        if (std::shared_ptr<Form> form = pod->GetFormAt(i); form && form->IsSelected())
            changes->AddUndo(std::make_unique<UAChangeForm>(form));
    if (changes->GetCount() > 0)
        UndoSingleton::GetInstance().AddUndo(std::move(changes));
}

// Adds forms to the current subset through add (which returns how many it added) as one undo step that takes
// them away again.
void AddFormsWithUndo(int (DrillSetListSingleton::*add)())
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const Subset* current = Sets().GetSubset(set, subset);
    const auto* pod = current ? dynamic_cast<const FormPod*>(current->GetForms()) : nullptr;
    const int before = pod ? pod->GetNumberOfForms() : 0;
    if ((Sets().*add)() == 0 || !pod)
        return;
    FormPod added;
    added.GetGroup().SetNotifyMembers(false);
    added.GetGroup().SetIsCopy(true);
    for (int i = before; i < pod->GetNumberOfForms(); ++i)
        if (std::shared_ptr<Form> form = pod->GetFormAt(i))
            added.AddForm(form);
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UAPasteForms>(set, subset, added, true));
}

// A pod holding one form, as the form undo actions take it.
void OnePod(FormPod& pod, const std::shared_ptr<GroupableObject>& form)
{
    pod.GetGroup().SetNotifyMembers(false);
    pod.GetGroup().SetIsCopy(true);
    if (auto asForm = std::dynamic_pointer_cast<Form>(form))
        pod.AddForm(asForm);
}

// Converts a form of the current set (an arc into a line); one undo step brings the old form back.
void ConvertFormWithUndo(const std::string& name)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    DrillSet* drillSet = Sets().FindDrillSet(set);
    auto old = drillSet ? drillSet->GetFormByName(name) : nullptr;
    if (!old) {
        wxLogError("DrillSet::ConvertForm: Form %s does not exist", wxString::FromUTF8(name));
        return;
    }
    FormPod before;
    OnePod(before, old);
    auto removal = std::make_unique<UAPasteForms>(set, subset, before, false);
    auto converted = drillSet->ConvertForm(name);
    if (!converted)
        return;
    FormPod after;
    OnePod(after, converted);
    auto change = std::make_unique<UAMultipleUndos>();
    change->AddUndo(std::move(removal));
    change->AddUndo(std::make_unique<UAPasteForms>(set, subset, after, true));
    UndoSingleton::GetInstance().AddUndo(std::move(change));
}

// What follows a tool switch asked for by a command without an opener of its own (ToolCommands.cpp has the
// others).
void OpenThenRedrawAll(DrillFrame& frame, int toolId)
{
    Tools().SetTool(toolId);
    frame.RefreshViewsLater();
}

// File.
void OnNew(DrillFrame& frame, wxCommandEvent&)
{
    if (!frame.AskToSaveChanges())
        return;
    Tools().SetTool(code::DEFAULT_TOOL);
    frame.NewDrill();
    RedrawView(frame);
}

void OnWizard(DrillFrame& frame, wxCommandEvent&)
{
    frame.OnWizard();
}

void OnOpenRecent(DrillFrame& frame, wxCommandEvent& event)
{
    if (!frame.AskToSaveChanges())
        return;
    wxBusyCursor busy;
    frame.Refresh(false);
    frame.Update();
    const wxString path = GlobalSettings::GetInstance()->GetAdministrationSettings()->GetRecentDrill(
        event.GetId() - code::CMD_RECENT_FIRST);
    if (!path.empty())
        frame.Load(path, false);
    frame.RefreshViews();
}

void OnExportProduction(DrillFrame& frame, wxCommandEvent&)
{
    DialogExport::RunExportProduction(
        &frame, frame.IsSaveNeeded(), [&frame] { return frame.SaveCurrent(); }, frame.GetShow(),
        [&frame](const wxString& drill) { return frame.Load(drill, false, true); });
}

void OnPageSetup(DrillFrame& frame, wxCommandEvent&)
{
    wxPageSetupDialogData* data = frame.GetPageSetupData();
    if (!data)
        return;
    GlobalSettings* settings = GlobalSettings::GetInstance();
    data->SetPrintData(settings->GetPrintData());
    wxPageSetupDialog dialog(&frame, data);
    dialog.ShowModal();
    *data = dialog.GetPageSetupDialogData();
    settings->SetPrintData(data->GetPrintData(), false);
}

// Edit.
void Undo(DrillFrame& frame, bool redo)
{
    wxBusyCursor busy;
    // An editor with a history of its own undoes inside itself and leaves the drill alone.
    if (Tools().ToolUndo(redo)) {
        frame.UpdateUndoRedoButtons();
        return;
    }
    auto& undo = UndoSingleton::GetInstance();
    if (redo)
        undo.Redo();
    else
        undo.Undo();
    frame.UpdateUndoRedoButtons();
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    Sets().SetCurrentSubsetAndCount(set, subset, 0);
    Tools().UpdateToolDisplay();
    Sets().UpdateTimeline();
    // Drawn at the next paint: held-down Ctrl+Z undoes each step without waiting for a frame of its own.
    frame.RefreshViewsLater();
}

void OnCopy(DrillFrame&, wxCommandEvent&)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    if (Tools().GetToolMode() == code::MODE_PERFORMER) {
        if (PerformerGroup* group = Performers().GetSelectionGroup(); group && Performers().GetSelectionCount() > 0)
            Performers().CopyPerformerPositions(*group, set, subset);
    } else if (Tools().GetToolMode() == code::MODE_FORM && Sets().HasSelectedForm()) {
        Sets().CopySelectedForms();
    }
}

void OnPaste(DrillFrame& frame, wxCommandEvent&)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    if (Tools().GetToolMode() == code::MODE_PERFORMER) {
        if (!Performers().HasCopiedPositions())
            return;
        // The clipboard may name any performer, so the record keeps everyone's place in this subset.
        PerformerGroup everyone;
        for (const auto& p : Performers().GetPerformerList())
            everyone.InsertName(p->GetName());
        WithUndo(std::make_unique<UAMovePerformer>(set, subset, everyone),
            [&] { Performers().PastePerformerPositions(set, subset); });
    } else if (Tools().GetToolMode() == code::MODE_FORM) {
        AddFormsWithUndo(&DrillSetListSingleton::PasteForms);
    } else
        return;
    frame.RefreshViews();
}

void OnSelectAll(DrillFrame& frame, wxCommandEvent&)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    if (Tools().GetToolMode() == code::MODE_PERFORMER)
        Performers().SelectAll();
    else if (Tools().GetToolMode() == code::MODE_FORM)
        Sets().SelectAllFormsOfSubset(set, subset);
    else
        return;
    frame.RefreshViews();
    Tools().UpdateToolDisplay();
}

// The performer list hides and shows without an undo record of its own; the record is made here.
void OnHide(DrillFrame& frame, wxCommandEvent&)
{
    PerformerGroup* selection = Performers().GetSelectionGroup();
    if (!selection || Performers().GetSelectionCount() == 0)
        return;
    WithUndo(std::make_unique<UAHide>(*selection, false), [] { Performers().HideSelected(); });
    frame.RefreshViews();
}

void OnShowAll(DrillFrame& frame, wxCommandEvent&)
{
    PerformerGroup hidden;
    for (const auto& p : Performers().GetPerformerList())
        if (p->IsHidden())
            hidden.InsertName(p->GetName());
    WithUndo(hidden.GetCount() > 0 ? std::make_unique<UAHide>(hidden, true) : nullptr, [] { Performers().ShowAll(); });
    frame.RefreshViews();
}

void OnFlip(DrillFrame& frame, wxCommandEvent& event)
{
    const int axis = event.GetId() == code::CMD_FLIP_HORIZONTALLY ? 0 : 1;
    if (Tools().GetToolMode() == code::MODE_PERFORMER) {
        if (Performers().GetSelectionCount() > 0)
            Performers().RecordMoveUndo();
        Performers().FlipSelected(axis);
    } else if (Tools().GetToolMode() == code::MODE_FORM) {
        RecordSelectedFormsUndo();
        Sets().FlipSelectedForms(axis);
    }
    Tools().UpdateToolDisplay();
    frame.RefreshViews();
}

void OnSelectionMode(DrillFrame& frame, wxCommandEvent& event)
{
    const int mode = event.GetId();
    if (mode != code::MODE_FORM)
        Tools().ResetCreatingForm();
    if (mode != code::MODE_PATH && Tools().IsCurrentTool(code::PATHS_TOOL))
        Tools().SetTool(code::WELCOME_TOOL);
    if (mode == code::MODE_PATH)
        Tools().SetTool(code::PATHS_TOOL);
    Tools().SetToolMode(mode);
    RedrawView(frame);
}

void OnSnapSize(DrillFrame&, wxCommandEvent& event)
{
    if (Gui* gui = Gui::GetInstance())
        gui->SetSnapMode(event.GetId());
}

// Selection.
void OnSelectionShape(DrillFrame&, wxCommandEvent& event)
{
    if (Gui* gui = Gui::GetInstance())
        gui->SetSelectionType(event.GetId());
}

// Drill.
void StepSubset(DrillFrame& frame, bool next)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    int toSet = set;
    int toSubset = subset;
    if (next)
        Sets().GetNextSubset(set, subset, toSet, toSubset);
    else
        Sets().GetPreviousSubset(set, subset, toSet, toSubset);
    Sets().SetCurrentSubsetAndCount(toSet, toSubset, 0);
    frame.RefreshViews();
}

void GoToSet(DrillFrame& frame, int set)
{
    Sets().SetCurrentSetAndCount(set, 0);
    frame.RefreshViews();
}

void OnAddSet(DrillFrame& frame, wxCommandEvent&)
{
    auto& sets = Sets();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const int count = sets.GetCurrentCount();
    wxLogStatus("DrillFrame::OnAddSet current set=%i, subset=%i, count=%i", set, subset, count);
    if (count != 0) {
        auto action = std::make_unique<UAInsertSetAtCount>(set, subset, count, true);
        if (!frame.InsertSubsetAtCount(set, subset, count))
            return;
        action->CreateConvertAction();
        UndoSingleton::GetInstance().AddUndo(std::move(action));
        sets.ConvertSubsetToSet(set, sets.GetSubsetAtCount(set, count));
    } else {
        const int created = set == sets.GetNumberOfSets() ? set + 1 : set;
        WithUndo(std::make_unique<UADeleteSet>(created, -1, 0, true, false), [&frame] { frame.AddSet(); });
    }
    sets.SetCurrentSetAndCount(set + 1, 0);
    sets.UpdateTimeline();
    RedrawView(frame);
}

void OnDeleteSet(DrillFrame& frame, wxCommandEvent&)
{
    auto& sets = Sets();
    if (Tools().IsToolBusy()) {
        wxLogDebug("DrillFrame::OnDeleteSet: Not deleting, functionality restriction in effect");
        return;
    }
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    // A later subset of the only set can still go; only the last set itself must stay.
    if (sets.GetNumberOfSets() <= 1 && subset == 0) {
        wxLogDebug("DrillFrame::OnDeleteSet: Too few sets to delete");
        return;
    }
    wxBusyCursor busy;
    const int setsBefore = sets.GetNumberOfSets();
    const DrillSet* drillSet = sets.GetDrillSetAt(set);
    const int subsetsBefore = drillSet ? drillSet->GetNumberOfSubsets() : 0;
    std::unique_ptr<UndoAction> action;
    if (subset != 0)
        action = std::make_unique<UACreateSubset>(set, subset, sets.GetCurrentCount(), false);
    else
        action = std::make_unique<UADeleteSet>(
            set, sets.GetTotalCountsForSet(set), crv::ports::Timeline().GetTimeAtSetAndCount(set, 1), false, true);
    frame.DeleteSet(set, subset, true, true);
    // A tool that refused to close leaves the drill as it was; then there is nothing to undo.
    const DrillSet* after = sets.GetDrillSetAt(set);
    const bool changed
        = subset == 0 ? sets.GetNumberOfSets() < setsBefore : (after ? after->GetNumberOfSubsets() : 0) < subsetsBefore;
    if (changed)
        UndoSingleton::GetInstance().AddUndo(std::move(action));
}

void OnInsertSubset(DrillFrame& frame, wxCommandEvent&)
{
    auto& sets = Sets();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const int count = sets.GetCurrentCount();
    if (count == 0)
        return;
    auto action = std::make_unique<UACreateSubset>(set, subset + 1, count, true);
    if (!frame.InsertSubsetAtCount(set, subset, count))
        return;
    UndoSingleton::GetInstance().AddUndo(std::move(action));
    sets.UpdateTimeline();
    RedrawView(frame);
}

void OnConvertSetToSubset(DrillFrame& frame, wxCommandEvent&)
{
    auto& sets = Sets();
    const int set = sets.GetCurrentSet();
    wxLogStatus("DrillFrame::OnConvertSetToSubset(set=%i)", set);
    const DrillSet* previous = sets.GetDrillSetAt(set - 1);
    if (!previous)
        return;
    WithUndo(std::make_unique<UAConvertSetToSubset>(set - 1, previous->GetNumberOfSubsets(), true, false, nullptr),
        [&] { sets.ConvertSetToSubset(set, false); });
    frame.RefreshViews();
}

void OnConvertSubsetToSet(DrillFrame& frame, wxCommandEvent&)
{
    auto& sets = Sets();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const Subset* current = sets.GetSubset(set, subset);
    if (!current || subset == 0)
        return;
    const bool halt = current->IsHalt();
    std::unique_ptr<Group> group = Performers().GetPerformersInSubset(set, subset);
    WithUndo(std::make_unique<UAConvertSetToSubset>(set + 1, 0, false, halt, std::move(group)),
        [&] { sets.ConvertSubsetToSet(set, subset); });
    frame.RefreshViews();
}

void RemoveOrCrop(DrillFrame& frame, bool crop)
{
    PerformerGroup* selection = Performers().GetSelectionGroup();
    if (!selection || Performers().GetSelectionCount() == 0) {
        wxLogWarning(crop ? "DrillFrame::OnCropSelectedFromSubset selection does not exist"
                          : "DrillFrame::OnRemoveSelectedFromSubset selection is empty.");
        return;
    }
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    WithUndo(std::make_unique<UARemoveFromSubset>(set, subset, *selection, true), [&] {
        if (crop)
            Performers().CropFromSubset(*selection, set, subset);
        else
            Performers().RemoveFromSubset(*selection, set, subset);
    });
    frame.RefreshViews();
}

void OnPrependSet(DrillFrame& frame, wxCommandEvent&)
{
    if (Tools().IsToolBusy())
        return;
    WithUndo(std::make_unique<UAPrependSet>(), [] {
        Sets().SetCurrentSetAndCount(1, 0);
        crv::ports::Timeline().PrependSetTime();
        Sets().PrependSet();
    });
    Sets().UpdateTimeline();
    RedrawView(frame);
}

// Forms.
void OnLoadForms(DrillFrame& frame, wxCommandEvent&)
{
    AddFormsWithUndo(&DrillSetListSingleton::LoadForms);
    frame.UpdateUndoRedoButtons();
    frame.RefreshViews();
}

// A form tool's request, queued so that the tool is out of its own handler when its form is replaced.
void OnConvertForm(DrillFrame& frame, wxCommandEvent& event)
{
    ConvertFormWithUndo(std::string(event.GetString().mb_str()));
    frame.RefreshViews();
}

// Playback.
void OnPlay(DrillFrame& frame, wxCommandEvent&)
{
    Performers().StartPlayback();
    RedrawView(frame);
}

void OnStopPlayback(DrillFrame& frame, wxCommandEvent&)
{
    Performers().StopPlayback();
    RedrawView(frame);
}

// The whole drill, locked, on top of the playback range; the end of that playback takes it off again.
void OnPlayAll(DrillFrame& frame, wxCommandEvent&)
{
    if (Performers().IsPlaying()) {
        Performers().StopPlayback();
    } else {
        crv::ports::Timeline().PushWholeDrillRange();
        Performers().StartPlayback();
        // Refused (a busy tool, one set): no playback will end, so the range goes back now.
        if (!Performers().IsPlaying())
            crv::ports::Timeline().PlaybackStopped(false);
    }
    RedrawView(frame);
}

void OnSpeed(DrillFrame&, wxCommandEvent& event)
{
    if (!event.IsChecked()) {
        crv::ports::Timeline().SetSpeedToggles(2);
        Performers().SetPlaybackSpeed(0);
    } else {
        const bool turtle = event.GetId() == code::CMD_TURTLE_SPEED;
        crv::ports::Timeline().SetSpeedToggles(turtle ? 0 : 1);
        Performers().SetPlaybackSpeed(turtle ? 1 : 2);
    }
}

void OnLoop(DrillFrame&, wxCommandEvent& event)
{
    crv::ports::Timeline().SetLoop(event.IsChecked());
}

void OnLoadMusic(DrillFrame& frame, wxCommandEvent&)
{
    frame.OnLoadMedia();
}

void OnSyncMusic(DrillFrame&, wxCommandEvent&)
{
    crv::ports::Timeline().ShowSyncMusicDialog();
}

// Rules.
Answer CanUndo(const MenuState&)
{
    return Tools().CanUndo();
}

Answer CanRedo(const MenuState&)
{
    return Tools().CanRedo();
}

Answer HasSelection(const MenuState& s)
{
    return s.selected != 0;
}

Answer IsToolMode(const MenuState& s)
{
    return s.toolMode == s.id;
}

Answer IsSnapSize(const MenuState& s)
{
    const Gui* gui = Gui::GetInstance();
    return gui ? Answer(gui->GetSnapSize() == s.id) : std::nullopt;
}

Answer IsSelectionShape(const MenuState& s)
{
    const Gui* gui = Gui::GetInstance();
    return gui ? Answer(gui->GetSelectionType() == s.id) : std::nullopt;
}

Answer CanCopy(const MenuState& s)
{
    return s.toolMode == code::MODE_PERFORMER ? s.selected != 0
                                              : s.toolMode == code::MODE_FORM && Sets().HasSelectedForm();
}

Answer CanPaste(const MenuState& s)
{
    if (s.toolMode == code::MODE_PERFORMER)
        return Performers().HasCopiedPositions();
    if (s.toolMode == code::MODE_FORM)
        return Sets().HasCopiedForms();
    return std::nullopt;
}

// The selection's own subset at its first count: where remove and crop act.
Answer CanTakeFromSubset(const MenuState& s)
{
    return s.selected != 0 && s.subset > 0 && s.countInSubset == 0;
}

Answer HasSeveralSets(const MenuState& s)
{
    return s.sets > 1;
}

// The rows of the three radio groups that share a handler and a rule.
FrameCommand SelectionMode(int mode, const char* text, const char* appended, const char* help)
{
    return RadioItem(mode, text, appended, help).Does(OnSelectionMode).CheckedWhen(IsToolMode).FromToggle();
}

FrameCommand SnapSize(int size, const char* text, const char* appended, const char* help)
{
    return RadioItem(size, text, appended, help).Does(OnSnapSize).CheckedWhen(IsSnapSize);
}

FrameCommand SelectionShape(int shape, const char* text, const char* appended, const char* help)
{
    return RadioItem(shape, text, appended, help).Does(OnSelectionShape).CheckedWhen(IsSelectionShape);
}

// The table's parts for the File to Playback menus. Keys that clashed with another item or a menu title's
// mnemonic moved to a free combination, so that both the menu and the command stay reachable from the keyboard.
CommandMenu FileMenu()
{
    using E = wxCommandEvent;
    return { "&File",
        {
            Item(code::CMD_NEW, "New", "\tCtrl-Shift-Alt-N", "New Drill").Does(OnNew),
            Item(code::CMD_OPEN, "Open", "\tCtrl-O", "Open Drill File").Does([](DrillFrame& f, E&) { f.OnOpen(); }),
            RecentDrills("Recently Loaded").Does(OnOpenRecent),
            Item(code::CMD_SAVE, "Save\tCtrl-S", "", "Save Current Drill").Does([](DrillFrame& f, E&) {
                f.SaveCurrent();
            }),
            Item(code::CMD_SAVE_AS, "Save As", "\tCtrl-Shift-S", "Save Current Drill").Does([](DrillFrame& f, E&) {
                f.SaveAs();
            }),
            Separator(),
            Item(code::CMD_WIZARD, "Wizard", "\tHome", "").Does(OnWizard),
            Separator(),
            Item(code::CMD_EXPORT_PRODUCTION, "Export Production", "\tCtrl-E", "Prepare this production for sharing")
                .Does(OnExportProduction),
            Item(code::CMD_EXPORT_SHOW, "Export Show\tCtrl-Shift-E", "", "Prepare your show for sharing")
                .Does([](DrillFrame& f, E&) { f.OnExportShow(); }),
            Item(code::CMD_EXPORT_JSON, "Export JSON\tCtrl-Shift-J", "", "Export drill in JSON format")
                .Does([](DrillFrame& f, E&) { f.OnExportJSON(); }),
            Item(code::CMD_IMPORT_JSON, "Import JSON", "", "Import drill in JSON format").Does([](DrillFrame& f, E&) {
                f.OnImportJSON();
            }),
            Separator(),
            Item(code::CMD_LOAD_MUSIC, "Load Music", "\tCtrl-Shift-M", "Load a Piece of Music").Does(OnLoadMusic),
            Item(code::CMD_SYNC_MUSIC, "Sync Music", "\tCtrl-M", "Sync Music with the Drill")
                .Does(OnSyncMusic)
                .EnabledWhen([](const MenuState&) -> Answer { return crv::ports::Timeline().IsMusicReady(); }),
            Separator(),
            Item(code::CMD_PAGE_SETUP, "Page Set&up...", "\tCtrl-U", "Page setup").Does(OnPageSetup),
            Item(code::CMD_PRINT_PREVIEW, "Print Pre&view", "\tCtrl-Alt-P", "Print Preview")
                .Does([](DrillFrame& f, E& e) { f.OnPrintPreview(e); }),
            Item(code::CMD_PREVIEW_DOT_SHEETS, "Preview Dot Sheets", "\tCtrl-D", "Preview Dot Sheets")
                .Does([](DrillFrame& f, E& e) { f.OnPreviewDotSheets(e); }),
            Item(code::CMD_PRINT, "&Print\tCtrl+P", "", "").Does([](DrillFrame& f, E& e) { f.OnPrint(e); }),
            Item(code::CMD_PRINT_TO_PDF, "Print to PDF\tCtrl-Alt+F", "", "").Does([](DrillFrame& f, E& e) {
                f.OnPrintToPdf(e);
            }),
            Item(code::CMD_LANGUAGE, "Language", "\tCtrl-Alt-l", "").Does([](DrillFrame&, E&) {
                if (Corvanta* app = Corvanta::GetRunning())
                    app->SwitchLanguage();
            }),
            Separator(),
            Item(code::CMD_EXIT, "E&xit\tAlt-X", "", "Quit Corvanta").Does([](DrillFrame& f, E&) { f.Exit(); }),
        } };
}

CommandMenu EditMenu()
{
    using E = wxCommandEvent;
    return { "&Edit",
        {
            Item(code::CMD_UNDO, "Undo\tCtrl-z", "", "Undo Last Action")
                .Does([](DrillFrame& f, E&) { Undo(f, false); })
                .EnabledWhen(CanUndo),
            Item(code::CMD_REDO, "Redo\tCtrl-y", "", "Redo Action")
                .Does([](DrillFrame& f, E&) { Undo(f, true); })
                .EnabledWhen(CanRedo),
            Separator(),
            Item(code::CMD_COPY, "Copy\tCtrl-c", "", "Copy Selected Form/Performers").Does(OnCopy).EnabledWhen(CanCopy),
            Item(code::CMD_PASTE, "Paste\tCtrl-v", "", "Paste the Form/Performers").Does(OnPaste).EnabledWhen(CanPaste),
            Separator(),
            Item(code::CMD_SELECT_ALL, "Select All\tCtrl-a", "", "Select All Forms/Performers").Does(OnSelectAll),
            Separator(),
            Submenu("Selection Mode",
                {
                    SelectionMode(code::MODE_PATH, "Path Mode", "\tAlt-1", "Edit Performer Paths"),
                    SelectionMode(code::MODE_FORM, "Form Mode", "\tAlt-2", "Edit Forms"),
                    SelectionMode(code::MODE_PERFORMER, "Peformer Mode", "\tAlt-3", "Edit Performer Locations")
                        .CheckedAtStart(),
                }),
            Separator(),
            Item(code::CMD_HIDE, "Hide", "\tCtrl-H", "Hide Selected Performers").Does(OnHide).EnabledWhen(HasSelection),
            Item(code::CMD_SHOW_ALL, "Show All", "\tCtrl-Alt-H", "Show All Performers")
                .Does(OnShowAll)
                .EnabledWhen([](const MenuState&) -> Answer { return Performers().HasHiddenPerformers(); }),
            Item(code::CMD_FLIP_HORIZONTALLY, "Flip Horizontally\tCtrl-Shift-H", "", "").Does(OnFlip),
            Item(code::CMD_FLIP_VERTICALLY, "Flip Verticallly\tCtrl-Shift-V", "", "").Does(OnFlip),
            Separator(),
            Submenu("Snap To..",
                {
                    SnapSize(code::SNAP_STEP, "&Snap to 1 pace", "\tCtrl-Alt-1", "Snap to 1 Pace"),
                    SnapSize(code::SNAP_HALF_STEP, "&Snap to 1/2 pace", "\tCtrl-Alt-2", "Snap to 1/2 Pace"),
                    SnapSize(code::SNAP_QUARTER_STEP, "&Snap to 1/4 pace", "\tCtrl-Alt-3", "Snap to 1/4 Pace"),
                }),
            // No item switches snapping off, but the command takes it.
            Hidden(code::SNAP_NONE).Does(OnSnapSize),
        } };
}

CommandMenu SelectionMenu()
{
    return { "&Selection",
        {
            Separator(),
            SelectionShape(code::SELECTION_RECT, "Rectangle", "\tAlt-4", "Rectangle Selection"),
            SelectionShape(code::SELECTION_LASSO, "Lasso", "\tAlt-5", "Lasso Selection"),
            SelectionShape(code::SELECTION_DOT, "Proximity", "\tAlt-6", "Proximity Selection"),
        } };
}

CommandMenu DrillMenu()
{
    using E = wxCommandEvent;
    return { "D&rill",
        {
            Item(code::CMD_NEXT_SET, "Next Set", "\tCtrl+]", "Move to the Next Set")
                .Does([](DrillFrame& f, E&) { StepSubset(f, true); })
                .EnabledWhen([](const MenuState& s) -> Answer { return s.set != s.sets; }),
            Item(code::CMD_PREVIOUS_SET, "Previous Set", "\tCtrl+[", "Move to the Previous Set")
                .Does([](DrillFrame& f, E&) { StepSubset(f, false); })
                .EnabledWhen([](const MenuState& s) -> Answer { return s.set != 1 || s.subset != 0; }),
            Hidden(code::CMD_FIRST_SET).Does([](DrillFrame& f, E&) { GoToSet(f, 1); }),
            Hidden(code::CMD_LAST_SET).Does([](DrillFrame& f, E&) { GoToSet(f, Sets().GetNumberOfSets()); }),
            Separator(),
            Item(code::CMD_ADD_SET, "&Add", "\tCtrl-N", "Add a set after the current last Set").Does(OnAddSet),
            Item(code::CMD_DELETE_SET, "&Delete", "\tCtrl-J", "Delete current Set or Subset").Does(OnDeleteSet),
            Item(code::CMD_INSERT_SUBSET, "&Insert Subset", "\tCtrl-Alt-N", "Insert Subset").Does(OnInsertSubset),
            Hidden(code::CMD_PREPEND_SET).Does(OnPrependSet),
            Separator(),
            Item(code::CMD_CONVERT_TO_SUBSET, "&Convert to Subset", "\tCtrl-Alt-K", "Convert Set to Subset")
                .Does(OnConvertSetToSubset)
                .EnabledWhen([](const MenuState& s) -> Answer {
                    return s.set >= 2 && s.set != s.sets && s.subset == 0 && s.countInSubset == 0;
                }),
            Item(code::CMD_CONVERT_TO_SET, "Conver&t to Set", "\tCtrl-K", "Convert Subset to Set")
                .Does(OnConvertSubsetToSet)
                .EnabledWhen([](const MenuState& s) -> Answer { return s.subset > 0 && s.countInSubset == 0; }),
            Separator(),
            Item(code::CMD_REMOVE_FROM_SUBSET, "&Remove Selected From Subset", "\tCtrl-Q",
                "Remove Selected Performers From this Subset (they will no longer have a subset here)")
                .Does([](DrillFrame& f, E&) { RemoveOrCrop(f, false); })
                .EnabledWhen(CanTakeFromSubset),
            Item(code::CMD_CROP_FROM_SUBSET, "&Crop Selected From Subset", "\tCtrl-Alt-Q",
                "Keep Selected Performers on Subset, Remove all others (they will no longer have a subset here)")
                .Does([](DrillFrame& f, E&) { RemoveOrCrop(f, true); })
                .EnabledWhen(CanTakeFromSubset),
        } };
}

CommandMenu FormsMenu()
{
    return { "For&ms",
        {
            Separator(),
            Item(code::CMD_SAVE_FORMS, "Save Forms", "\tAlt-Shift-S", "Save Selected Forms")
                .Does([](DrillFrame&, wxCommandEvent&) { Sets().SaveSelectedForms(); })
                .EnabledWhen([](const MenuState&) -> Answer { return Sets().HasSelectedForm(); }),
            Item(code::CMD_LOAD_FORMS, "Load Forms", "\tAlt-O", "Load Forms").Does(OnLoadForms),
            Hidden(code::CMD_CONVERT_FORM).Does(OnConvertForm),
        } };
}

CommandMenu PerformerMenu()
{
    return { "&Performer",
        {
            Item(code::CMD_DELETE_PERFORMER, "Delete Selected Performer", "\tDelete", "Delete the Selected Performer")
                .Does([](DrillFrame& f, wxCommandEvent&) { f.DeleteSelectedPerformers(); })
                .EnabledWhen(HasSelection),
        } };
}

// Every item of the Design menu is a tool's, made from the tool's row.
CommandMenu DesignMenu()
{
    return { "&Design", {} };
}

// "(space)" names no key the toolkit parses: the space bar belongs to the field view, so the label only shows it.
CommandMenu PlaybackMenu()
{
    return { "Playb&ack",
        {
            Item(code::CMD_PLAY_ALL, "Play &All\tctrl-shift-p", "", "Play the entire production from the beginning")
                .Does(OnPlayAll)
                .EnabledWhen(HasSeveralSets),
            Item(code::CMD_PLAY_RANGE, "Play &Range\t(space)", "",
                "Play the range defined by the green and red markers in the timeline")
                .Does(OnPlay)
                .EnabledWhen(HasSeveralSets),
            Hidden(code::CMD_STOP_PLAYBACK).Does(OnStopPlayback),
            Separator(),
            CheckItem(code::CMD_LOOP, "&Loop\tctrl-l", "", "Toggle the looping of the current playback")
                .Does(OnLoop)
                .CheckedWhen([](const MenuState&) -> Answer { return crv::ports::Timeline().IsLoopOn(); }),
            Separator(),
            CheckItem(code::CMD_TURTLE_SPEED, "&Turtle Speed\tctrl-t", "", "Toggle playback at slow turtle speed")
                .Does(OnSpeed)
                .CheckedWhen([](const MenuState&) -> Answer { return Performers().GetPlaybackSpeed() == 1; }),
            CheckItem(code::CMD_BUNNY_SPEED, "&Bunny Speed\tctrl-b", "", "Toggle playback at fast bunny speed")
                .Does(OnSpeed)
                .CheckedWhen([](const MenuState&) -> Answer { return Performers().GetPlaybackSpeed() == 2; }),
        } };
}

} // namespace

namespace crv {

const std::vector<CommandMenu>& FrameCommandTable()
{
    static const std::vector<CommandMenu> table = WithToolItems(
        { FileMenu(), EditMenu(), SelectionMenu(), DrillMenu(), FormsMenu(), PerformerMenu(), DesignMenu(),
            PlaybackMenu(), ViewMenuCommands(), HelpMenuCommands(), KeyCommands(), DisplayToggleCommands() });
    return table;
}

MenuState MenuState::Of(DrillFrame& frame, int id)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    return { frame, id, set, subset, Sets().GetCurrentCountInSubset(), Sets().GetNumberOfSets(),
        Performers().GetSelectionCount(), Tools().GetToolMode() };
}

Answer FrameCommand::EnableAnswer(const MenuState& state) const
{
    if (later || (tool && !Tools().HasTool(tool)))
        return false;
    if (enable)
        return enable(state);
    if (tool)
        return true;
    return std::nullopt;
}

} // namespace crv

namespace {

// Enables a window only when its state differs, so idle-time updates do not repaint it; menu items always answer.
void UpdateUiEnable(wxUpdateUIEvent& event, bool enable)
{
    if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow); window && window->IsEnabled() == enable)
        return;
    event.Enable(enable);
}

// The toggle tool bar keeps its own toggles; only menu items and other windows take a check from here. The
// timeline's bar toggles follow the rule (a toggle button takes no check from the event itself).
void UpdateUiCheck(wxUpdateUIEvent& event, bool check)
{
    if (auto* toggle = wxDynamicCast(event.GetEventObject(), wxBitmapToggleButton);
        toggle && GetDrillFrame() && toggle->GetParent() == GetDrillFrame()->GetTimelinePane()) {
        if (toggle->GetValue() != check) {
            toggle->SetValue(check);
            toggle->Refresh();
        }
        return;
    }
    if (wxDynamicCast(event.GetEventObject(), wxToggleButton)
        || wxDynamicCast(event.GetEventObject(), wxBitmapToggleButton))
        return;
    event.Check(check);
}

// A menu item's label: the translated key, its accelerator replaced by the appended one when the row has one.
wxString Label(const FrameCommand& row)
{
    const wxString translated = wxGetTranslation(row.text);
    return *row.appended ? translated.BeforeFirst('\t') + row.appended : translated;
}

wxItemKind ItemKind(FrameCommand::Kind kind)
{
    switch (kind) {
    case FrameCommand::Kind::Check:
        return wxITEM_CHECK;
    case FrameCommand::Kind::Radio:
        return wxITEM_RADIO;
    default:
        return wxITEM_NORMAL;
    }
}

constexpr int kRecentShown = code::CMD_RECENT_LAST - code::CMD_RECENT_FIRST + 1;

} // namespace

void DrillFrame::InitMenus()
{
    CreateMenu();
    CreateAcceleratorTable();
    for (const CommandMenu& menu : crv::FrameCommandTable()) {
        prv_BindCommands(menu.rows);
        prv_CollectShortcuts(menu.rows);
    }
    Bind(wxEVT_CHAR_HOOK, &DrillFrame::prv_OnCharHook, this);
}

void DrillFrame::CreateMenu()
{
    m_menuBar = new wxMenuBar;
    for (const CommandMenu& part : crv::FrameCommandTable()) {
        if (!part.title)
            continue;
        auto* menu = new wxMenu;
        prv_FillMenu(menu, part.rows);
        m_menuBar->Append(menu, wxGetTranslation(part.title));
    }
    SetMenuBar(m_menuBar);
}

void DrillFrame::prv_FillMenu(wxMenu* menu, const std::vector<FrameCommand>& rows)
{
    for (const FrameCommand& row : rows) {
        switch (row.kind) {
        case FrameCommand::Kind::Separator:
            menu->AppendSeparator();
            break;
        case FrameCommand::Kind::Submenu: {
            auto* sub = new wxMenu;
            prv_FillMenu(sub, row.items);
            menu->AppendSubMenu(sub, wxGetTranslation(row.text));
            break;
        }
        case FrameCommand::Kind::Recent:
            m_recentMenu = new wxMenu;
            menu->AppendSubMenu(m_recentMenu, wxGetTranslation(row.text));
            prv_RefreshRecentMenu();
            break;
        case FrameCommand::Kind::Hidden:
            break;
        default:
            if (!row.buildFlag || Corvanta::IsBuildFlagEnabled(row.buildFlag))
                menu->Append(
                    row.id, Label(row), *row.help ? wxGetTranslation(row.help) : wxString(), ItemKind(row.kind));
            break;
        }
    }
    // After the whole group is in, so that a radio item's check sticks.
    for (const FrameCommand& row : rows)
        if (row.checkedAtStart)
            menu->Check(row.id, true);
}

void DrillFrame::prv_BindCommands(const std::vector<FrameCommand>& rows)
{
    for (const FrameCommand& row : rows) {
        prv_BindCommands(row.items);
        if (row.kind == FrameCommand::Kind::Separator || row.kind == FrameCommand::Kind::Submenu)
            continue;
        const FrameCommand* command = &row;
        if (row.handler || row.tool) {
            auto run = [this, command](wxCommandEvent& event) {
                if (command->handler)
                    command->handler(*this, event);
                else
                    (command->open ? command->open : OpenThenRedrawAll)(*this, command->tool);
            };
            const int last = row.kind == FrameCommand::Kind::Recent ? code::CMD_RECENT_LAST : row.id;
            Bind(wxEVT_MENU, run, row.id, last);
            if (row.fromToggle)
                Bind(wxEVT_TOGGLEBUTTON, run, row.id);
        }
        if (row.HasUpdateRule())
            Bind(
                wxEVT_UPDATE_UI, [this, command](wxUpdateUIEvent& event) { prv_AnswerUpdate(*command, event); },
                row.id);
    }
}

void DrillFrame::prv_AnswerUpdate(const FrameCommand& row, wxUpdateUIEvent& event)
{
    // The first recent item's update keeps the whole submenu in line with the settings.
    if (row.kind == FrameCommand::Kind::Recent) {
        prv_RefreshRecentMenu();
        return;
    }
    const MenuState state = MenuState::Of(*this, event.GetId());
    if (const Answer enabled = row.EnableAnswer(state))
        UpdateUiEnable(event, *enabled);
    if (row.check)
        if (const Answer checked = row.check(state))
            UpdateUiCheck(event, *checked);
}

void DrillFrame::prv_RefreshRecentMenu()
{
    if (!m_recentMenu)
        return;
    AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
    for (int n = 0; n < kRecentShown; ++n) {
        const wxString path = admin ? admin->GetRecentDrill(n) : wxString();
        wxMenuItem* item = m_recentMenu->FindItem(code::CMD_RECENT_FIRST + n);
        if (path.empty()) {
            // Entries that left the list (a shorter list after a reset) leave the menu too.
            for (int k = n; k < kRecentShown; ++k)
                if (wxMenuItem* stale = m_recentMenu->FindItem(code::CMD_RECENT_FIRST + k))
                    m_recentMenu->Destroy(stale);
            break;
        }
        const wxString label = wxFileName(path).GetFullName();
        if (item) {
            if (item->GetItemLabelText() != label)
                item->SetItemLabel(label);
            item->SetHelp(path);
        } else {
            // Mnemonic-free label: a file name's "&" must show as written.
            wxString shown = label;
            shown.Replace("&", "&&");
            m_recentMenu->Append(code::CMD_RECENT_FIRST + n, shown, path);
        }
    }
}

void DrillFrame::CreateAcceleratorTable()
{
    wxLogStatus("DrillFrame::CreateAcceleratorTable");
    std::vector<wxAcceleratorEntry> entries;
    for (const CommandMenu& menu : crv::FrameCommandTable())
        for (const FrameCommand& row : menu.rows)
            for (const crv::CommandKey& key : row.keys)
                entries.emplace_back(key.flags, key.code, row.id);
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void DrillFrame::AddSet()
{
    wxWindowUpdateLocker freeze(this);
    wxLogStatus("DrillFrame::AddSet");
    // At the last set the new set goes after it with 8 counts, as the Add command and its undo expect.
    auto& sets = Sets();
    sets.AddNewSet(8, -1, true, sets.GetCurrentSet() == sets.GetNumberOfSets());
}

void DrillFrame::DeleteSet(int set, int subset, bool mergeCounts, bool refresh)
{
    if (Tools().IsToolBusy())
        return;
    if (!Tools().IsCurrentTool(code::SHOW_MANAGER_TOOL) && !Tools().SetTool(code::DEFAULT_TOOL)) {
        wxLogWarning("DrillFrame::DeleteSet tool of type '%i' will not close.", Tools().GetToolId());
        return;
    }
    auto& sets = Sets();
    sets.RemoveSetOrSubset(set, subset, mergeCounts);
    sets.UpdateTimeline();
    if (refresh) {
        sets.SetCurrentSetAndCount(std::clamp(set, 1, std::max(1, sets.GetNumberOfSets())), sets.GetCurrentCount());
        if (m_panelMain)
            m_panelMain->RefreshView();
    }
}

bool DrillFrame::InsertSubsetAtCount(int set, int /*subset*/, int count)
{
    auto& sets = Sets();
    if (set < 0)
        set = sets.GetCurrentSet();
    if (count < 0)
        count = sets.GetCurrentCount();
    if (sets.IsSubsetStart(set, count))
        return false;
    wxWindowUpdateLocker freeze(this);
    // The set list's split also gives every performer the new subset and renumbers the form names.
    return sets.SplitSubsetAtCount(set, count) >= 0;
}

void DrillFrame::OnMoveSelected(int keyCode)
{
    if (Sets().GetCurrentCountInSubset() != 0) {
        wxBell();
        return;
    }
    if (m_panelMain && m_panelMain->GetDisplayMode() == code::VIEW_PRINT)
        return;
    const Gui* gui = Gui::GetInstance();
    const float across = gui ? gui->GetMinorGridSpacing(0) / 10.0f : 0.5f;
    const float along = gui ? gui->GetMinorGridSpacing(1) / 10.0f : 0.5f;
    VECTOR3 delta(0, 0, 0);
    switch (keyCode) {
    case WXK_LEFT:
        delta = VECTOR3(-across, 0, 0);
        break;
    case WXK_UP:
        delta = VECTOR3(0, along, 0);
        break;
    case WXK_RIGHT:
        delta = VECTOR3(across, 0, 0);
        break;
    case WXK_DOWN:
        delta = VECTOR3(0, -along, 0);
        break;
    default:
        wxLogError("DrillFrame::OnMoveSelected: Incorrect keyCode=%d", keyCode);
        return;
    }
    switch (Tools().GetToolMode()) {
    case code::MODE_PERFORMER:
        Performers().RecordMoveUndo();
        Performers().MoveSelectedPerformers(delta);
        break;
    case code::MODE_FORM:
        RecordSelectedFormsUndo();
        Sets().MoveSelectedForms(delta);
        break;
    default:
        break;
    }
    RefreshViews();
}

void DrillFrame::prv_OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool arrow = key == WXK_LEFT || key == WXK_UP || key == WXK_RIGHT || key == WXK_DOWN;
    const bool anyModifier
        = event.ControlDown() || event.ShiftDown() || event.AltDown() || event.MetaDown() || event.RawControlDown();
    if (arrow && !anyModifier && !dynamic_cast<wxTextEntry*>(wxWindow::FindFocus())) {
        OnMoveSelected(key);
        return;
    }
    if (const int id = prv_ShiftedShortcut(event)) {
        prv_RunShortcut(id);
        return;
    }
    event.Skip();
}

void DrillFrame::prv_CollectShortcuts(const std::vector<FrameCommand>& rows)
{
    for (const FrameCommand& row : rows) {
        prv_CollectShortcuts(row.items);
        for (const crv::CommandKey& key : row.keys)
            m_shortcuts.push_back({ key.flags, key.code, row.id });
        const bool menuItem = row.kind == FrameCommand::Kind::Normal || row.kind == FrameCommand::Kind::Check
            || row.kind == FrameCommand::Kind::Radio;
        if (!menuItem || (row.buildFlag && !Corvanta::IsBuildFlagEnabled(row.buildFlag)))
            continue;
        wxLogNull quiet; // a label's key that the toolkit cannot read ("(space)") only names a key
        if (const std::unique_ptr<wxAcceleratorEntry> accel(wxAcceleratorEntry::Create(Label(row))); accel)
            m_shortcuts.push_back({ accel->GetFlags(), accel->GetKeyCode(), row.id });
    }
}

int DrillFrame::prv_ShiftedShortcut(const wxKeyEvent& event) const
{
    // GTK hands a key pressed with Shift over as its shifted character ("^" for Ctrl+Shift+6, "(" for
    // Ctrl+Shift+9), and neither the menus nor the accelerator table then find the shortcut written with the key.
    if (const int id = prv_KeypadShortcut(event))
        return id;
    if (!event.ShiftDown() || !(event.ControlDown() || event.AltDown()))
        return 0;
    const int flags = wxACCEL_SHIFT | (event.ControlDown() ? wxACCEL_CTRL : 0) | (event.AltDown() ? wxACCEL_ALT : 0);
    const int key = crv::keys::UnshiftedKeyCode(event);
    for (const Shortcut& shortcut : m_shortcuts)
        if (key != 0 && shortcut.flags == flags && shortcut.code == key)
            return shortcut.id;
    // A shortcut written with the shifted character itself (Ctrl++ is typed Ctrl+Shift+= on many layouts).
    const unsigned int typed = event.GetRawKeyCode();
    if (typed < 0x20 || typed > 0x7e)
        return 0;
    const int character = std::toupper(static_cast<int>(typed));
    for (const Shortcut& shortcut : m_shortcuts)
        if (shortcut.flags == (flags & ~wxACCEL_SHIFT) && shortcut.code == character)
            return shortcut.id;
    return 0;
}

int DrillFrame::prv_KeypadShortcut(const wxKeyEvent& event) const
{
    // Without Num Lock the keypad's digit keys arrive as their second meaning (keypad 0 as Insert); a shortcut
    // written with the keypad digit is the same key.
    static const int kDigitOf[][2] = { { WXK_NUMPAD_INSERT, WXK_NUMPAD0 }, { WXK_NUMPAD_END, WXK_NUMPAD1 },
        { WXK_NUMPAD_DOWN, WXK_NUMPAD2 }, { WXK_NUMPAD_PAGEDOWN, WXK_NUMPAD3 }, { WXK_NUMPAD_LEFT, WXK_NUMPAD4 },
        { WXK_NUMPAD_BEGIN, WXK_NUMPAD5 }, { WXK_NUMPAD_RIGHT, WXK_NUMPAD6 }, { WXK_NUMPAD_HOME, WXK_NUMPAD7 },
        { WXK_NUMPAD_UP, WXK_NUMPAD8 }, { WXK_NUMPAD_PAGEUP, WXK_NUMPAD9 } };
    if (!event.ControlDown() && !event.AltDown())
        return 0;
    const int flags = (event.ControlDown() ? wxACCEL_CTRL : 0) | (event.AltDown() ? wxACCEL_ALT : 0)
        | (event.ShiftDown() ? wxACCEL_SHIFT : 0);
    for (const auto& [navigation, digit] : kDigitOf)
        if (event.GetKeyCode() == navigation)
            for (const Shortcut& shortcut : m_shortcuts)
                if (shortcut.flags == flags && shortcut.code == digit)
                    return shortcut.id;
    return 0;
}

void DrillFrame::prv_RunShortcut(int id)
{
    wxMenu* menu = nullptr;
    if (m_menuBar && m_menuBar->FindItem(id, &menu)) {
        // The item's state as its update rule has it now; a disabled item's shortcut does nothing, as in the menu.
        menu->UpdateUI(GetEventHandler());
        ProcessCommand(id);
        return;
    }
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

void DrillFrame::Exit()
{
    // Exit asks here, where Cancel can still keep the program open; the forced close then asks nothing more.
    if (!AskToSaveChanges())
        return;
    m_exitAsked = true;
    Close(true);
}
