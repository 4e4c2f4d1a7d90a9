#include "app/Corvanta.h"

#include "app/AdministrationSettings.h"
#include "app/ContentFolders.h"
#include "app/CorvantaLog.h"
#include "app/GlobalSettings.h"
#include "app/InstanceLock.h"
#include "foundation/Codes.h"
#include "foundation/HeapWarmUp.h"
#include "foundation/HeldLogWork.h"
#include "foundation/MessageBox.h"
#include "foundation/MiscPaths.h"
#include "foundation/SafeSave.h"
#include "foundation/wxTranslationHelper.h"
#include "model/DrillSetListSingleton.h"
#include "model/FramePort.h"
#include "platform/pdf/wxPdfFontManager.h"

#include <wx/cmdline.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>
#include <wx/stdstream.h>
#include <wx/utils.h>

#include <csignal>

namespace {
// A logout or a terminal's interrupt closes the window the way its close box does, so the settings are saved and
// the next start does not take the run for a crash. Runs from the event loop, not inside the signal.
void CloseOnSignal(int)
{
    wxLogStatus("Corvanta: termination requested, closing the main window.");
    if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
        top->Close(true);
    else if (wxTheApp)
        wxTheApp->ExitMainLoop();
}

constexpr int kMajor = 2;
constexpr int kMinor = 0;
constexpr int kRevision = 4;
} // namespace

Corvanta::Corvanta()
{
    // The settings are read through the reading process, which takes a while to start: that wait overlaps the
    // toolkit's own set-up, and OnInit takes the settings.
    GlobalSettings::StartReading();
    const std::string folder = SplashPicture::ProgramFolder();
    if (!folder.empty())
        m_splashPicture.Start(folder + "/bitmaps/Corvanta_Splash_Screen.jpg");
    InitBuildConfig();
    Bind(wxEVT_BUTTON, &Corvanta::prv_OnInitDrillFrame, this, crv::code::ID_STARTUP_COMPLETE);
}

Corvanta::~Corvanta()
{
    // Released while the log target can still tell what its worker said.
    m_instanceLock.reset();
    // No message may reach the log target after its streams are gone.
    if (m_logTarget && wxLog::GetActiveTarget() == m_logTarget)
        delete wxLog::SetActiveTarget(nullptr);
}

wxString Corvanta::FormatVersion(int major, int minor, int revision)
{
    return wxString::Format("%d.%d.%s%d", major, minor, revision < 10 ? "0" : "", revision);
}

wxString Corvanta::ProgramVersion()
{
    return FormatVersion(kMajor, kMinor, kRevision);
}

Corvanta* Corvanta::GetRunning()
{
    return dynamic_cast<Corvanta*>(wxApp::GetInstance());
}

void Corvanta::SetVersion()
{
    m_major = kMajor;
    m_minor = kMinor;
    m_revision = kRevision;
    m_versionText = FormatVersion(m_major, m_minor, m_revision);
    drillVersion = DRILL_VERSION;
}

namespace {
std::map<std::string, std::string>& BuildConfig()
{
    static std::map<std::string, std::string> config = {
        // The update service's address is a setting of the deployment; empty means the feature is not configured.
        { "TN_API_URL", "" },
        { "ENABLE_CASCADE_TOOL", "false" },
        // The maker's online help page; the program ships without one.
        { "HELP_URL", "" },
    };
    return config;
}
} // namespace

// The shipped values are in place from the first read; deployments overwrite them afterwards.
void Corvanta::InitBuildConfig()
{
    BuildConfig();
}

wxString Corvanta::GetBuildConfigValue(const wxString& key)
{
    const auto& config = BuildConfig();
    auto it = config.find(std::string(key.mb_str()));
    return it == config.end() ? wxString() : wxString(it->second.c_str(), wxConvLibc);
}

void Corvanta::SetBuildConfigValue(const wxString& key, const wxString& value)
{
    BuildConfig()[std::string(key.mb_str())] = std::string(value.mb_str());
}

bool Corvanta::IsBuildFlagEnabled(const wxString& key)
{
    return GetBuildConfigValue(key) == "true";
}

void Corvanta::InitLogging()
{
    // The log's place does not depend on the settings, which are still being read: the window is made meanwhile,
    // and what their reading reports goes to the log.
    const wxString logPath = AdministrationSettings::GetCurrentLogFilePath(true);
    {
        // An open failure is reported below once the program's own log target can say so.
        wxLogNull quiet;
        m_logFileStream = std::make_unique<wxFileOutputStream>(logPath);
    }
    m_logTextStream = std::make_unique<wxStdOutputStream>(*m_logFileStream);
    if (crv::InitCorvantaLogging(m_logFileStream.get(), m_logTextStream.get(), m_versionText))
        m_logTarget = wxLog::GetActiveTarget();
}

// Windows marks the running program with a named mutex; here the single-instance checker already does.
void Corvanta::CreateInstanceMutex() { }

void Corvanta::prv_StartInstanceLock()
{
    // The name and folder the toolkit's default lock has, so other builds' copies and this one see each other.
    m_instanceLock = std::make_unique<crv::InstanceLock>(GetAppName() + '-' + wxGetUserId(), wxGetHomeDir());
}

bool Corvanta::IsAnotherRunning()
{
    if (!m_instanceLock)
        prv_StartInstanceLock();
    return m_instanceLock->IsAnotherRunning();
}

bool Corvanta::IsChineseLocale()
{
    if (m_chineseLocale != 2)
        return m_chineseLocale == 1;
    const wxString translated = wxGetTranslation("Set: ");
    m_chineseLocale = translated == wxString::FromUTF8("\xE5\x9C\xBA\xE6\x99\xAF\xEF\xBC\x9A") ? 1 : 0;
    wxLogDebug("Corvanta::IsChineseLocale: (%s)", m_chineseLocale == 1 ? "true" : "false");
    return m_chineseLocale == 1;
}

void Corvanta::ParseCommandLineArgs()
{
    wxLogStatus("Corvanta::ParseCommandLineArgs");
    // The arguments are only logged, never interpreted.
    const wxString first = argc > 0 ? wxString(argv[0]) : wxString();
    wxLogStatus("Corvanta::ParseCommandLineArgs: AppName=%s", first.AfterLast(wxFileName::GetPathSeparator()));
    for (int i = 1; i < argc; ++i)
        wxLogStatus("Corvanta::ParseCommandLineArgs: argument %d=%s", i, wxString(argv[i]));
}

void Corvanta::PrepareProgramFolder(const wxString& programFolder)
{
    wxInitAllImageHandlers();
    if (!programFolder.empty())
        wxSetWorkingDirectory(programFolder);
}

void Corvanta::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("argument", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

bool Corvanta::OnCmdLineError(wxCmdLineParser&)
{
    return true;
}

bool Corvanta::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    // The toolkit has started (and forked its helper): from here the heap the first frame needs is mapped ahead.
    crv::misc::HeapWarmUp::Start();
    // Taken on a worker: the window is made meanwhile, and only the check of the last run asks.
    prv_StartInstanceLock();
    SetVersion();
    InitLogging();
    CreateInstanceMutex();
    SetSignalHandler(SIGTERM, &CloseOnSignal);
    SetSignalHandler(SIGINT, &CloseOnSignal);

    const wxString programFolder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    PrepareProgramFolder(programFolder);
    // The user data folder is a directory of the same name as the toolkit's default configuration file, so the
    // configuration goes into a file inside that folder.
    if (!wxConfigBase::Get(false))
        wxConfigBase::Set(new wxFileConfig(
            GetAppName(), wxEmptyString, wxEmptyString, wxEmptyString, wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_SUBDIR));
    m_translationHelper = std::make_unique<wxTranslationHelper>(this);
    IsChineseLocale();
    m_fontPath = programFolder + "/Fonts";

    // The content folders and the leftovers of unfinished saves are a few hundred file look-ups: they run while
    // the splash is made, which the toolkit's first window makes slow, and their messages come in their old place.
    crv::HeldLogWork contentFolders([folder = programFolder.utf8_string()] {
        crv::MoveContentDirectories({ wxString::FromUTF8(folder) });
        RemoveUnfinishedSaves();
    });
    // The toolkit paints a window only from its event loop, so the splash stays until the main window has shown
    // its first frame (MainWindowCompleting): gone at the end of this function, it was never seen.
    const wxImage splashPicture = m_splashPicture.Take();
    const wxBitmap splashBitmap = splashPicture.IsOk() ? wxBitmap(splashPicture) : wxBitmap();
    if (splashBitmap.IsOk())
        m_splash = new wxSplashScreen(splashBitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr,
            wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);

    contentFolders.Wait();
    // A save that failed (a full disk) is told once the saver is done, so no dialog runs inside a save.
    crv::misc::SafeSave::SetFailureListener([this](const wxString& target, const wxString& reason) {
        CallAfter([target, reason] {
            crv::misc::MessageBox(wxString::Format(_("The file \"%s\" could not be saved (%s).\nThe previous "
                                                     "version of the file was kept."),
                                      target, reason),
                _("Saving Failed"), wxOK | wxICON_ERROR);
        });
    });

    _drillFrame = prv_DoCreateFrame();
    if (!_drillFrame) {
        wxLogError("Corvanta::OnInit _drillFrame failed to create");
        OnExit();
        prv_EndSplash();
        return false;
    }
    // A window closed before its first frame (a logout at once) takes the splash with it: a splash left open
    // would keep the program running without a window.
    _drillFrame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        prv_EndSplash();
        event.Skip();
    });
    wxLogStatus("Corvanta::OnInit Done");
    QueueEvent(new wxCommandEvent(wxEVT_BUTTON, crv::code::ID_STARTUP_COMPLETE));
    return true;
}

void Corvanta::RemoveUnfinishedSaves()
{
    // Only saves whose process is gone are removed: a second running instance keeps its own.
    crv::misc::RemoveStaleSaveTemporaries(crv::misc::GetCrvDocumentsDir(false), true);
    crv::misc::RemoveStaleSaveTemporaries(crv::misc::GetUserDataDir(false), true);
}

wxFrame* Corvanta::CreateMainWindow(wxString* replacedDrill)
{
    crv::ports::FramePort& frames = crv::ports::Frame();
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (top && frames.IsMainFrame(top)) {
        if (!top->Close(false))
            return nullptr;
        // Read once it has closed: the user may just have saved it under a new name.
        if (replacedDrill)
            *replacedDrill = frames.DrillFileOf(top);
        if (!top->Destroy())
            return nullptr;
        wxTheApp->SetTopWindow(nullptr);
    }
    wxFrame* frame = frames.CreateMainFrame();
    if (!frame)
        return nullptr;
    frame->Maximize();
    if (wxTheApp)
        wxTheApp->SetTopWindow(frame);
    if (Corvanta* app = GetRunning())
        app->ParseCommandLineArgs();
    wxLogStatus("Corvanta::OnInit Show the frame.");
    frame->Show();
    wxLogStatus("Corvanta::OnInit Initialize PanelMain.");
    frames.InitializeMainPanel(frame);
    wxLogStatus("Corvanta::OnInit OnFirstSet.");
    return frame;
}

wxFrame* Corvanta::prv_DoCreateFrame()
{
    return CreateMainWindow();
}

void Corvanta::QueueFrameStartup(wxFrame* frame)
{
    if (frame)
        frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, crv::code::CMD_STARTUP));
}

void Corvanta::prv_OnInitDrillFrame(wxCommandEvent& event)
{
    // A click of some window's button with id 1 rises to the application too; only our own queued event, which
    // carries no window, completes start-up, and only once.
    if (event.GetId() != crv::code::ID_STARTUP_COMPLETE || event.GetEventObject() != nullptr || m_startupHandled) {
        event.Skip();
        return;
    }
    m_startupHandled = true;
    if (_drillFrame) {
        wxLogStatus("Corvanta::prv_OnInitDrillFrame");
        QueueFrameStartup(_drillFrame);
    } else {
        wxLogError("Corvanta::prv_OnInitDrillFrame - DrillFrame is NULL");
    }
}

void Corvanta::prv_EndSplash()
{
    // A click on the splash closes it sooner.
    if (!m_splash)
        return;
    m_splash->Destroy();
    m_splash = nullptr;
}

void Corvanta::MainWindowCompleting()
{
    if (m_firstWindowCompleting)
        return;
    m_firstWindowCompleting = true;
    wxLogStatus("Corvanta::OnInit delete splash screen.");
    prv_EndSplash();
    crv::misc::HeapWarmUp::End();
    // Fontconfig reads its whole configuration when first asked: tens of files the first frame has no text for.
    wxLogDebug("Corvanta::OnInit: fontPath=%s", m_fontPath);
    wxPdfFontManager::GetFontManager()->AddSearchPath(m_fontPath);
    OnFirstWindowCompleting();
}

bool Corvanta::SwitchLanguage()
{
    if (!m_translationHelper)
        return false;
    wxFrame* frame = ChangeLanguage(*m_translationHelper);
    if (frame)
        _drillFrame = frame;
    return frame != nullptr;
}

wxFrame* Corvanta::ChangeLanguage(wxTranslationHelper& helper)
{
    const int before = helper.GetLanguage();
    wxArrayString names;
    wxArrayLong identifiers;
    helper.GetInstalledLanguages(names, identifiers);
    if (!helper.AskUserForLanguage(names, identifiers))
        return nullptr;
    Corvanta* app = GetRunning();
    if (app)
        app->IsChineseLocale();
    // The program's start-up (the last run's check, the wizard) ran for the first window only: the new one
    // carries on with the drill the user had, read again as it was last saved, and saves it automatically too.
    wxString drill;
    if (wxFrame* frame = CreateMainWindow(&drill)) {
        crv::ports::Frame().ContinueWithDrill(frame, drill);
        return frame;
    }
    helper.SelectLanguage(before);
    if (app)
        app->IsChineseLocale();
    // The read-outs written while the window was asked to close are written again in its language.
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    if (sets.GetNumberOfSets() > 0)
        sets.SetCurrentSetAndCount(sets.GetCurrentSet(), sets.GetCurrentCount());
    return nullptr;
}

void Corvanta::OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond, const wxChar* msg)
{
#ifdef NDEBUG
    wxLogError("Corvanta::OnAssertFailure: %s(%d): assert \"%s\" failed in %s(): %s", file, line, cond, func,
        msg ? msg : wxT(""));
#else
    wxApp::OnAssertFailure(file, line, func, cond, msg);
#endif
}

int Corvanta::OnExit()
{
    m_translationHelper.reset();
    return wxApp::OnExit();
}
