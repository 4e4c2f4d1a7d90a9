// Toolkit types that need the GUI: the archive form of wxFont, and text placement on a device context.

#include "foundation/ArchiveTypes.h"
#include "foundation/MiscDraw.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct LabelRecord {
    wxFont font;
    wxString text;

    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& font;
        ar& text;
    }
};

std::string Save(const LabelRecord& r)
{
    std::ostringstream os;
    {
        boost::archive::text_oarchive oa(os, boost::archive::no_header);
        oa << r;
    }
    return os.str();
}

LabelRecord Load(const std::string& text, const wxFont& startFont)
{
    std::istringstream is(text);
    boost::archive::text_iarchive ia(is, boost::archive::no_header);
    LabelRecord r;
    r.font = startFont;
    ia >> r;
    return r;
}

// Bounding box of the dark pixels of a white bitmap.
wxRect InkBox(const wxBitmap& bmp)
{
    const wxImage img = bmp.ConvertToImage();
    int minX = img.GetWidth(), minY = img.GetHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < img.GetHeight(); ++y) {
        for (int x = 0; x < img.GetWidth(); ++x) {
            if (img.GetRed(x, y) < 128) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    return maxX < 0 ? wxRect() : wxRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

template <class Draw> wxRect DrawAndMeasure(Draw draw, int* shift = nullptr, int* width = nullptr)
{
    wxBitmap bmp(300, 200, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(wxFontInfo(20).Family(wxFONTFAMILY_SWISS));
    dc.SetTextForeground(*wxBLACK);
    wxCoord w = 0, h = 0, d = 0;
    dc.GetTextExtent("Hxg", &w, &h, &d);
    if (shift) {
        *shift = h - d;
    }
    if (width) {
        *width = w;
    }
    draw(dc);
    dc.SelectObject(wxNullBitmap);
    return InkBox(bmp);
}

} // namespace

TEST(ArchiveTypesGui, FontRoundTripsThroughItsNativeDescription)
{
    const wxFont font = wxFontInfo(13).Family(wxFONTFAMILY_SWISS).Bold().Italic();
    ASSERT_TRUE(font.IsOk());
    const LabelRecord record { font, wxString::FromUTF8("Zoë") };
    const std::string saved = Save(record);
    EXPECT_NE(saved.find(font.GetNativeFontInfoDesc().utf8_string()), std::string::npos) << saved;

    const LabelRecord back = Load(saved, *wxNORMAL_FONT);
    EXPECT_EQ(back.font.GetNativeFontInfoDesc(), font.GetNativeFontInfoDesc());
    EXPECT_EQ(back.font.GetPointSize(), 13);
    EXPECT_EQ(back.font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(back.font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(back.text, wxString::FromUTF8("Zoë"));
}

TEST(ArchiveTypesGui, UnusableDescriptionKeepsTheFont)
{
    const wxFont start = wxFontInfo(9).Family(wxFONTFAMILY_ROMAN);
    wxLogNull quiet;
    // An invalid font is written as an empty description; reading it leaves the record's font alone.
    const LabelRecord empty = Load(Save(LabelRecord { wxNullFont, "x" }), start);
    EXPECT_TRUE(empty.font.IsOk());
    EXPECT_EQ(empty.font.GetPointSize(), 9);
    EXPECT_EQ(empty.text, "x");
}

TEST(MiscDraw, PdfFlagShiftsTextByAscent)
{
    int shift = 0;
    int width = 0;
    const wxRect plain
        = DrawAndMeasure([](wxDC& dc) { crv::misc::DrawTextAt(dc, "Hxg", wxPoint(100, 40), false); }, &shift, &width);
    const wxRect pdf = DrawAndMeasure([](wxDC& dc) { crv::misc::DrawTextAt(dc, "Hxg", wxPoint(100, 40), true); });
    ASSERT_FALSE(plain.IsEmpty());
    ASSERT_GT(shift, 0);
    EXPECT_EQ(pdf.y - plain.y, shift);
    EXPECT_EQ(pdf.x, plain.x);

    const wxRect centred
        = DrawAndMeasure([](wxDC& dc) { crv::misc::DrawTextCentred(dc, "Hxg", wxPoint(100, 40), false); });
    EXPECT_EQ(plain.x - centred.x, width / 2);
    EXPECT_EQ(centred.y, plain.y);

    // Upside-down text moves up for PDF, other angles down.
    const wxRect flat
        = DrawAndMeasure([](wxDC& dc) { crv::misc::DrawRotatedTextAt(dc, "Hxg", wxPoint(150, 100), 180.0, false); });
    const wxRect flatPdf
        = DrawAndMeasure([](wxDC& dc) { crv::misc::DrawRotatedTextAt(dc, "Hxg", wxPoint(150, 100), 180.0, true); });
    EXPECT_EQ(flat.y - flatPdf.y, shift);
    const wxRect side
        = DrawAndMeasure([](wxDC& dc) { crv::misc::DrawRotatedTextAt(dc, "Hxg", wxPoint(150, 100), 90.0, false); });
    const wxRect sidePdf
        = DrawAndMeasure([](wxDC& dc) { crv::misc::DrawRotatedTextAt(dc, "Hxg", wxPoint(150, 100), 90.0, true); });
    EXPECT_EQ(sidePdf.y - side.y, shift);
}
