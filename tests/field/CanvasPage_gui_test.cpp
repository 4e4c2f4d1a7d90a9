// The canvas drawn on a page: into a bitmap and into a PDF (text stays text, the floor picture stays a picture).

#include "field/FieldTestSupport.h"
#include "platform/pdf/wxPdfDC.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <vector>
#include <string>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

using fieldtest::CanvasTest;

namespace {

std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

bool IsGrey(const wxImage& img, int x, int y)
{
    const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
    return r < 200 && std::abs(r - g) < 20 && std::abs(r - b) < 20;
}

bool IsWhite(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) > 240 && img.GetGreen(x, y) > 240 && img.GetBlue(x, y) > 240;
}

wxString MakeFloorPicture()
{
    wxImage red(64, 32);
    red.SetRGB(wxRect(0, 0, 64, 32), 220, 30, 30);
    const wxString path = wxString(crvtest::TempHome()) + "/floor.png";
    red.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

// Errors go to stderr: the toolkit's log window would wait for a click at exit.
class CanvasPageTest : public CanvasTest {
protected:
    void SetUp() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr());
        CanvasTest::SetUp();
    }

    // The canvas on a landscape PDF page (by default A4, at a fifth of its size, 40 points in and 100 down).
    void WritePdf(const wxString& pdf, wxPaperSize paper = wxPAPER_A4, wxPoint origin = wxPoint(40, 100),
        double scale = 0.2)
    {
        wxPrintData data;
        data.SetFilename(pdf);
        data.SetPaperId(paper);
        data.SetOrientation(wxLANDSCAPE);
        wxPdfDC dc(data);
        ASSERT_TRUE(dc.IsOk());
        EXPECT_STREQ(dc.GetClassInfo()->GetClassName(), L"wxPdfDC");
        dc.SetMapModeStyle(wxPDF_MAPMODESTYLE_PDF);
        dc.SetMapMode(wxMM_POINTS);
        ASSERT_TRUE(dc.StartDoc("Saving ..."));
        dc.StartPage();
        dc.SetDeviceOrigin(origin.x, origin.y);
        dc.SetUserScale(scale, scale);
        gui->DrawCanvas(dc, true);
        dc.EndPage();
        dc.EndDoc();
    }
};

TEST_F(CanvasPageTest, FootballCanvasIntoBitmap)
{
    wxBitmap bitmap(1900, 900, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(0.5, 0.5);
        gui->DrawCanvas(dc, false);
    }
    int ox = 0, oy = 0;
    gui->GetCanvasDrawOrigin(ox, oy);
    EXPECT_EQ(ox, 1800);
    EXPECT_EQ(oy, 875); // G / 2 plus one major distance of margin
    const wxImage img = bitmap.ConvertToImage();
    if (const char* keep = std::getenv("CRV_FIELD_SHOTS"))
        img.SaveFile(wxString(keep) + "/canvas-bitmap.png", wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(IsGrey(img, 900, 251)) << "50 yard line";
    EXPECT_TRUE(IsGrey(img, 150, 251)) << "goal line 10 yards from the left edge";
    EXPECT_TRUE(IsWhite(img, 904, 251)) << "between the 50 and the next grid line";
    EXPECT_TRUE(IsGrey(img, 1000, 38)) << "top sideline outline";
}

TEST_F(CanvasPageTest, PdfKeepsTextAsTextAndFloorAsImage)
{
    hooks.showGrid = false; // the fine grid would cover most pixels at this scale
    gui->LoadFloorTexture(MakeFloorPicture());
    gui->SetUseFloorImage(true);
    const wxString pdf = wxString(crvtest::TempHome()) + "/canvas.pdf";
    WritePdf(pdf);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(wxFileName::FileExists(pdf));
    const std::string quoted = "'" + pdf.ToStdString() + "'";
    const std::string text = RunCommand("pdftotext " + quoted + " -");
    for (const char* word : { "50", "40", "10", "Front", "Back" })
        EXPECT_NE(text.find(word), std::string::npos) << word << " in: " << text;
    const std::string images = RunCommand("pdfimages -list " + quoted);
    EXPECT_NE(images.find("image"), images.rfind("image")) << images; // header line plus at least one image

    const std::string png = wxString(crvtest::TempHome()).ToStdString() + "/canvas";
    RunCommand("pdftoppm -r 72 -png -singlefile " + quoted + " '" + png + "'");
    wxImage page;
    ASSERT_TRUE(page.LoadFile(png + ".png", wxBITMAP_TYPE_PNG));
    if (const char* keep = std::getenv("CRV_FIELD_SHOTS"))
        page.SaveFile(wxString(keep) + "/canvas-pdf.png", wxBITMAP_TYPE_PNG);
    EXPECT_EQ(page.GetWidth(), 842);
    // The floor picture fills the canvas: red where no marking lies, grey on the 50 yard line.
    const int cx = 40 + 1800 / 5;
    const int y = 100 + 510 / 5;
    EXPECT_GT(page.GetRed(cx + 2, y), 180);
    EXPECT_LT(page.GetGreen(cx + 2, y), 90);
    EXPECT_TRUE(IsGrey(page, cx, y)) << int(page.GetRed(cx, y)) << "," << int(page.GetGreen(cx, y));
}

// The yard numbers of a printed page stand every ten yards from the 10 to the 50, apart by more than half a number's
// width; before, a number on every five-yard line ran into the next, and the goal lines read "0".
TEST_F(CanvasPageTest, PrintedYardNumbersStandApart)
{
    hooks.showGrid = false;
    const wxString pdf = wxString(crvtest::TempHome()) + "/numbers.pdf";
    WritePdf(pdf);
    ASSERT_FALSE(HasFatalFailure());
    struct Word {
        int value;
        double left, top, right, bottom;
    };
    std::vector<Word> numbers;
    static const std::regex box(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([0-9]+)</word>");
    const std::string boxes = RunCommand("pdftotext -bbox '" + pdf.ToStdString() + "' -");
    for (std::sregex_iterator it(boxes.begin(), boxes.end(), box), end; it != end; ++it) {
        const std::smatch& m = *it;
        const Word word { std::stoi(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]) };
        // On a 360-foot canvas the 50 is drawn from both ends onto the same spot.
        const bool again = std::any_of(numbers.begin(), numbers.end(), [&](const Word& w) {
            return w.value == word.value && std::abs(w.left - word.left) < 1 && std::abs(w.top - word.top) < 1;
        });
        if (!again)
            numbers.push_back(word);
    }
    EXPECT_EQ(numbers.size(), 18u) << "10 to 50 and back to 10 along both sidelines";
    for (const Word& a : numbers) {
        EXPECT_TRUE(a.value % 10 == 0 && a.value >= 10 && a.value <= 50) << a.value;
        for (const Word& b : numbers) {
            if (&a == &b || a.bottom <= b.top || b.bottom <= a.top || a.left > b.left)
                continue; // another row, or b stands left of a
            EXPECT_GE(b.left - a.right, (a.right - a.left) / 2) << a.value << " at " << a.left << ", " << b.value
                                                                 << " at " << b.left;
        }
    }
}

TEST_F(CanvasPageTest, CustomCanvasLabelsInPdf)
{
    gui->SetFieldType(FIELD_CUSTOM, false);
    gui->SetFieldSize(120.0f, 60.0f);
    const wxString pdf = wxString(crvtest::TempHome()) + "/custom.pdf";
    // The print data's own paper, at two fifths of the canvas's size.
    WritePdf(pdf, wxPrintData().GetPaperId(), wxPoint(60, 100), 0.4);
    const std::string text = RunCommand("pdftotext '" + pdf.ToStdString() + "' -");
    // Centred letters across the width (A on the centre line), numbers from the front edge along the depth.
    for (const char* word : { "A", "B", "C", "0", "1", "8", "Front", "Back" })
        EXPECT_NE(text.find(word), std::string::npos) << word << " in: " << text;
    EXPECT_EQ(text.find("50"), std::string::npos); // no yard numbers on a custom floor
}

} // namespace

namespace {

// The document calls the page view uses for its notes and the field's transformation.
TEST(PdfDocument, NotesAndTransformations)
{
    delete wxLog::SetActiveTarget(new wxLogStderr());
    const wxString pdf = wxString(crvtest::TempHome()) + "/notes.pdf";
    wxPrintData data;
    data.SetFilename(pdf);
    {
        wxPdfDC dc(data);
        dc.SetMapModeStyle(wxPDF_MAPMODESTYLE_PDF);
        dc.SetMapMode(wxMM_POINTS);
        dc.StartDoc("Printing ...");
        dc.StartPage();
        wxPdfDocument* doc = dc.GetPdfDocument();
        ASSERT_NE(doc, nullptr);
        doc->SetAutoPageBreak(false, 0);
        EXPECT_FALSE(doc->GetAutoPageBreak());
        dc.SetFont(wxFontInfo(wxSize(0, 12)).Family(wxFONTFAMILY_SWISS));
        doc->SetXY(50, 50);
        EXPECT_EQ(doc->MultiCell(
                      120, 14, "Brass step off on count five, then halt facing the box", 0, wxPDF_ALIGN_LEFT, 0, 2),
            2);
        EXPECT_DOUBLE_EQ(doc->GetY(), 78.0);
        EXPECT_FALSE(doc->Translate(10, 10)) << "outside a transformation";
        doc->StartTransform();
        EXPECT_TRUE(doc->Translate(100, 300));
        EXPECT_TRUE(doc->ScaleXY(200, 0, 0));
        dc.DrawText("Scaled", 0, 0);
        doc->StopTransform();
        dc.EndPage();
        dc.EndDoc();
    }
    const std::string text = RunCommand("pdftotext -layout '" + pdf.ToStdString() + "' -");
    EXPECT_NE(text.find("Brass"), std::string::npos) << text;
    EXPECT_EQ(text.find("box"), std::string::npos) << "the third line is past the line limit";
    EXPECT_NE(text.find("Scaled"), std::string::npos) << text;
    const std::string info = RunCommand("pdfinfo '" + pdf.ToStdString() + "'");
    EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info; // A4 portrait in points
}

} // namespace
