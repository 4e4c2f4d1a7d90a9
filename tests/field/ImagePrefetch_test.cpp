// Pictures decoded ahead on worker threads: each file's own picture whatever order they are taken in and however
// many there are per worker, once per file, and nothing for a file that was not asked for or did not load.

#include "field/ImagePrefetch.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/image.h>

#include <optional>
#include <vector>

namespace {

TEST(ImagePrefetch, EachFileGivesItsOwnPictureOnceAndOthersGiveNone)
{
    for (wxImageHandler* handler : std::vector<wxImageHandler*> { new wxPNGHandler, new wxBMPHandler })
        if (wxImage::FindHandler(handler->GetType()))
            delete handler;
        else
            wxImage::AddHandler(handler);
    const wxString dir = wxString::FromUTF8(crvtest::TempHome());
    // More files than workers, each of its own size and colour, in two formats.
    std::vector<std::pair<wxString, wxBitmapType>> files;
    for (int i = 0; i < 11; ++i) {
        wxImage image(i + 1, 2 * i + 1);
        image.SetRGB(wxRect(0, 0, i + 1, 2 * i + 1), static_cast<unsigned char>(20 * i), 7, 200);
        const bool png = i % 2 == 0;
        const wxString path = wxString::Format("%s/picture%d.%s", dir, i, png ? "png" : "bmp");
        ASSERT_TRUE(image.SaveFile(path, png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_BMP));
        files.emplace_back(path, png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_BMP);
    }
    const wxString broken = dir + "/broken.png";
    {
        wxFile f(broken, wxFile::write);
        ASSERT_TRUE(f.IsOpened());
        f.Write("not a picture", 13);
    }
    files.emplace_back(broken, wxBITMAP_TYPE_PNG);
    files.emplace_back(dir + "/missing.png", wxBITMAP_TYPE_PNG);

    ImagePrefetch prefetch(files);
    // Taken from the last, so a picture still being read is waited for.
    for (int i = 10; i >= 0; --i) {
        SCOPED_TRACE(i);
        const std::optional<wxImage> image = prefetch.Take(files[i].first);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->GetSize(), wxSize(i + 1, 2 * i + 1));
        EXPECT_EQ(image->GetRed(0, 0), 20 * i);
        EXPECT_EQ(image->GetBlue(i, 2 * i), 200);
        EXPECT_FALSE(prefetch.Take(files[i].first).has_value()) << "taken once";
    }
    EXPECT_FALSE(prefetch.Take(broken).has_value());
    EXPECT_FALSE(prefetch.Take(dir + "/missing.png").has_value());
    EXPECT_FALSE(prefetch.Take(dir + "/never-asked.png").has_value());
}

TEST(ImagePrefetch, PicturesNeverTakenGoWithIt)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString path = wxString::FromUTF8(crvtest::TempHome()) + "/left.png";
    ASSERT_TRUE(wxImage(64, 64).SaveFile(path, wxBITMAP_TYPE_PNG));
    // Still decoding or done, the workers are joined and the pictures freed (the sanitizer build checks the rest).
    for (int round = 0; round < 20; ++round)
        ImagePrefetch({ { path, wxBITMAP_TYPE_PNG }, { path, wxBITMAP_TYPE_PNG } });
    ImagePrefetch prefetch({ { path, wxBITMAP_TYPE_PNG }, { path, wxBITMAP_TYPE_PNG } });
    EXPECT_TRUE(prefetch.Take(path).has_value());
    EXPECT_TRUE(prefetch.Take(path).has_value()) << "a file asked twice is there twice";
    EXPECT_FALSE(prefetch.Take(path).has_value());
}

} // namespace
