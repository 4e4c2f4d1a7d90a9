// The main frame's menu bar, keys and menu commands in a real window: labels and keys as the program shows them,
// the structural drill edits and their undo, the edit commands by selection mode, and the enable rules.

#include "app/AdministrationSettings.h"
#include "app/CameraView.h"
#include "app/Corvanta.h"
#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "files/FileDialogs.h"
#include "forms/FormArc.h"
#include "forms/FormLine.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/FrameCommand.h"
#include "frame/FrameWiring.h"
#include "frame/MainWindowSupport.h"
#include "frame/RunUntil.h"
#include "frame/ToggleToolbar.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "model/ToolsPort.h"
#include "support/PortOverrides.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewRegistration.h"
#include "view/GL_Window.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <deque>
#include <functional>
#include <map>
#include <set>

namespace {

// Whether this build has the cascade tool (its build option); without it no flag brings the tool's item.
constexpr bool kCascadeBuilt = CORVANTA_CASCADE_TOOL;

using Answer = crv::FileDialogs::Answer;

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::FileDialogs::Register(&dialogs);
        frame = frametest::OpenMainWindow();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        frametest::CloseMainWindow(frame);
        crv::FileDialogs::Register(nullptr);
    }

    // Sets of 8, 16 and 12 counts and four performers that stand still in set 1.
    static void BuildDrill()
    {
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.SetCountsForSet(1, 8);
        sets.AddNewSet(16, -1, false, true);
        sets.AddNewSet(12, -1, false, true);
        auto& list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < 4; ++i)
            list.AddPerformer(1.0f * i, 2.0f);
        sets.SetCurrentSetAndCount(1, 0);
        UndoSingleton::GetInstance().Clear();
        UndoSingleton::GetInstance().SetSaved(true);
    }
    void Command(int id, bool checked = false)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        event.SetInt(checked ? 1 : 0);
        frame->ProcessWindowEvent(event);
    }
    // The menu-state answer for an id: -1 no answer, else enabled (or checked).
    int Answer(int id, bool check = false)
    {
        wxUpdateUIEvent event(id);
        frame->ProcessWindowEvent(event);
        if (check)
            return event.GetSetChecked() ? event.GetChecked() : -1;
        return event.GetSetEnabled() ? event.GetEnabled() : -1;
    }
    static std::vector<int> Counts()
    {
        auto& sets = DrillSetListSingleton::GetInstance();
        std::vector<int> counts;
        for (int s = 1; s <= sets.GetNumberOfSets(); ++s)
            counts.push_back(sets.GetTotalCountsForSet(s));
        return counts;
    }
    static int SubsetsOf(int set)
    {
        return DrillSetListSingleton::GetInstance().GetDrillSetAt(set)->GetNumberOfSubsets();
    }

    crvtest::ScriptedDialogs dialogs;
    DrillFrame* frame = nullptr;
};

wxString Accel(const wxMenuItem* item)
{
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    return accel ? accel->ToRawString() : wxString();
}

void CollectItems(const wxMenu* menu, std::vector<const wxMenuItem*>& out)
{
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        out.push_back(item);
        if (item->GetSubMenu())
            CollectItems(item->GetSubMenu(), out);
    }
}

TEST_F(MenusTest, MenuBarCarriesTheTitlesLabelsKeysAndHelpTexts)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const char* titles[] = { "&File", "&Edit", "&Selection", "D&rill", "For&ms", "&Performer", "&Design", "Playb&ack",
        "&View", "&Help" };
    ASSERT_EQ(bar->GetMenuCount(), std::size(titles));
    for (size_t i = 0; i < std::size(titles); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);

    struct Row {
        int id;
        const char* label;
        const char* help;
        wxItemKind kind;
    };
    const Row rows[] = {
        { 5002, "New\tCtrl-Shift-Alt-N", "New Drill", wxITEM_NORMAL },
        { 5003, "Save\tCtrl-S", "Save Current Drill", wxITEM_NORMAL },
        { 5006, "E&xit\tAlt-X", "Quit Corvanta", wxITEM_NORMAL },
        { 331, "Print to PDF\tCtrl-Alt+F", "", wxITEM_NORMAL },
        { 1101, "Peformer Mode\tAlt-3", "Edit Performer Locations", wxITEM_RADIO },
        { 16019, "Flip Verticallly\tCtrl-Shift-V", "", wxITEM_NORMAL },
        { 413, "&Snap to 1 pace\tCtrl-Alt-1", "Snap to 1 Pace", wxITEM_RADIO },
        { 100, "Next Set\tCtrl+]", "Move to the Next Set", wxITEM_NORMAL },
        { 316, "&Crop Selected From Subset\tCtrl-Alt-Q",
            "Keep Selected Performers on Subset, Remove all others (they will no longer have a subset here)",
            wxITEM_NORMAL },
        { 1221, "&Loop\tctrl-l", "Toggle the looping of the current playback", wxITEM_CHECK },
        // The toolkit keeps no text after a tab that names no key it knows.
        { 104, "Play &Range", "Play the range defined by the green and red markers in the timeline", wxITEM_NORMAL },
        { 50, "Lighting\tCtrl-I", "Toggle Lighting", wxITEM_CHECK },
        { 700, "Print Layout\tF4", "View Print Layout", wxITEM_RADIO },
        { 5009, "&Online Help\tF1", "Go to online Help", wxITEM_NORMAL },
        // Keys moved off a clash keep their labels.
        { 825, "Performer Editor\tCtrl-Shift-7", "Edit Performer Properties", wxITEM_NORMAL },
        { 810, "Multi-Curve\tAlt-Shift-M", "Open Multi-Curve Tool", wxITEM_NORMAL },
        { 830, "Follow Leader\tAlt-Shift-F", "Open Follow the Leader Tool", wxITEM_NORMAL },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const wxMenuItem* item = bar->FindItem(row.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabel(), row.label);
        EXPECT_EQ(item->GetHelp(), row.help);
        EXPECT_EQ(item->GetKind(), row.kind);
    }

    // Performer menu: nine items, three separators, no cascade item without its build flag.
    const wxMenu* performer = bar->GetMenu(5);
    int separators = 0;
    for (const wxMenuItem* item : performer->GetMenuItems())
        separators += item->IsSeparator();
    EXPECT_EQ(performer->GetMenuItemCount() - separators, 9u);
    EXPECT_EQ(separators, 3);
    EXPECT_EQ(performer->GetMenuItems().GetLast()->GetData()->GetId(), 830);

    // Starting checks of the radio groups and the lighting item.
    for (int id : { 1101, 702, 413, 1150, 50 })
        EXPECT_TRUE(bar->IsChecked(id)) << id;

    // Every key is unique across the bar, and none is the Alt+letter of a menu title.
    std::vector<const wxMenuItem*> items;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        CollectItems(bar->GetMenu(m), items);
    std::map<wxString, int> seen;
    const std::set<wxString> mnemonics
        = { "Alt+F", "Alt+E", "Alt+S", "Alt+R", "Alt+M", "Alt+P", "Alt+D", "Alt+A", "Alt+V", "Alt+H" };
    for (const wxMenuItem* item : items) {
        const wxString key = Accel(item);
        if (key.empty())
            continue;
        EXPECT_EQ(seen.count(key), 0u) << key << " on " << item->GetId() << " and " << seen[key];
        seen[key] = item->GetId();
        EXPECT_EQ(mnemonics.count(key), 0u) << key << " on " << item->GetId();
    }
}

TEST_F(MenusTest, CascadeBuildFlagAddsItsItemWithAKeyOfItsOwn)
{
    EXPECT_EQ(frame->GetMenuBar()->FindItem(832), nullptr) << "off in the shipped configuration";
    UndoSingleton::GetInstance().SetSaved(true);
    frame->Close(true);
    wxTheApp->Yield();

    Corvanta::SetBuildConfigValue("ENABLE_CASCADE_TOOL", "true");
    frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
    // The menus are built once the window has painted, and read the flag then.
    if (frame)
        frametest::WaitUntilOnScreen(frame);
    Corvanta::SetBuildConfigValue("ENABLE_CASCADE_TOOL", "false");
    ASSERT_NE(frame, nullptr);
    const wxMenuItem* circle = frame->GetMenuBar()->FindItem(812);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(Accel(circle), "Alt+C");
    const wxMenuItem* cascade = frame->GetMenuBar()->FindItem(832);
    if (!kCascadeBuilt) {
        EXPECT_EQ(cascade, nullptr) << "the tool is not in this build";
        return;
    }
    ASSERT_NE(cascade, nullptr);
    EXPECT_EQ(cascade->GetItemLabel(), "Cascade Stepoff and Halt\tAlt-Shift-C");
    EXPECT_EQ(Accel(cascade), "Alt+Shift+C");
    EXPECT_EQ(frame->GetMenuBar()->GetMenu(5)->GetMenuItems().GetLast()->GetData()->GetId(), 832);
}

TEST_F(MenusTest, RecentDrillsFillTheSubmenuAndFollowTheSettings)
{
    wxMenu* recent = frame->GetRecentMenu();
    ASSERT_NE(recent, nullptr);
    AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
    auto shown = [&] { return std::min<size_t>(admin->GetRecentDrills().size(), 5); };
    // Built from the settings as they were at start-up (earlier runs in this home may have left some).
    EXPECT_EQ(recent->GetMenuItemCount(), shown());

    const wxString dir = wxString::FromUTF8(crvtest::TempHome()) + "/Shows";
    for (const char* name : { "Spring.drl", "Summer.drl", "Fall.drl" })
        admin->SetLastOpenedDrill(dir + "/" + name);
    Answer(crv::code::CMD_RECENT_FIRST);
    ASSERT_EQ(recent->GetMenuItemCount(), shown());
    EXPECT_EQ(recent->FindItem(16002)->GetItemLabelText(), "Fall.drl");
    EXPECT_EQ(recent->FindItem(16002)->GetHelp(), dir + "/Fall.drl");
    EXPECT_EQ(recent->FindItem(16004)->GetItemLabelText(), "Spring.drl");

    admin->SetLastOpenedDrill(dir + "/Winter.drl");
    Answer(crv::code::CMD_RECENT_FIRST);
    EXPECT_EQ(recent->GetMenuItemCount(), shown());
    EXPECT_EQ(recent->FindItem(16002)->GetItemLabelText(), "Winter.drl");
    EXPECT_EQ(recent->FindItem(16005)->GetItemLabelText(), "Spring.drl");
}

void CollectRows(const std::vector<crv::FrameCommand>& rows, std::vector<const crv::FrameCommand*>& out)
{
    for (const crv::FrameCommand& row : rows) {
        out.push_back(&row);
        CollectRows(row.items, out);
    }
}

std::vector<const crv::FrameCommand*> AllRows()
{
    std::vector<const crv::FrameCommand*> rows;
    for (const crv::CommandMenu& menu : crv::FrameCommandTable())
        CollectRows(menu.rows, rows);
    return rows;
}

// A row whose rule had no update binding would leave its item as it was built, whatever the drill says.
TEST_F(MenusTest, EveryRowWithARuleAnswersItsUpdateRequest)
{
    BuildDrill();
    ASSERT_EQ(ToolSingleton::Instance()->GetToolMode(), 1101) << "the mode in which every rule answers";
    int asked = 0;
    for (const crv::FrameCommand* row : AllRows()) {
        if (!row->HasUpdateRule() || row->kind == crv::FrameCommand::Kind::Recent)
            continue;
        wxUpdateUIEvent event(row->id);
        frame->ProcessWindowEvent(event);
        EXPECT_TRUE(event.GetSetEnabled() || event.GetSetChecked()) << row->id;
        ++asked;
    }
    // The print commands and the wizard have no rule of their own any more (they were disabled until built); the
    // cascade tool's row is there only where the tool is built.
    EXPECT_GE(asked, kCascadeBuilt ? 60 : 59);
}

// The keys that no menu label carries: each maps to its command, and the command has a handler.
TEST_F(MenusTest, EveryKeyOfTheAcceleratorTableReachesItsCommand)
{
    struct Key {
        int flags;
        int code;
        int id;
    };
    const Key keys[] = { { wxACCEL_CTRL, '=', 1022 }, { wxACCEL_CTRL, '+', 1022 }, { wxACCEL_CTRL, '-', 1025 },
        { wxACCEL_CTRL, '_', 1025 }, { wxACCEL_CTRL, WXK_NUMPAD_ADD, 1022 },
        { wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, 1025 }, { wxACCEL_CTRL, '0', 1020 }, { wxACCEL_CTRL, ')', 1020 },
        { wxACCEL_CTRL, '9', 1023 }, { wxACCEL_CTRL, '(', 1023 }, { wxACCEL_CTRL, WXK_NUMPAD0, 1020 },
        { wxACCEL_CTRL, WXK_NUMPAD9, 1023 }, { wxACCEL_CTRL, WXK_SPACE, 1030 }, { wxACCEL_CTRL, WXK_TAB, 1031 },
        { wxACCEL_NORMAL, WXK_F5, 70 }, { wxACCEL_NORMAL, WXK_F6, 71 }, { wxACCEL_NORMAL, WXK_F7, 72 },
        { wxACCEL_NORMAL, WXK_F8, 73 }, { wxACCEL_NORMAL, WXK_F9, 74 }, { wxACCEL_NORMAL, WXK_F10, 75 },
        { wxACCEL_NORMAL, WXK_F11, 76 }, { wxACCEL_NORMAL, WXK_F12, 77 }, { wxACCEL_CTRL, WXK_RIGHT, 1026 },
        { wxACCEL_CTRL, WXK_LEFT, 1027 } };
    size_t entries = 0;
    for (const crv::FrameCommand* row : AllRows())
        entries += row->keys.size();
    EXPECT_EQ(entries, std::size(keys));

    const wxAcceleratorTable* table = frame->GetAcceleratorTable();
    ASSERT_TRUE(table && table->IsOk());
    for (const Key& key : keys) {
        SCOPED_TRACE(key.id);
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = key.code;
        press.SetControlDown(key.flags == wxACCEL_CTRL);
        EXPECT_EQ(table->GetCommand(press), key.id);
        wxCommandEvent command(wxEVT_MENU, key.id);
        command.SetEventObject(frame);
        EXPECT_TRUE(frame->ProcessWindowEvent(command)) << "no handler";
    }
    // Ctrl+Space started playback and Ctrl+Tab queued a mode switch; the presets left the 3D view.
    PerformerListSingleton::GetInstance().StopPlayback();
    wxTheApp->Yield();
    frame->SetViewMode(crv::code::VIEW_2D, true);
}

// A tool switch that only records what the commands ask of it.
struct RecordingTools {
    RecordingTools()
    {
        crv::ports::ToolsPort& port = crv::ports::Tools();
        overrides.Wire(port.SetTool, [this](int toolId) {
            opened.push_back(toolId);
            return true;
        });
        overrides.Wire(port.HandSelectionToTool, [this](int toolId) { handed.push_back(toolId); });
    }
    crvtest::PortOverrides overrides;
    std::vector<int> opened;
    std::vector<int> handed;
};

TEST_F(MenusTest, ToolCommandsOpenTheirToolAndHandOverTheSelection)
{
    BuildDrill();
    RecordingTools tools;
    std::vector<std::pair<int, int>> cases = { { 1009, 822 }, { 808, 808 }, { 811, 811 }, { 806, 806 } };
    if (kCascadeBuilt)
        cases.emplace_back(832, 832);
    for (const auto& [command, tool] : cases) {
        tools.opened.clear();
        Command(command);
        EXPECT_EQ(tools.opened, std::vector<int> { tool }) << command;
    }
    // The path tools need a selection and an earlier position; then the selection goes to the new tool.
    tools.opened.clear();
    Command(crv::code::FOLLOW_LEADER_TOOL);
    EXPECT_TRUE(tools.opened.empty());
    PerformerListSingleton::GetInstance().SelectAll();
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(2, 0);
    Command(crv::code::FOLLOW_LEADER_TOOL);
    EXPECT_EQ(tools.opened, std::vector<int> { 830 });
    EXPECT_EQ(tools.handed, std::vector<int> { 830 });
}

// Every row that opens a tool, sent from the first drill position where its enable rule allows it, makes that
// tool the current one. Each starts from the selection tool, so no tool is already current.
TEST_F(MenusTest, EveryToolRowOpensItsToolWhereItsRuleAllows)
{
    BuildDrill();
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& list = PerformerListSingleton::GetInstance();
    ToolSingleton& tools = *ToolSingleton::GetInstance();
    const int home = tools.GetToolId();
    const struct {
        const char* what;
        bool selected;
        int set;
    } places[] = { { "set 1, nobody selected", false, 1 }, { "set 1, everyone selected", true, 1 },
        { "set 2, everyone selected", true, 2 } };
    std::vector<int> neverAllowed;
    int opened = 0;
    for (const crv::FrameCommand* row : AllRows()) {
        if (!row->tool || row->later || row->tool == home)
            continue;
        bool allowed = false;
        for (const auto& place : places) {
            ASSERT_TRUE(tools.SetTool(home)) << row->id;
            frametest::RunUntil(20000, [&] { return tools.GetToolId() == home; });
            list.ClearSelection();
            if (place.selected)
                list.SelectAll();
            sets.SetCurrentSetAndCount(place.set, 0);
            if (Answer(row->id) != 1)
                continue;
            allowed = true;
            Command(row->id);
            EXPECT_TRUE(frametest::RunUntil(20000, [&] { return tools.GetToolId() == row->tool; }))
                << "command " << row->id << " at " << place.what << " leaves tool " << tools.GetToolId() << ", not "
                << row->tool;
            ++opened;
            break;
        }
        if (!allowed)
            neverAllowed.push_back(row->id);
    }
    EXPECT_TRUE(neverAllowed.empty()) << "rows no position allows: " << ::testing::PrintToString(neverAllowed);
    EXPECT_GE(opened, 20);
    tools.SetTool(home);
}

TEST_F(MenusTest, DeletingASetMergesItsCountsAndUndoBringsItBack)
{
    BuildDrill();
    frame->DeleteSet(3, 0, true, false);
    EXPECT_EQ(Counts(), (std::vector<int> { 8, 28 }));

    frame->NewDrill();
    BuildDrill();
    frame->DeleteSet(3, 0, false, false);
    EXPECT_EQ(Counts(), (std::vector<int> { 8, 16 }));

    // Through the command, at set 2: recorded, unsaved, and one undo restores the three sets.
    frame->NewDrill();
    BuildDrill();
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.SetCurrentSetAndCount(2, 0);
    Command(crv::code::CMD_DELETE_SET);
    EXPECT_EQ(Counts(), (std::vector<int> { 24, 12 }));
    EXPECT_TRUE(frame->IsSaveNeeded());
    Command(crv::code::CMD_UNDO);
    EXPECT_EQ(Counts(), (std::vector<int> { 8, 16, 12 }));
}

TEST_F(MenusTest, DeleteKeepsTheLastSetButNotItsLaterSubsets)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.SetCountsForSet(1, 8);
    PerformerListSingleton::GetInstance().AddPerformer(0, 0);
    sets.SetCurrentSetAndCount(1, 4);
    ASSERT_TRUE(frame->InsertSubsetAtCount(1, 0, 4));
    EXPECT_FALSE(frame->InsertSubsetAtCount(1, 0, 4)) << "the count already starts a subset";
    ASSERT_EQ(SubsetsOf(1), 2);

    sets.SetCurrentSetAndCount(1, 0);
    Command(crv::code::CMD_DELETE_SET);
    EXPECT_EQ(sets.GetNumberOfSets(), 1);
    EXPECT_EQ(SubsetsOf(1), 2);

    sets.SetCurrentSubsetAndCount(1, 1, 0);
    Command(crv::code::CMD_DELETE_SET);
    EXPECT_EQ(SubsetsOf(1), 1);
    EXPECT_EQ(Counts(), (std::vector<int> { 8 }));
    Command(crv::code::CMD_UNDO);
    EXPECT_EQ(SubsetsOf(1), 2);
}

TEST_F(MenusTest, AddAndInsertSplitInsideASetAndUndoRestoresIt)
{
    BuildDrill();
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& undo = UndoSingleton::GetInstance();

    // Inside set 1: split at count 6, the second part becomes set 2.
    sets.SetCurrentSetAndCount(1, 6);
    Command(crv::code::CMD_ADD_SET);
    EXPECT_EQ(Counts(), (std::vector<int> { 6, 2, 16, 12 }));
    EXPECT_EQ(sets.GetCurrentSet(), 2);
    EXPECT_EQ(undo.GetUndoCount(), 1);
    Command(crv::code::CMD_UNDO);
    EXPECT_EQ(Counts(), (std::vector<int> { 8, 16, 12 }));
    EXPECT_EQ(SubsetsOf(1), 1);

    // At count 0 of the last set: a set of 8 counts after it, made current; undo takes it away.
    sets.SetCurrentSetAndCount(3, 0);
    Command(crv::code::CMD_ADD_SET);
    EXPECT_EQ(Counts(), (std::vector<int> { 8, 16, 12, 8 }));
    EXPECT_EQ(sets.GetCurrentSet(), 4);
    Command(crv::code::CMD_UNDO);
    EXPECT_EQ(Counts(), (std::vector<int> { 8, 16, 12 }));

    // Insert Subset: nothing at count 0; at count 4 a subset starting there, undoable.
    sets.SetCurrentSetAndCount(2, 0);
    Command(crv::code::CMD_INSERT_SUBSET);
    EXPECT_EQ(SubsetsOf(2), 1);
    sets.SetCurrentSetAndCount(2, 4);
    Command(crv::code::CMD_INSERT_SUBSET);
    EXPECT_EQ(SubsetsOf(2), 2);
    EXPECT_TRUE(sets.IsSubsetStart(2, 4));
    Command(crv::code::CMD_UNDO);
    EXPECT_EQ(SubsetsOf(2), 1);
    EXPECT_EQ(Counts(), (std::vector<int> { 8, 16, 12 }));
}

TEST_F(MenusTest, ArrowNudgeMovesOneMinorGridStepOnlyAtASubsetStart)
{
    BuildDrill();
    Gui* gui = Gui::GetInstance();
    gui->SetGridDistanceBetweenMajorLines(20.0f, GRID_AXIS_WIDTH);
    gui->SetGridDistanceBetweenMajorLines(20.0f, GRID_AXIS_DEPTH);
    ASSERT_FLOAT_EQ(gui->GetMinorGridSpacing(0), 5.0f);
    auto& list = PerformerListSingleton::GetInstance();
    auto first = list.GetPerformerList().front();
    list.SelectPerformer(first->GetName(), true);
    const VECTOR3 before = first->GetPositionAtSubset(1, 0);

    frame->OnMoveSelected(WXK_RIGHT);
    frame->OnMoveSelected(WXK_UP);
    const VECTOR3 after = first->GetPositionAtSubset(1, 0);
    EXPECT_NEAR(after.x - before.x, 0.5f, 1e-4);
    EXPECT_NEAR(after.y - before.y, 0.5f, 1e-4);
    EXPECT_TRUE(frame->IsSaveNeeded());
    Command(crv::code::CMD_UNDO);
    Command(crv::code::CMD_UNDO);
    EXPECT_NEAR(first->GetPositionAtSubset(1, 0).x, before.x, 1e-4);

    // Inside a subset the key only beeps.
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 3);
    const int undoCount = UndoSingleton::GetInstance().GetUndoCount();
    frame->OnMoveSelected(WXK_LEFT);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undoCount);
    EXPECT_NEAR(first->GetPositionAtSubset(1, 0).x, before.x, 1e-4);
}

TEST_F(MenusTest, EditCommandsActOnPerformersAndAreUndoable)
{
    BuildDrill();
    auto& list = PerformerListSingleton::GetInstance();
    auto& undo = UndoSingleton::GetInstance();
    ASSERT_EQ(ToolSingleton::Instance()->GetToolMode(), 1101);
    auto first = list.GetPerformerList()[0];
    auto second = list.GetPerformerList()[1];

    Command(crv::code::CMD_SELECT_ALL);
    EXPECT_EQ(list.GetSelectionCount(), 4);

    // Hide and show all, each recorded.
    list.SelectPerformer(first->GetName(), true);
    Command(crv::code::CMD_HIDE);
    EXPECT_TRUE(first->IsHidden());
    EXPECT_TRUE(frame->IsSaveNeeded());
    EXPECT_EQ(Answer(crv::code::CMD_SHOW_ALL), 1);
    Command(crv::code::CMD_UNDO);
    EXPECT_FALSE(first->IsHidden());

    // Flip horizontally mirrors x; undo puts it back.
    list.SelectPerformer(second->GetName(), true);
    const VECTOR3 p = second->GetPositionAtSubset(1, 0);
    const int before = undo.GetUndoCount();
    Command(crv::code::CMD_FLIP_HORIZONTALLY);
    EXPECT_EQ(undo.GetUndoCount(), before + 1);
    Command(crv::code::CMD_UNDO);
    EXPECT_NEAR(second->GetPositionAtSubset(1, 0).x, p.x, 1e-4);

    // Copy with an empty selection keeps nothing; copy and paste onto set 2.
    list.ClearSelection();
    Command(crv::code::CMD_COPY);
    EXPECT_FALSE(list.HasCopiedPositions());
    list.SelectPerformer(second->GetName(), true);
    Command(crv::code::CMD_COPY);
    EXPECT_TRUE(list.HasCopiedPositions());
    EXPECT_EQ(Answer(crv::code::CMD_PASTE), 1);
    const VECTOR3 copied = second->GetPositionAtSubset(1, 0);
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(2, 0);
    second->SetPosition(VECTOR3(copied.x + 3.0f, copied.y, 0.0f), 2, 0);
    Command(crv::code::CMD_PASTE);
    EXPECT_NEAR(second->GetPositionAtSubset(2, 0).x, copied.x, 1e-4);
    Command(crv::code::CMD_UNDO);
    EXPECT_NEAR(second->GetPositionAtSubset(2, 0).x, copied.x + 3.0f, 1e-4) << "paste is undoable";
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);

    // Path mode: Select All does nothing.
    ToolSingleton::Instance()->SetToolMode(1103);
    list.ClearSelection();
    Command(crv::code::CMD_SELECT_ALL);
    EXPECT_EQ(list.GetSelectionCount(), 0);
    EXPECT_EQ(Answer(crv::code::CMD_COPY), 0);
}

TEST_F(MenusTest, MenuStateFollowsTheDrillPosition)
{
    // One set: playback, next set and the set conversions are off; previous set is off at subset 0.
    auto& sets = DrillSetListSingleton::GetInstance();
    struct Case {
        int id;
        int expected;
    };
    // A tool that is not in this build has no rule to answer (-1).
    for (const Case& c : { Case { 105, 0 }, { 104, 0 }, { 100, 0 }, { 101, 0 }, { 832, kCascadeBuilt ? 0 : -1 },
             { 302, 0 }, { 340, 0 }, { 341, 0 }, { 5007, 0 }, { 312, 0 } })
        EXPECT_EQ(Answer(c.id), c.expected) << c.id;

    BuildDrill();
    sets.SetCurrentSetAndCount(2, 0);
    for (const Case& c : { Case { 105, 1 }, { 100, 1 }, { 101, 1 }, { 302, 1 }, { 303, 0 } })
        EXPECT_EQ(Answer(c.id), c.expected) << c.id;
    EXPECT_EQ(ToolSingleton::IsToolRegistered(crv::code::CASCADE_TOOL), kCascadeBuilt);
    EXPECT_EQ(Answer(crv::code::CASCADE_TOOL), kCascadeBuilt ? 1 : -1);
    sets.SetCurrentSetAndCount(2, 3);
    EXPECT_EQ(Answer(crv::code::CMD_CONVERT_TO_SUBSET), 0) << "not inside a subset";
    sets.SetCurrentSetAndCount(3, 0);
    EXPECT_EQ(Answer(crv::code::CMD_CONVERT_TO_SUBSET), 0) << "not on the last set";
    EXPECT_EQ(Answer(crv::code::CMD_NEXT_SET), 0);

    // Checks follow the model.
    PerformerListSingleton::GetInstance().SetPlaybackSpeed(2);
    EXPECT_EQ(Answer(crv::code::CMD_BUNNY_SPEED, true), 1);
    EXPECT_EQ(Answer(crv::code::CMD_TURTLE_SPEED, true), 0);
    EXPECT_EQ(Answer(crv::code::MODE_PERFORMER, true), 1);
    EXPECT_EQ(Answer(crv::code::MODE_FORM, true), 0);

    // Turtle off returns to normal speed.
    Command(crv::code::CMD_BUNNY_SPEED, false);
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPlaybackSpeed(), 0);
}

TEST_F(MenusTest, ExitAsksAndCancelKeepsTheProgramAndTheAutosave)
{
    BuildDrill();
    PerformerListSingleton::GetInstance().SelectAll();
    Command(crv::code::CMD_HIDE); // an undoable edit: the drill needs saving
    ASSERT_TRUE(frame->IsSaveNeeded());
    const wxString autosave = frame->GetAutoSavePath();
    if (!autosave.empty()) {
        wxFileName::Mkdir(wxFileName(autosave).GetPath(), 0777, wxPATH_MKDIR_FULL);
        wxFFile(autosave, "w").Write("kept");
    }

    dialogs.answers = { Answer::Cancel };
    Command(crv::code::CMD_EXIT);
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(GetDrillFrame(), frame);
    EXPECT_FALSE(DrillFrame::IsClosing());
    if (!autosave.empty())
        EXPECT_TRUE(wxFileName::FileExists(autosave));

    dialogs.answers = { Answer::No };
    Command(crv::code::CMD_EXIT);
    EXPECT_EQ(dialogs.asked.size(), 2u) << "the forced close asks no second time";
    EXPECT_TRUE(DrillFrame::IsClosing());
    wxTheApp->Yield();
    frame = nullptr;
}

} // namespace

namespace {

using ViewCommandsTest = MenusTest;

bool Pressed(DrillFrame* frame, int id)
{
    return frame->GetToggleToolbar()->IsToggleOn(id);
}

TEST_F(ViewCommandsTest, DisplayTogglesFlipTheCurrentViewsValueAndShowIt)
{
    DisplaySettings& view = GlobalSettings::GetCurrentDisplaySettings();
    struct Case {
        int id;
        std::function<bool()> value;
    };
    const Case cases[] = {
        { 320, [&] { return view.GetShowPathsTo(); } },
        { 321, [&] { return view.GetShowPathsFrom(); } },
        { 322, [&] { return view.GetShowGroups(); } },
        { 323, [&] { return view.GetShowLabels(); } },
        { 325, [&] { return view.GetShowForms(); } },
        { 342, [] { return PerformerListSingleton::GetInstance().GetDrawPerformers(); } },
        { 343, [] { return PerformerListSingleton::GetInstance().GetDrawProps(); } },
        { 345, [&] { return view.GetCanvasTextures(); } },
        { 346, [&] { return view.GetShowPathColours(); } },
        { 352, [&] { return view.GetShowAllPaths(); } },
        { 353, [&] { return view.GetShowScenery(); } },
        { 354, [] { return Gui::GetInstance()->IsSnappingOn(); } },
        { 400, [&] { return view.GetShowGrid(); } },
    };
    for (const Case& c : cases) {
        const bool before = c.value();
        Command(c.id);
        EXPECT_EQ(c.value(), !before) << c.id;
        EXPECT_EQ(Pressed(frame, c.id), !before) << c.id;
        Command(c.id);
        EXPECT_EQ(c.value(), before) << c.id;
        EXPECT_EQ(Pressed(frame, c.id), before) << c.id;
    }
}

TEST_F(ViewCommandsTest, PerformerDetailAndPaperModeCycleTheirValues)
{
    DisplaySettings& view = GlobalSettings::GetCurrentDisplaySettings();
    view.SetPerformerStyle(42);
    for (const auto& [style, pressed] : { std::pair { 41, false }, { 40, true }, { 42, false } }) {
        Command(crv::code::CMD_TOGGLE_PERFORMER_STYLE);
        EXPECT_EQ(view.GetPerformerStyle(), style);
        EXPECT_EQ(Pressed(frame, 327), pressed) << style;
    }
    view.SetCanvasTextureType(40);
    Command(crv::code::CMD_TOGGLE_PAPER_MODE);
    EXPECT_EQ(view.GetCanvasTextureType(), 41);
    EXPECT_TRUE(Pressed(frame, 350));
    Command(crv::code::CMD_TOGGLE_PAPER_MODE);
    EXPECT_EQ(view.GetCanvasTextureType(), 40);
    EXPECT_FALSE(Pressed(frame, 350));
}

TEST_F(ViewCommandsTest, EachViewKeepsItsOwnDisplayOptions)
{
    frame->SetViewMode(crv::code::VIEW_2D, true);
    const bool labels2d = GlobalSettings::GetCurrentDisplaySettings().GetShowLabels();
    frame->SetViewMode(crv::code::VIEW_3D, true);
    const bool labels3d = GlobalSettings::GetCurrentDisplaySettings().GetShowLabels();
    Command(crv::code::CMD_TOGGLE_LABELS);
    EXPECT_EQ(GlobalSettings::GetCurrentDisplaySettings().GetShowLabels(), !labels3d);
    frame->SetViewMode(crv::code::VIEW_2D, true);
    EXPECT_EQ(GlobalSettings::GetCurrentDisplaySettings().GetShowLabels(), labels2d);
    frame->SetViewMode(crv::code::VIEW_3D, true);
    Command(crv::code::CMD_TOGGLE_LABELS);
    frame->SetViewMode(crv::code::VIEW_2D, true);
}

TEST_F(ViewCommandsTest, CameraPresetsSwitchTheViewThenPlaceTheEye)
{
    GL_Window* gl = frame->GetPanelMain()->GetGLWindow();
    ASSERT_NE(gl, nullptr);
    struct Case {
        int id;
        int startMode;
        int endMode;
        VECTOR3 eye;
    };
    const Case cases[] = {
        { 70, crv::code::VIEW_3D, crv::code::VIEW_2D, VECTOR3(0.0f, -0.1f, 21.0f) },
        { 71, crv::code::VIEW_2D, crv::code::VIEW_3D, VECTOR3(0.0f, -21.49f, 21.62f) },
        { 72, crv::code::VIEW_3D, crv::code::VIEW_3D, VECTOR3(0.0f, -15.71f, 14.14f) },
        { 79, crv::code::VIEW_2D, crv::code::VIEW_3D, VECTOR3(0.0f, -0.1f, 21.0f) },
    };
    for (const Case& c : cases) {
        frame->SetViewMode(c.startMode, true);
        Command(c.id);
        EXPECT_EQ(frame->GetPanelMain()->GetDisplayMode(), c.endMode) << c.id;
        EXPECT_TRUE(Pressed(frame, c.endMode)) << c.id << ": the view toggle follows the switch";
        EXPECT_FALSE(Pressed(frame, c.endMode == crv::code::VIEW_2D ? crv::code::VIEW_3D : crv::code::VIEW_2D));
        // The 2D view looks straight down: only its look-at point moves, and that is the field's centre.
        if (c.endMode == crv::code::VIEW_2D)
            continue;
        const VECTOR3 eye = gl->GetCamera().GetLocation();
        EXPECT_NEAR(eye.x, c.eye.x, 1e-3) << c.id;
        EXPECT_NEAR(eye.y, c.eye.y, 1e-3) << c.id;
        EXPECT_NEAR(eye.z, c.eye.z, 1e-3) << c.id;
    }
    // F8 takes stored preset 0, eye and look-at point.
    const CameraView stored = GlobalSettings::GetInstance()->GetCameraView(0);
    frame->SetViewMode(crv::code::VIEW_2D, true);
    Command(crv::code::CMD_CAMERA_STORED_FIRST);
    EXPECT_EQ(frame->GetPanelMain()->GetDisplayMode(), crv::code::VIEW_3D);
    EXPECT_NEAR(gl->GetCamera().GetLocation().z, stored.GetPosition().z, 1e-3);
    EXPECT_NEAR(gl->GetCamera().GetFocus().y, stored.GetTarget().y, 1e-3);
    frame->SetViewMode(crv::code::VIEW_2D, true);
}

TEST_F(ViewCommandsTest, LightingFollowsTheCheck)
{
    Command(crv::code::CMD_LIGHTING, false);
    EXPECT_EQ(Gui::GetInstance()->GetLightingValue(), 0);
    Command(crv::code::CMD_LIGHTING, true);
    EXPECT_EQ(Gui::GetInstance()->GetLightingValue(), 40);
}

TEST_F(ViewCommandsTest, DeletingPerformersAsksAndCountsAsUnsaved)
{
    BuildDrill();
    auto& list = PerformerListSingleton::GetInstance();
    Command(crv::code::CMD_DELETE_PERFORMER);
    EXPECT_EQ(dialogs.asked.size(), 0u) << "nothing selected: no question";

    list.SelectPerformer(list.GetPerformerList()[0]->GetName(), true);
    dialogs.answers = { Answer::No };
    Command(crv::code::CMD_DELETE_PERFORMER);
    EXPECT_EQ(list.GetPerformerList().size(), 4u);
    EXPECT_TRUE(UndoSingleton::GetInstance().IsSaved()) << "No changes nothing";

    // A tool that will not close may hold the performers: nothing is deleted under it.
    {
        crvtest::PortOverrides refusing;
        refusing.Wire(crv::ports::Tools().SetTool, [](int) { return false; });
        dialogs.answers = { Answer::Yes };
        Command(crv::code::CMD_DELETE_PERFORMER);
    }
    EXPECT_EQ(list.GetPerformerList().size(), 4u);

    dialogs.answers = { Answer::Yes };
    Command(crv::code::CMD_DELETE_PERFORMER);
    EXPECT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(list.GetPerformerList().size(), 3u);
    EXPECT_EQ(list.GetSelectionCount(), 0);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved()) << "a change no undo takes back is unsaved work";
    EXPECT_TRUE(frame->IsSaveNeeded());
}

TEST_F(ViewCommandsTest, PastedFormsGoAwayWithOneUndo)
{
    BuildDrill();
    auto& sets = DrillSetListSingleton::GetInstance();
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(0.0f, 0.0f), 0);
    line->SetPoint(VECTOR2(2.0f, 0.0f), 1);
    line->SetComplete(true);
    line->SetInterval(2.0f);
    ASSERT_TRUE(sets.FindDrillSet(1)->AddForm(line, 1, true));
    ToolSingleton::Instance()->SetToolMode(1102);
    Command(crv::code::CMD_COPY);
    ASSERT_TRUE(sets.HasCopiedForms());

    sets.SetCurrentSetAndCount(2, 0);
    const int before = sets.GetSubset(2, 0)->GetForms()->GetCount();
    const int undos = UndoSingleton::GetInstance().GetUndoCount();
    Command(crv::code::CMD_PASTE);
    EXPECT_EQ(sets.GetSubset(2, 0)->GetForms()->GetCount(), before + 1);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undos + 1);
    EXPECT_TRUE(frame->IsSaveNeeded());
    Command(crv::code::CMD_UNDO);
    EXPECT_EQ(sets.GetSubset(2, 0)->GetForms()->GetCount(), before);
    Command(crv::code::CMD_REDO);
    EXPECT_EQ(sets.GetSubset(2, 0)->GetForms()->GetCount(), before + 1);
    ToolSingleton::Instance()->SetToolMode(1101);
}

} // namespace

namespace {

// A tool switch whose current tool keeps its own history.
struct EditorOpen {
    explicit EditorOpen(crvtest::PortOverrides& ports)
    {
        crv::ports::ToolsPort& tools = crv::ports::Tools();
        ports.Wire(tools.ToolUndo, [this](bool redo) {
            (redo ? redone : undone)++;
            return true;
        });
        ports.Wire(tools.CanUndo, [] { return true; });
        ports.Wire(tools.CanRedo, [] { return false; });
    }
    int undone = 0;
    int redone = 0;
};

TEST_F(ViewCommandsTest, UndoInsideAnEditorLeavesTheDrillAlone)
{
    BuildDrill();
    PerformerListSingleton::GetInstance().SelectAll();
    Command(crv::code::CMD_HIDE);
    ASSERT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 1);

    {
        crvtest::PortOverrides ports;
        EditorOpen editor(ports);
        Command(crv::code::CMD_UNDO);
        Command(crv::code::CMD_REDO);
        EXPECT_EQ(editor.undone, 1);
        EXPECT_EQ(editor.redone, 1);
        EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 1) << "the drill's history is untouched";
        EXPECT_EQ(Answer(crv::code::CMD_UNDO), 1);
        EXPECT_EQ(Answer(crv::code::CMD_REDO), 0);
    }

    Command(crv::code::CMD_UNDO);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 0);
}

TEST_F(ViewCommandsTest, PrintWizardAndSelectionCommandsAreEnabledWithADrill)
{
    BuildDrill();
    PerformerListSingleton::GetInstance().SelectAll();
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(2, 0);
    EXPECT_EQ(Answer(crv::code::CMD_SYNC_MUSIC), 0);
    // The print commands and the new-drill wizard are built.
    for (int id : { 5013, 330, 5010, 331, 335 })
        EXPECT_NE(Answer(id), 0) << id;
    // The selection tools follow whether their tool exists.
    for (int id : { 824, 830, 831 })
        EXPECT_EQ(Answer(id), ToolSingleton::IsToolRegistered(id) ? 1 : 0) << id;
    for (int id : { 5014, 16015, 5009, 5012, 16010 })
        EXPECT_NE(Answer(id), 0) << id;
}

} // namespace

namespace {

TEST_F(ViewCommandsTest, ConvertingAnArcGivesALineWithItsPerformersAndUndoBringsTheArcBack)
{
    BuildDrill();
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& list = PerformerListSingleton::GetInstance();
    auto arc = std::make_shared<FormArc>();
    arc->SetPoint(VECTOR2(-2.0f, 0.0f), FormArc::START);
    arc->SetPoint(VECTOR2(2.0f, 0.0f), FormArc::END);
    arc->SetComplete(true);
    ASSERT_TRUE(sets.FindDrillSet(1)->AddForm(arc, 1, false));
    PerformerGroup two;
    for (int i = 0; i < 2; ++i)
        two.InsertName(list.GetPerformerList()[i]->GetName());
    arc->InsertGroup(&two);
    const std::string name = arc->GetName();
    const std::vector<std::string> performers = arc->GetPerformerNames();
    ASSERT_EQ(performers.size(), 2u);

    wxCommandEvent convert(wxEVT_MENU, 560);
    convert.SetString(wxString::FromUTF8(name));
    frame->ProcessWindowEvent(convert);
    auto line = std::dynamic_pointer_cast<FormLine>(sets.FindDrillSet(1)->GetFormByName(name));
    ASSERT_NE(line, nullptr) << "the arc became a line under its own name";
    EXPECT_EQ(line->GetPerformerNames(), performers);
    const VECTOR3 first = list.FindPerformer(performers[0])->GetPositionAtSubset(1, 0);
    EXPECT_NEAR(first.x, -2.0f, 1e-3) << "the first performer stands at the arc's start";
    EXPECT_TRUE(frame->IsSaveNeeded());

    Command(crv::code::CMD_UNDO);
    auto back = std::dynamic_pointer_cast<FormArc>(sets.FindDrillSet(1)->GetFormByName(name));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPerformerNames(), performers);
    Command(crv::code::CMD_REDO);
    EXPECT_NE(std::dynamic_pointer_cast<FormLine>(sets.FindDrillSet(1)->GetFormByName(name)), nullptr);

    // An unknown name changes nothing.
    const int undos = UndoSingleton::GetInstance().GetUndoCount();
    convert.SetString("no such form");
    frame->ProcessWindowEvent(convert);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undos);
}

} // namespace

namespace {

// A close forced while one of the program's dialogs is open (a signal from the session) must not take the frame
// apart under the dialog, which lives on the stack of the command that showed it.
TEST_F(ViewCommandsTest, AForcedCloseDuringADialogWaitsForTheDialogToEnd)
{
    for (int id : { 5014, 16015 }) {
        bool closedInside = false;
        frame->CallAfter([this, &closedInside] {
            frame->Close(true);
            closedInside = DrillFrame::IsClosing();
        });
        Command(id);
        EXPECT_FALSE(closedInside) << id << ": the close waited";
        for (int i = 0; i < 200 && !DrillFrame::IsClosing(); ++i) {
            wxMilliSleep(10);
            wxTheApp->Yield();
        }
        EXPECT_TRUE(DrillFrame::IsClosing()) << id;
        wxTheApp->Yield();
        frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
        ASSERT_NE(frame, nullptr);
        frametest::WaitUntilOnScreen(frame);
    }
}

} // namespace

// Deleting performers cannot be undone (the question says so): no older step may then replay against the
// changed drill, so both lists are emptied, and the drill still counts as changed.
TEST_F(MenusTest, DeletingPerformersEmptiesTheUndoListsAndLeavesUnsavedWork)
{
    BuildDrill();
    auto& list = PerformerListSingleton::GetInstance();
    auto& undo = UndoSingleton::GetInstance();
    auto first = list.GetPerformerList()[0];
    list.SelectPerformer(first->GetName(), true);
    Command(crv::code::CMD_FLIP_HORIZONTALLY);
    Command(crv::code::CMD_FLIP_HORIZONTALLY);
    Command(crv::code::CMD_UNDO);
    ASSERT_TRUE(undo.CanUndo());
    ASSERT_TRUE(undo.CanRedo());

    list.SelectPerformer(list.GetPerformerList()[1]->GetName(), true);
    dialogs.answers = { Answer::Yes };
    Command(crv::code::CMD_DELETE_PERFORMER);
    EXPECT_EQ(list.GetPerformerCount(), 3);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(Answer(crv::code::CMD_UNDO), 0);
    EXPECT_TRUE(frame->IsSaveNeeded());
    Command(crv::code::CMD_UNDO);
    EXPECT_EQ(list.GetPerformerCount(), 3);
}
