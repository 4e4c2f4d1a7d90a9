#pragma once
// Shared helpers of the 3D model tests: the generated model assets as the working folder, the installed uniforms
// copied into the test home's "Uniforms" folder, small files written on the fly and mixer inspection.

#include "foundation/MiscPaths.h"
#include "support/TestEnvironment.h"
#include "view/CallyModel.h"

#include <cal3d/cal3d.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <wx/filefn.h>

namespace viewtest {

namespace fs = std::filesystem;

// Runs in the build tree (where data/ and bitmaps/ are generated) with the default uniforms installed.
inline void UseInstalledAssets()
{
    wxSetWorkingDirectory(crvtest::BinaryDir());
    const fs::path target = crv::misc::GetUniformsDir(false).ToStdString();
    const fs::path source = fs::path(crvtest::BinaryDir()) / "Uniforms";
    for (const char* model : { "James", "Sally" }) {
        if (!fs::exists(target / model / "Corvanta.uni")) {
            fs::create_directories(target / model);
            fs::copy(source / model, target / model, fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
    }
}

inline std::string Asset(const std::string& relative)
{
    return (fs::path(crvtest::BinaryDir()) / relative).string();
}

inline std::string WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path.string();
}

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh scratch folder under the test home.
inline fs::path Scratch(const std::string& name)
{
    const fs::path dir = fs::path(crvtest::TempHome()) / "view-scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The cycles the model's mixer blends, by core animation name, with their weights once the blends have run
// their course (the mixer is advanced by a second, which also drops cleared cycles).
inline std::map<std::string, float> SettledCycles(CallyModel& model)
{
    std::map<std::string, float> cycles;
    if (!model.GetCalModel())
        return cycles;
    CalMixer* mixer = model.GetCalModel()->getMixer();
    mixer->updateAnimation(1.0f);
    for (CalAnimationCycle* cycle : mixer->getAnimationCycle())
        if (cycle->getCoreAnimation() && cycle->getWeight() > 1e-4f)
            cycles[cycle->getCoreAnimation()->getName()] = cycle->getWeight();
    return cycles;
}

} // namespace viewtest
