#pragma once
// The canvas editor's rules that need no window: lengths between feet and the feet and inches spins, the major
// division count shown for a distance, which canvas values may reach the model, and when edits count as unsaved.

#include <wx/string.h>

namespace crv::canvas {

struct FeetInches {
    int feet;
    int inches;
};

// Whole feet floored (a negative length gives negative feet and positive inches); inches rounded to the nearest,
// halves away from zero. A rounding up to 12 inches carries into the feet, so the inches stay within 0 to 11.
FeetInches SplitFeetInches(float feet);
float FeetInchesToFeet(int feet, int inches);

// How many major divisions of this distance the length holds, rounded; 1 for a distance of 0.
int DivisionCount(float lengthFeet, float distanceFeet);

// Why the canvas cannot take this size and grid (feet; minor divisions per major division), as the message the
// user is shown; empty when it can.
wxString CheckCanvasValues(float widthFeet, float depthFeet, const float majorDistance[2], const int minorDivisions[2]);

// A canvas that belongs to no file ("NONE") never has unsaved edits; one from a file has them while the editor's
// stack is away from its saved mark or the file is gone.
bool HasUnsavedChanges(const wxString& canvasName, bool stackAtSaved, bool fileExists);

} // namespace crv::canvas
