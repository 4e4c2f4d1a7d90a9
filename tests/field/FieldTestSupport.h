#pragma once
// A fresh canvas model for each test, and a stand-in for what the canvas asks above it (settings, camera, keyboard)
// that records the messages the canvas shows.

#include "field/Gui.h"
#include "foundation/MiscFiles.h"
#include "model/MessagesPort.h"
#include "model/SettingsPort.h"
#include "model/ViewsPort.h"
#include "motion/EquipmentPort.h"
#include "support/PortOverrides.h"

#include <gtest/gtest.h>
#include <vector>

namespace fieldtest {

class RecordingPorts {
public:
    // Wires the stand-in until the overrides end; the equipment's textures and scenery are left out.
    void WireInto(crvtest::PortOverrides& ports)
    {
        ports.Wire(crv::ports::Messages().ShowError, [this](const wxString& message, const wxString& title, wxWindow*) {
            errors.push_back(message);
            titles.push_back(title);
        });
        crv::ports::SettingsPort& settings = crv::ports::Settings();
        ports.Wire(settings.GetCanvasTextureType, [this] { return textureType; });
        ports.Wire(settings.GetShowGrid, [this] { return showGrid; });
        ports.Wire(settings.GetCanvasTextures, [this] { return canvasTextures; });
        crv::ports::ViewsPort& views = crv::ports::Views();
        ports.Wire(views.HasCamera, [this] { return hasCamera; });
        ports.Wire(views.GetViewMode, [this] { return viewMode; });
        ports.Wire(views.GetCameraLocation, [this] { return eye; });
        ports.Wire(views.GetZoom, [this] { return zoom; });
        ports.Wire(views.GetOrthoZoom, [this] { return orthoZoom; });
        ports.Wire(views.IsKeyDown, [this](int key) { return key == heldKey; });
        ports.Wire(views.IsControlAloneDown, [this] { return ctrl; });
        crv::ports::EquipmentPort& equipment = crv::ports::Equipment();
        ports.Default(equipment.CreateEquipmentTextures);
        ports.Default(equipment.CreateScenerySets);
        ports.Default(equipment.DrawScenery);
    }

    std::vector<wxString> errors;
    std::vector<wxString> titles;
    int textureType = 40;
    bool showGrid = true;
    bool canvasTextures = true;
    int findMissingCalls = 0;
    bool hasCamera = false;
    int viewMode = 702;
    VECTOR3 eye { 0.0f, -30.0f, 12.0f };
    float zoom = 10.0f;
    float orthoZoom = 0.04f;
    int heldKey = 0;
    bool ctrl = false;
};

// Every test starts from a canvas with the set-up values and recording hooks.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hooks.WireInto(ports);
        crv::misc::SetMissingFileAsker([this](wxString&) {
            ++hooks.findMissingCalls;
            return false;
        });
        Gui::DestroyInstance();
        gui = Gui::GetInstance();
        gui->InitCanvas();
    }
    void TearDown() override
    {
        Gui::DestroyInstance();
        ports.Restore();
        crv::misc::SetMissingFileAsker(crv::misc::MissingFileAsker());
    }

    RecordingPorts hooks;
    crvtest::PortOverrides ports;
    Gui* gui = nullptr;
};

} // namespace fieldtest
