#pragma once
// A named drum-set profile: its header, its four drums and banner, read from and written to a "*.drum" package.

#include "equipment/Drum.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

class DrumSet {
public:
    DrumSet();
    DrumSet(const DrumSet&) = delete;
    DrumSet& operator=(const DrumSet&) = delete;

    bool LoadProfile(const wxFileName& fileName);
    // Full load; a failed load takes every drum out of the model again and restores the header it had.
    bool LoadDrumSet(const wxFileName& fileName, bool keepImages);
    bool LoadDrumSet();
    // Writes through a temporary file; a failed save leaves an older package untouched.
    bool SaveDrumSet(const wxFileName& fileName);
    // Into the "Drums" folder as name + ".drum"; refused when the name is not a plain file name.
    bool SaveDrumSet();
    bool Unload();

    Drum* GetDrum(const wxString& name);
    Drum* GetDrum(int equipmentCode);
    bool LoadTexture(const wxString& fileName, int equipmentCode);
    bool LoadTexture(const wxString& fileName, const wxString& drumName);
    void SetDrumTexture(const wxImage& image, const wxString& drumName);

    wxString GetName() const { return _name; }
    void SetName(const wxString& name) { _name = name; }
    wxString GetCreator() const { return _creator; }
    void SetCreator(const wxString& creator) { _creator = creator; }
    wxFileName GetFileName() const { return _fileName; }
    void SetFileName(const wxFileName& fileName) { _fileName = fileName; }
    wxImage GetBanner() const { return _banner; }
    void SetBanner(const wxImage& banner) { _banner = banner; }
    bool IsValid() const { return _valid; }
    bool IsLoaded() const { return _loaded; }
    bool IsEditable() const { return _editable; }
    void SetEditable(bool editable) { _editable = editable; }

    void ParseXmlDocumentDrumSet(const wxXmlDocument& doc);
    void ReadXmlNodeEditable(const wxXmlNode* node);
    wxXmlDocument GetXmlDocumentDrumSet() const;
    bool LoadBanner(const wxString& fileName);
    void ResetFlags();

private:
    void prv_UnloadDrums();

    wxString _name;
    wxString _creator;
    wxFileName _fileName;
    Drum _snare { "Snare" };
    Drum _tenor { "Tenor" };
    Drum _bass { "Bass" };
    Drum _cymbals { "Cymbals" };
    wxImage _banner;
    bool _valid = false;
    bool _loaded = false;
    bool _editable = true;
};
