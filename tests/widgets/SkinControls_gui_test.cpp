// The skinned controls' events and states, and the highlighting text field.

#include "support/GLTestWindow.h"
#include "platform/skin/wxSkinButton.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "platform/skin/wxSkinSlider.h"
#include "widgets/HighlightTextCtrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>

namespace {

class SkinControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "skin", wxDefaultPosition, wxSize(400, 300));
        m_panel = new wxPanel(m_frame);
        m_frame->Show();
        ASSERT_TRUE(crvtest::WaitUntilMapped(*m_panel));
    }
    void TearDown() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    static void Mouse(wxWindow* window, wxEventType type, wxPoint at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // Counts the command events of a type reaching the panel, with the last integer.
    void Count(const wxEventTypeTag<wxCommandEvent>& type)
    {
        m_panel->Bind(type, [this](wxCommandEvent& event) {
            ++m_events;
            m_lastInt = event.GetInt();
            m_lastId = event.GetId();
        });
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    int m_events = 0;
    int m_lastInt = -1;
    int m_lastId = 0;
};

TEST_F(SkinControlsTest, ButtonClicksOnReleaseOverItOnly)
{
    auto* button = new wxSkinButton(m_panel, 4711, "Go", wxPoint(0, 0), wxSize(60, 20));
    Count(wxEVT_BUTTON);
    Mouse(button, wxEVT_LEFT_DOWN, wxPoint(10, 10));
    EXPECT_TRUE(button->IsPressed());
    Mouse(button, wxEVT_LEFT_UP, wxPoint(10, 10));
    EXPECT_EQ(m_events, 1);
    EXPECT_EQ(m_lastId, 4711);

    Mouse(button, wxEVT_LEFT_DOWN, wxPoint(10, 10));
    Mouse(button, wxEVT_LEFT_UP, wxPoint(200, 10));
    EXPECT_EQ(m_events, 1) << "released outside: no click";
    button->Disable();
    Mouse(button, wxEVT_LEFT_DOWN, wxPoint(10, 10));
    Mouse(button, wxEVT_LEFT_UP, wxPoint(10, 10));
    EXPECT_EQ(m_events, 1) << "disabled: no click";
}

TEST_F(SkinControlsTest, CheckBoxTogglesOnReleaseAndSetValueIsSilent)
{
    auto* box = new wxSkinCheckBox(m_panel, 12, "", wxPoint(0, 0), wxSize(20, 20));
    Count(wxEVT_CHECKBOX);
    Mouse(box, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    EXPECT_FALSE(box->GetValue());
    Mouse(box, wxEVT_LEFT_UP, wxPoint(5, 5));
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(m_lastInt, 1);
    box->SetValue(false);
    EXPECT_EQ(m_events, 1);
}

TEST_F(SkinControlsTest, RadioButtonsClearOnlyTheirOwnGroup)
{
    // Group one: a, b (plain radio between them is left alone); group two starts at c.
    auto* a = new wxSkinRadiobutton(m_panel, 1, "", wxPoint(0, 0), wxSize(20, 20), wxRB_GROUP);
    auto* plain = new wxRadioButton(m_panel, 2, "plain", wxPoint(0, 20));
    auto* b = new wxSkinRadiobutton(m_panel, 3, "", wxPoint(0, 40), wxSize(20, 20));
    auto* c = new wxSkinRadiobutton(m_panel, 4, "", wxPoint(0, 60), wxSize(20, 20), wxRB_GROUP);
    auto* d = new wxSkinRadiobutton(m_panel, 5, "", wxPoint(0, 80), wxSize(20, 20));
    Count(wxEVT_RADIOBUTTON);
    a->SetValue(true);
    c->SetValue(true);
    plain->SetValue(true);
    Mouse(b, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    EXPECT_TRUE(b->GetValue());
    EXPECT_FALSE(a->GetValue());
    EXPECT_TRUE(c->GetValue()) << "another group";
    EXPECT_TRUE(plain->GetValue()) << "another kind of window";
    EXPECT_EQ(m_events, 1);
    d->SetValue(true);
    EXPECT_FALSE(c->GetValue());
    EXPECT_TRUE(b->GetValue());
    EXPECT_EQ(m_events, 1) << "SetValue sends nothing";
}

TEST_F(SkinControlsTest, SliderDragsAndIgnoresProgramValuesWhileDragged)
{
    auto* slider = new wxSkinSlider(m_panel, 9, 0, 0, 100, wxPoint(0, 0), wxSize(13, 112), wxSL_VERTICAL);
    Count(wxEVT_SLIDER);
    // No thumb image: the thumb is 12 high, so 100 pixels of travel.
    Mouse(slider, wxEVT_LEFT_DOWN, wxPoint(6, 56));
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_EQ(m_lastInt, 50);
    slider->SetValue(10);
    EXPECT_EQ(slider->GetValue(), 50) << "the hand wins while dragging";
    Mouse(slider, wxEVT_MOTION, wxPoint(6, 500));
    EXPECT_EQ(slider->GetValue(), 100);
    Mouse(slider, wxEVT_LEFT_UP, wxPoint(6, 500));
    slider->SetValue(-5);
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_EQ(m_events, 2);
}

TEST_F(SkinControlsTest, HighlightFollowsThePointerNotTheFocus)
{
    auto* text = new HighlightTextCtrl(m_panel, wxID_ANY, "x");
    text->SetBackgroundColour(wxColour(10, 20, 30));
    text->SetFocus();
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    text->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(text->GetBackgroundColour(), HighlightTextCtrl::kHoverColour);
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    text->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(text->GetBackgroundColour(), *wxWHITE) << "white after leaving, whatever it was before";
}

} // namespace
