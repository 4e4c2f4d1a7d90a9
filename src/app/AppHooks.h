#pragma once
// What the application object needs of the main frame, which lives in a higher subsystem: the frame registers
// an implementation at start-up; with none registered no frame can be made and start-up stops cleanly.

class wxFrame;
class wxWindow;

namespace crv {

class AppHooks {
public:
    virtual ~AppHooks() = default;

    // Creates the main frame (980 x 750, not yet shown); null when it cannot be made.
    virtual wxFrame* CreateMainFrame() { return nullptr; }
    // Whether the window is the program's main frame.
    virtual bool IsMainFrame(wxWindow* /*window*/) { return false; }
    // After the frame is shown: GL set-up, display mode and the initial drill.
    virtual void InitializeMainPanel(wxFrame* /*frame*/) { }

    static AppHooks& Get();
    static void Register(AppHooks* hooks);
};

} // namespace crv
