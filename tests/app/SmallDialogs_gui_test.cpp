// The small dialogs' answers and layout, and the select-all text field.

#include "app/DialogAbout.h"
#include "app/DialogCredits.h"
#include "app/DialogOverwrite.h"
#include "app/SkinCloseButton.h"
#include "support/TestEnvironment.h"
#include "widgets/CrvTextCtrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>

namespace {

class SmallDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wxSetWorkingDirectory(crvtest::BinaryDir());
        frame = new wxFrame(nullptr, wxID_ANY, "dialogs", wxDefaultPosition, wxSize(500, 400));
        frame->Show();
    }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    // Shows the dialog modally and presses the button once the modal loop runs; the modal result.
    static int ShowAndPress(wxDialog& dialog, wxWindow* button)
    {
        wxTheApp->CallAfter([button] {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        });
        return dialog.ShowModal();
    }
    wxFrame* frame = nullptr;
};

TEST_F(SmallDialogsTest, OverwriteAnswersWithTheToolkitCodes)
{
    struct Case {
        wxWindow* (DialogOverwrite::*button)() const;
        int code;
    };
    const Case cases[] = { { &DialogOverwrite::GetYesButton, 5103 }, { &DialogOverwrite::GetNoButton, 5104 },
        { &DialogOverwrite::GetYesToAllButton, 5113 } };
    for (const Case& c : cases) {
        DialogOverwrite dialog(frame, "Drills/show.drl");
        EXPECT_EQ(ShowAndPress(dialog, (dialog.*c.button)()), c.code);
    }
}

TEST_F(SmallDialogsTest, LongOverwriteMessageIsNotWrappedAndTheDialogGrows)
{
    const wxString message(wxString('x', 200) + ".drl");
    DialogOverwrite dialog(frame, message);
    wxStaticText* shown = nullptr;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel() == message)
            shown = text;
    ASSERT_NE(shown, nullptr) << "the message is shown unchanged";
    EXPECT_LT(shown->GetSize().y, 2 * dialog.GetCharHeight()) << "one line";
    EXPECT_GT(dialog.GetSize().x, 423);
}

TEST_F(SmallDialogsTest, AboutAndCreditsCloseWithOk)
{
    DialogAbout about(frame);
    EXPECT_EQ(about.GetSize(), wxSize(460, 228));
    about.SetSize(600, 300);
    about.Update();
    EXPECT_EQ(ShowAndPress(about, about.GetCloseButton()), wxID_OK);
    DialogCredits credits(frame);
    EXPECT_EQ(ShowAndPress(credits, credits.GetCloseButton()), wxID_OK);
}

TEST_F(SmallDialogsTest, TextFieldSelectsAllOnFocusAndFirstClick)
{
    auto* panel = new wxPanel(frame);
    auto* other = new wxTextCtrl(panel, wxID_ANY, "other", wxPoint(0, 0));
    auto* field = new CrvTextCtrl(panel, wxID_ANY, "12.5", wxPoint(0, 40));
    other->SetFocus();
    wxTheApp->Yield();

    wxFocusEvent focus(wxEVT_SET_FOCUS, field->GetId());
    focus.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(focus);
    long from = -1, to = -1;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 4);

    // A first click into an unfocused field selects everything and is consumed.
    field->SetSelection(1, 1);
    other->SetFocus();
    // The window system moves the focus a moment later.
    wxStopWatch waited;
    while (field->HasFocus() && waited.Time() < 20000)
        wxTheApp->Yield();
    ASSERT_FALSE(field->HasFocus()) << "the focus stays in the field";
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(field);
    EXPECT_TRUE(field->GetEventHandler()->ProcessEvent(click));
    field->GetSelection(&from, &to);
    EXPECT_EQ(to - from, 4);
    field->WriteText("7");
    EXPECT_EQ(field->GetValue(), "7") << "typing replaces the value";
}

} // namespace
