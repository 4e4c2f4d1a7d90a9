// The tool panels' own controls: spin stepping, wrapping and typed input, labels, radio groups and the slider.

#include "support/GLTestWindow.h"
#include "platform/skin/wxSkinButton.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>

namespace {

constexpr long kWrap = 0x8000;
constexpr long kArrowKeys = 0x4000;

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "controls", wxDefaultPosition, wxSize(400, 300));
        m_panel = new wxPanel(m_frame);
        m_frame->Show();
        ASSERT_TRUE(crvtest::WaitUntilMapped(*m_panel));
        m_panel->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& event) {
            ++m_parentEvents;
            m_lastId = event.GetId();
        });
    }
    void TearDown() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    static void Click(wxSkinButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    static void Enter(wxTextCtrl* text)
    {
        wxCommandEvent event(wxEVT_TEXT_ENTER, text->GetId());
        event.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(event);
    }
    static void Wheel(wxWindow* window, int rotation)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // Lets the control's typing timer run out (however late a loaded machine fires it) and its event through.
    static void WaitPastTypingDelay(wxTimer& timer)
    {
        wxStopWatch watch;
        while (timer.IsRunning() && watch.Time() < 20000) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        wxTheApp->Yield(true);
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    int m_parentEvents = 0;
    int m_lastId = 0;
};

struct ArrowCase {
    int start;
    bool wrap;
    bool up;
    int expected;
    int events;
};

TEST_F(ControlsTest, IntegerArrowsStepClampOrWrapAtTheBoundInTheirDirection)
{
    const ArrowCase cases[] = {
        { 10, false, true, 10, 0 }, // at the maximum without wrap: stays, silent
        { 10, true, true, 0, 1 }, // wraps to the minimum and announces
        { 0, false, false, 0, 0 },
        { 0, true, false, 10, 1 },
        { 5, false, true, 6, 1 },
        { 15, false, false, 14, 1 }, // set above the maximum: down tests only the minimum
        { 15, false, true, 10, 0 },
        { 15, true, true, 0, 1 },
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << (c.wrap ? " wrap" : "") << (c.up ? " up" : " down"));
        auto* spin = new mySpinCtrl(
            m_panel, 321, "", wxDefaultPosition, wxSize(60, 20), kArrowKeys | (c.wrap ? kWrap : 0), 0, 10, 0);
        spin->SetValue(c.start);
        m_parentEvents = 0;
        Click(c.up ? spin->GetUpButton() : spin->GetDownButton());
        EXPECT_EQ(spin->GetValue(), c.expected);
        EXPECT_EQ(spin->GetTextCtrl()->GetValue(), wxString::Format("%d", c.expected));
        EXPECT_EQ(m_parentEvents, c.events);
        spin->Destroy();
    }
}

TEST_F(ControlsTest, IntegerEventIsSeenOnTheControlFirstAndArrowIdsNeverReachTheParent)
{
    auto* spin = new mySpinCtrl(m_panel, 321, "", wxDefaultPosition, wxSize(60, 20), kArrowKeys, 0, 10, 3);
    int onControl = 0;
    int headerClicks = 0;
    spin->Bind(wxEVT_SPINCTRL, [&](wxSpinEvent& event) {
        // The parent has not seen this event yet.
        EXPECT_EQ(m_parentEvents, onControl);
        ++onControl;
        event.Skip();
    });
    // Tool panels give their section headers the ids 0 and 1, the same as the arrows.
    m_panel->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent&) { ++headerClicks; }, 0, 1);
    Click(spin->GetUpButton());
    Click(spin->GetDownButton());
    EXPECT_EQ(onControl, 2);
    EXPECT_EQ(m_parentEvents, 2);
    EXPECT_EQ(m_lastId, 321);
    EXPECT_EQ(headerClicks, 0);
    EXPECT_EQ(spin->GetValue(), 3);
}

struct TypedCase {
    const char* typed;
    int expected;
    const char* shown;
    int events;
};

TEST_F(ControlsTest, IntegerEnterClampsNumbersAndIgnoresLettersAndTheSameValue)
{
    const TypedCase cases[] = {
        { "15", 10, "10", 1 },
        { "-3", 0, "0", 1 },
        { "7", 7, "7", 1 },
        { "abc", 5, "abc", 0 },
        { "5", 5, "5", 0 },
        { "", 5, "", 0 },
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* spin = new mySpinCtrl(m_panel, 321, "", wxDefaultPosition, wxSize(60, 20), kArrowKeys, 0, 10, 5);
        m_parentEvents = 0;
        spin->GetTextCtrl()->ChangeValue(c.typed);
        Enter(spin->GetTextCtrl());
        EXPECT_EQ(spin->GetValue(), c.expected);
        EXPECT_EQ(spin->GetTextCtrl()->GetValue(), c.shown);
        EXPECT_EQ(m_parentEvents, c.events);
        spin->Destroy();
    }
}

TEST_F(ControlsTest, TypingIsAppliedOnceAfterThePauseAndClamped)
{
    auto* spin = new mySpinCtrl(m_panel, 321, "", wxDefaultPosition, wxSize(60, 20), kArrowKeys, 0, 10, 5);
    WaitPastTypingDelay(spin->GetTimer()); // the run after the initial show is harmless
    m_parentEvents = 0;
    spin->GetTextCtrl()->SetValue("1");
    spin->GetTextCtrl()->SetValue("15");
    EXPECT_TRUE(spin->GetTimer().IsRunning());
    EXPECT_EQ(m_parentEvents, 0);
    WaitPastTypingDelay(spin->GetTimer());
    EXPECT_EQ(spin->GetValue(), 10);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "10");
    EXPECT_EQ(m_parentEvents, 1);
}

TEST_F(ControlsTest, WheelStepsByOneWhateverTheRotationAndNotWhileDisabled)
{
    auto* spin = new mySpinCtrl(m_panel, 321, "", wxDefaultPosition, wxSize(60, 20), kArrowKeys, 0, 10, 5);
    Wheel(spin->GetTextCtrl(), 360);
    EXPECT_EQ(spin->GetValue(), 6);
    Wheel(spin->GetTextCtrl(), -120);
    EXPECT_EQ(spin->GetValue(), 5);
    spin->Enable(false);
    EXPECT_FALSE(spin->GetTextCtrl()->IsEnabled());
    Wheel(spin->GetTextCtrl(), 120);
    EXPECT_EQ(spin->GetValue(), 5);
    EXPECT_EQ(m_parentEvents, 2);
}

TEST_F(ControlsTest, FloatShowsTwoDecimalsAndAnnouncesOnlyToTheParent)
{
    auto* spin = new mySpinCtrlFloat(m_panel, 654, "", wxDefaultPosition, wxSize(60, 18), kArrowKeys, 0.f, 10.f, 2.5f);
    int onControl = 0;
    spin->Bind(wxEVT_SPINCTRL, [&](wxSpinEvent&) { ++onControl; });
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "2.50");
    Click(spin->GetUpButton());
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "3.50");
    spin->GetTextCtrl()->ChangeValue("2.25");
    Enter(spin->GetTextCtrl());
    EXPECT_FLOAT_EQ(spin->GetValue(), 2.25f);
    spin->GetTextCtrl()->ChangeValue("99");
    Enter(spin->GetTextCtrl());
    EXPECT_FLOAT_EQ(spin->GetValue(), 10.f);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "10.00");
    EXPECT_EQ(onControl, 0);
    EXPECT_EQ(m_parentEvents, 3);
    EXPECT_EQ(m_lastId, 654);
}

// A value with more decimals than shown must not be rewritten, nor announced, by the timer run after showing it.
TEST_F(ControlsTest, FloatTimerRunAfterShowingARoundedValueChangesNothing)
{
    auto* spin = new mySpinCtrlFloat(m_panel, 654, "", wxDefaultPosition, wxSize(60, 18), kArrowKeys, 0.f, 10.f, 0.f);
    spin->SetValue(2.555f);
    WaitPastTypingDelay(spin->GetTimer());
    EXPECT_FLOAT_EQ(spin->GetValue(), 2.555f);
    EXPECT_EQ(m_parentEvents, 0);
}

TEST_F(ControlsTest, RadioButtonsClearTheirGroupAcrossSizersOnly)
{
    mySkinRadioButton first(m_panel, 11, "A", wxDefaultPosition, wxSize(16, 16), wxRB_GROUP);
    mySkinRadioButton second(m_panel, 12, "B", wxDefaultPosition, wxSize(16, 16));
    mySkinRadioButton other(m_panel, 13, "C", wxDefaultPosition, wxSize(16, 16), wxRB_GROUP);
    first.SetValue(true);
    other.SetValue(true);
    int events = 0;
    m_panel->Bind(wxEVT_RADIOBUTTON, [&](wxCommandEvent& event) {
        ++events;
        EXPECT_EQ(event.GetId(), 12);
    });
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(4, 4));
    second.GetRadioButton()->GetEventHandler()->ProcessEvent(press);
    EXPECT_FALSE(first.GetValue());
    EXPECT_TRUE(second.GetValue());
    EXPECT_TRUE(other.GetValue());
    EXPECT_EQ(second.GetLabelText()->GetLabel(), "B");
    EXPECT_EQ(events, 1);
    // The windows belong to the panel; the sizers on the stack only arranged them.
    m_panel->DestroyChildren();
}

TEST_F(ControlsTest, SliderIgnoresTheProgramWhileTheUserDrags)
{
    auto* slider = new mySkinSliderHorz(m_panel, 77, 100, 200, wxDefaultPosition, wxSize(132, 20));
    EXPECT_EQ(slider->GetValue(), 100);
    std::vector<int> seen;
    m_panel->Bind(wxEVT_SLIDER, [&](wxCommandEvent& event) { seen.push_back(event.GetInt()); });
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(20, 10));
    press.m_leftDown = true;
    slider->GetEventHandler()->ProcessEvent(press);
    ASSERT_TRUE(slider->IsDragging());
    const int pressed = slider->GetValue();
    slider->SetValue(150);
    EXPECT_EQ(slider->GetValue(), pressed);
    wxMouseEvent drag(wxEVT_MOTION);
    drag.SetPosition(wxPoint(110, 10));
    drag.m_leftDown = true;
    slider->GetEventHandler()->ProcessEvent(drag);
    wxMouseEvent release(wxEVT_LEFT_UP);
    slider->GetEventHandler()->ProcessEvent(release);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), slider->ValueAt(wxPoint(110, 10)));
    EXPECT_GT(seen.back(), pressed);
    slider->SetValue(150);
    EXPECT_EQ(slider->GetValue(), 150);
}

TEST(StaticTextLines, EmptyLinesKeepTheirHeightAndEachLineIsAligned)
{
    const wxArrayString lines = myStaticText::SplitLines("one\n\nthree");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], " ");
    EXPECT_EQ(lines[2], "three");
    EXPECT_TRUE(myStaticText::SplitLines("").empty());

    struct {
        long style;
        int client, width, x;
    } cases[] = {
        { 0, 100, 40, 0 }, { wxALIGN_RIGHT, 100, 40, 60 }, { wxALIGN_CENTRE_HORIZONTAL, 100, 40, 30 },
        { wxALIGN_CENTRE_VERTICAL, 100, 41, 29 },
        { wxALIGN_CENTRE_HORIZONTAL, 100, 141, -20 }, // wider than the label: starts left of 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(myStaticText::LineX(c.style, c.client, c.width), c.x) << c.style << " " << c.width;
}

} // namespace
