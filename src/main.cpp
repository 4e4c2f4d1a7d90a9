// The program's entry: wires what the higher subsystems give the lower ones, then enters the toolkit, whose
// application factory creates the application object.

#include "app/Corvanta.h"
#include "files/IsolatedReader.h"
#include "platform/FontWarmUp.h"
#include "platform/gl/DriverWarmUp.h"
#include "wiring/WirePorts.h"

namespace {

// The application object of the program: once the first window has shown its first frame, it reports which
// up-calls are still on their defaults, waiting for subsystems this build does not have, and where each of the
// others was wired. No one waits for those few hundred lines, so they come after that frame.
class CorvantaProgram : public Corvanta {
protected:
    void OnFirstWindowCompleting() override { crv::LogPortWiring(); }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CorvantaProgram);

int main(int argc, char** argv)
{
    // Each takes tens of milliseconds and waits on nothing of the program: the reading service (the settings are
    // read through it first), the GL driver and fontconfig's configuration load while the program sets itself up.
    crv::IsolatedReader::StartServiceEarly();
    crv::platform::StartGLDriverWarmUp();
    crv::platform::StartFontConfigWarmUp();
    crv::WirePorts();
    const int status = wxEntry(argc, argv);
    crv::platform::EndFontConfigWarmUp();
    return status;
}
