#pragma once
// Shared pieces of the equipment tests: a model registry of real cal3d core models, a scratch folder
// used as working directory, small images and a zip writer for hand-made packages.

#include "equipment/ModelsPort.h"
#include "support/PortOverrides.h"
#include "support/TestEnvironment.h"

#include <cal3d/coremodel.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace eqtest {

// A flag or drum set that unloads when it goes, as its list does for the program's own: the texture cells of its
// materials are freed by the unload alone.
template <class T> struct Unloading : T {
    ~Unloading() { this->Unload(); }
};

// Core models "James" and "Sally" that equipment registers its materials in, as the model registry would have them.
class FakeModels {
public:
    FakeModels()
    {
        cores["James"] = std::make_unique<CalCoreModel>("James");
        cores["Sally"] = std::make_unique<CalCoreModel>("Sally");
    }
    // Stands in for the registry; prop models are not loaded.
    void WireInto(crvtest::PortOverrides& ports)
    {
        crv::ports::ModelsPort& models = crv::ports::Models();
        ports.Wire(models.HasModelGroup, [this](const wxString& name) { return HasModelGroup(name); });
        ports.Wire(models.GetCoreModel, [this](const wxString& name) { return GetCoreModel(name); });
        ports.Default(models.LoadPropModel);
    }
    bool HasModelGroup(const wxString& name) { return cores.count(name) > 0; }
    CalCoreModel* GetCoreModel(const wxString& name)
    {
        auto it = cores.find(name);
        return it == cores.end() ? nullptr : it->second.get();
    }
    // Materials currently registered (slots not unloaded).
    int Registered(const wxString& name)
    {
        CalCoreModel* core = GetCoreModel(name);
        int n = 0;
        for (int i = 0; core && i < core->getCoreMaterialCount(); ++i)
            n += core->getCoreMaterial(i) ? 1 : 0;
        return n;
    }
    std::map<wxString, std::unique_ptr<CalCoreModel>> cores;
};

// A fresh folder per test that is also the working directory, so "bitmaps/..." paths resolve inside it.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wxImage::AddHandler(new wxPNGHandler);
        _oldCwd = wxGetCwd();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = wxString(crvtest::TempHome()) + "/eq_" + info->test_suite_name() + "_" + info->name() + "/";
        if (wxDir::Exists(dir))
            wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(dir + "bitmaps/Equipment", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxSetWorkingDirectory(dir);
        hooks.WireInto(ports);
    }
    void TearDown() override
    {
        ports.Restore();
        wxSetWorkingDirectory(_oldCwd);
    }
    // Writes a solid-colour image file under the scratch folder.
    wxString WriteImage(const wxString& rel, int w, int h, unsigned char r, unsigned char g, unsigned char b,
        wxBitmapType type = wxBITMAP_TYPE_PNG)
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_TGA))
            wxImage::AddHandler(new wxTGAHandler);
        wxImage image(w, h);
        image.SetRGB(wxRect(0, 0, w, h), r, g, b);
        const wxString path = dir + rel;
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        image.SaveFile(path, type);
        return path;
    }

    wxString dir;
    FakeModels hooks;
    crvtest::PortOverrides ports;

private:
    wxString _oldCwd;
};

using Entries = std::vector<std::pair<std::string, std::string>>;

// The bytes of a zip archive holding the entries in the given order.
inline std::string ZipBytes(const Entries& entries)
{
    wxMemoryOutputStream out;
    {
        wxZipOutputStream zip(out);
        for (const auto& [name, data] : entries) {
            zip.PutNextEntry(wxString::FromUTF8(name));
            zip.Write(data.data(), data.size());
        }
        zip.Close();
    }
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

inline void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFileOutputStream out(path, "wb");
    out.Write(bytes.data(), bytes.size());
}

inline std::string ReadBytes(const wxString& path)
{
    wxFFileInputStream in(path, "rb");
    std::string bytes;
    char buf[4096];
    while (in.IsOk() && !in.Eof()) {
        in.Read(buf, sizeof buf);
        bytes.append(buf, in.LastRead());
    }
    return bytes;
}

inline std::string PngBytes(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), r, g, b);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Names of the entries of a zip file, in archive order.
inline std::vector<std::string> EntryNames(const wxString& path)
{
    std::vector<std::string> names;
    wxFFileInputStream in(path, "rb");
    wxZipInputStream zip(in);
    std::unique_ptr<wxZipEntry> e;
    while (e.reset(zip.GetNextEntry()), e)
        names.push_back(std::string(e->GetName(wxPATH_UNIX).ToUTF8()));
    return names;
}

inline const char* kMaterialXml = "<?xml version=\"1\" encoding=\"UTF-8\"?>\n"
                                  "<MATERIAL VERSION=\"1000\" NUMMAPS=\"1\">\n"
                                  "  <AMBIENT>10 20 30 255</AMBIENT>\n"
                                  "  <DIFFUSE>40 50 60 255</DIFFUSE>\n"
                                  "  <SPECULAR>70 80 90 255</SPECULAR>\n"
                                  "  <SHININESS>12.500000</SHININESS>\n"
                                  "  <MAP>Texture.png</MAP>\n"
                                  "</MATERIAL>\n";

// A nested drum archive: material then texture unless textureFirst.
inline std::string DrumZip(bool textureFirst = false, bool badPng = false)
{
    const std::string png = badPng ? std::string("not a png") : PngBytes(8, 8, 200, 10, 10);
    if (textureFirst)
        return ZipBytes({ { "Texture.png", png }, { "Drum.xrf", kMaterialXml } });
    return ZipBytes({ { "Drum.xrf", kMaterialXml }, { "Texture.png", png } });
}

inline std::string DrumSetHeader(const std::string& name, const std::string& extra = "")
{
    return "<?xml version=\"1\" encoding=\"UTF-8\"?>\n<DRUMSET NAME=\"" + name + "\" CREATOR=\"x\">" + extra
        + "</DRUMSET>\n";
}

} // namespace eqtest
