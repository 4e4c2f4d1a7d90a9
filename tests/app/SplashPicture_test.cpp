// The splash picture decoded on a worker: the same pixels the toolkit reads from the file, and no picture (and
// no message) for a file that is missing or not a JPEG.

#include "app/SplashPicture.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/log.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string TemporaryPath(const char* name)
{
    return (wxFileName::GetTempDir() + "/" + name).utf8_string();
}

TEST(SplashPicture, DecodesOnAWorkerWhatTheToolkitReads)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    wxImage original(37, 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 37; ++x)
            original.SetRGB(x, y, static_cast<unsigned char>(x * 6), static_cast<unsigned char>(y * 11), 90);
    const std::string path = TemporaryPath("crv-splash-picture.jpg");
    ASSERT_TRUE(original.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_JPEG));
    const wxImage expected(wxString::FromUTF8(path), wxBITMAP_TYPE_JPEG);

    SplashPicture picture;
    picture.Start(path);
    const wxImage decoded = picture.Take();
    ASSERT_TRUE(decoded.IsOk());
    ASSERT_EQ(decoded.GetSize(), expected.GetSize());
    EXPECT_EQ(0, memcmp(decoded.GetData(), expected.GetData(), 37 * 21 * 3));
    std::remove(path.c_str());
}

TEST(SplashPicture, NoPictureWhereTheFileIsMissingOrNotAJpeg)
{
    const std::string text = TemporaryPath("crv-splash-text.jpg");
    std::ofstream(text) << "not a picture";
    struct Case {
        const char* name;
        std::string path;
        bool start;
    } cases[] = {
        { "missing", TemporaryPath("crv-splash-missing.jpg"), true },
        { "not a JPEG", text, true },
        { "never started", text, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxLogNull quiet;
        SplashPicture picture;
        if (c.start)
            picture.Start(c.path);
        EXPECT_FALSE(picture.Take().IsOk());
    }
    std::remove(text.c_str());
}

TEST(SplashPicture, ProgramFolderHoldsTheRunningExecutable)
{
    const std::string folder = SplashPicture::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(wxFileName::DirExists(wxString::FromUTF8(folder)));
    EXPECT_TRUE(wxFileName::IsFileExecutable(wxString::FromUTF8(folder) + "/test_app"));
}

} // namespace
