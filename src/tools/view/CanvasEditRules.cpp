#include "tools/view/CanvasEditRules.h"

#include "field/Gui.h"

#include <cmath>
#include <cstring>
#include <wx/intl.h>

namespace crv::canvas {

FeetInches SplitFeetInches(float feet)
{
    const double whole = std::floor(static_cast<double>(feet));
    int inches = static_cast<int>(std::lround((static_cast<double>(feet) - whole) * 12.0));
    int wholeFeet = static_cast<int>(whole);
    if (inches >= 12) {
        ++wholeFeet;
        inches -= 12;
    }
    return { wholeFeet, inches };
}

float FeetInchesToFeet(int feet, int inches)
{
    return static_cast<float>(feet) + static_cast<float>(inches) / 12.0f;
}

int DivisionCount(float lengthFeet, float distanceFeet)
{
    if (distanceFeet == 0.0f)
        return 1;
    return static_cast<int>(std::lround(lengthFeet / distanceFeet));
}

wxString CheckCanvasValues(float widthFeet, float depthFeet, const float majorDistance[2], const int minorDivisions[2])
{
    const double feet[2] = { widthFeet, depthFeet };
    const double major[2] = { majorDistance[0], majorDistance[1] };
    const double minor[2] = { static_cast<double>(minorDivisions[0]), static_cast<double>(minorDivisions[1]) };
    const char* problem = Gui::CheckExtent(feet, major, minor);
    if (!problem)
        return wxString();
    // The model's reasons, put as the user sees the values.
    if (std::strstr(problem, "size"))
        return _("The canvas width and depth must each be more than 0 ft and at most 10000 ft.");
    if (std::strstr(problem, "major"))
        return _("The distance between major grid lines must be more than 0 ft and at most 10000 ft.");
    if (std::strstr(problem, "division count"))
        return _("The number of minor divisions must be between 1 and 1000.");
    return _("The grid would have too many lines for this canvas: choose wider grid distances or fewer divisions.");
}

bool HasUnsavedChanges(const wxString& canvasName, bool stackAtSaved, bool fileExists)
{
    if (canvasName == "NONE")
        return false;
    return !(stackAtSaved && fileExists);
}

} // namespace crv::canvas
