// The wardrobe page's preview file: the names a ".uni" file gives must stay inside the uniform's folder.

#include "equipment/Uniform.h"
#include "wizard/WizardWardrobe.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

TEST(WardrobePreview, ThePreviewMustLieInsideTheUniformsFolder)
{
    const wxString folder = wxFileName::GetTempDir() + "/Uniforms/James";
    struct Case {
        const char* directory;
        const char* preview;
        const char* expected; // relative to the folder; null when refused
    };
    const Case cases[] = {
        { "Corvanta/", "Preview.jpg", "Corvanta/Preview.jpg" },
        { "Corvanta", "Preview.jpg", "Corvanta/Preview.jpg" },
        { "Corvanta/../Other", "Preview.jpg", "Other/Preview.jpg" },
        { "../../", "secret.jpg", nullptr },
        { "Corvanta", "../../../etc/passwd", nullptr },
        { "/etc", "passwd", "etc/passwd" }, // joined to the folder, it stays inside
        { "Corvanta", "", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.directory) + " | " + c.preview);
        Uniform uniform;
        uniform.SetFolder(folder);
        uniform.SetDirectory(c.directory);
        uniform.SetPreview(c.preview);
        uniform.SetName("Test");
        const wxString path = WizardWardrobe::PreviewPath(uniform);
        if (!c.expected) {
            EXPECT_TRUE(path.empty()) << path;
            continue;
        }
        wxFileName expected(folder + "/" + c.expected);
        expected.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        EXPECT_EQ(path, expected.GetFullPath());
    }
}
