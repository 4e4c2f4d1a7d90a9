// The timeline's small widgets: the dialog button handing keys to its parent, and the focus list box closing its
// pop-up on the second loss of focus and handing selections to the pane above the pop-up.

#include "timeline/MyListBox.h"
#include "widgets/MyButton.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

class TimelineWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "widgets", wxDefaultPosition, wxSize(400, 300));
        m_pane = new wxPanel(m_frame);
        m_popup = new wxPanel(m_pane);
        m_frame->Show();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    wxFrame* m_frame = nullptr;
    wxPanel* m_pane = nullptr;
    wxPanel* m_popup = nullptr;
};

TEST_F(TimelineWidgets, ButtonKeepsItsSizeOrTakesTheGivenOneAndPostsKeysToItsParent)
{
    auto* plain = new MyButton(m_popup, 1, "Plain");
    auto* wide = new MyButton(m_popup, 2, "Wide", wxDefaultPosition, wxSize(90, 20));
    EXPECT_EQ(plain->GetSize(), wxSize(66, 18));
    EXPECT_EQ(wide->GetSize(), wxSize(90, 20));

    int keys = 0;
    int lastKey = 0;
    m_popup->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
        ++keys;
        lastKey = event.GetKeyCode();
    });
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_SPACE;
    plain->GetEventHandler()->ProcessEvent(key);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(lastKey, WXK_SPACE);
}

TEST_F(TimelineWidgets, ListBoxClosesItsPopupOnlyOnTheSecondFocusLoss)
{
    wxArrayString names;
    names.Add("None");
    names.Add("Drum Major");
    auto* list = new MyListBox(m_popup, wxID_ANY, wxDefaultPosition, wxDefaultSize, names);
    int closes = 0;
    m_popup->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closes;
        event.Veto();
    });
    wxFocusEvent lost(wxEVT_KILL_FOCUS, list->GetId());
    list->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(list->IsIgnoringFirstFocusLoss());
    list->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(closes, 1);
}

TEST_F(TimelineWidgets, ListBoxHandsSelectionsToThePaneAboveThePopup)
{
    wxArrayString names;
    names.Add("None");
    names.Add("Drum Major");
    auto* list = new MyListBox(m_popup, 77, wxDefaultPosition, wxDefaultSize, names);
    int atPane = 0;
    int atPopup = 0;
    int selection = -1;
    m_popup->Bind(wxEVT_LISTBOX, [&](wxCommandEvent&) { ++atPopup; });
    m_pane->Bind(wxEVT_LISTBOX, [&](wxCommandEvent& event) {
        ++atPane;
        selection = event.GetSelection();
    });
    list->SetSelection(1);
    wxCommandEvent changed(wxEVT_LISTBOX, 77);
    changed.SetInt(1);
    changed.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(atPane, 1);
    EXPECT_EQ(atPopup, 0);
    EXPECT_EQ(selection, 1);
}

} // namespace
