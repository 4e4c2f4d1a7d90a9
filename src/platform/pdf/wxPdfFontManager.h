#pragma once
// The PDF layer's fonts: the folders whose font files the PDF output (and, sharing the same font configuration,
// the screen) may use besides the system's. Text is laid out by Pango on fontconfig, so a folder is added to
// fontconfig's application fonts; a "fonts.conf" in the folder adds its family aliases (for example a face name
// that the drawing code asks for, mapped to a font the folder or the system holds).

#include <wx/arrstr.h>
#include <wx/string.h>

class wxPdfFontManager {
public:
    static wxPdfFontManager* GetFontManager();

    // Adds the folder's fonts (and its fonts.conf, when there is one); false, with a warning in the log, when
    // the folder does not exist or fontconfig refuses it. A folder added before is not added again.
    bool AddSearchPath(const wxString& path);
    const wxArrayString& GetSearchPaths() const { return m_paths; }

    static constexpr const char* kAliasFile = "fonts.conf";

private:
    wxPdfFontManager() = default;
    wxArrayString m_paths;
};
