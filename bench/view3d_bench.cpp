// Updating and drawing 300 animated, skinned performer models for one frame with software OpenGL, in wall time
// (run under xvfb-run).
// Target: one frame of 300 performers in under 33 ms, so playback keeps 30 frames a second.

#include "foundation/MiscPaths.h"
#include "view/ModelControl.h"

#include <GL/glu.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <wx/filefn.h>

// After every wx header: the X headers define names wx also uses.
#include <GL/glx.h>

namespace {

namespace fs = std::filesystem;

// An off-screen GLX pbuffer with a current context, or false when no display is available.
bool MakeOffscreenContext(int width, int height)
{
    // The X library is loaded by hand: the benchmarks link GL but not X itself.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    using OpenDisplay = Display* (*)(const char*);
    auto open = x11 ? reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay")) : nullptr;
    Display* display = open ? open(nullptr) : nullptr;
    if (!display)
        return false;
    const int attributes[] = { GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_RED_SIZE, 8,
        GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24, 0 };
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count == 0)
        return false;
    const int pbufferAttributes[] = { GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, 0 };
    GLXPbuffer pbuffer = glXCreatePbuffer(display, configs[0], pbufferAttributes);
    GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    const bool ok = context && glXMakeContextCurrent(display, pbuffer, pbuffer, context);
    return ok;
}

// Runs in the build tree with the default uniforms in a private home, never the user's own.
void PrepareAssets()
{
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    const fs::path home = fs::temp_directory_path() / "corvanta-view3d-bench";
    fs::create_directories(home / "Documents");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    wxSetWorkingDirectory(build.string());
    const fs::path uniforms = fs::path(crv::misc::GetUniformsDir(false).ToStdString());
    for (const char* kind : { "James", "Sally" })
        if (!fs::exists(uniforms / kind / "Corvanta.uni")) {
            fs::create_directories(uniforms / kind);
            fs::copy(build / "Uniforms" / kind, uniforms / kind, fs::copy_options::recursive);
        }
}

// state.range(0): 1 updates and draws, 0 only updates (the animation share of a frame).
void BM_Update_And_Render_300_Performers(benchmark::State& state)
{
    const bool draw = state.range(0) != 0;
    constexpr int kWidth = 800, kHeight = 600, kRows = 15, kColumns = 20;
    if (!MakeOffscreenContext(kWidth, kHeight)) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    PrepareAssets();
    ModelControl control;
    std::vector<std::pair<wxString, int>> performers;
    for (int i = 0; i < kRows * kColumns; ++i) {
        const wxString kind = i % 5 == 4 ? "Sally" : "James";
        const int index = control.NewModelSetInstance(kind);
        control.GetCurrentModelGroup()->SetUniformByName(index, "Corvanta");
        control.SetEquipment(kind == "Sally" ? "Flag" : (i % 3 ? "trumpet" : "snare"));
        control.SetMotionBlend(1610 + i % 3, 0.5f, 0.0f, 0.0f);
        control.SetInstrumentPose(1711, 0.0f);
        performers.emplace_back(kind, index);
    }
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40.0, static_cast<double>(kWidth) / kHeight, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0.0, -9.0, 5.0, 0.0, 2.0, 0.0, 0, 0, 1);
        for (size_t i = 0; i < performers.size(); ++i) {
            control.SetCurrentModel(performers[i].first, performers[i].second);
            control.UpdateAnimation(1.0 / 30.0, 15);
            if (!draw)
                continue;
            glPushMatrix();
            glTranslatef(
                (static_cast<int>(i % kColumns) - kColumns / 2) * 0.5f, static_cast<float>(i / kColumns) * 0.6f, 0.0f);
            control.RenderCurrentModelBottom(true);
            control.RenderCurrentModelTop(true);
            glPopMatrix();
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
// Wall time: the software rasteriser draws on threads of its own, which the main thread's CPU time leaves out.
BENCHMARK(BM_Update_And_Render_300_Performers)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

} // namespace
