// Model asset generator: writes the 3D models, the equipment catalogue, the model data files and the stock
// uniforms below the given build folder. Run at build time as `corvanta_gen_models <build dir>`.

#include "EquipmentFolderGenerator.h"
#include "OutputTree.h"
#include "PerformerGenerator.h"
#include "PropGenerator.h"
#include "UniformGenerator.h"

#include <clocale>
#include <cstdio>
#include <wx/image.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <build folder>\n", argv[0]);
        return 2;
    }
    wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "corvanta_gen_models: cannot initialise wxWidgets\n");
        return 1;
    }
    // Numbers in the data files use '.' whatever the build machine's locale.
    std::setlocale(LC_NUMERIC, "C");
    wxInitAllImageHandlers();

    crv::gen::OutputTree out(argv[1]);
    crv::gen::PerformerGenerator(out).Run();
    crv::gen::EquipmentFolderGenerator(out).Run();
    crv::gen::PropGenerator(out).Run();
    crv::gen::UniformGenerator(out).Run();

    for (const std::string& f : out.Failures())
        std::fprintf(stderr, "corvanta_gen_models: could not write %s\n", f.c_str());
    std::printf("corvanta_gen_models: %d files written\n", out.Written());
    return out.Failures().empty() ? 0 : 1;
}
