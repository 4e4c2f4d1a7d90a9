#pragma once
// The document side of opening, saving and starting drills: what the main frame's Open, Save, Save As and New
// do to the model and the files, without the window around them.

#include "files/DrillDocument.h"
#include "files/ProductionInfo.h"

#include <wx/string.h>

class DrillFiles {
public:
    // What File > Open does with a chosen file, by its exact extension.
    enum class OpenKind { Drill, ShowArchive, ShowFile, Unknown };
    static OpenKind ClassifyOpenPath(const wxString& path);
    // The refusal text for a show file or another file type (empty for the two that open).
    static wxString OpenRefusalText(OpenKind kind);

    // path with ".drl" appended unless its extension is exactly "drl".
    static wxString WithDrillExtension(const wxString& path);

    // The full save: points the current segment at the file, writes the show file (asking for one when the show
    // has none), writes the drill file, records it as recent and marks the undo stack saved. False when the drill
    // file could not be written: then nothing is marked saved and the old file is untouched.
    static bool Save(const wxString& path, ProductionInfo& show, wxString* writtenPath = nullptr);
    // Whether the document holds work a save would keep.
    static bool IsSaveNeeded(bool hasDrillFile, const ProductionInfo& show);

    // The document part of opening a drill (the caller has switched tool and view first): resets show (unless
    // the show manager is switching productions), moment, undo and selection, reads the file, reloads its show
    // file and points the current segment at it. On anything but Ok the caller shows result.message and starts
    // a new drill. Recovering the autosave takes the show kept beside it, when it can be read, in place of the
    // show file (which does not hold what was changed since it was saved, or does not exist yet).
    static DrillReadResult Load(const wxString& path, ProductionInfo& show, bool recovering, bool switchingProduction);

    // The autosave: the drill, and beside it the show as it stands (its name, ensemble, notes and productions
    // are in no drill file). False when the drill could not be written (error says why).
    static bool WriteAutoSave(const wxString& path, const ProductionInfo& show, wxString* error = nullptr);
    // The show record kept beside an autosaved drill.
    static wxString AutoSaveShowPath(const wxString& autoSavePath);
    // Removes an autosave and the show kept beside it.
    static void RemoveAutoSave(const wxString& path);

    // A new empty drill: one set of 8 counts at tempo 160, no performers, one default production, the default
    // canvas, an empty undo stack.
    static void NewDrill(ProductionInfo& show);

private:
    static bool prv_ReadAutoSavedShow(const wxString& drillPath, ProductionInfo& show);
};
