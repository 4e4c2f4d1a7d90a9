// The program's entry: wires what the higher subsystems give the lower ones, then enters the toolkit, whose
// application factory creates the application object.

#include "app/Corvanta.h"
#include "wiring/WirePorts.h"

namespace {

// The application object of the program: once start-up is done it reports which up-calls are still on their
// defaults, waiting for subsystems this build does not have, and where each of the others was wired.
class CorvantaProgram : public Corvanta {
public:
    bool OnInit() override
    {
        if (!Corvanta::OnInit())
            return false;
        crv::LogPortWiring();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CorvantaProgram);

int main(int argc, char** argv)
{
    crv::WirePorts();
    return wxEntry(argc, argv);
}
