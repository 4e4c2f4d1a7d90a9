#pragma once
// Choosing the performers' label font (the performer list keeps it) through the toolkit's font dialog, or through
// an answer a test registers in its place. Only a font chosen with OK is recorded for undo: a cancelled dialog
// leaves no undo step behind.

#include <wx/font.h>

#include <functional>
#include <optional>

class wxWindow;

class LabelFontChooser {
public:
    // Shows the dialog on the parent with the current font chosen; the font picked with OK, nothing on Cancel.
    using Asker = std::function<std::optional<wxFont>(wxWindow* parent, const wxFont& current)>;
    // Replaces the toolkit's dialog (an empty asker puts it back).
    static void SetAsker(Asker asker);

    // Asks for the label font; with OK records the font it replaces as one undo step and takes the new one, and
    // returns true. Cancel changes and records nothing.
    static bool ChooseLabelFont(wxWindow* parent);

private:
    static std::optional<wxFont> prv_AskWithDialog(wxWindow* parent, const wxFont& current);
};
