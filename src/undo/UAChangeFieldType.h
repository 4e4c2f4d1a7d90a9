#pragma once
// Takes back a change of the canvas's field type or size: a preset, or a custom canvas with its own size and hash
// offset. A preset also resets the grid and drops the floor image and the canvas file's name, and a custom canvas
// moves the depth alignment, so the action keeps those too and the canvas comes back exactly.

#include "undo/UndoAction.h"

#include <wx/string.h>

class Gui;

class UAChangeFieldType : public UndoAction {
public:
    explicit UAChangeFieldType(Gui* canvas);
    void HandleUndo() override;

private:
    struct State {
        int fieldType = 0;
        float hashOffset = 0.0f;
        float widthFeet = 0.0f;
        float depthFeet = 0.0f;
        float majorDistance[2] = { 0.0f, 0.0f };
        int minorDivisions[2] = { 0, 0 };
        int widthAlignment = 0;
        int depthAlignment = 0;
        float widthOffset = 0.0f;
        float depthOffset = 0.0f;
        wxString floorImage;
        bool useFloorImage = false;
        wxString canvasName;
    };
    static State prv_Read(const Gui& canvas);
    static void prv_Apply(Gui& canvas, const State& state);

    Gui* m_canvas;
    State m_state;
};
