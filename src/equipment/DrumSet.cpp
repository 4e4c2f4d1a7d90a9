#include "equipment/DrumSet.h"

#include "equipment/PackageZip.h"
#include "foundation/DebugBuffer.h"
#include "foundation/MiscPaths.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

namespace {
const char* const kFallbackBanner = "bitmaps/Equipment/Banner.jpg";
} // namespace

DrumSet::DrumSet()
{
    ResetFlags();
}

void DrumSet::ResetFlags()
{
    _valid = false;
    _loaded = false;
    _editable = true;
}

bool DrumSet::LoadProfile(const wxFileName& fileName)
{
    const auto status = crv::misc::ReadZipFile(
        fileName.GetFullPath(),
        [&](const wxString& name, const wxMemoryBuffer& data) {
            if (name != "DrumSet.drm")
                return true;
            ParseXmlDocumentDrumSet(crv::misc::ParseXml(data));
            return false;
        },
        crv::misc::OnlyEntries({ "DrumSet.drm" }));
    if (status == crv::misc::ZipReadStatus::CannotOpen)
        return false;
    if (status != crv::misc::ZipReadStatus::Ok) {
        wxLogError("DrumSet::LoadProfile profile was not loaded successfully");
        return false;
    }
    _fileName = fileName;
    return true;
}

bool DrumSet::LoadDrumSet(const wxFileName& fileName, bool keepImages)
{
    wxLogStatus("DrumSet::LoadDrumSet(filename): %s", fileName.GetFullName());
    if (!wxFileName::FileExists(fileName.GetFullPath())) {
        wxLogError("Cannot open file '%s'.", fileName.GetFullName());
        return false;
    }
    // Loading again must not register the drums a second time.
    prv_UnloadDrums();

    const wxString oldName = _name, oldCreator = _creator;
    const bool oldValid = _valid, oldEditable = _editable;
    const wxImage oldBanner = _banner;

    bool result = true;
    Drum* const drums[] = { &_snare, &_tenor, &_bass, &_cymbals };
    const auto status = crv::misc::ReadZipFile(
        fileName.GetFullPath(),
        [&](const wxString& name, const wxMemoryBuffer& data) {
            if (name == "DrumSet.drm") {
                ParseXmlDocumentDrumSet(crv::misc::ParseXml(data));
                return true;
            }
            for (Drum* drum : drums) {
                if (name != drum->GetType() + ".zip")
                    continue;
                wxMemoryInputStream in(data.GetData(), data.GetDataLen());
                if (!drum->LoadDrum(in, keepImages)) {
                    result = false;
                    wxLogError("DrumSet::LoadDrumSet could not load %s", name);
                }
                return true;
            }
            if (name == "Banner.png" && keepImages) {
                const wxImage banner = crv::misc::DecodePng(data);
                if (banner.IsOk())
                    _banner = banner;
                else
                    wxLogError("DrumSet::LoadDrumSet could not load %s", name);
            }
            return true;
        },
        [&drums, keepImages](const wxString& name) {
            for (const Drum* drum : drums)
                if (name == drum->GetType() + ".zip")
                    return true;
            return name == "DrumSet.drm" || (name == "Banner.png" && keepImages);
        });
    if (status != crv::misc::ZipReadStatus::Ok)
        result = false;

    if (!result) {
        // Nothing of a failed load stays: drums leave the model, the header is as it was.
        prv_UnloadDrums();
        _name = oldName;
        _creator = oldCreator;
        _valid = oldValid;
        _editable = oldEditable;
        _banner = oldBanner;
        _loaded = false;
        return false;
    }
    _fileName = fileName;
    _loaded = true;
    if (keepImages && !_banner.IsOk())
        LoadBanner(kFallbackBanner);
    return true;
}

bool DrumSet::LoadDrumSet()
{
    wxLogStatus("DrumSet::LoadDrumSet");
    if (!_fileName.FileExists())
        return false;
    return LoadDrumSet(wxFileName(_fileName), false);
}

void DrumSet::ParseXmlDocumentDrumSet(const wxXmlDocument& doc)
{
    const wxXmlNode* root = doc.IsOk() ? doc.GetRoot() : nullptr;
    if (!root || root->GetName() != "DRUMSET") {
        wxLogError("Drumset XML format is bad.");
        return;
    }
    for (const wxXmlAttribute* a = root->GetAttributes(); a; a = a->GetNext()) {
        if (a->GetName() == "NAME")
            SetName(a->GetValue());
        else if (a->GetName() == "CREATOR")
            SetCreator(a->GetValue());
        else
            wxLogWarning("DrumSet::ParseXmlDocumentDrumSet Unknown attribute \"%s\" with value \"%s\"", a->GetName(),
                a->GetValue());
    }
    ReadXmlNodeEditable(root);
    _valid = true;
}

void DrumSet::ReadXmlNodeEditable(const wxXmlNode* node)
{
    for (; node; node = node->GetNext()) {
        const wxXmlNode* first = node->GetChildren();
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "EDITABLE") {
            const wxString text = first ? first->GetContent() : wxString();
            SetEditable(!(text == "0" || text == "false"));
        } else if (first && first->GetChildren()) {
            ReadXmlNodeEditable(first);
        }
    }
}

wxXmlDocument DrumSet::GetXmlDocumentDrumSet() const
{
    wxXmlDocument doc;
    doc.SetVersion("1");
    doc.SetFileEncoding("UTF-8");
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "DRUMSET");
    root->AddAttribute("NAME", _name);
    root->AddAttribute("CREATOR", _creator);
    // A locked set stays locked when saved again; an editable one is written exactly as before.
    if (!_editable)
        root->AddChild(Drum::NewXmlTextElement("EDITABLE", "false"));
    doc.SetRoot(root);
    return doc;
}

bool DrumSet::LoadBanner(const wxString& fileName)
{
    wxImage image;
    if (!crv::misc::LoadImageFile(fileName, image))
        return false;
    _banner = image;
    _banner.Rescale(512, 256, wxIMAGE_QUALITY_HIGH);
    return true;
}

bool DrumSet::SaveDrumSet(const wxFileName& fileName)
{
    if (!_banner.IsOk()) {
        // A set without a banner cannot be saved; nothing on disk changes.
        GetDebugBuffer() << "Adding banner to Zip NOT successful\n";
        wxLogError("DrumSet::SaveDrumSet %s has no banner and was not saved", _name);
        return false;
    }
    const bool ok = crv::misc::WriteFileSafely(fileName.GetFullPath(), [&](wxOutputStream& out) {
        wxZipOutputStream zip(out, -1, wxConvUTF8);
        bool result = crv::misc::WriteZipEntry(zip, "DrumSet.drm", GetXmlDocumentDrumSet());
        GetDebugBuffer() << (result ? "Adding .drm to Zip successful\n" : "Adding .drm to Zip NOT successful\n");
        for (Drum* drum : { &_snare, &_tenor, &_bass, &_cymbals }) {
            // A failing disk ends the package at the first entry it refuses.
            if (crv::misc::ZipStreamFailed(zip))
                return false;
            result = drum->SaveToZip(zip) && result;
        }
        const bool banner = crv::misc::WriteZipEntryPng(zip, "Banner.png", _banner);
        GetDebugBuffer() << (banner ? "Adding banner to Zip successful\n" : "Adding banner to Zip NOT successful\n");
        result = banner && result;
        return zip.Close() && result;
    });
    if (ok)
        _fileName = fileName;
    return ok;
}

bool DrumSet::SaveDrumSet()
{
    if (!crv::misc::IsSafeFileStem(_name)) {
        wxLogError("DrumSet::SaveDrumSet the name '%s' cannot be used as a file name in the Drums folder", _name);
        return false;
    }
    return SaveDrumSet(wxFileName(crv::misc::GetDrumsDir(true) + _name + ".drum"));
}

void DrumSet::prv_UnloadDrums()
{
    for (Drum* drum : { &_snare, &_tenor, &_bass, &_cymbals })
        if (drum->GetMaterialId() >= 0 || drum->GetCoreMaterial())
            drum->Unload();
}

bool DrumSet::Unload()
{
    if (!_loaded)
        return false;
    for (Drum* drum : { &_snare, &_tenor, &_bass, &_cymbals })
        drum->Unload();
    ResetFlags();
    return true;
}

Drum* DrumSet::GetDrum(const wxString& name)
{
    for (Drum* drum : { &_snare, &_tenor, &_bass, &_cymbals })
        if (drum->IsType(name))
            return drum;
    wxLogWarning("DrumSet::GetDrum(string) Illegal Drum Type: %s", name);
    return nullptr;
}

Drum* DrumSet::GetDrum(int code)
{
    if (code == 1801)
        return &_snare;
    if (code == 1802)
        return &_tenor;
    if (code >= 1810 && code <= 1817)
        return &_bass;
    if (code == 1820)
        return &_cymbals;
    wxLogWarning("DrumSet::GetDrum(enum) Illegal Drum Type: %d", code);
    return nullptr;
}

bool DrumSet::LoadTexture(const wxString& fileName, int code)
{
    Drum* drum = GetDrum(code);
    if (!drum) {
        wxLogError("DrumSet::LoadTexture %s failed because drum %i does not exist", fileName, code);
        return false;
    }
    return drum->LoadTexture(fileName);
}

bool DrumSet::LoadTexture(const wxString& fileName, const wxString& drumName)
{
    Drum* drum = GetDrum(drumName);
    if (!drum) {
        wxLogError("DrumSet::LoadTexture Drum of type %s does not exist", drumName);
        return false;
    }
    return drum->LoadTexture(fileName);
}

void DrumSet::SetDrumTexture(const wxImage& image, const wxString& drumName)
{
    if (Drum* drum = GetDrum(drumName))
        drum->SetTexture(image.Copy());
}
