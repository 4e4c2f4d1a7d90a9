#pragma once
// The document side of a PDF device context: image placement, text cells and transformations drawn in the
// context's logical coordinates, for the callers that place pictures and notes on a PDF page themselves.

#include <wx/image.h>
#include <wx/string.h>

class wxGraphicsContext;
class wxDC;

enum wxPdfAlignment { wxPDF_ALIGN_LEFT = 0, wxPDF_ALIGN_CENTER = 1, wxPDF_ALIGN_RIGHT = 2, wxPDF_ALIGN_JUSTIFY = 3 };

// A link target of a placed image; a negative reference means no link.
class wxPdfLink {
public:
    explicit wxPdfLink(int linkRef = -1)
        : m_linkRef(linkRef)
    {
    }
    bool IsValid() const { return m_linkRef >= 0; }

private:
    int m_linkRef;
};

class wxPdfDocument {
public:
    explicit wxPdfDocument(wxDC* dc)
        : m_dc(dc)
    {
    }

    // Pixels per logical unit of images placed with a width or height of 0.
    double GetImageScale() const { return m_imageScale; }
    void SetImageScale(double scale) { m_imageScale = scale > 0.0 ? scale : 1.0; }

    // Places the image with its top-left corner at (x, y); a width or height of 0 is taken from the image's
    // pixel size at the image scale (keeping the aspect ratio when only one is 0). The name is kept for
    // callers that reuse a picture; the image is embedded as an image, never as drawn shapes.
    bool Image(const wxString& name, const wxImage& image, double x, double y, double w = 0, double h = 0,
        const wxPdfLink& link = wxPdfLink(-1), int maskImage = 0, bool jpegFormat = false, int jpegQuality = 75);

    void SetAutoPageBreak(bool autoPageBreak, double margin = 0)
    {
        m_autoPageBreak = autoPageBreak;
        m_margin = margin;
    }
    bool GetAutoPageBreak() const { return m_autoPageBreak; }
    void SetXY(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }

    // Text broken into lines that fit the width (0: to the right edge of the page), lineHeight apart, from the
    // current position; stops after maxLine lines when maxLine > 0. Returns the number of lines drawn; the
    // current position moves below them.
    int MultiCell(double w, double lineHeight, const wxString& text, int border = 0, int align = wxPDF_ALIGN_LEFT,
        int fill = 0, int maxLine = 0);

    // Transformations of everything drawn until StopTransform, on the document and on the device context.
    void StartTransform();
    bool Translate(double tx, double ty);
    // Scales by a percentage about (x, y).
    bool ScaleXY(double s, double x, double y);
    void StopTransform();

    const wxString& GetLastImageName() const { return m_lastImageName; }

private:
    wxGraphicsContext* prv_Context() const;

    wxDC* m_dc;
    double m_imageScale = 1.0;
    bool m_autoPageBreak = true;
    double m_margin = 0.0;
    double m_x = 0.0;
    double m_y = 0.0;
    int m_transformDepth = 0;
    wxString m_lastImageName;
};
