// Every shortcut of the frame's command table, pressed as a user does: a real key press through the toolkit's
// key path (the X server's test extension), the field view holding the keyboard focus. The command a key reaches
// is recorded at the frame, in front of its handler, so no command opens its dialog.

#include "frame/FrameCommand.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "support/GLTestWindow.h"
#include "view/GL_Window.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Press {
    int flags;
    int code;
    int id;
};

void CollectPresses(const std::vector<crv::FrameCommand>& rows, wxMenuBar* bar, std::vector<Press>& presses)
{
    for (const crv::FrameCommand& row : rows) {
        CollectPresses(row.items, bar, presses);
        for (const crv::CommandKey& key : row.keys)
            presses.push_back({ key.flags, key.code, row.id });
        // The menu's own shortcut, as the label gives it (an item of a build without its flag has no menu item).
        if (wxMenuItem* item = bar->FindItem(row.id))
            if (const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel()); accel)
                presses.push_back({ accel->GetFlags(), accel->GetKeyCode(), row.id });
    }
}

std::string Describe(const Press& p)
{
    std::string text;
    if (p.flags & wxACCEL_CTRL)
        text += "Ctrl+";
    if (p.flags & wxACCEL_ALT)
        text += "Alt+";
    if (p.flags & wxACCEL_SHIFT)
        text += "Shift+";
    text += p.code > 32 && p.code < 127 ? std::string(1, static_cast<char>(p.code)) : "key " + std::to_string(p.code);
    return text + " -> command " + std::to_string(p.id);
}

// A radio item already checked sends no command when chosen again: another of its group is checked first.
void UncheckRadio(wxMenuBar* bar, int id)
{
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar->FindItem(id, &menu);
    if (!item || !item->IsRadio() || !item->IsChecked())
        return;
    for (wxMenuItem* other : menu->GetMenuItems())
        if (other->IsRadio() && other->GetId() != id) {
            other->Check(true);
            return;
        }
}

class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        view = frame->GetPanelMain()->GetGLWindow();
        ASSERT_NE(view, nullptr);
        // Every command may run from the keyboard here; which are enabled is the menu state's own test.
        frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); });
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { ran.push_back(event.GetId()); });
        frame->GetMenuBar()->UpdateMenus();
        frame->Raise();
        view->SetFocus();
        ASSERT_TRUE(crvtest::RunEventsUntil([this] { return frame->IsActive() && wxWindow::FindFocus() == view; }));
    }
    void TearDown() override { frametest::CloseMainWindow(frame); }

    // The keys a user presses for a shortcut on the test display's (US) layout: "+" and "_" are the shifted
    // "=" and "-"; every other character has a key of its own there.
    void PressKeys(const Press& p)
    {
        int modifiers = (p.flags & wxACCEL_CTRL ? wxMOD_CONTROL : 0) | (p.flags & wxACCEL_ALT ? wxMOD_ALT : 0)
            | (p.flags & wxACCEL_SHIFT ? wxMOD_SHIFT : 0);
        int code = p.code;
        if (code == '+' || code == '_') {
            code = code == '+' ? '=' : '-';
            modifiers |= wxMOD_SHIFT;
        }
        // Upper case would add Shift itself.
        if (code < 128 && std::isalpha(code))
            code = std::tolower(code);
        wxUIActionSimulator().Char(code, modifiers);
    }

    DrillFrame* frame = nullptr;
    GL_Window* view = nullptr;
    std::vector<int> ran;
};

TEST_F(Shortcuts, EveryShortcutOfTheCommandTableReachesItsCommandFromTheKeyboard)
{
    std::vector<Press> presses;
    for (const crv::CommandMenu& menu : crv::FrameCommandTable())
        CollectPresses(menu.rows, frame->GetMenuBar(), presses);
    ASSERT_GT(presses.size(), 90u);
    for (const Press& p : presses) {
        UncheckRadio(frame->GetMenuBar(), p.id);
        ran.clear();
        PressKeys(p);
        crvtest::RunEventsUntil([this] { return !ran.empty(); }, 5000);
        // What the same key press queued besides is handled too: it must not reach a second command.
        wxTheApp->Yield(true);
        EXPECT_EQ(ran, std::vector<int> { p.id }) << Describe(p);
        view->SetFocus();
    }
}

} // namespace
