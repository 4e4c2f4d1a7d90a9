#pragma once
// The program's own main window with a drill of one set and six performers, for driving the form tools through
// the field view, the frame's commands and the tool panels. With CORVANTA_SCREENSHOT_DIR set, Screenshot saves
// the whole screen there (the window with its tool pane) as a PNG; with CORVANTA_DRILL_DIFF_DIR set, two drill states
// that differ are written there whole (a.txt, b.txt) for a diff.

#include "field/Gui.h"
#include "files/DrillDocument.h"
#include "files/DrillJson.h"
#include "forms/Form.h"
#include "frame/DrillFrame.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "platform/json/wxJSONValue.h"
#include "platform/json/wxJSONWriter.h"
#include "platform/skin/wxSkinSlider.h"
#include "support/Screenshot.h"
#include "tools/forms/ToolFormPanel.h"
#include "tools/forms/ToolFormShape.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewTestSupport.h"
#include "view/GL_Window.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myLockCheck.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"

#include <GL/glu.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace formtooltest {

class FormToolFixture : public ::testing::Test {
protected:
    static constexpr int kPerformerToolMode = 1101;

    void SetUp() override
    {
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        view = frame->GetPanelMain()->GetGLWindow();
        ASSERT_NE(view, nullptr);
        viewtest::WaitUntilShown(*view);
        ASSERT_TRUE(view->HasContext());
        auto& list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < 6; ++i)
            list.AddPerformer(-3.0f + 1.0f * i, -3.0f);
        DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
        UndoSingleton::GetInstance().Clear();
        UndoSingleton::GetInstance().SetSaved(true);
    }
    void TearDown() override { frametest::CloseMainWindow(frame); }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    // The window point of a field point on the ground.
    wxPoint ToWindow(const VECTOR3& p)
    {
        EXPECT_TRUE(view->SetCurrentContext());
        return view->FieldToScreen(p);
    }
    // The field point a window point lands on, snapped as the view snaps a press.
    VECTOR3 Snapped(wxPoint at) { return Gui::GetInstance()->SnapToGrid(view->ScreenToField(at.x, at.y)); }

    void Mouse(wxEventType type, wxPoint at, bool leftDown) { viewtest::SendMouse(*view, type, at, leftDown); }
    void Press(wxPoint at) { Mouse(wxEVT_LEFT_DOWN, at, true); }
    void DragTo(wxPoint at) { Mouse(wxEVT_MOTION, at, true); }
    void Hover(wxPoint at) { Mouse(wxEVT_MOTION, at, false); }
    void Release(wxPoint at) { Mouse(wxEVT_LEFT_UP, at, false); }
    void PressDragRelease(wxPoint from, wxPoint to)
    {
        Press(from);
        DragTo(wxPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        DragTo(to);
        Release(to);
    }
    // A click at a field point, as a node or point click of a tool.
    void ClickAt(const VECTOR3& p)
    {
        const wxPoint at = ToWindow(p);
        Press(at);
        Release(at);
    }

    // A control's command event carrying its new value, as the control sends it to its handlers.
    static void SendCommand(wxWindow* control, wxEventType type, int value)
    {
        ASSERT_NE(control, nullptr);
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(value);
        control->HandleWindowEvent(event);
    }

    static Subset& CurrentSubset() { return *DrillSetListSingleton::GetInstance().GetSubset(-1, -1); }
    static int FormCount() { return CurrentSubset().GetFormCount(); }
    static std::shared_ptr<Form> FormAt(int i)
    {
        return std::dynamic_pointer_cast<Form>(CurrentSubset().GetForms()->GetAt(i));
    }
    static int UndoCount() { return UndoSingleton::GetInstance().GetUndoCount(); }

    ToolFormShape* Tool() const { return dynamic_cast<ToolFormShape*>(ToolSingleton::Instance()->GetCurrentTool()); }
    ToolFormPanel* Panel() const { return Tool() ? dynamic_cast<ToolFormPanel*>(Tool()->GetPanel()) : nullptr; }
    template <class C> C* Control(int id) const
    {
        return Panel() ? dynamic_cast<C*>(Panel()->GetControl(id)) : nullptr;
    }

    // In performer mode, a rubber band from one field point to another, as the user selects performers.
    void SelectInRect(const VECTOR3& from, const VECTOR3& to)
    {
        if (ToolSingleton::Instance()->GetToolMode() != kPerformerToolMode)
            Command(kPerformerToolMode);
        PressDragRelease(ToWindow(from), ToWindow(to));
    }
    // In performer mode, the performer pressed where it stands and dragged to the field point; the release drops
    // the selection there, or on the form that lights up under it.
    void DragPerformerTo(const std::string& name, const VECTOR3& to)
    {
        if (ToolSingleton::Instance()->GetToolMode() != kPerformerToolMode)
            Command(kPerformerToolMode);
        const VECTOR3 from = PerformerListSingleton::GetInstance().FindPerformer(name)->GetCurrentPosition();
        PressDragRelease(ToWindow(from), ToWindow(to));
    }
    // The first of the performers the fixture makes ("1" to "6"), selected by a rubber band and dragged by "1" to
    // a field point (onto a form there).
    void DropPerformersAt(const VECTOR3& to, int performers)
    {
        SelectInRect(VECTOR3(-3.4f, -2.6f, 0.0f), VECTOR3(-3.6f + performers, -3.4f, 0.0f));
        DragPerformerTo("1", to);
    }
    void DropPerformersOnDot(const Form& form, int dot, int performers)
    {
        DropPerformersAt(form.GetDotPosition(dot), performers);
    }

    // A control of the panel as the user works it: a click, a typed value (applied as Enter applies it), a toggle.
    void Click(int id)
    {
        wxWindow* control = Panel()->GetControl(id);
        ASSERT_NE(control, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(control);
        control->HandleWindowEvent(event);
    }
    void Type(int id, const wxString& text)
    {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, id);
        if (auto* spin = Control<mySpinCtrl>(id)) {
            spin->GetTextCtrl()->ChangeValue(text);
            spin->OnTextEnter(enter);
        } else if (auto* fspin = Control<mySpinCtrlFloat>(id)) {
            fspin->GetTextCtrl()->ChangeValue(text);
            fspin->OnTextEnter(enter);
        } else {
            ADD_FAILURE() << "no spin control " << id;
        }
    }
    void Toggle(int id)
    {
        auto* box = Control<myLockCheck>(id);
        ASSERT_NE(box, nullptr) << id;
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(box->GetValue() ? 1 : 0);
        box->HandleWindowEvent(event);
    }
    void Slide(int position)
    {
        auto* slider = Control<wxSkinSlider>(ToolFormPanel::ID_SLIDE_ORDER);
        ASSERT_NE(slider, nullptr);
        slider->SetValue(position);
        wxCommandEvent event(wxEVT_SLIDER, ToolFormPanel::ID_SLIDE_ORDER);
        event.SetEventObject(slider);
        event.SetInt(position);
        slider->HandleWindowEvent(event);
    }
    bool Checked(int id) { return Control<myLockCheck>(id)->GetValue(); }
    int IntShown(int id) { return Control<mySpinCtrl>(id)->GetValue(); }
    float FloatShown(int id) { return Control<mySpinCtrlFloat>(id)->GetValue(); }

    // The drill as its JSON export (without the moment of the export) and its saved file give it.
    std::string DrillState()
    {
        wxJSONValue root = DrillJson::BuildDrill(frame->GetShow());
        root["productionData"].Remove("saveDate");
        wxString json;
        wxJSONWriter().Write(root, json);
        return std::string(json.utf8_str()) + "\n----\n" + DrillDocument::WriteToString(frame->GetShow());
    }
    // Compares two drill states, reporting where they first differ rather than both whole.
    static ::testing::AssertionResult SameDrill(const std::string& a, const std::string& b)
    {
        if (a == b)
            return ::testing::AssertionSuccess();
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        if (const char* dump = std::getenv("CORVANTA_DRILL_DIFF_DIR")) {
            std::ofstream(std::string(dump) + "/a.txt") << a;
            std::ofstream(std::string(dump) + "/b.txt") << b;
        }
        const size_t from = at > 120 ? at - 120 : 0;
        return ::testing::AssertionFailure() << "the drills differ at byte " << at << ":\n  " << a.substr(from, 240)
                                             << "\nagainst\n  " << b.substr(from, 240);
    }

    // Takes the last undo step back, redoes it and takes it back again: the drill is as before it each time it
    // is undone and as after it when redone.
    void ExpectLastStepUndoneExactly(const std::string& before) { ExpectStepsUndoneExactly(1, before); }
    // The last steps changed the drill; undoing them gives back the drill as it was before them, redoing them the
    // drill as it is now, and undoing them again the drill before them once more.
    void ExpectStepsUndoneExactly(int steps, const std::string& before)
    {
        const std::string after = DrillState();
        ASSERT_FALSE(SameDrill(after, before));
        auto& undo = UndoSingleton::GetInstance();
        for (int i = 0; i < steps; ++i)
            undo.Undo();
        EXPECT_TRUE(SameDrill(DrillState(), before));
        for (int i = 0; i < steps; ++i)
            undo.Redo();
        EXPECT_TRUE(SameDrill(DrillState(), after));
        for (int i = 0; i < steps; ++i)
            undo.Undo();
        EXPECT_TRUE(SameDrill(DrillState(), before));
    }

    void Screenshot(const std::string& name)
    {
        crvtest::SaveScreenshot(name, [&] {
            frame->RefreshViews();
            for (int i = 0; i < 20; ++i)
                wxTheApp->Yield();
            view->display();
        });
    }

    DrillFrame* frame = nullptr;
    GL_Window* view = nullptr;
};

} // namespace formtooltest
