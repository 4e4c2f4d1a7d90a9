#pragma once
// A fresh canvas model for each test and hooks that record the messages the canvas shows.

#include "field/FieldHooks.h"
#include "field/Gui.h"
#include "foundation/MiscFiles.h"

#include <gtest/gtest.h>
#include <vector>

namespace fieldtest {

class RecordingHooks : public crv::FieldHooks {
public:
    void ShowError(const wxString& message, const wxString& title, wxWindow* /*parent*/) override
    {
        errors.push_back(message);
        titles.push_back(title);
    }
    int GetCanvasTextureType() override { return textureType; }
    bool GetShowGrid() override { return showGrid; }
    bool GetCanvasTextures() override { return canvasTextures; }

    bool HasCamera() override { return hasCamera; }
    int GetViewMode() override { return viewMode; }
    VECTOR3 GetCameraLocation() override { return eye; }
    float GetZoom() override { return zoom; }
    float GetOrthoZoom() override { return orthoZoom; }
    bool IsKeyDown(int key) override { return key == heldKey; }
    bool IsControlAloneDown() override { return ctrl; }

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
        crv::FieldHooks::Register(&hooks);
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
        crv::FieldHooks::Register(nullptr);
        crv::misc::SetMissingFileAsker(crv::misc::MissingFileAsker());
    }

    RecordingHooks hooks;
    Gui* gui = nullptr;
};

} // namespace fieldtest
