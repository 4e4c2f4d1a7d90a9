#include "foundation/wxTranslationHelper.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <libintl.h>

namespace {

// The toolkit's own texts (its stock buttons: Yes, No, Cancel, OK; the file chooser) come from the C library's
// message catalogues, not from the catalogues chosen here. Those follow the LANGUAGE variable, but not under the C
// locale the toolkit leaves the program in: the messages alone take the system's locale, or C.UTF-8 where that
// is C, so the numbers in files keep their form. LANGUAGE names the chosen language and goes back to what it was
// for the default; emptied, not removed, so that later changes replace the value in place.
void FollowInSystemCatalogues(const wxLanguageInfo* info)
{
    const char* messages = setlocale(LC_MESSAGES, "");
    if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
        setlocale(LC_MESSAGES, "C.UTF-8");
    static const std::optional<std::string> original = []() -> std::optional<std::string> {
        const char* value = std::getenv("LANGUAGE");
        return value ? std::optional<std::string>(value) : std::nullopt;
    }();
    std::string value = original.value_or(std::string());
    if (info) {
        const std::string name = info->CanonicalName.ToStdString();
        const std::string language = name.substr(0, name.find('_'));
        value = language == name ? name : name + ":" + language;
    }
    setenv("LANGUAGE", value.c_str(), 1);
    // The library keeps the texts it looked up until its catalogues change: naming the domain again counts.
    textdomain(textdomain(nullptr));
}

} // namespace

wxTranslationHelper::wxTranslationHelper(wxApp* app, const wxString& translationsDir, wxConfigBase* config)
    : m_app(app)
    , m_dir(translationsDir)
    , m_config(config)
{
    if (m_dir.empty()) {
        m_dir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + wxFileName::GetPathSeparator()
            + "Translations";
    }
    if (!m_config) {
        m_config = wxConfigBase::Get();
    }
    int language = wxLANGUAGE_DEFAULT;
    if (m_config) {
        // Stored as the canonical name ("de_DE"): the toolkit's numeric identifiers change between versions.
        wxString stored;
        if (m_config->Read(kConfigKey, &stored) && !stored.empty()) {
            long number = 0;
            const wxLanguageInfo* info = nullptr;
            if (stored.ToLong(&number)) {
                info = wxLocale::GetLanguageInfo(static_cast<int>(number));
            } else {
                info = wxLocale::FindLanguageInfo(stored);
            }
            if (info) {
                language = info->Language;
            } else {
                wxLogWarning("wxTranslationHelper::wxTranslationHelper unknown language \"%s\", default used", stored);
            }
        }
    }
    SelectLanguage(language);
}

wxTranslationHelper::~wxTranslationHelper()
{
    if (!m_config) {
        return;
    }
    const wxLanguageInfo* info = m_language == wxLANGUAGE_DEFAULT ? nullptr : wxLocale::GetLanguageInfo(m_language);
    m_config->Write(kConfigKey, info ? info->CanonicalName : wxString("Default"));
    m_config->Flush();
}

wxString wxTranslationHelper::prv_FolderOf(const wxLanguageInfo& info) const
{
    // The folder may be named by the full ("pt_BR") or the short ("de") form.
    const wxString sep = wxFileName::GetPathSeparator();
    const wxString full = m_dir + sep + info.CanonicalName;
    if (wxFileName::DirExists(full)) {
        return full;
    }
    return m_dir + sep + info.CanonicalName.BeforeFirst('_');
}

wxArrayString wxTranslationHelper::prv_CataloguesIn(const wxString& folder) const
{
    wxArrayString names;
    if (!wxFileName::DirExists(folder)) {
        return names;
    }
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.mo", wxDIR_FILES);
    for (const wxString& f : files) {
        names.Add(wxFileName(f).GetName());
    }
    names.Sort();
    return names;
}

void wxTranslationHelper::GetInstalledLanguages(wxArrayString& names, wxArrayLong& identifiers) const
{
    names.Clear();
    identifiers.Clear();
    names.Add("Default");
    identifiers.Add(wxLANGUAGE_DEFAULT);
    if (!wxFileName::DirExists(m_dir)) {
        return;
    }
    wxDir dir(m_dir);
    std::vector<std::pair<wxString, long>> found;
    wxString sub;
    for (bool more = dir.GetFirst(&sub, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&sub)) {
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(sub);
        if (!info || prv_CataloguesIn(m_dir + wxFileName::GetPathSeparator() + sub).empty()) {
            continue;
        }
        found.emplace_back(info->Description, info->Language);
    }
    std::sort(found.begin(), found.end());
    for (const auto& [name, id] : found) {
        names.Add(name);
        identifiers.Add(id);
    }
}

bool wxTranslationHelper::AskUserForLanguage(const wxArrayString& names, const wxArrayLong& identifiers)
{
    if (names.size() != identifiers.size() || names.empty()) {
        wxLogError(
            "wxTranslationHelper::AskUserForLanguage %zu names but %zu languages", names.size(), identifiers.size());
        return false;
    }
    wxSingleChoiceDialog dialog(
        m_app ? m_app->GetTopWindow() : nullptr, _("Select the language"), _("Language"), names);
    // The language in use is the one offered, and every language shows without scrolling (the list's own size
    // shows three and a half rows).
    const int current = identifiers.Index(m_language);
    dialog.SetSelection(current == wxNOT_FOUND ? 0 : current);
    for (wxWindow* child : dialog.GetChildren())
        if (auto* list = dynamic_cast<wxListBox*>(child)) {
            const int rows = static_cast<int>(std::min<size_t>(names.size(), 12));
            const int row = list->GetCharHeight() * 3 / 2 + 8;
            list->SetMinClientSize(wxSize(list->GetBestSize().x, rows * row));
            dialog.Fit();
        }
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    const int chosen = dialog.GetSelection();
    if (chosen < 0 || static_cast<size_t>(chosen) >= identifiers.size()) {
        return false;
    }
    return SelectLanguage(static_cast<int>(identifiers[static_cast<size_t>(chosen)]));
}

bool wxTranslationHelper::SelectLanguage(int language)
{
    const wxLanguageInfo* info = nullptr;
    if (language != wxLANGUAGE_DEFAULT) {
        info = wxLocale::GetLanguageInfo(language);
        if (!info) {
            wxLogWarning("wxTranslationHelper::SelectLanguage unknown language %d", language);
            return false;
        }
    }
    // Only the message catalogues change: the C library's locale stays, so numbers in files keep their form.
    auto translations = std::make_unique<wxTranslations>();
    wxArrayString catalogues;
    if (info) {
        translations->SetLanguage(info->CanonicalName);
        const wxString folder = prv_FolderOf(*info);
        catalogues = prv_CataloguesIn(folder);
        if (catalogues.empty()) {
            wxLogWarning("wxTranslationHelper::SelectLanguage no catalogue for %s in %s", info->CanonicalName, m_dir);
        }
    } else {
        translations->SetLanguage(wxLANGUAGE_DEFAULT);
        const wxLanguageInfo* system = wxLocale::GetLanguageInfo(wxLocale::GetSystemLanguage());
        if (system) {
            catalogues = prv_CataloguesIn(prv_FolderOf(*system));
        }
    }
    static wxArrayString prefixes; // the toolkit keeps a global list; add each folder once
    if (prefixes.Index(m_dir) == wxNOT_FOUND) {
        prefixes.Add(m_dir);
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(m_dir);
    }
    for (const wxString& domain : catalogues) {
        translations->AddCatalog(domain);
    }
    // The toolkit's own texts (print preview, progress and standard dialogs) come from its catalogue, where the
    // system has one for the language.
    if (!catalogues.empty()) {
        translations->AddStdCatalog();
    }
    wxTranslations::Set(translations.release());
    FollowInSystemCatalogues(info);
    m_language = language;
    return true;
}
