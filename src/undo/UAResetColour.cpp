#include "undo/UAResetColour.h"

#include <utility>

namespace {
template <size_t... I> std::array<UAChangeColour, 8> Capture(Gui* canvas, std::index_sequence<I...>)
{
    return { UAChangeColour(UAResetColour::kColourIds[I], canvas)... };
}
} // namespace

UAResetColour::UAResetColour(Gui* canvas)
    : UndoAction("UndoAction")
    , m_canvas(canvas)
    , m_colours(Capture(canvas, std::make_index_sequence<8>()))
{
}

void UAResetColour::HandleUndo()
{
    for (UAChangeColour& colour : m_colours)
        colour.HandleUndo();
}
