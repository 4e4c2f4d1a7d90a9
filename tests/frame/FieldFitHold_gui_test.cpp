// A new window's field view keeps its starting view until the window has settled at its size: under a window
// manager that maximises, a window asked to be maximised settles once the maximise has come, however late; a
// window the manager never maximises, or any window without a manager, is not held for good.

#include "frame/FieldFitHold.h"
#include "frame/PanelMain.h"
#include "platform/WindowManager.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>

#include <memory>

namespace {

// Records the hold and the frame's size when it ends.
class RecordingView : public PanelMainFieldView {
public:
    explicit RecordingView(wxFrame& frame)
        : m_frame(frame)
    {
    }
    wxWindow* GetViewWindow() override { return &m_frame; }
    GL_Window* GetGLWindow() override { return nullptr; }
    void InitGL() override { }
    void SetViewMode(int) override { }
    void DisplayModeChanged(int) override { }
    void Zoom(float) override { }
    void ResetPickState() override { }
    void CentreOnField() override { }
    void PlaceCamera(float, float, float, float, float, float) override { }
    void NudgeCamera() override { }
    void HoldFieldFit() override { ++holds; }
    void ReleaseFieldFit() override
    {
        ++releases;
        releasedAt = m_frame.GetSize();
    }

    int holds = 0;
    int releases = 0;
    wxSize releasedAt;

private:
    wxFrame& m_frame;
};

bool FillsWorkArea(wxSize size)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    return size.x * 10 >= area.width * 9 && size.y * 10 >= area.height * 9;
}

struct Window {
    explicit Window(int fallbackMs)
        : frame(new wxFrame(nullptr, wxID_ANY, "hold", wxDefaultPosition, wxSize(500, 400)))
        , view(*frame)
        , hold(std::make_unique<FieldFitHold>(*frame, fallbackMs))
    {
        hold->Hold(&view);
        hold->SetMaximising(true);
        frame->Show();
        crvtest::RunEventsUntil([this] { return frame->IsShownOnScreen(); });
    }
    ~Window()
    {
        hold.reset();
        frame->Destroy();
        wxTheApp->Yield();
    }
    wxFrame* frame;
    RecordingView view;
    std::unique_ptr<FieldFitHold> hold;
};

TEST(FieldFitHold, TheHoldLastsUntilTheMaximiseComesOrEndsByItself)
{
    const bool maximises = crv::platform::WindowManagerMaximises();
    {
        // The maximise comes after the window is whole and on screen; nothing else ends the hold meanwhile.
        Window window(24 * 3600 * 1000);
        window.hold->Ready();
        EXPECT_EQ(window.view.holds, 1);
        EXPECT_EQ(window.hold->IsHeld(), maximises) << "without a manager nothing will maximise the window";
        if (maximises) {
            window.frame->Maximize();
            ASSERT_TRUE(crvtest::RunEventsUntil([&] { return !window.hold->IsHeld(); }));
            EXPECT_TRUE(FillsWorkArea(window.view.releasedAt)) << "released at the maximised size";
        }
        EXPECT_EQ(window.view.releases, 1);
    }
    if (maximises) {
        // A manager that leaves the window at its size: the hold ends by itself.
        Window window(1);
        window.hold->Ready();
        ASSERT_TRUE(crvtest::RunEventsUntil([&] { return !window.hold->IsHeld(); }));
        EXPECT_EQ(window.view.releases, 1);
        EXPECT_FALSE(FillsWorkArea(window.view.releasedAt));
    }
}

} // namespace
