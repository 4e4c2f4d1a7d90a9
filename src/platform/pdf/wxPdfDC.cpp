#include "platform/pdf/wxPdfDC.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/paper.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxPdfDC, wxDC);

namespace {

// The graphics-context device context on a cairo PDF surface; device units are points (72 per inch).
class wxPdfDCImpl : public wxGCDCImpl {
public:
    wxPdfDCImpl(wxDC* owner, const wxPrintData& data)
        : wxGCDCImpl(owner)
        , m_document(owner)
    {
        wxSize mm(2100, 2970); // tenths of a millimetre
        if (wxThePrintPaperDatabase) {
            const wxSize s = wxThePrintPaperDatabase->GetSize(data.GetPaperId());
            if (s.x > 0 && s.y > 0)
                mm = s;
        } else if (data.GetPaperId() == wxPAPER_LETTER) {
            mm = wxSize(2159, 2794);
        }
        m_widthPt = mm.x / 254.0 * 72.0;
        m_heightPt = mm.y / 254.0 * 72.0;
        if (data.GetOrientation() == wxLANDSCAPE)
            std::swap(m_widthPt, m_heightPt);
        const wxString file = data.GetFilename();
        m_surface = cairo_pdf_surface_create(file.utf8_str(), m_widthPt, m_heightPt);
        if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
            wxLogError("wxPdfDC: cannot create the PDF file %s", file);
            prv_Fail();
            return;
        }
        cairo_t* cr = cairo_create(m_surface);
        wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        cairo_destroy(cr); // the graphics context keeps its own reference
        if (!gc) {
            wxLogError("wxPdfDC: no cairo graphics context");
            prv_Fail();
            return;
        }
        SetGraphicsContext(gc);
        m_pageWidth = static_cast<int>(m_widthPt + 0.5);
        m_pageHeight = static_cast<int>(m_heightPt + 0.5);
    }

    ~wxPdfDCImpl() override { prv_Finish(); }

    bool StartDoc(const wxString& /*message*/) override { return IsOk(); }
    void EndDoc() override
    {
        if (m_pageOpen)
            EndPage();
        prv_Finish();
    }
    void StartPage() override { m_pageOpen = m_surface && !m_finished; }
    void EndPage() override
    {
        if (!m_surface || m_finished)
            return;
        if (wxGraphicsContext* gc = GetGraphicsContext())
            gc->Flush();
        cairo_surface_show_page(m_surface);
        m_pageOpen = false;
        ++m_pagesShown;
    }
    wxSize GetPPI() const override { return wxSize(72, 72); }
    void DoGetSize(int* width, int* height) const override
    {
        if (width)
            *width = m_pageWidth;
        if (height)
            *height = m_pageHeight;
    }
    void DoGetSizeMM(int* width, int* height) const override
    {
        if (width)
            *width = static_cast<int>(m_widthPt / 72.0 * 25.4 + 0.5);
        if (height)
            *height = static_cast<int>(m_heightPt / 72.0 * 25.4 + 0.5);
    }

    wxPdfDocument& Document() { return m_document; }
    wxSize PageSizePoints() const { return wxSize(m_pageWidth, m_pageHeight); }

private:
    // The base made a measuring context, so it would answer IsOk although no file can be written.
    void prv_Fail()
    {
        if (m_surface) {
            cairo_surface_destroy(m_surface);
            m_surface = nullptr;
        }
        m_ok = false;
    }

    void prv_Finish()
    {
        if (!m_surface || m_finished)
            return;
        if (wxGraphicsContext* gc = GetGraphicsContext())
            gc->Flush();
        // A PDF without pages is not a valid document for readers: it gets one blank page.
        if (m_pagesShown == 0)
            cairo_surface_show_page(m_surface);
        cairo_surface_finish(m_surface);
        m_writeFailed = cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        m_finished = true;
    }

    wxPdfDocument m_document;
    cairo_surface_t* m_surface = nullptr;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    double m_widthPt = 0.0;
    double m_heightPt = 0.0;
    bool m_pageOpen = false;
    bool m_finished = false;
    bool m_writeFailed = false;
    int m_pagesShown = 0;

public:
    bool WriteFailed() const { return m_writeFailed; }
};

} // namespace

wxPdfDC::wxPdfDC(const wxPrintData& printData)
    : wxDC(new wxPdfDCImpl(this, printData))
{
}

wxPdfDocument* wxPdfDC::GetPdfDocument()
{
    auto* impl = static_cast<wxPdfDCImpl*>(GetImpl());
    return impl && impl->IsOk() ? &impl->Document() : nullptr;
}

bool wxPdfDC::WriteFailed() const
{
    return !IsOk() || static_cast<const wxPdfDCImpl*>(GetImpl())->WriteFailed();
}

wxSize wxPdfDC::GetPageSizePoints() const
{
    return static_cast<const wxPdfDCImpl*>(GetImpl())->PageSizePoints();
}
