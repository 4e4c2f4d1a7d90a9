#pragma once
// The program's main window for the view and canvas tools: opens a tool by its id, works the controls of its
// panel as the user does, answers the file choosers and questions from a script, and probes the field view's
// pixels.

#include "../forms/FormToolFixture.h"
#include "app/GlobalSettings.h"
#include "files/FileDialogs.h"
#include "model/MessagesPort.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "support/PortOverrides.h"
#include "support/ScriptedDialogs.h"
#include "support/SkinControlEvents.h"
#include "tools/framework/Tool.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filefn.h>
#include <wx/spinctrl.h>

#include <array>
#include <deque>
#include <optional>
#include <vector>

namespace viewtooltest {

class ViewToolFixture : public formtooltest::FormToolFixture {
protected:
    void SetUp() override
    {
        FormToolFixture::SetUp();
        // A question left without a scripted answer is cancelled.
        dialogs.answer = crv::FileDialogs::Answer::Cancel;
        crv::FileDialogs::Register(&dialogs);
        ports.Wire(crv::ports::Messages().ShowWarning,
            [this](const wxString& text, const wxString&) { warnings.push_back(text); });
    }
    void TearDown() override
    {
        // Nothing may ask on the way out.
        dialogs.answers.assign(8, crv::FileDialogs::Answer::No);
        ToolSingleton::Instance()->SetTool(crv::code::DEFAULT_TOOL);
        FormToolFixture::TearDown();
        crv::FileDialogs::Register(nullptr);
        ports.Restore();
        // The tools change the user's settings: the next test starts from the defaults again.
        GlobalSettings::Destroy();
        wxRemoveFile(GlobalSettings::GetSettingsFilePath());
    }

    bool Open(int toolId) { return ToolSingleton::Instance()->SetTool(toolId); }
    int CurrentToolId() const { return ToolSingleton::Instance()->GetToolId(); }
    template <class P> P* PanelOf() const
    {
        ::Tool* tool = ToolSingleton::Instance()->GetCurrentTool();
        return tool ? dynamic_cast<P*>(tool->GetPanel()) : nullptr;
    }
    int DisplayMode() const { return frame->GetPanelMain()->GetDisplayMode(); }

    // The controls as the user works them.
    static void Press(wxWindow* button)
    {
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->HandleWindowEvent(event);
    }
    static void Check(mySkinCheckBox* box, bool on) { crvtest::SetCheckBox(box, on); }
    static void Select(mySkinRadioButton* radio) { crvtest::ChooseRadio(radio); }
    static void Choose(wxChoice* choice, int item)
    {
        ASSERT_NE(choice, nullptr);
        choice->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(item);
        choice->HandleWindowEvent(event);
    }
    static void Enter(mySpinCtrl* spin, int value)
    {
        ASSERT_NE(spin, nullptr);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, spin->GetId());
        spin->GetTextCtrl()->ChangeValue(wxString::Format("%d", value));
        spin->OnTextEnter(enter);
    }
    static void Pick(wxColourPickerCtrl* picker, const wxColour& colour)
    {
        ASSERT_NE(picker, nullptr);
        picker->SetColour(colour);
        wxColourPickerEvent event(picker, picker->GetId(), colour);
        picker->HandleWindowEvent(event);
    }

    // The mean colour the field view shows in a square of pixels around a field point, after a fresh draw, so
    // that thin grid lines do not decide it.
    std::array<int, 3> PixelAt(const VECTOR3& p, int half = 6)
    {
        frame->RefreshViews();
        wxTheApp->Yield();
        const wxPoint at = ToWindow(p);
        view->display();
        const wxImage image = viewtest::ReadFrame(*view);
        std::array<long, 3> sum {};
        long n = 0;
        for (int y = at.y - half; y <= at.y + half; ++y)
            for (int x = at.x - half; x <= at.x + half; ++x) {
                if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
                    continue;
                sum[0] += image.GetRed(x, y);
                sum[1] += image.GetGreen(x, y);
                sum[2] += image.GetBlue(x, y);
                ++n;
            }
        if (n == 0)
            return { -1, -1, -1 };
        return { static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n) };
    }
    static bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b, int tolerance = 40)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance)
                return false;
        return true;
    }

    crvtest::ScriptedDialogs dialogs;
    crvtest::PortOverrides ports;
    std::vector<wxString> warnings;
};

} // namespace viewtooltest
