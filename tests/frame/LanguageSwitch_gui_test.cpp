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

// What the language command does once a language is chosen: the catalogues change (language) and a new main
// window takes the old one's place. The drill is not kept: the old window's question about it is answered No.
DrillFrame* OpenWindowInLanguage(const SwitchedLanguage& language)
{
    if (!language.Switched())
        return nullptr;
    crvtest::ScriptedDialogs dialogs;
    dialogs.answer = crv::FileDialogs::Answer::No;
    crv::FileDialogs::Register(&dialogs);
    auto* window = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
    crv::FileDialogs::Register(nullptr);
    return window;
}

// The top-down view a main window opens at: its size, zoom and the field point in its middle.
struct OpeningView {
    wxSize size;
    float zoom = 0.0f;
    double middleX = 0.0;
    double middleY = 0.0;
};

OpeningView ViewOf(DrillFrame& frame)
{
    auto* view = dynamic_cast<GL_Window*>(frame.GetPanelMain()->GetFieldView());
    if (!view)
        return {};
    const auto bounds = view->GetCamera().GetOrthoBounds();
    return { view->GetClientSize(), view->GetCamera().GetOrthoZoom(), (bounds[0] + bounds[1]) / 2,
        (bounds[2] + bounds[3]) / 2 };
}

// A window manager may show a new window at its natural size before it maximises it, as it does the second main
// window of a run: that passing size must not become the one the maximise is scaled from, or the window opens
// zoomed in. Once open, a change of size is the user's and scales the field as before.
TEST(LanguageSwitch, TheNewMainWindowOpensAtTheFirstWindowsView)
{
    DrillFrame* first = frametest::OpenMainWindow(false);
    ASSERT_NE(first, nullptr);
    const OpeningView before = ViewOf(*first);
    EXPECT_FLOAT_EQ(before.zoom, Camera::CameraState()._orthoZoom) << "the first window opens at the starting zoom";

    SwitchedLanguage spanish;
    ASSERT_TRUE(spanish.Switched());
    auto* second = OpenWindowInLanguage(spanish);
    ASSERT_NE(second, nullptr);
    // The window has settled at its size (a window manager maximises it late) once it is on screen.
    ASSERT_TRUE(frametest::WaitUntilOnScreen(second));
    const OpeningView after = ViewOf(*second);
    ASSERT_EQ(after.size, before.size) << "both windows settle at the same size";
    const double pixel = before.zoom;
    EXPECT_FLOAT_EQ(after.zoom, before.zoom);
    EXPECT_NEAR(after.middleX, before.middleX, pixel);
    EXPECT_NEAR(after.middleY, before.middleY, pixel);

    // Hiding the panes gives the view more room each way: the field seen grows with it.
    second->TogglePanes(DrillFrame::TOGGLE_ALL);
    GL_Window* view = second->GetPanelMain()->GetGLWindow();
    ASSERT_TRUE(crvtest::RunEventsUntil([&] { return view->GetClientSize() != after.size; }));
    wxTheApp->Yield();
    EXPECT_GT(view->GetClientSize().x, after.size.x);
    EXPECT_GT(view->GetClientSize().y, after.size.y);
    EXPECT_LT(view->GetCamera().GetOrthoZoom(), after.zoom) << "a later size scales the field";
    frametest::CloseMainWindow(second);
}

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

    SwitchedLanguage spanish;
    ASSERT_TRUE(spanish.Switched());
    auto* second = OpenWindowInLanguage(spanish);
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
