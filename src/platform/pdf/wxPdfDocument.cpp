#include "platform/pdf/wxPdfDocument.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

wxGraphicsContext* wxPdfDocument::prv_Context() const
{
    return m_dc && m_dc->GetImpl() ? m_dc->GetImpl()->GetGraphicsContext() : nullptr;
}

bool wxPdfDocument::Image(const wxString& name, const wxImage& image, double x, double y, double w, double h,
    const wxPdfLink& /*link*/, int /*maskImage*/, bool /*jpegFormat*/, int /*jpegQuality*/)
{
    wxGraphicsContext* gc = prv_Context();
    if (!gc || !image.IsOk()) {
        wxLogError("wxPdfDocument::Image: cannot place image %s", name);
        return false;
    }
    const double iw = image.GetWidth();
    const double ih = image.GetHeight();
    if (w <= 0 && h <= 0) {
        w = iw / m_imageScale;
        h = ih / m_imageScale;
    } else if (w <= 0) {
        w = h * iw / ih;
    } else if (h <= 0) {
        h = w * ih / iw;
    }
    gc->DrawBitmap(wxBitmap(image), x, y, w, h);
    m_lastImageName = name;
    return true;
}

int wxPdfDocument::MultiCell(
    double w, double lineHeight, const wxString& text, int /*border*/, int align, int /*fill*/, int maxLine)
{
    if (!m_dc)
        return 0;
    if (w <= 0) {
        const wxSize size = m_dc->GetSize();
        w = m_dc->DeviceToLogicalXRel(size.x) - m_x;
    }
    wxArrayString lines;
    wxStringTokenizer paragraphs(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (paragraphs.HasMoreTokens()) {
        const wxString paragraph = paragraphs.GetNextToken();
        wxString line;
        wxStringTokenizer words(paragraph, " ", wxTOKEN_STRTOK);
        while (words.HasMoreTokens()) {
            const wxString word = words.GetNextToken();
            const wxString candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && m_dc->GetTextExtent(candidate).x > w) {
                lines.Add(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.Add(line);
    }
    int drawn = 0;
    for (const wxString& line : lines) {
        if (maxLine > 0 && drawn >= maxLine)
            break;
        double x = m_x;
        const double tw = m_dc->GetTextExtent(line).x;
        if (align == wxPDF_ALIGN_CENTER)
            x += (w - tw) / 2.0;
        else if (align == wxPDF_ALIGN_RIGHT)
            x += w - tw;
        m_dc->DrawText(line, static_cast<wxCoord>(x), static_cast<wxCoord>(m_y));
        m_y += lineHeight;
        ++drawn;
    }
    return drawn;
}

void wxPdfDocument::StartTransform()
{
    if (wxGraphicsContext* gc = prv_Context()) {
        gc->PushState();
        ++m_transformDepth;
    }
}

bool wxPdfDocument::Translate(double tx, double ty)
{
    wxGraphicsContext* gc = prv_Context();
    if (!gc || m_transformDepth == 0)
        return false;
    gc->Translate(tx, ty);
    return true;
}

bool wxPdfDocument::ScaleXY(double s, double x, double y)
{
    wxGraphicsContext* gc = prv_Context();
    if (!gc || m_transformDepth == 0 || s == 0)
        return false;
    gc->Translate(x, y);
    gc->Scale(s / 100.0, s / 100.0);
    gc->Translate(-x, -y);
    return true;
}

void wxPdfDocument::StopTransform()
{
    wxGraphicsContext* gc = prv_Context();
    if (gc && m_transformDepth > 0) {
        gc->PopState();
        --m_transformDepth;
    }
}
