// The focus marks in a shown field view: drawn on the members of the current subset's focus only while the
// timeline shows that focus, and also during playback. With CORVANTA_SCREENSHOT_DIR set the frame is saved.

#include "field/Gui.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"
#include "support/PortOverrides.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewRegistration.h"
#include "view/FieldViewTestSupport.h"
#include "view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Pixels of the frame within a few steps of the colour.
int CountColour(const wxImage& image, int r, int g, int b)
{
    int n = 0;
    const unsigned char* d = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, d += 3)
        if (std::abs(d[0] - r) < 12 && std::abs(d[1] - g) < 12 && std::abs(d[2] - b) < 12)
            ++n;
    return n;
}

TEST(FocusMarksTest, TheTimelinesFocusIsMarkedOnItsPerformers)
{
    viewtest::UseInstalledAssets();
    crv::RegisterFieldView(false);
    const viewtest::FieldViewWindow window = viewtest::OpenFieldView("focus marks");
    ASSERT_TRUE(window.view->HasContext());
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.AddNewSet(8, -1, false, true);
    sets.AddNewSet(8, -1, false, true);
    auto& list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < 3; ++i)
        list.AddPerformer(-1.0f + i, 0.0f)->SetInstrument(i < 2 ? "Trumpet" : "Tuba");
    sets.SetCurrentSetAndCount(1, 0);
    sets.GetDrillSetAt(1)->GetSubset(0)->GetFocus().SetFocusName(PerformerFocus::kPrimaryButton, "Trumpet");
    window.view->CentreOnField();

    // Without a timeline (the slot on its default) no focus is shown.
    crvtest::PortOverrides ports;
    ports.Default(crv::ports::Timeline().IsFocusShown);
    window.view->display();
    const int before = CountColour(viewtest::ReadFrame(*window.view), 229, 0, 204);

    ports.Wire(crv::ports::Timeline().IsFocusShown, [](int index) { return index == 0; });
    window.view->display();
    const wxImage shown = viewtest::ReadFrame(*window.view);
    if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR"))
        shown.SaveFile(wxString(dir) + "/focus_marks.png", wxBITMAP_TYPE_PNG);
    const int marked = CountColour(shown, 229, 0, 204);
    EXPECT_EQ(before, 0) << "no marks while the timeline hides the focus";
    EXPECT_GT(marked, 20) << "the primary colour on the two trumpets";

    // The marks of a lone performer are about half as many pixels.
    sets.GetDrillSetAt(1)->GetSubset(0)->GetFocus().SetFocusName(PerformerFocus::kPrimaryButton, "Tuba");
    window.view->display();
    const int lone = CountColour(viewtest::ReadFrame(*window.view), 229, 0, 204);
    EXPECT_GT(lone, 0);
    EXPECT_LT(lone, marked);

    ports.Restore();
    window.frame->Destroy();
    wxTheApp->Yield();
    UndoSingleton::GetInstance().Clear();
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    Gui::DestroyInstance();
    crv::UnregisterFieldView();
}

} // namespace
