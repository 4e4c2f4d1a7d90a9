#pragma once
// The names of the PDF files the print commands write: the default name offered from the production title, and
// the ".pdf" that a chosen name gets when its extension is not exactly "pdf".

#include <wx/string.h>

namespace crv {

class PdfFileRules {
public:
    // "<title>.pdf", or "<title>_<suffix>.pdf" with a suffix.
    static wxString DefaultName(const wxString& title, const wxString& suffix);
    // drill -> drill.pdf, drill.PDF -> drill.PDF.pdf, drill.txt -> drill.txt.pdf, drill.pdf unchanged.
    static wxString WithPdfExtension(const wxString& path);
};

} // namespace crv
