// A language switch replaces the main window with a new one; the 3D performers, whose models and textures stay
// loaded for the whole run, look in the new window as they did in the first.

#include "app/ContentFolders.h"
#include "app/Corvanta.h"
#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "foundation/Codes.h"
#include "foundation/SteadyClock.h"
#include "foundation/wxTranslationHelper.h"
#include "frame/DrillFrame.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "support/SameImage.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "view/FieldViewTestSupport.h"
#include "view/GL_Window.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/language.h>
#include <wx/menu.h>

#include <memory>

namespace {

// The square of the view around one performer standing at the field's centre, seen close from the front.
wxImage DrawPerformer(DrillFrame& frame)
{
    GlobalSettings::GetCurrentDisplaySettings().SetPerformerStyle(40);
    auto performer = PerformerListSingleton::GetInstance().AddPerformer(0.0f, 0.0f);
    performer->SetInstrument("trumpet");
    performer->SetUniform("Corvanta");
    frame.SetViewMode(crv::code::VIEW_3D, true);
    auto* view = dynamic_cast<GL_Window*>(frame.GetPanelMain()->GetFieldView());
    if (!view)
        return wxImage();
    view->PlaceCamera(0.0f, -3.0f, 1.0f, 0.0f, 0.0f, 0.8f);
    view->display(); // the model is made, dressed and posed on its first frame
    view->display();
    const wxImage frameImage = viewtest::ReadFrame(*view);
    const wxPoint feet = view->FieldToScreen(VECTOR3(0.0f, 0.0f, 0.0f));
    const wxRect square = wxRect(feet.x - 120, feet.y - 300, 240, 320).Intersect(wxRect(frameImage.GetSize()));
    return frameImage.GetSubImage(square);
}

// A language that ships a catalogue, for the test's time: the default language again afterwards.
class SwitchedLanguage {
public:
    SwitchedLanguage()
        : m_config(wxString(), wxString(), wxString::FromUTF8(crvtest::TempHome() + "/language.ini"))
        , m_helper(nullptr, wxString::FromUTF8(crvtest::BinaryDir()) + "/Translations", &m_config)
    {
        m_switched = m_helper.SelectLanguage(wxLANGUAGE_SPANISH);
    }
    ~SwitchedLanguage() { m_helper.SelectLanguage(wxLANGUAGE_DEFAULT); }
    bool Switched() const { return m_switched; }

private:
    wxFileConfig m_config;
    wxTranslationHelper m_helper;
    bool m_switched = false;
};

TEST(LanguageSwitch, TheNewMainWindowDrawsThePerformersAsTheFirstDid)
{
    // Time stands still: both windows pose the model for the same moment.
    SteadyClock::Manual clock;
    // As at start-up: the shipped uniforms reach the user's folder, where the models look for them.
    crv::MoveContentDirectories({ wxString::FromUTF8(crvtest::BinaryDir()) });
    DrillFrame* first = frametest::OpenMainWindow();
    ASSERT_NE(first, nullptr);
    const wxImage before = DrawPerformer(*first);
    ASSERT_TRUE(before.IsOk());

    // What the language command does once a language is chosen: the catalogues change and a new main window
    // takes the old one's place.
    // The drill is not kept: the old window's question about it is answered No.
    crvtest::ScriptedDialogs dialogs;
    dialogs.answer = crv::FileDialogs::Answer::No;
    crv::FileDialogs::Register(&dialogs);
    SwitchedLanguage spanish;
    ASSERT_TRUE(spanish.Switched());
    auto* second = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
    crv::FileDialogs::Register(nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    ASSERT_TRUE(frametest::WaitUntilOnScreen(second));
    EXPECT_EQ(second->GetMenuBar()->GetMenuLabel(0), "&Archivo") << "the new window speaks the new language";
    const wxImage after = DrawPerformer(*second);
    ASSERT_TRUE(after.IsOk());
    ASSERT_EQ(after.GetSize(), before.GetSize());
    if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR")) {
        before.SaveFile(wxString(dir) + "/language-before.png", wxBITMAP_TYPE_PNG);
        after.SaveFile(wxString(dir) + "/language-after.png", wxBITMAP_TYPE_PNG);
    }
    EXPECT_EQ(crvtest::DifferingShare(before, after, 0), 0.0) << "the performer looks as before the switch";
    frametest::CloseMainWindow(second);
}

} // namespace
