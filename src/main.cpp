// The program's entry: wires what the higher subsystems give the lower ones, then enters the toolkit, whose
// application factory creates the application object.

#include "app/Corvanta.h"
#include "files/IsolatedReader.h"
#include "foundation/ParallelJobs.h"
#include "platform/FontWarmUp.h"
#include "platform/gl/DriverWarmUp.h"
#include "platform/gl/ToolkitGLCheck.h"
#include "wiring/WirePorts.h"

#include <wx/utils.h>

namespace {

// The splash picture, the settings, the running copies' lock, the content folders, the scenery's three models, the
// field's pictures and the heap mapped ahead.
constexpr size_t kStartUpWorkers = 8;

// The application object of the program: once the first window has shown its first frame, it reports which
// up-calls are still on their defaults, waiting for subsystems this build does not have, and where each of the
// others was wired. No one waits for those few hundred lines, so they come after that frame.
class CorvantaProgram : public Corvanta {
public:
    // The toolkit is initialised here: it has read its flags.
    bool Initialize(int& argc, wxChar** argv) override
    {
        const bool initialised = Corvanta::Initialize(argc, argv);
        crv::platform::EndToolkitGLCheckSkip();
        // The canvas's connection is the toolkit's: the driver is set up on it beside the window being built.
        if (initialised)
            crv::platform::WarmUpToolkitDisplay(wxGetX11Display(), [] { wxWakeUpIdle(); });
        return initialised;
    }
    // The worker may still be at the toolkit's connection, and wakes the application when done.
    void CleanUp() override
    {
        crv::platform::EndGLDriverWarmUp();
        Corvanta::CleanUp();
    }

protected:
    void OnFirstWindowCompleting() override { crv::LogPortWiring(); }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CorvantaProgram);

int main(int argc, char** argv)
{
    // Each takes tens of milliseconds and waits on nothing of the program: the reading service (the settings are
    // read through it first), fontconfig's configuration and the GL driver load while the program sets itself up.
    // While the driver loads, starting a thread waits for it: the start-up's workers are started before.
    crv::IsolatedReader::StartServiceEarly();
    // The toolkit's own GL check would wait on the driver load: skipped. Set after the reading service started and
    // before any thread does.
    crv::platform::SkipToolkitGLCheck();
    crv::misc::ParallelJobs::KeepThreadsReady(kStartUpWorkers);
    crv::platform::StartFontConfigWarmUp();
    crv::platform::StartGLDriverWarmUp();
    crv::WirePorts();
    const int status = wxEntry(argc, argv);
    crv::platform::EndGLDriverWarmUp();
    crv::platform::EndFontConfigWarmUp();
    return status;
}
