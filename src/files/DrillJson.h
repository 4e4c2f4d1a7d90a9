#pragma once
// The drill JSON file (production data, canvas, grid names, sets, performers and positions) and the ensemble
// JSON file (the roster alone).

#include "files/ProductionInfo.h"

#include <wx/string.h>

#include <memory>

class PerformerMetadataList;
class wxJSONValue;

class DrillJson {
public:
    // path with ".json" appended unless its extension is exactly "json".
    static wxString WithJsonExtension(const wxString& path);

    // The whole drill as a JSON root object.
    static wxJSONValue BuildDrill(const ProductionInfo& show);
    // Writes the drill JSON file (through a temporary file); false, logged, when it cannot be written.
    static bool ExportDrill(const wxString& path, const ProductionInfo& show);
    // Parses a JSON file; false with message filled (and the reader's errors logged) when it cannot be opened or
    // holds errors. Nothing in the program changes.
    // Files up to ReadLimit of the memory the system has free now are read; a larger one is refused, saying so.
    static bool ParseFile(const wxString& path, wxJSONValue& root, wxString& message);
    static bool ParseFile(const wxString& path, wxJSONValue& root, wxString& message, unsigned long long maxBytes);
    // The largest JSON file whose bytes and parsed tree fit in availableBytes (no limit when it is 0). Whatever
    // the export writes, the import reads while the memory holds it: there is no fixed cap.
    static unsigned long long ReadLimit(unsigned long long availableBytes);
    // The import's memory, bytes and tree together, per byte of the file: 2.5 measured on the export's own files.
    static constexpr unsigned long long kReadMemoryPerFileByte = 3;
    // Replaces the drill and the show by the parsed document (the caller has switched tool and view and asked
    // about unsaved changes first).
    static void ApplyDrill(const wxJSONValue& root, ProductionInfo& show);
    // Why a parsed document cannot be imported: a member of the wrong type, a canvas that cannot be drawn, sets
    // of impossible counts. Empty when ApplyDrill may read it; absent members are allowed.
    static wxString CheckDrill(const wxJSONValue& root);
    // ParseFile, CheckDrill, then ApplyDrill only when both passed: a bad file leaves the open drill as it was,
    // and message says what is wrong.
    static bool ImportDrill(const wxString& path, ProductionInfo& show, wxString& message);

    // The ensemble file: "type" "CorvantaEnsemble" and the roster.
    static wxJSONValue BuildEnsemble();
    static bool SaveEnsemble(const wxString& path);
    // The roster of an ensemble (or drill JSON) file; null when it cannot be opened or parsed.
    static std::shared_ptr<PerformerMetadataList> LoadEnsemble(const wxString& path);

    // Writes a JSON value as UTF-8 text through a temporary file.
    static bool WriteJsonFile(const wxString& path, const wxJSONValue& root);
};
