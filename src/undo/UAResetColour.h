#pragma once
// Takes back "Reset Colors": the canvas colours and the stored page colours, each swapped as UAChangeColour does.

#include "undo/UAChangeColour.h"

#include <array>

class Gui;

class UAResetColour : public UndoAction {
public:
    // The order in which the colours are captured and swapped back.
    static constexpr std::array<int, 8> kColourIds = { 409, 403, 404, 402, 401, 411, 412, 413 };

    explicit UAResetColour(Gui* canvas);
    void HandleUndo() override;

private:
    Gui* m_canvas;
    std::array<UAChangeColour, 8> m_colours;
};
