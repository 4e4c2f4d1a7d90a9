#pragma once
// Chooses the interface language: lists the message catalogues installed in the program's "Translations"
// folder (one subfolder per language holding its .mo files), installs one for the toolkit's translation lookup,
// and remembers the choice in the configuration between runs.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/intl.h>
#include <wx/string.h>

class wxApp;
class wxConfigBase;

class wxTranslationHelper {
public:
    // app (may be null) parents the language dialog through its top window.
    // Reads the language stored under "wxTranslation_Language" in the configuration (config, or the toolkit's
    // global configuration when null) and installs its catalogues from translationsDir (default: the
    // "Translations" folder beside the executable).
    explicit wxTranslationHelper(
        wxApp* app, const wxString& translationsDir = wxEmptyString, wxConfigBase* config = nullptr);
    // Stores the current language under the same key.
    ~wxTranslationHelper();

    wxTranslationHelper(const wxTranslationHelper&) = delete;
    wxTranslationHelper& operator=(const wxTranslationHelper&) = delete;

    // Fills two parallel lists: "Default" (the system's language) first, then the display name and toolkit
    // language identifier of every language folder that holds a .mo catalogue, sorted by name.
    void GetInstalledLanguages(wxArrayString& names, wxArrayLong& identifiers) const;
    // A modal list ("Select the language", title "Language") with the first entry preselected; installs the
    // chosen language and returns true, or returns false on Cancel or when the lists differ in length.
    bool AskUserForLanguage(const wxArrayString& names, const wxArrayLong& identifiers);

    // Installs the catalogues of a language (wxLANGUAGE_DEFAULT: the system's language); false, with the
    // previous language kept, when the identifier is unknown.
    bool SelectLanguage(int language);
    int GetLanguage() const { return m_language; }
    const wxString& GetTranslationsDir() const { return m_dir; }

    static constexpr const char* kConfigKey = "wxTranslation_Language";

private:
    wxString prv_FolderOf(const wxLanguageInfo& info) const;
    wxArrayString prv_CataloguesIn(const wxString& folder) const;

    wxApp* m_app;
    wxString m_dir;
    wxConfigBase* m_config;
    int m_language = wxLANGUAGE_DEFAULT;
};
