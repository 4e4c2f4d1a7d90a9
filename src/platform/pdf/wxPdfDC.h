#pragma once
// A device context that writes a PDF file through cairo: text stays text (Pango fonts) and bitmaps stay images.
// One PDF page per StartPage/EndPage; the file is complete after EndDoc (or when the context is destroyed).
// A file that cannot be created leaves the context not ok: StartDoc fails and there is no document. A document
// ended without any page gets one blank page, since readers refuse a PDF of no pages.

#include "platform/pdf/wxPdfDocument.h"

#include <memory>
#include <wx/cmndata.h>
#include <wx/dc.h>

enum wxPdfMapModeStyle {
    wxPDF_MAPMODESTYLE_STANDARD = 1,
    wxPDF_MAPMODESTYLE_MSW,
    wxPDF_MAPMODESTYLE_GTK,
    wxPDF_MAPMODESTYLE_MAC,
    wxPDF_MAPMODESTYLE_PDF
};

class wxPdfDC : public wxDC {
public:
    // The PDF goes to the print data's file name, with its paper size and orientation (A4 when unknown).
    explicit wxPdfDC(const wxPrintData& printData);

    wxPdfDocument* GetPdfDocument();
    void SetMapModeStyle(wxPdfMapModeStyle style) { m_mapModeStyle = style; }
    wxPdfMapModeStyle GetMapModeStyle() const { return m_mapModeStyle; }
    // True when the file could not be created or its writing failed (known for sure after EndDoc).
    bool WriteFailed() const;
    // The page size in points (the device units of this context).
    wxSize GetPageSizePoints() const;

private:
    wxPdfMapModeStyle m_mapModeStyle = wxPDF_MAPMODESTYLE_STANDARD;
    wxDECLARE_ABSTRACT_CLASS(wxPdfDC);
    wxDECLARE_NO_COPY_CLASS(wxPdfDC);
};
