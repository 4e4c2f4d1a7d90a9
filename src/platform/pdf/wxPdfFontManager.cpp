#include "platform/pdf/wxPdfFontManager.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

// Pango keeps the fonts it has matched; it must look again after fontconfig has learnt new ones.
void prv_TellPango()
{
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (map && PANGO_IS_FC_FONT_MAP(map))
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
}

} // namespace

wxPdfFontManager* wxPdfFontManager::GetFontManager()
{
    static wxPdfFontManager manager;
    return &manager;
}

bool wxPdfFontManager::AddSearchPath(const wxString& path)
{
    wxFileName folder = wxFileName::DirName(path);
    folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    const wxString full = folder.GetPath();
    if (m_paths.Index(full) != wxNOT_FOUND)
        return true;
    if (!wxFileName::DirExists(full)) {
        wxLogWarning("wxPdfFontManager::AddSearchPath: no folder %s", full);
        return false;
    }
    FcConfig* config = FcConfigGetCurrent();
    if (!config || !FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(full.utf8_str().data()))) {
        wxLogWarning("wxPdfFontManager::AddSearchPath: fontconfig refused %s", full);
        return false;
    }
    const wxString aliases = full + wxFileName::GetPathSeparator() + kAliasFile;
    if (wxFileName::FileExists(aliases)
        && !FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(aliases.utf8_str().data()), FcFalse))
        wxLogWarning("wxPdfFontManager::AddSearchPath: cannot read %s", aliases);
    prv_TellPango();
    m_paths.Add(full);
    return true;
}
