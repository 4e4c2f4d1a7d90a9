#pragma once
// The application object: owns what lives for the whole run and belongs to no drill (log streams, the
// single-instance checker, the interface-language helper, version numbers, build configuration), carries out
// start-up, creates the main frame and re-creates it when the interface language changes.

#include "app/SplashPicture.h"

#include <wx/app.h>
#include <wx/splash.h>
#include <wx/weakref.h>
#include <wx/wfstream.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>

class wxFrame;
namespace crv {
class InstanceLock;
}
class wxStdOutputStream;
class wxTranslationHelper;

class Corvanta : public wxApp {
public:
    enum { DRILL_VERSION = 30 };

    Corvanta();
    ~Corvanta() override;

    bool OnInit() override;
    int OnExit() override;
    // A release build logs a failed toolkit assertion with its place; no user is shown the toolkit's dialog.
    void OnAssertFailure(
        const wxChar* file, int line, const wxChar* func, const wxChar* cond, const wxChar* msg) override;
    // Arguments the toolkit's parser does not know are not an error: the command line is only logged.
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineError(wxCmdLineParser& parser) override;

    void SetVersion();
    wxString GetVersionString() const { return m_versionText; }
    wxString GetVersion() const { return m_versionText; }
    int GetDrillVersion() const { return drillVersion; }
    void SetLoadFileVersion(int version) { loadFileVersion = version; }
    int GetLoadFileVersion() const { return loadFileVersion; }

    void CreateInstanceMutex();
    bool IsAnotherRunning();
    bool IsAnotherInstanceRunning() { return IsAnotherRunning(); }
    bool IsChineseLocale();
    void InitBuildConfig();
    // The build configuration is the process's, so code that runs without the application object reads it too.
    static wxString GetBuildConfigValue(const wxString& key);
    // Deployments (and tests) set a value of the build configuration before the main window is made.
    static void SetBuildConfigValue(const wxString& key, const wxString& value);
    static bool IsBuildFlagEnabled(const wxString& key);
    void ParseCommandLineArgs();
    bool SwitchLanguage();
    // Asks for the interface language and makes the main window again in it; the new window, or null when the
    // user kept the window (an unsaved drill not given up) or chose none. A kept window keeps its language: the
    // choice is taken back, so that the program does not go on, and start next time, in a language its window
    // does not show.
    static wxFrame* ChangeLanguage(wxTranslationHelper& helper);
    void InitLogging();
    wxFrame* GetDrillFrame() const { return _drillFrame; }

    // The version text of this release's numbers: revision below 10 gets a leading "0" (2.0.04).
    static wxString FormatVersion(int major, int minor, int revision);
    // The version of this build, for code that runs without the application object (tests, dialogs).
    static wxString ProgramVersion();
    // The running application object, or null when the process runs another wxApp (the test harness). Library
    // code asks this rather than wxGetApp, which only the program's entry defines.
    static Corvanta* GetRunning();

    // Start-up steps shared with the GUI tests: image handlers and working directory (programFolder), then the
    // move of old content folders.
    static void PrepareProgramFolder(const wxString& programFolder);
    // Removes the temporary files that saves cut off by a crash left in the documents and user data folders.
    static void RemoveUnfinishedSaves();
    // Closes an existing main frame (it may refuse: null) and creates, shows and initialises a new one;
    // replacedDrill, when given, gets the drill file the closed frame showed.
    static wxFrame* CreateMainWindow(wxString* replacedDrill = nullptr);
    // The start-up-complete hand-over: queues command 337 to the frame.
    static void QueueFrameStartup(wxFrame* frame);
    // Told by the main window once its first frame is on screen, before it builds its menus, bars and panes. The
    // first time, the splash goes and the start-up work the first frame does not need is done: the program's fonts
    // are made known (the panes' texts may need them), then OnFirstWindowCompleting runs.
    void MainWindowCompleting();

protected:
    virtual void OnFirstWindowCompleting() { }

private:
    wxFrame* prv_DoCreateFrame();
    void prv_OnInitDrillFrame(wxCommandEvent& event);
    void prv_EndSplash();
    void prv_StartInstanceLock();

    wxFrame* _drillFrame = nullptr;
    wxString m_versionText;
    int m_major = 0;
    int m_minor = 0;
    int m_revision = 0;
    int m_chineseLocale = 2;
    bool m_startupHandled = false;
    bool m_firstWindowCompleting = false;
    wxWeakRef<wxSplashScreen> m_splash;
    SplashPicture m_splashPicture;
    wxString m_fontPath;
    std::unique_ptr<wxTranslationHelper> m_translationHelper;
    std::unique_ptr<crv::InstanceLock> m_instanceLock;
    std::unique_ptr<wxFileOutputStream> m_logFileStream;
    std::unique_ptr<wxStdOutputStream> m_logTextStream;
    wxLog* m_logTarget = nullptr;

public:
    int drillVersion = DRILL_VERSION;
    int loadFileVersion = 0;
};
