#pragma once
// The wizard's fixed tables and checks, apart from its pages: the ensemble presets of the performer sections page,
// the canvas presets of the canvas size page, and the reading of the canvas page's six size and grid texts.

#include <wx/string.h>

#include <array>
#include <utility>
#include <vector>

namespace crv::wizard {

// A preset ensemble: sections of (performer count, equipment id), in order.
struct EnsemblePreset {
    wxString name;
    std::vector<std::pair<int, int>> sections;

    int Total() const;
    // The name as the choice shows it: the translated name and, for a preset with sections, its total in
    // parentheses, so the label always tells how many performers the preset makes.
    wxString Label() const;
};
// "None" first, then the band, drum corps, drumline and winterguard presets.
const std::vector<EnsemblePreset>& EnsemblePresets();

// A canvas preset: choice text, field type and the six texts (width, depth, major width, major depth, minor width,
// minor depth); width and depth are editable only for the custom-size field type 419.
struct CanvasPreset {
    const char* text;
    int fieldType;
    std::array<const char*, 6> fields;
};
const std::vector<CanvasPreset>& CanvasPresets();
constexpr int kCustomFieldType = 419;

struct CanvasValues {
    float width = 0, depth = 0, majorWidth = 0, majorDepth = 0;
    int minorWidth = 0, minorDepth = 0;
};
enum class CanvasCheck { Ok, Unparsed, OutOfBounds };
struct CanvasReading {
    CanvasCheck check = CanvasCheck::Unparsed;
    CanvasValues values;
    // For OutOfBounds: what the user is told.
    wxString message;
};
// Reads the six texts: the first four as decimal numbers, the last two as whole numbers in base 10; a text is taken
// only when it is a number with nothing after it (leading blanks allowed). The canvas cannot lay out a size, a grid
// distance or a division count that is not positive, so those (and absurdly large values) are refused.
CanvasReading ReadCanvasFields(const std::array<wxString, 6>& texts);

// Bounds of the canvas page's values.
constexpr double kMaxCanvasFeet = 5000.0;
constexpr long kMaxDivisions = 100;

} // namespace crv::wizard
