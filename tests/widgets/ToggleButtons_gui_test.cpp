// The image buttons: two-state and plain toggle buttons, the wizard's hover button and the focus selector.

#include "support/GLTestWindow.h"
#include "support/TestEnvironment.h"
#include "widgets/SkinImageSingleton.h"
#include "widgets/myCorvantaButton.h"
#include "widgets/myFocusButton.h"
#include "widgets/myToggleButton.h"
#include "widgets/myToggleButton2State.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/palette.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_asserts;

void RecordAssert(const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg)
{
    g_asserts.push_back((file + ":" + wxString::Format("%d", line) + " " + cond + " " + msg).ToStdString());
}

const std::string kNone = "none";

std::string Name(const wxColour& colour)
{
    return wxString::Format("%d,%d,%d", colour.Red(), colour.Green(), colour.Blue()).ToStdString();
}

// Colour of an image's top-left pixel, "none" for an empty image.
std::string ColourOf(const wxImage& image)
{
    return image.IsOk() ? Name(wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0))) : kNone;
}

std::string ColourOf(const wxBitmap& bitmap)
{
    return bitmap.IsOk() ? ColourOf(bitmap.ConvertToImage()) : kNone;
}

class ToggleButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_asserts.clear();
        m_previousAssert = wxSetAssertHandler(&RecordAssert);
        m_previousDir = wxGetCwd();
        wxSetWorkingDirectory(crvtest::BinaryDir());
        m_dir = wxString::FromUTF8(crvtest::TempHome()) + "/toggle-images/";
        wxFileName::Mkdir(m_dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        m_frame = new wxFrame(nullptr, wxID_ANY, "toggles", wxDefaultPosition, wxSize(400, 300));
        m_panel = new wxPanel(m_frame);
        m_frame->Show();
        ASSERT_TRUE(crvtest::WaitUntilMapped(*m_panel));
    }
    void TearDown() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxSetWorkingDirectory(m_previousDir);
        wxSetAssertHandler(m_previousAssert);
        for (const auto& failure : g_asserts)
            ADD_FAILURE() << "toolkit assertion: " << failure;
    }
    // A solid GIF of one colour, so each slot can be told apart by its pixels.
    wxString WriteGif(const wxString& name, const wxColour& colour, wxSize size = wxSize(20, 10))
    {
        wxImage image(size);
        image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
        const wxString path = m_dir + name;
        // The GIF writer needs a palette: one entry for the one colour.
        unsigned char r = colour.Red(), g = colour.Green(), b = colour.Blue();
        image.SetPalette(wxPalette(1, &r, &g, &b));
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_GIF)) << path;
        return path;
    }
    wxString Missing(const wxString& name) const { return m_dir + "absent/" + name; }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    wxString m_dir;
    wxString m_previousDir;
    wxAssertHandler_t m_previousAssert = nullptr;
};

// --- myToggleButton2State ---

const wxColour kOnNormalC(200, 0, 0), kOnHoverC(0, 200, 0), kOnPressedC(0, 0, 200);
const wxColour kOffNormalC(200, 200, 0), kOffHoverC(0, 200, 200), kOffPressedC(200, 0, 200);
const std::string kOnNormal = Name(kOnNormalC), kOnHover = Name(kOnHoverC), kOnPressed = Name(kOnPressedC);
const std::string kOffNormal = Name(kOffNormalC), kOffHover = Name(kOffHoverC), kOffPressed = Name(kOffPressedC);

class TwoStateTest : public ToggleButtonsTest {
protected:
    void SetUp() override
    {
        ToggleButtonsTest::SetUp();
        WriteGif("On_off.gif", kOnNormalC);
        WriteGif("On_over.gif", kOnHoverC);
        WriteGif("On_click.gif", kOnPressedC);
        WriteGif("Off_off.gif", kOffNormalC);
        WriteGif("Off_over.gif", kOffHoverC);
        WriteGif("Off_click.gif", kOffPressedC);
        m_button = new myToggleButton2State(m_panel, 104, wxBitmap(wxImage(4, 4)), wxPoint(0, 0), wxSize(50, 18));
        m_button->LoadStateImages(m_dir + "On", m_dir + "Off");
        m_panel->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent& event) {
            ++m_events;
            m_lastId = event.GetId();
            m_normalSeenByParent = ColourOf(m_button->GetBitmapLabel());
            m_stateSeenByParent = m_button->GetState();
        });
    }
    // What a click does: the toolkit flips its own value, then sends the toggle event through the button.
    void Click()
    {
        m_button->wxBitmapToggleButton::SetValue(!m_button->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, m_button->GetId());
        event.SetInt(m_button->GetValue());
        event.SetEventObject(m_button);
        m_button->GetEventHandler()->ProcessEvent(event);
    }
    void ExpectShown(const std::string& normal, const std::string& hover, const std::string& pressed)
    {
        EXPECT_EQ(ColourOf(m_button->GetBitmapLabel()), normal);
        EXPECT_EQ(ColourOf(m_button->GetBitmapCurrent()), hover);
        EXPECT_EQ(ColourOf(m_button->GetBitmapPressed()), pressed);
    }

    myToggleButton2State* m_button = nullptr;
    int m_events = 0;
    int m_lastId = 0;
    std::string m_normalSeenByParent;
    bool m_stateSeenByParent = false;
};

TEST_F(TwoStateTest, LoadsBothSetsAndShowsTheOffSet)
{
    EXPECT_EQ(ColourOf(m_button->GetOnImage(myToggleButton2State::LOOK_NORMAL)), kOnNormal);
    EXPECT_EQ(ColourOf(m_button->GetOnImage(myToggleButton2State::LOOK_HOVER)), kOnHover);
    EXPECT_EQ(ColourOf(m_button->GetOnImage(myToggleButton2State::LOOK_PRESSED)), kOnPressed);
    EXPECT_EQ(ColourOf(m_button->GetOffImage(myToggleButton2State::LOOK_PRESSED)), kOffPressed);
    EXPECT_FALSE(m_button->GetState());
    ExpectShown(kOffNormal, kOffHover, kOffPressed);
}

TEST_F(TwoStateTest, SetValueSwapsTheSetWithoutEventOrToolkitValue)
{
    m_button->SetValue(true);
    EXPECT_TRUE(m_button->GetState());
    ExpectShown(kOnNormal, kOnHover, kOnPressed);
    EXPECT_FALSE(m_button->GetValue()) << "the toolkit's own value is untouched";
    EXPECT_EQ(m_events, 0);
    m_button->SetValue(false);
    ExpectShown(kOffNormal, kOffHover, kOffPressed);
    EXPECT_EQ(m_events, 0);
}

TEST_F(TwoStateTest, ClickFlipsTheImagesBeforeTheParentHearsOfIt)
{
    m_button->SetValue(true);
    Click();
    EXPECT_EQ(m_events, 1);
    EXPECT_EQ(m_lastId, 104);
    EXPECT_EQ(m_normalSeenByParent, kOffNormal) << "the parent runs after the swap";
    EXPECT_FALSE(m_stateSeenByParent);
    ExpectShown(kOffNormal, kOffHover, kOffPressed);

    Click();
    EXPECT_EQ(m_events, 2);
    EXPECT_EQ(m_normalSeenByParent, kOnNormal);
    EXPECT_TRUE(m_button->GetState());
}

TEST_F(TwoStateTest, StateAndToolkitValueMoveTogetherOnClicks)
{
    for (int i = 0; i < 3; ++i) {
        Click();
        EXPECT_EQ(m_button->GetState(), m_button->GetValue()) << "click " << i;
    }
    EXPECT_EQ(m_events, 3);
}

TEST_F(TwoStateTest, MissingFilesLeaveTheirImagesEmpty)
{
    wxLogNull quiet;
    wxRemoveFile(m_dir + "On_over.gif");
    m_button->LoadStateImages(m_dir + "On", Missing("Off"));
    for (int look = 0; look < myToggleButton2State::LOOK_COUNT; ++look)
        EXPECT_FALSE(m_button->GetOffImage(myToggleButton2State::Look(look)).IsOk()) << look;
    EXPECT_FALSE(m_button->GetBitmapLabel().IsOk());
    m_button->SetValue(true);
    ExpectShown(kOnNormal, kNone, kOnPressed);
    Click();
    EXPECT_EQ(m_events, 1);
    m_button->Update();
}

TEST_F(ToggleButtonsTest, PlayButtonAssetsLoad)
{
    auto* play = new myToggleButton2State(m_panel, 104, wxBitmap(wxImage(50, 18)));
    play->LoadStateImages("bitmaps/Playback/PlayOn", "bitmaps/Playback/PlayOff");
    for (int look = 0; look < myToggleButton2State::LOOK_COUNT; ++look) {
        const auto which = myToggleButton2State::Look(look);
        ASSERT_TRUE(play->GetOnImage(which).IsOk()) << look;
        ASSERT_TRUE(play->GetOffImage(which).IsOk()) << look;
        EXPECT_EQ(play->GetOnImage(which).GetSize(), wxSize(50, 18));
    }
    EXPECT_EQ(play->GetBitmapLabel().GetSize(), wxSize(50, 18));
}

// --- myToggleButton ---

TEST_F(ToggleButtonsTest, PlainToggleStartsBlankAndLoadsThreeOfSixImages)
{
    auto* toggle = new myToggleButton(m_panel, 7, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ignored");
    EXPECT_EQ(toggle->GetName(), "check");
    EXPECT_EQ(toggle->GetBitmapLabel().GetSize(), wxSize(1, 1));

    const wxColour normal(10, 120, 10), pressed(120, 10, 10), hover(10, 10, 120);
    toggle->LoadImages(WriteGif("t_off.gif", normal), WriteGif("t_over.gif", pressed), WriteGif("t_on.gif", hover),
        Missing("four"), Missing("five"), Missing("six"));
    EXPECT_EQ(ColourOf(toggle->GetBitmapLabel()), Name(normal));
    EXPECT_EQ(ColourOf(toggle->GetBitmapPressed()), Name(pressed));
    EXPECT_EQ(ColourOf(toggle->GetBitmapCurrent()), Name(hover));
    EXPECT_EQ(ColourOf(toggle->GetBitmapDisabled()), Name(normal));
}

TEST_F(ToggleButtonsTest, PlainToggleDetectsTheFormatAndSurvivesMissingFiles)
{
    auto* toggle = new myToggleButton(m_panel, 7);
    // PNG data under a .gif name: the format comes from the contents.
    wxImage png(6, 6);
    png.SetRGB(wxRect(0, 0, 6, 6), 1, 2, 3);
    ASSERT_TRUE(png.SaveFile(m_dir + "disguised.gif", wxBITMAP_TYPE_PNG));
    wxLogNull quiet;
    toggle->LoadImages(m_dir + "disguised.gif", Missing("a.gif"), Missing("b.gif"), "", "", "");
    EXPECT_EQ(ColourOf(toggle->GetBitmapLabel()), "1,2,3");
    EXPECT_FALSE(toggle->GetBitmapPressed().IsOk());
    EXPECT_FALSE(toggle->GetBitmapCurrent().IsOk());
    toggle->LoadImages(Missing("a.gif"), Missing("b.gif"), Missing("c.gif"), "", "", "");
    EXPECT_FALSE(toggle->GetBitmapLabel().IsOk());
    EXPECT_FALSE(toggle->GetBitmapDisabled().IsOk());
    toggle->Update();
}

// --- myCorvantaButton ---

TEST_F(ToggleButtonsTest, CorvantaButtonTakesTheWizardImages)
{
    SkinImageSingleton::DestroyInstance();
    auto* button = new myCorvantaButton(m_panel, 5, "Next");
    const auto& images = SkinImageSingleton::GetInstance()->wizardButtonImages;
    for (const auto& image : images)
        ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(button->GetSlotImage(wxSkinWindow::SLOT_NORMAL).IsSameAs(images[0]));
    EXPECT_TRUE(button->GetSlotImage(wxSkinWindow::SLOT_DISABLED).IsSameAs(images[1]));
    EXPECT_TRUE(button->GetSlotImage(wxSkinWindow::SLOT_OVER).IsSameAs(images[2]));
    EXPECT_FALSE(button->GetSlotImage(wxSkinWindow::SLOT_PRESSED).IsOk());
    EXPECT_EQ(button->GetMinSize(), wxSize(32, 32));
    EXPECT_FALSE(button->GetImageStretching());
    EXPECT_FALSE(button->IsHover());
}

TEST_F(ToggleButtonsTest, CorvantaButtonHoverFlagReplacesTheKitsHover)
{
    auto* button = new myCorvantaButton(m_panel, 5, "", wxPoint(0, 0), wxSize(40, 40));
    int clicks = 0;
    m_panel->Bind(wxEVT_BUTTON, [&clicks](wxCommandEvent&) { ++clicks; });
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(button->IsHover());
    EXPECT_FALSE(button->IsHovered()) << "the kit's own hover handler must not run";
    EXPECT_EQ(button->ImageToDraw(), &button->GetSlotImage(wxSkinWindow::SLOT_OVER));
    button->Update();

    button->CaptureMouse();
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(leave);
    EXPECT_FALSE(button->IsHover());
    EXPECT_FALSE(button->HasCapture()) << "leaving releases the capture";
    EXPECT_EQ(button->ImageToDraw(), &button->GetSlotImage(wxSkinWindow::SLOT_NORMAL));

    // Clicks still come from the kit button.
    wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
    down.SetPosition(wxPoint(5, 5));
    up.SetPosition(wxPoint(5, 5));
    button->GetEventHandler()->ProcessEvent(down);
    button->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(clicks, 1);
}

struct ChoiceCase {
    bool hover;
    bool enabled;
    bool haveOver;
    bool haveNormal;
    bool haveDisabled;
    int expected; // a slot, or -1 for nothing drawn
};

TEST_F(ToggleButtonsTest, CorvantaButtonPaintChoosesHoverThenNormalThenDisabled)
{
    const ChoiceCase cases[] = {
        { false, true, true, true, true, wxSkinWindow::SLOT_NORMAL },
        { true, true, true, true, true, wxSkinWindow::SLOT_OVER },
        { true, true, false, true, true, wxSkinWindow::SLOT_NORMAL }, // no hover image: stays normal
        { false, false, true, true, true, wxSkinWindow::SLOT_DISABLED },
        { true, false, true, true, true, wxSkinWindow::SLOT_OVER }, // the hover flag comes first
        { false, true, true, false, true, wxSkinWindow::SLOT_DISABLED }, // enabled without a normal image
        { false, true, true, false, false, -1 },
        { false, false, true, true, false, -1 },
    };
    const wxImage image(8, 8);
    for (const auto& c : cases) {
        auto* button = new myCorvantaButton(m_panel, wxID_ANY);
        button->SetOverImage(c.haveOver ? image.Copy() : wxImage());
        button->SetNormalImage(c.haveNormal ? image.Copy() : wxImage());
        button->SetDisabledImage(c.haveDisabled ? image.Copy() : wxImage());
        button->Enable(c.enabled);
        if (c.hover) {
            wxMouseEvent enter(wxEVT_ENTER_WINDOW);
            button->GetEventHandler()->ProcessEvent(enter);
        }
        const wxImage* expected = c.expected < 0 ? nullptr : &button->GetSlotImage(wxSkinWindow::Slot(c.expected));
        EXPECT_EQ(button->ImageToDraw(), expected)
            << "hover " << c.hover << " enabled " << c.enabled << " over " << c.haveOver << " normal " << c.haveNormal
            << " disabled " << c.haveDisabled;
        button->Update();
        button->Destroy();
    }
}

// --- myFocusButton ---

TEST_F(ToggleButtonsTest, FocusButtonTakesTheFlowSelectorImages)
{
    auto* button = new myFocusButton(m_panel, 9);
    const auto& images = SkinImageSingleton::GetInstance()->flowSelectorImages;
    ASSERT_TRUE(images[0].IsOk());
    EXPECT_TRUE(button->GetSlotImage(wxSkinWindow::SLOT_NORMAL).IsSameAs(images[0]));
    EXPECT_TRUE(button->GetSlotImage(wxSkinWindow::SLOT_PRESSED).IsSameAs(images[1]));
    EXPECT_TRUE(button->GetSlotImage(wxSkinWindow::SLOT_OVER).IsSameAs(images[2]));
    EXPECT_TRUE(button->GetSlotImage(wxSkinWindow::SLOT_DISABLED).IsSameAs(images[0]));
    EXPECT_EQ(button->GetMinSize(), wxSize(12, 12));
}

TEST_F(ToggleButtonsTest, FocusButtonHandsKeysToItsParentAndStopsThem)
{
    auto* button = new myFocusButton(m_panel, 9);
    int parentKeys = 0, appKeys = 0, lastCode = 0;
    // The parent skips, which must not let the key travel on from the button.
    m_panel->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
        ++parentKeys;
        lastCode = event.GetKeyCode();
        event.Skip();
    });
    auto atApp = [&appKeys](wxKeyEvent& event) {
        ++appKeys;
        event.Skip();
    };
    wxTheApp->Bind(wxEVT_KEY_DOWN, atApp);

    auto press = [](wxWindow* target, wxWindow* origin) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_LEFT;
        key.SetEventObject(origin);
        return target->GetEventHandler()->ProcessEvent(key);
    };
    // What the parent's own processing passes on (its skip reaches the application) is its business.
    press(m_panel, m_panel);
    const int appKeysFromParent = appKeys;
    parentKeys = 0;
    appKeys = 0;

    const bool handled = press(button, button);
    wxTheApp->Unbind(wxEVT_KEY_DOWN, atApp);

    EXPECT_EQ(parentKeys, 1) << "handed over at once, not queued";
    EXPECT_EQ(lastCode, WXK_LEFT);
    EXPECT_TRUE(handled) << "the key ends at the button";
    EXPECT_EQ(appKeys, appKeysFromParent) << "the key went on from the button as well";
}

} // namespace
