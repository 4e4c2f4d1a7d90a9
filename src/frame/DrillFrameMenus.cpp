// The main frame's menu bar, its accelerator table, the menu commands and the update rules that enable and check
// the items; also the structural drill edits (adding, deleting and splitting sets) that commands and undo share.

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "foundation/MessageBox.h"
#include "frame/DrillFrame.h"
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
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <memory>

namespace {

enum Kind { kNormal, kCheck, kRadio, kSeparator, kRecent, kSelectionMode, kSnap, kViewMode };

// One menu row: the catalog key, and the accelerator appended after translation (empty when the key holds it).
struct MenuRow {
    int id;
    Kind kind;
    const char* text;
    const char* appended;
    const char* help;
};

// Keys that clashed with another item or a menu title's mnemonic moved to a free combination, so that both the
// menu and the command stay reachable from the keyboard.
const MenuRow kFileMenu[] = {
    { 5002, kNormal, "New", "\tCtrl-Shift-Alt-N", "New Drill" },
    { 5000, kNormal, "Open", "\tCtrl-O", "Open Drill File" },
    { 0, kRecent, "Recently Loaded", "", "" },
    { 5003, kNormal, "Save\tCtrl-S", "", "Save Current Drill" },
    { 5004, kNormal, "Save As", "\tCtrl-Shift-S", "Save Current Drill" },
    { 0, kSeparator, "", "", "" },
    { 335, kNormal, "Wizard", "\tHome", "" },
    { 0, kSeparator, "", "", "" },
    { 16010, kNormal, "Export Production", "\tCtrl-E", "Prepare this production for sharing" },
    { 16011, kNormal, "Export Show\tCtrl-Shift-E", "", "Prepare your show for sharing" },
    { 16012, kNormal, "Export JSON\tCtrl-Shift-J", "", "Export drill in JSON format" },
    { 16013, kNormal, "Import JSON", "", "Import drill in JSON format" },
    { 0, kSeparator, "", "", "" },
    { 1011, kNormal, "Load Music", "\tCtrl-Shift-M", "Load a Piece of Music" },
    { 1202, kNormal, "Sync Music", "\tCtrl-M", "Sync Music with the Drill" },
    { 0, kSeparator, "", "", "" },
    { 5012, kNormal, "Page Set&up...", "\tCtrl-U", "Page setup" },
    { 5013, kNormal, "Print Pre&view", "\tCtrl-Alt-P", "Print Preview" },
    { 330, kNormal, "Preview Dot Sheets", "\tCtrl-D", "Preview Dot Sheets" },
    { 5010, kNormal, "&Print\tCtrl+P", "", "" },
    { 331, kNormal, "Print to PDF\tCtrl-Alt+F", "", "" },
    { 0, kSeparator, "", "", "" },
    { 808, kNormal, "Show Manager", "\tCtrl-1", "" },
    { 16016, kNormal, "Language", "\tCtrl-Alt-l", "" },
    { 0, kSeparator, "", "", "" },
    { 5006, kNormal, "E&xit\tAlt-X", "", "Quit Corvanta" },
};

const MenuRow kEditMenu[] = {
    { 5007, kNormal, "Undo\tCtrl-z", "", "Undo Last Action" },
    { 5008, kNormal, "Redo\tCtrl-y", "", "Redo Action" },
    { 0, kSeparator, "", "", "" },
    { 5032, kNormal, "Copy\tCtrl-c", "", "Copy Selected Form/Performers" },
    { 5033, kNormal, "Paste\tCtrl-v", "", "Paste the Form/Performers" },
    { 0, kSeparator, "", "", "" },
    { 5037, kNormal, "Select All\tCtrl-a", "", "Select All Forms/Performers" },
    { 0, kSeparator, "", "", "" },
    { 0, kSelectionMode, "Selection Mode", "", "" },
    { 0, kSeparator, "", "", "" },
    { 340, kNormal, "Hide", "\tCtrl-H", "Hide Selected Performers" },
    { 341, kNormal, "Show All", "\tCtrl-Alt-H", "Show All Performers" },
    { 16018, kNormal, "Flip Horizontally\tCtrl-Shift-H", "", "" },
    { 16019, kNormal, "Flip Verticallly\tCtrl-Shift-V", "", "" },
    { 0, kSeparator, "", "", "" },
    { 0, kSnap, "Snap To..", "", "" },
    { 860, kNormal, "Options..", "\tCtrl-Alt-O", "Options" },
};

const MenuRow kSelectionModeMenu[] = {
    { 1103, kRadio, "Path Mode", "\tAlt-1", "Edit Performer Paths" },
    { 1102, kRadio, "Form Mode", "\tAlt-2", "Edit Forms" },
    { 1101, kRadio, "Peformer Mode", "\tAlt-3", "Edit Performer Locations" },
};

const MenuRow kSnapMenu[] = {
    { 413, kRadio, "&Snap to 1 pace", "\tCtrl-Alt-1", "Snap to 1 Pace" },
    { 414, kRadio, "&Snap to 1/2 pace", "\tCtrl-Alt-2", "Snap to 1/2 Pace" },
    { 415, kRadio, "&Snap to 1/4 pace", "\tCtrl-Alt-3", "Snap to 1/4 Pace" },
};

const MenuRow kSelectionMenu[] = {
    { 802, kNormal, "Groups", "\tCtrl-g", "Open Group Editor Tool" },
    { 809, kNormal, "Ordering", "\tCtrl-4", "Change the Order of Current Selection" },
    { 0, kSeparator, "", "", "" },
    { 1150, kRadio, "Rectangle", "\tAlt-4", "Rectangle Selection" },
    { 1151, kRadio, "Lasso", "\tAlt-5", "Lasso Selection" },
    { 1152, kRadio, "Proximity", "\tAlt-6", "Proximity Selection" },
};

const MenuRow kDrillMenu[] = {
    { 100, kNormal, "Next Set", "\tCtrl+]", "Move to the Next Set" },
    { 101, kNormal, "Previous Set", "\tCtrl+[", "Move to the Previous Set" },
    { 0, kSeparator, "", "", "" },
    { 804, kNormal, "Set Properties", "\tCtrl-5", "Edit Set Properties" },
    { 0, kSeparator, "", "", "" },
    { 300, kNormal, "&Add", "\tCtrl-N", "Add a set after the current last Set" },
    { 301, kNormal, "&Delete", "\tCtrl-J", "Delete current Set or Subset" },
    { 304, kNormal, "&Insert Subset", "\tCtrl-Alt-N", "Insert Subset" },
    { 0, kSeparator, "", "", "" },
    { 302, kNormal, "&Convert to Subset", "\tCtrl-Alt-K", "Convert Set to Subset" },
    { 303, kNormal, "Conver&t to Set", "\tCtrl-K", "Convert Subset to Set" },
    { 0, kSeparator, "", "", "" },
    { 315, kNormal, "&Remove Selected From Subset", "\tCtrl-Q",
        "Remove Selected Performers From this Subset (they will no longer have a subset here)" },
    { 316, kNormal, "&Crop Selected From Subset", "\tCtrl-Alt-Q",
        "Keep Selected Performers on Subset, Remove all others (they will no longer have a subset here)" },
};

const MenuRow kFormsMenu[] = {
    { 810, kNormal, "Multi-Curve", "\tAlt-Shift-M", "Open Multi-Curve Tool" },
    { 811, kNormal, "Line", "\tAlt-L", "Open Line Tool" },
    { 812, kNormal, "Circle", "\tAlt-C", "Open Circle Tool" },
    { 814, kNormal, "Arc", "\tAlt-Shift-A", "Open Arc Tool" },
    { 813, kNormal, "Block", "\tAlt-B", "Open Block Tool" },
    { 815, kNormal, "Clone", "", "Open Clone Tool" },
    { 0, kSeparator, "", "", "" },
    { 332, kNormal, "Save Forms", "\tAlt-Shift-S", "Save Selected Forms" },
    { 333, kNormal, "Load Forms", "\tAlt-O", "Load Forms" },
};

const MenuRow kPerformerMenu[] = {
    { 825, kNormal, "Performer Editor", "\tCtrl-Shift-7", "Edit Performer Properties" },
    { 311, kNormal, "Add Performer", "\tCtrl-2", "Open Add Performer Tool" },
    { 312, kNormal, "Delete Selected Performer", "\tDelete", "Delete the Selected Performer" },
    { 0, kSeparator, "", "", "" },
    { 820, kNormal, "Performance Detail (Events)", "\tCtrl-Shift-1", "Open Performance Detail (Events) Editor" },
    { 821, kNormal, "Labels", "\tCtrl-3", "Open Performer Labels Tool" },
    { 0, kSeparator, "", "", "" },
    { 824, kNormal, "Switch Performer", "\tCtrl-7", "Open Switch Performer Tool" },
    { 1009, kNormal, "Revert Performer", "\tCtrl-R", "Open Revert Tool" },
    { 0, kSeparator, "", "", "" },
    { 831, kNormal, "Rotate Path", "\tAlt-Shift-R", "Open Rotate Path Tool" },
    { 830, kNormal, "Follow Leader", "\tAlt-Shift-F", "Open Follow the Leader Tool" },
};

const MenuRow kDesignMenu[] = {
    { 805, kNormal, "Canvas Editor", "\tCtrl-Shift-2", "Open Canvas Editor" },
    { 850, kNormal, "Uniform Editor", "\tCtrl-Shift-3", "Edit & Save Uniforms" },
    { 851, kNormal, "Flag Editor", "\tCtrl-Shift-4", "Open Flag Editor" },
    { 823, kNormal, "Props", "\tCtrl-Shift-5", "Open Prop Editor" },
    { 852, kNormal, "Drum Editor", "\tCtrl-Shift-6", "Open Drum Editor" },
};

// "(space)" names no key the toolkit parses: the space bar belongs to the field view, so the label only shows it.
const MenuRow kPlaybackMenu[] = {
    { 105, kNormal, "Play &All\tctrl-shift-p", "", "Play the entire production from the beginning" },
    { 104, kNormal, "Play &Range\t(space)", "", "Play the range defined by the green and red markers in the timeline" },
    { 0, kSeparator, "", "", "" },
    { 1221, kCheck, "&Loop\tctrl-l", "", "Toggle the looping of the current playback" },
    { 0, kSeparator, "", "", "" },
    { 1219, kCheck, "&Turtle Speed\tctrl-t", "", "Toggle playback at slow turtle speed" },
    { 1220, kCheck, "&Bunny Speed\tctrl-b", "", "Toggle playback at fast bunny speed" },
};

const MenuRow kViewMenu[] = {
    { 0, kViewMode, "View Mode", "", "" },
    { 50, kCheck, "Lighting", "\tCtrl-I", "Toggle Lighting" },
    { 806, kNormal, "Camera", "\tCtrl-Shift-9", "Open Camera Tool" },
    { 0, kSeparator, "", "", "" },
    { 839, kNormal, "Canvas Usage", "", "Display Canvas Usage Map" },
    { 861, kNormal, "Display Options", "\tCtrl-Shift-0", "Set Display Options" },
};

const MenuRow kViewModeMenu[] = {
    { 702, kRadio, "2D", "\tF2", "View 2D Mode" },
    { 701, kRadio, "3D", "\tF3", "View 3D Mode" },
    { 700, kRadio, "Print Layout", "\tF4", "View Print Layout" },
};

const MenuRow kHelpMenu[] = {
    { 5014, kNormal, "&About", "", "About Corvanta" },
    { 16015, kNormal, "Credits", "", "Corvanta Credits" },
    { 16017, kNormal, "Log Set Data", "", "Save Set data to log file" },
    { 5009, kNormal, "&Online Help", "\tF1", "Go to online Help" },
};

constexpr int kRecentFirst = 16002;
constexpr int kRecentShown = 5;

wxString prv_Label(const MenuRow& row)
{
    return wxGetTranslation(row.text) + row.appended;
}

template <size_t N> void prv_Fill(wxMenu* menu, const MenuRow (&rows)[N])
{
    for (const MenuRow& row : rows) {
        const wxString help = *row.help ? wxGetTranslation(row.help) : wxString();
        switch (row.kind) {
        case kSeparator:
            menu->AppendSeparator();
            break;
        case kCheck:
            menu->AppendCheckItem(row.id, prv_Label(row), help);
            break;
        case kRadio:
            menu->AppendRadioItem(row.id, prv_Label(row), help);
            break;
        case kNormal:
            menu->Append(row.id, prv_Label(row), help);
            break;
        default:
            break;
        }
    }
}

} // namespace

namespace {

// Tool ids each tool-opening command asks for; the command ids double as tool ids except for Revert.
struct ToolCommand {
    int commandId;
    int toolId;
    bool fullRefresh;
};
const ToolCommand kToolCommands[] = {
    { 804, 804, true },
    { 806, 806, true },
    { 808, 808, true },
    { 809, 809, true },
    { 815, 815, true },
    { 825, 825, true },
    { 839, 839, true },
    { 850, 850, true },
    { 851, 851, true },
    { 852, 852, true },
    { 860, 860, true },
    { 861, 861, true },
    { 311, 311, false },
    { 802, 802, false },
    { 805, 805, true },
    { 820, 820, false },
    { 821, 821, false },
    { 823, 823, true },
    { 832, 832, false },
    { 1009, 822, false },
    { 810, 810, false },
    { 811, 811, false },
    { 812, 812, false },
    { 813, 813, false },
    { 814, 814, false },
};

// Commands whose part of the program (wizard, music, printing, the timeline's loop) this build does not have: shown,
// never enabled.
const int kNotInThisBuild[] = { 335, 1011, 1202, 5013, 330, 5010, 331, 1221 };

const ToolCommand* prv_FindToolCommand(int id)
{
    for (const ToolCommand& c : kToolCommands)
        if (c.commandId == id)
            return &c;
    return nullptr;
}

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
void prv_AddFormsWithUndo(int (DrillSetListSingleton::*add)())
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
void prv_OnePod(FormPod& pod, const std::shared_ptr<GroupableObject>& form)
{
    pod.GetGroup().SetNotifyMembers(false);
    pod.GetGroup().SetIsCopy(true);
    if (auto asForm = std::dynamic_pointer_cast<Form>(form))
        pod.AddForm(asForm);
}

// Converts a form of the current set (an arc into a line); one undo step brings the old form back.
void prv_ConvertFormWithUndo(const std::string& name)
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
    prv_OnePod(before, old);
    auto removal = std::make_unique<UAPasteForms>(set, subset, before, false);
    auto converted = drillSet->ConvertForm(name);
    if (!converted)
        return;
    FormPod after;
    prv_OnePod(after, converted);
    auto change = std::make_unique<UAMultipleUndos>();
    change->AddUndo(std::move(removal));
    change->AddUndo(std::make_unique<UAPasteForms>(set, subset, after, true));
    UndoSingleton::GetInstance().AddUndo(std::move(change));
}

} // namespace

void DrillFrame::InitMenus()
{
    CreateMenu();
    CreateAcceleratorTable();
    prv_BindMenuCommands();
}

void DrillFrame::CreateMenu()
{
    auto* file = new wxMenu;
    m_recentMenu = new wxMenu;
    for (const MenuRow& row : kFileMenu) {
        if (row.kind == kRecent)
            file->AppendSubMenu(m_recentMenu, _(row.text));
        else
            prv_Fill(file, { row });
    }
    prv_RefreshRecentMenu();

    m_editMenu = new wxMenu;
    for (const MenuRow& row : kEditMenu) {
        if (row.kind == kSelectionMode || row.kind == kSnap) {
            auto* sub = new wxMenu;
            if (row.kind == kSelectionMode) {
                prv_Fill(sub, kSelectionModeMenu);
                sub->Check(1101, true);
            } else {
                prv_Fill(sub, kSnapMenu);
            }
            m_editMenu->AppendSubMenu(sub, _(row.text));
        } else {
            prv_Fill(m_editMenu, { row });
        }
    }

    auto* selection = new wxMenu;
    prv_Fill(selection, kSelectionMenu);
    auto* drill = new wxMenu;
    prv_Fill(drill, kDrillMenu);
    auto* forms = new wxMenu;
    prv_Fill(forms, kFormsMenu);
    auto* performer = new wxMenu;
    prv_Fill(performer, kPerformerMenu);
    if (Corvanta::IsBuildFlagEnabled("ENABLE_CASCADE_TOOL")) {
        // Alt-C is Circle's key; the cascade tool takes Alt-Shift-C so that both stay on the keyboard.
        wxString label = _("Cascade Stepoff and Halt\tAlt-C");
        label = label.BeforeFirst('\t') + "\tAlt-Shift-C";
        performer->Append(832, label, _("Open Cascade Tool"));
    }
    auto* design = new wxMenu;
    prv_Fill(design, kDesignMenu);
    auto* playback = new wxMenu;
    prv_Fill(playback, kPlaybackMenu);

    auto* view = new wxMenu;
    for (const MenuRow& row : kViewMenu) {
        if (row.kind == kViewMode) {
            auto* sub = new wxMenu;
            prv_Fill(sub, kViewModeMenu);
            sub->Check(702, true);
            view->AppendSubMenu(sub, _(row.text));
        } else {
            prv_Fill(view, { row });
        }
    }
    view->Check(50, true);
    auto* help = new wxMenu;
    prv_Fill(help, kHelpMenu);

    m_menuBar = new wxMenuBar;
    m_menuBar->Append(file, _("&File"));
    m_menuBar->Append(m_editMenu, _("&Edit"));
    m_menuBar->Append(selection, _("&Selection"));
    m_menuBar->Append(drill, _("D&rill"));
    m_menuBar->Append(forms, _("For&ms"));
    m_menuBar->Append(performer, _("&Performer"));
    m_menuBar->Append(design, _("&Design"));
    m_menuBar->Append(playback, _("Playb&ack"));
    m_menuBar->Append(view, _("&View"));
    m_menuBar->Append(help, _("&Help"));
    SetMenuBar(m_menuBar);
}

void DrillFrame::prv_RefreshRecentMenu()
{
    if (!m_recentMenu)
        return;
    AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
    for (int n = 0; n < kRecentShown; ++n) {
        const wxString path = admin ? admin->GetRecentDrill(n) : wxString();
        wxMenuItem* item = m_recentMenu->FindItem(kRecentFirst + n);
        if (path.empty()) {
            // Entries that left the list (a shorter list after a reset) leave the menu too.
            for (int k = n; k < kRecentShown; ++k)
                if (wxMenuItem* stale = m_recentMenu->FindItem(kRecentFirst + k))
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
            m_recentMenu->Append(kRecentFirst + n, shown, path);
        }
    }
}

void DrillFrame::CreateAcceleratorTable()
{
    wxLogStatus("DrillFrame::CreateAcceleratorTable");
    const wxAcceleratorEntry entries[] = {
        { wxACCEL_CTRL, '=', 1022 },
        { wxACCEL_CTRL, '+', 1022 },
        { wxACCEL_CTRL, '-', 1025 },
        { wxACCEL_CTRL, '_', 1025 },
        { wxACCEL_CTRL, WXK_NUMPAD_ADD, 1022 },
        { wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, 1025 },
        { wxACCEL_CTRL, '0', 1020 },
        { wxACCEL_CTRL, ')', 1020 },
        { wxACCEL_CTRL, '9', 1023 },
        { wxACCEL_CTRL, '(', 1023 },
        { wxACCEL_CTRL, WXK_NUMPAD0, 1020 },
        { wxACCEL_CTRL, WXK_NUMPAD9, 1023 },
        { wxACCEL_CTRL, WXK_SPACE, 1030 },
        { wxACCEL_CTRL, WXK_TAB, 1031 },
        { wxACCEL_NORMAL, WXK_F5, 70 },
        { wxACCEL_NORMAL, WXK_F6, 71 },
        { wxACCEL_NORMAL, WXK_F7, 72 },
        { wxACCEL_NORMAL, WXK_F8, 73 },
        { wxACCEL_NORMAL, WXK_F9, 74 },
        { wxACCEL_NORMAL, WXK_F10, 75 },
        { wxACCEL_NORMAL, WXK_F11, 76 },
        { wxACCEL_NORMAL, WXK_F12, 77 },
        { wxACCEL_CTRL, WXK_RIGHT, 1026 },
        { wxACCEL_CTRL, WXK_LEFT, 1027 },
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(entries)), entries));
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
    if (!Tools().IsCurrentTool(808) && !Tools().SetTool(0)) {
        wxLogWarning("DrillFrame::DeleteSet tool of type '%i' will not close.", Tools().GetToolId());
        return;
    }
    auto& sets = Sets();
    // The set list takes the set or subset from every performer as well.
    if (subset != 0) {
        sets.DeleteSubset(set, subset);
    } else {
        const int counts = sets.GetTotalCountsForSet(set);
        const int before = sets.GetNumberOfSets();
        sets.DeleteSet(set);
        if (sets.GetNumberOfSets() < before) {
            if (mergeCounts) {
                crv::ports::Timeline().RemoveSetTime(set);
                if (set > 1)
                    sets.SetCountsForSet(set - 1, sets.GetTotalCountsForSet(set - 1) + counts);
            }
            if (set < sets.GetNumberOfSets())
                sets.SetCountsForSet(set, sets.GetTotalCountsForSet(set));
        }
    }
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

void DrillFrame::prv_Undo(bool redo)
{
    wxBusyCursor busy;
    // An editor with a history of its own undoes inside itself and leaves the drill alone.
    if (Tools().ToolUndo(redo)) {
        UpdateUndoRedoButtons();
        return;
    }
    auto& undo = UndoSingleton::GetInstance();
    if (redo)
        undo.Redo();
    else
        undo.Undo();
    UpdateUndoRedoButtons();
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    Sets().SetCurrentSubsetAndCount(set, subset, 0);
    Tools().UpdateToolDisplay();
    Sets().UpdateTimeline();
    RefreshViews();
}

void DrillFrame::prv_OnAddSet()
{
    auto& sets = Sets();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const int count = sets.GetCurrentCount();
    wxLogStatus("DrillFrame::OnAddSet current set=%i, subset=%i, count=%i", set, subset, count);
    if (count != 0) {
        auto action = std::make_unique<UAInsertSetAtCount>(set, subset, count, true);
        if (!InsertSubsetAtCount(set, subset, count))
            return;
        action->CreateConvertAction();
        UndoSingleton::GetInstance().AddUndo(std::move(action));
        sets.ConvertSubsetToSet(set, sets.GetSubsetAtCount(set, count));
    } else {
        const int created = set == sets.GetNumberOfSets() ? set + 1 : set;
        UndoSingleton::GetInstance().AddUndo(std::make_unique<UADeleteSet>(created, -1, 0, true, false));
        AddSet();
    }
    sets.SetCurrentSetAndCount(set + 1, 0);
    sets.UpdateTimeline();
    if (m_panelMain)
        m_panelMain->RefreshView();
}

void DrillFrame::prv_OnDeleteSet()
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
    DeleteSet(set, subset, true, true);
    // A tool that refused to close leaves the drill as it was; then there is nothing to undo.
    const DrillSet* after = sets.GetDrillSetAt(set);
    const bool changed
        = subset == 0 ? sets.GetNumberOfSets() < setsBefore : (after ? after->GetNumberOfSubsets() : 0) < subsetsBefore;
    if (changed)
        UndoSingleton::GetInstance().AddUndo(std::move(action));
}

void DrillFrame::prv_OnInsertSubset()
{
    auto& sets = Sets();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const int count = sets.GetCurrentCount();
    if (count == 0)
        return;
    auto action = std::make_unique<UACreateSubset>(set, subset + 1, count, true);
    if (!InsertSubsetAtCount(set, subset, count))
        return;
    UndoSingleton::GetInstance().AddUndo(std::move(action));
    sets.UpdateTimeline();
    if (m_panelMain)
        m_panelMain->RefreshView();
}

void DrillFrame::prv_OnConvertSetToSubset()
{
    auto& sets = Sets();
    const int set = sets.GetCurrentSet();
    wxLogStatus("DrillFrame::OnConvertSetToSubset(set=%i)", set);
    const DrillSet* previous = sets.GetDrillSetAt(set - 1);
    if (!previous)
        return;
    UndoSingleton::GetInstance().AddUndo(
        std::make_unique<UAConvertSetToSubset>(set - 1, previous->GetNumberOfSubsets(), true, false, nullptr));
    sets.ConvertSetToSubset(set, false);
    RefreshViews();
}

void DrillFrame::prv_OnConvertSubsetToSet()
{
    auto& sets = Sets();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const Subset* current = sets.GetSubset(set, subset);
    if (!current || subset == 0)
        return;
    const bool halt = current->IsHalt();
    std::unique_ptr<Group> group = Performers().GetPerformersInSubset(set, subset);
    UndoSingleton::GetInstance().AddUndo(
        std::make_unique<UAConvertSetToSubset>(set + 1, 0, false, halt, std::move(group)));
    sets.ConvertSubsetToSet(set, subset);
    RefreshViews();
}

void DrillFrame::prv_OnRemoveOrCrop(bool crop)
{
    PerformerGroup* selection = Performers().GetSelectionGroup();
    if (!selection || Performers().GetSelectionCount() == 0) {
        wxLogWarning(crop ? "DrillFrame::OnCropSelectedFromSubset selection does not exist"
                          : "DrillFrame::OnRemoveSelectedFromSubset selection is empty.");
        return;
    }
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UARemoveFromSubset>(set, subset, *selection, true));
    if (crop)
        Performers().CropFromSubset(*selection, set, subset);
    else
        Performers().RemoveFromSubset(*selection, set, subset);
    RefreshViews();
}

void DrillFrame::prv_OnSpeed(wxCommandEvent& event)
{
    if (!event.IsChecked())
        Performers().SetPlaybackSpeed(0);
    else
        Performers().SetPlaybackSpeed(event.GetId() == 1219 ? 1 : 2);
}

void DrillFrame::OnMoveSelected(int keyCode)
{
    if (Sets().GetCurrentCountInSubset() != 0) {
        wxBell();
        return;
    }
    if (m_panelMain && m_panelMain->GetDisplayMode() == VIEW_PRINT)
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
    case 1101:
        Performers().RecordMoveUndo();
        Performers().MoveSelectedPerformers(delta);
        break;
    case 1102:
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
    event.Skip();
}

void DrillFrame::prv_OnExit()
{
    // Exit asks here, where Cancel can still keep the program open; the forced close then asks nothing more.
    if (!AskToSaveChanges())
        return;
    m_exitAsked = true;
    Close(true);
}

namespace {

// Enables a window only when its state differs, so idle-time updates do not repaint it; menu items always answer.
void UpdateUiEnable(wxUpdateUIEvent& event, bool enable)
{
    if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow); window && window->IsEnabled() == enable)
        return;
    event.Enable(enable);
}

// The toggle tool bar keeps its own toggles; only menu items and other windows take a check from here.
void UpdateUiCheck(wxUpdateUIEvent& event, bool check)
{
    if (wxDynamicCast(event.GetEventObject(), wxToggleButton)
        || wxDynamicCast(event.GetEventObject(), wxBitmapToggleButton))
        return;
    event.Check(check);
}

bool FormOfCurrentSetSelected()
{
    return Sets().HasSelectedForm();
}

} // namespace

void DrillFrame::prv_OnUpdateUi(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    auto& sets = Sets();
    auto& performers = Performers();
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    const int countInSubset = sets.GetCurrentCountInSubset();
    const int n = sets.GetNumberOfSets();
    const int selected = performers.GetSelectionCount();
    const int mode = Tools().GetToolMode();
    const Gui* gui = Gui::GetInstance();

    if (const ToolCommand* tool = prv_FindToolCommand(id); tool && !Tools().HasTool(tool->toolId)) {
        UpdateUiEnable(event, false);
        return;
    }
    if (std::find(std::begin(kNotInThisBuild), std::end(kNotInThisBuild), id) != std::end(kNotInThisBuild)) {
        UpdateUiEnable(event, false);
        return;
    }
    switch (id) {
    case 1101:
    case 1102:
    case 1103:
        UpdateUiCheck(event, mode == id);
        break;
    case 1150:
    case 1151:
    case 1152:
        if (gui)
            UpdateUiCheck(event, gui->GetSelectionType() == id);
        break;
    case 700:
    case 701:
    case 702:
        if (m_panelMain)
            UpdateUiCheck(event, m_panelMain->GetDisplayMode() == id);
        break;
    case 413:
    case 414:
    case 415:
        if (gui)
            UpdateUiCheck(event, gui->GetSnapSize() == id);
        break;
    case 16002:
        prv_RefreshRecentMenu();
        break;
    case 340:
        UpdateUiEnable(event, selected != 0);
        break;
    case 341:
        UpdateUiEnable(event, performers.HasHiddenPerformers());
        break;
    case 5007:
        UpdateUiEnable(event, Tools().CanUndo());
        break;
    case 5008:
        UpdateUiEnable(event, Tools().CanRedo());
        break;
    case 5032:
        UpdateUiEnable(event, mode == 1101 ? selected != 0 : mode == 1102 && FormOfCurrentSetSelected());
        break;
    case 5033:
        if (mode == 1101)
            UpdateUiEnable(event, performers.HasCopiedPositions());
        else if (mode == 1102)
            UpdateUiEnable(event, sets.HasCopiedForms());
        break;
    case 100:
        UpdateUiEnable(event, set != n);
        break;
    case 101:
        UpdateUiEnable(event, set != 1 || subset != 0);
        break;
    case 302:
        UpdateUiEnable(event, set >= 2 && set != n && subset == 0 && countInSubset == 0);
        break;
    case 303:
        UpdateUiEnable(event, subset > 0 && countInSubset == 0);
        break;
    case 315:
    case 316:
        UpdateUiEnable(event, selected != 0 && subset > 0 && countInSubset == 0);
        break;
    case 332:
        UpdateUiEnable(event, FormOfCurrentSetSelected());
        break;
    case 312:
    case 1009:
        UpdateUiEnable(event, selected != 0);
        break;
    case 824:
        UpdateUiEnable(event, Tools().HasTool(id) && selected > 1);
        break;
    case 830:
    case 831:
        UpdateUiEnable(event, Tools().HasTool(id) && selected != 0 && (set > 1 || subset > 0));
        break;
    case 832:
        UpdateUiEnable(event, set < n);
        break;
    case 104:
    case 105:
        UpdateUiEnable(event, n > 1);
        break;
    case 1219:
        UpdateUiCheck(event, performers.GetPlaybackSpeed() == 1);
        break;
    case 1220:
        UpdateUiCheck(event, performers.GetPlaybackSpeed() == 2);
        break;
    default:
        break;
    }
}

void DrillFrame::prv_BindMenuCommands()
{
    auto on = [this](int id, auto handler) {
        Bind(
            wxEVT_MENU, [handler](wxCommandEvent& e) { handler(e); }, id);
    };

    // File.
    on(5002, [this](wxCommandEvent&) {
        if (!AskToSaveChanges())
            return;
        Tools().SetTool(0);
        NewDrill();
        if (m_panelMain)
            m_panelMain->RefreshView();
    });
    on(5000, [this](wxCommandEvent&) { OnOpen(); });
    for (int id = kRecentFirst; id < kRecentFirst + kRecentShown; ++id)
        on(id, [this](wxCommandEvent& e) {
            if (!AskToSaveChanges())
                return;
            wxBusyCursor busy;
            Refresh(false);
            Update();
            const wxString path
                = GlobalSettings::GetInstance()->GetAdministrationSettings()->GetRecentDrill(e.GetId() - kRecentFirst);
            if (!path.empty())
                Load(path, false);
            RefreshViews();
        });
    on(5003, [this](wxCommandEvent&) { SaveCurrent(); });
    on(5004, [this](wxCommandEvent&) { SaveAs(); });
    on(16011, [this](wxCommandEvent&) { OnExportShow(); });
    on(16012, [this](wxCommandEvent&) { OnExportJSON(); });
    on(16013, [this](wxCommandEvent&) { OnImportJSON(); });
    on(16016, [](wxCommandEvent&) {
        if (Corvanta* app = Corvanta::GetRunning())
            app->SwitchLanguage();
    });
    on(16017, [this](wxCommandEvent&) {
        Performers().ValidatePerformerSetData();
        crv::misc::MessageBox(_("Logging Set Data Complete"), _("Corvanta"), wxOK | wxCENTRE, this);
    });
    on(5006, [this](wxCommandEvent&) { prv_OnExit(); });

    // Edit.
    on(5007, [this](wxCommandEvent&) { prv_Undo(false); });
    on(5008, [this](wxCommandEvent&) { prv_Undo(true); });
    on(5032, [](wxCommandEvent&) {
        int subset = 0;
        const int set = Sets().GetCurrentSet(&subset);
        if (Tools().GetToolMode() == 1101) {
            if (PerformerGroup* group = Performers().GetSelectionGroup(); group && Performers().GetSelectionCount() > 0)
                Performers().CopyPerformerPositions(*group, set, subset);
        } else if (Tools().GetToolMode() == 1102 && Sets().HasSelectedForm()) {
            Sets().CopySelectedForms();
        }
    });
    on(5033, [this](wxCommandEvent&) {
        int subset = 0;
        const int set = Sets().GetCurrentSet(&subset);
        if (Tools().GetToolMode() == 1101) {
            if (!Performers().HasCopiedPositions())
                return;
            // The clipboard may name any performer, so the record keeps everyone's place in this subset.
            PerformerGroup everyone;
            for (const auto& p : Performers().GetPerformerList())
                everyone.InsertName(p->GetName());
            UndoSingleton::GetInstance().AddUndo(std::make_unique<UAMovePerformer>(set, subset, everyone));
            Performers().PastePerformerPositions(set, subset);
        } else if (Tools().GetToolMode() == 1102) {
            prv_AddFormsWithUndo(&DrillSetListSingleton::PasteForms);
        } else
            return;
        RefreshViews();
    });
    on(5037, [this](wxCommandEvent&) {
        int subset = 0;
        const int set = Sets().GetCurrentSet(&subset);
        if (Tools().GetToolMode() == 1101)
            Performers().SelectAll();
        else if (Tools().GetToolMode() == 1102)
            Sets().SelectAllFormsOfSubset(set, subset);
        else
            return;
        RefreshViews();
        Tools().UpdateToolDisplay();
    });
    // The performer list hides and shows without an undo record of its own; the record is made here.
    on(340, [this](wxCommandEvent&) {
        PerformerGroup* selection = Performers().GetSelectionGroup();
        if (!selection || Performers().GetSelectionCount() == 0)
            return;
        UndoSingleton::GetInstance().AddUndo(std::make_unique<UAHide>(*selection, false));
        Performers().HideSelected();
        RefreshViews();
    });
    on(341, [this](wxCommandEvent&) {
        PerformerGroup hidden;
        for (const auto& p : Performers().GetPerformerList())
            if (p->IsHidden())
                hidden.InsertName(p->GetName());
        if (hidden.GetCount() > 0)
            UndoSingleton::GetInstance().AddUndo(std::make_unique<UAHide>(hidden, true));
        Performers().ShowAll();
        RefreshViews();
    });
    for (int id : { 16018, 16019 })
        on(id, [this](wxCommandEvent& e) {
            const int axis = e.GetId() == 16018 ? 0 : 1;
            if (Tools().GetToolMode() == 1101) {
                if (Performers().GetSelectionCount() > 0)
                    Performers().RecordMoveUndo();
                Performers().FlipSelected(axis);
            } else if (Tools().GetToolMode() == 1102) {
                RecordSelectedFormsUndo();
                Sets().FlipSelectedForms(axis);
            }
            Tools().UpdateToolDisplay();
            RefreshViews();
        });
    auto selectionMode = [this](wxCommandEvent& e) {
        const int m = e.GetId();
        if (m != 1103 && Tools().IsCurrentTool(1103))
            Tools().SetTool(899);
        if (m == 1103)
            Tools().SetTool(1103);
        Tools().SetToolMode(m);
        if (m_panelMain)
            m_panelMain->RefreshView();
    };
    for (int id : { 1101, 1102, 1103 }) {
        Bind(wxEVT_MENU, selectionMode, id);
        Bind(wxEVT_TOGGLEBUTTON, selectionMode, id);
    }
    for (int id : { 1150, 1151, 1152 })
        on(id, [](wxCommandEvent& e) {
            if (Gui* gui = Gui::GetInstance())
                gui->SetSelectionType(e.GetId());
        });
    Bind(
        wxEVT_MENU,
        [](wxCommandEvent& e) {
            if (Gui* gui = Gui::GetInstance())
                gui->SetSnapMode(e.GetId());
        },
        413, 416);

    // Drill.
    auto stepSubset = [this](bool next) {
        int subset = 0;
        const int set = Sets().GetCurrentSet(&subset);
        int toSet = set;
        int toSubset = subset;
        if (next)
            Sets().GetNextSubset(set, subset, toSet, toSubset);
        else
            Sets().GetPreviousSubset(set, subset, toSet, toSubset);
        Sets().SetCurrentSubsetAndCount(toSet, toSubset, 0);
        RefreshViews();
    };
    on(100, [stepSubset](wxCommandEvent&) { stepSubset(true); });
    on(101, [stepSubset](wxCommandEvent&) { stepSubset(false); });
    on(102, [this](wxCommandEvent&) {
        Sets().SetCurrentSetAndCount(1, 0);
        RefreshViews();
    });
    on(103, [this](wxCommandEvent&) {
        Sets().SetCurrentSetAndCount(Sets().GetNumberOfSets(), 0);
        RefreshViews();
    });
    on(300, [this](wxCommandEvent&) { prv_OnAddSet(); });
    on(301, [this](wxCommandEvent&) { prv_OnDeleteSet(); });
    on(304, [this](wxCommandEvent&) { prv_OnInsertSubset(); });
    on(302, [this](wxCommandEvent&) { prv_OnConvertSetToSubset(); });
    on(303, [this](wxCommandEvent&) { prv_OnConvertSubsetToSet(); });
    on(315, [this](wxCommandEvent&) { prv_OnRemoveOrCrop(false); });
    on(316, [this](wxCommandEvent&) { prv_OnRemoveOrCrop(true); });
    on(1214, [this](wxCommandEvent&) {
        if (Tools().IsToolBusy())
            return;
        UndoSingleton::GetInstance().AddUndo(std::make_unique<UAPrependSet>());
        Sets().SetCurrentSetAndCount(1, 0);
        crv::ports::Timeline().PrependSetTime();
        Sets().PrependSet();
        Sets().UpdateTimeline();
        if (m_panelMain)
            m_panelMain->RefreshView();
    });

    // Tool openers; the tool's own start-up (a new form, a handed-over group) belongs to the tool.
    for (const ToolCommand& command : kToolCommands)
        on(command.commandId, [this, command](wxCommandEvent&) {
            if (command.commandId >= 810 && command.commandId <= 814)
                Sets().DeSelectAllForms(std::string());
            Tools().SetTool(command.toolId);
            if (command.fullRefresh)
                RefreshViews();
            else if (m_panelMain)
                m_panelMain->RefreshView();
        });

    // Form files.
    on(333, [this](wxCommandEvent&) {
        prv_AddFormsWithUndo(&DrillSetListSingleton::LoadForms);
        UpdateUndoRedoButtons();
        RefreshViews();
    });
    on(332, [](wxCommandEvent&) { Sets().SaveSelectedForms(); });

    // A form tool's request, queued so that the tool is out of its own handler when its form is replaced.
    on(560, [this](wxCommandEvent& e) {
        prv_ConvertFormWithUndo(std::string(e.GetString().mb_str()));
        RefreshViews();
    });

    // Tools that start from the performer selection.
    for (int id : { 824, 830, 831 })
        on(id, [this](wxCommandEvent& e) {
            const int toolId = e.GetId();
            int subset = 0;
            const int set = Sets().GetCurrentSet(&subset);
            if (Performers().GetSelectionCount() == 0)
                return;
            if (toolId != 824 && set == 1 && subset == 0)
                return;
            if (Tools().SetTool(toolId))
                Tools().HandSelectionToTool(toolId);
            if (m_panelMain)
                m_panelMain->RefreshView();
        });

    // Playback and view.
    on(105, [this](wxCommandEvent&) {
        Performers().StartPlayback();
        if (m_panelMain)
            m_panelMain->RefreshView();
    });
    on(104, [this](wxCommandEvent&) {
        Performers().StartPlayback();
        if (m_panelMain)
            m_panelMain->RefreshView();
    });
    on(106, [this](wxCommandEvent&) {
        Performers().StopPlayback();
        if (m_panelMain)
            m_panelMain->RefreshView();
    });
    on(1219, [this](wxCommandEvent& e) { prv_OnSpeed(e); });
    on(1220, [this](wxCommandEvent& e) { prv_OnSpeed(e); });
    for (int id : { 700, 701, 702 }) {
        auto viewMode = [this](wxCommandEvent& e) { SetViewMode(e.GetId(), true); };
        Bind(wxEVT_MENU, viewMode, id);
        Bind(wxEVT_TOGGLEBUTTON, viewMode, id);
    }

    // Accelerator-only commands.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& e) {
            static const int steps[] = { 5, 3, 1, -5, -3, -1 };
            if (m_panelMain)
                m_panelMain->Zoom(steps[e.GetId() - 1020]);
        },
        1020, 1025);
    on(1026, [this](wxCommandEvent&) {
        Sets().NextCount();
        RefreshViews();
    });
    on(1027, [this](wxCommandEvent&) {
        Sets().PreviousCount();
        RefreshViews();
    });
    on(1030, [](wxCommandEvent&) {
        if (Performers().IsPlaying())
            Performers().StopPlayback();
        else
            Performers().StartPlayback();
    });
    on(1031, [this](wxCommandEvent&) {
        wxCommandEvent toggle(wxEVT_TOGGLEBUTTON, Tools().GetToolMode() == 1101 ? 1102 : 1101);
        toggle.SetEventObject(this);
        wxPostEvent(this, toggle);
    });
    Bind(wxEVT_CHAR_HOOK, &DrillFrame::prv_OnCharHook, this);
    prv_BindViewCommands();

    const std::pair<int, int> updateRanges[] = { { 1101, 1103 }, { 1150, 1152 }, { 700, 702 }, { 413, 415 },
        { 16002, 16002 }, { 5007, 5037 }, { 340, 341 }, { 100, 101 }, { 300, 304 }, { 315, 316 }, { 804, 804 },
        { 332, 332 }, { 312, 312 }, { 830, 832 }, { 824, 824 }, { 1009, 1009 }, { 1219, 1220 }, { 104, 105 } };
    for (const auto& [first, last] : updateRanges)
        Bind(wxEVT_UPDATE_UI, &DrillFrame::prv_OnUpdateUi, this, first, last);
    for (int id : kNotInThisBuild)
        Bind(wxEVT_UPDATE_UI, &DrillFrame::prv_OnUpdateUi, this, id);
    for (const ToolCommand& command : kToolCommands)
        Bind(wxEVT_UPDATE_UI, &DrillFrame::prv_OnUpdateUi, this, command.commandId);
}
