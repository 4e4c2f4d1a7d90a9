#include "print/PdfFileRules.h"

#include <wx/filename.h>

namespace crv {

wxString PdfFileRules::DefaultName(const wxString& title, const wxString& suffix)
{
    return suffix.empty() ? title + ".pdf" : title + "_" + suffix + ".pdf";
}

wxString PdfFileRules::WithPdfExtension(const wxString& path)
{
    return wxFileName(path).GetExt() == "pdf" ? path : path + ".pdf";
}

} // namespace crv
