// The program's entry: registers what the higher subsystems give the lower ones, then enters the toolkit, whose
// application factory creates the application object.

#include "app/Corvanta.h"
#include "field/FieldFormHooks.h"
#include "files/FormFile.h"
#include "forms/FormsRegistration.h"
#include "frame/FrameHooks.h"
#include "motion/MotionRegistration.h"
#include "tools/ToolFrameworkHooks.h"
#include "view/FieldViewRegistration.h"

wxIMPLEMENT_APP_NO_MAIN(Corvanta);

int main(int argc, char** argv)
{
    crv::RegisterFormsExtensions();
    crv::RegisterFieldFormHooks();
    crv::RegisterMotionExtensions();
    crv::RegisterFormFileHooks();
    crv::RegisterFrameHooks();
    crv::RegisterToolFramework();
    crv::RegisterFieldView();
    return wxEntry(argc, argv);
}
