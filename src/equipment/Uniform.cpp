#include "equipment/Uniform.h"

#include "equipment/ArchiveFunctions.h"
#include "equipment/PackageZip.h"
#include "foundation/MiscPaths.h"
#include "foundation/MiscZip.h"

#include <wx/log.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

namespace {

// A relative name (subfolders allowed) that stays inside the uniform's folder.
bool prv_IsInside(wxString name)
{
    while (name.EndsWith("/") || name.EndsWith("\\"))
        name.RemoveLast();
    return name.empty() || crv::misc::IsSafeZipEntryName(name);
}

} // namespace

void Uniform::CopyProfile(const Uniform& other)
{
    _name = other._name;
    _creator = other._creator;
    _directory = other._directory;
    _folder = other._folder;
    _fileName = other._fileName;
    _logo = other._logo;
    _preview = other._preview;
}

void Uniform::SetPartMaterialFile(int partId, const wxString& file, int materialId, bool setDefault)
{
    _parts[partId].SetMaterialFile(file, materialId, setDefault);
}

int Uniform::GetPartMaterialId(int partId) const
{
    auto it = _parts.find(partId);
    return it == _parts.end() ? -1 : it->second.GetMaterialId();
}

const UniformPartMaterial* Uniform::FindPartMaterial(int partId) const
{
    const auto found = _parts.find(partId);
    return found == _parts.end() ? nullptr : &found->second;
}

bool Uniform::HasPartMaterial(int partId) const
{
    return GetPartMaterialId(partId) != -1;
}

bool Uniform::ParseXmlDocumentMaterial(const wxXmlDocument& doc, UniformPartMaterial& part) const
{
    const wxXmlNode* root = doc.IsOk() ? doc.GetRoot() : nullptr;
    if (!root || root->GetName() != "MATERIAL")
        return false;
    long n = 0;
    for (const wxXmlAttribute* a = root->GetAttributes(); a; a = a->GetNext()) {
        if (a->GetName() != "NUMMAPS")
            continue;
        if (!a->GetValue().ToLong(&n, 10)) {
            wxLogError("Uniform::ParseXmlDocumentMaterial - NUMMAPS attribute is not a valid number");
            n = 0;
        }
    }
    prv_ParseXmlNodeMaterial(root, part, n);
    return true;
}

void Uniform::prv_ParseXmlNodeMaterial(const wxXmlNode* e, UniformPartMaterial& part, long n) const
{
    while (e) {
        const wxXmlNode* c = e->GetChildren();
        if (e->GetType() == wxXML_ELEMENT_NODE && e->GetName() == "MAP") {
            for (long i = 0; i < n && e; ++i) {
                const wxXmlNode* text = e->GetChildren();
                if (!text)
                    break;
                const wxString path = _folder + "/" + _directory + text->GetContent();
                if (i == 0) {
                    part.SetTextureFile(wxFileName(path));
                    if (n > 1) {
                        // The second pass reads the next element; without one the walk ends here.
                        e = e->GetNext();
                        while (e && e->GetType() != wxXML_ELEMENT_NODE)
                            e = e->GetNext();
                        if (!e)
                            return;
                    }
                } else {
                    part.SetAlphaTextureFile(wxFileName(path));
                }
            }
        } else if (c && c->GetChildren()) {
            prv_ParseXmlNodeMaterial(c, part, n);
        }
        e = e->GetNext();
    }
}

bool Uniform::ExportUniform(wxFileName target, wxString modelName) const
{
    const wxString sep = "/";
    if (!crv::misc::IsSafeFileStem(modelName) || !crv::misc::IsSafeFileStem(_fileName) || !prv_IsInside(_directory)
        || !prv_IsInside(_logo) || !prv_IsInside(_preview)) {
        wxLogError("Uniform::ExportUniform: uniform '%s' names a file outside its folder; not exported", _name);
        return false;
    }
    wxFileName u(_folder, _fileName);
    u.MakeAbsolute(crv::misc::GetCrvDocumentsDir(true));
    const wxString d = u.GetPathWithSep() + _directory;
    target.MakeAbsolute(crv::misc::GetUniformsDir(true));

    wxString dir = _directory;
    while (dir.EndsWith("/") || dir.EndsWith("\\"))
        dir.RemoveLast();
    const wxString p = "Uniforms" + sep + modelName + sep;
    const wxString q = p + (dir.empty() ? wxString() : dir + sep);

    bool complete = true;
    const bool written = crv::misc::WriteFileSafely(target.GetFullPath(), [&](wxOutputStream& out) {
        crv::misc::ArchiveEntryNames names;
        wxZipOutputStream zip(out, -1, wxConvUTF8);
        complete = crv::misc::AddUniqueFileToArchive(zip, u.GetFullPath(), p + u.GetFullName(), names, ".uni");
        const struct {
            const wxString& file;
            const char* label;
            const char* missing;
        } pictures[] = { { _logo, "Logo", "Uniform::ExportUniform: logo banner file '%s' doesn't exist" },
            { _preview, "Preview", "Uniform::ExportUniform: Preview file '%s' doesn't exist" } };
        for (const auto& pic : pictures) {
            const wxString path = d + sep + pic.file;
            if (!pic.file.empty() && wxFileName::FileExists(path)) {
                complete = crv::misc::AddUniqueFileToArchive(zip, path, q + pic.file, names, pic.label) && complete;
            } else {
                wxLogError(pic.missing, path);
                complete = false;
            }
        }
        for (const auto& [partId, part] : _parts) {
            (void)partId;
            const wxString& materialName = part.GetMaterialFile();
            if (!prv_IsInside(materialName) || materialName.empty()) {
                wxLogError("Uniform::ExportUniform: material file '%s' is outside the uniform's folder", materialName);
                complete = false;
                continue;
            }
            wxFileName f(d + materialName);
            if (!f.FileExists()) {
                wxLogError("Uniform::ExportUniform: material file '%s' doesn't exist", f.GetFullPath());
                complete = false;
                continue;
            }
            crv::misc::AddUniqueFileToArchive(
                zip, f.GetFullPath(), q + f.GetFullName(), names, "Material " + f.GetFullName());
            wxXmlDocument doc;
            {
                wxLogNull quiet;
                if (!doc.Load(f.GetFullPath(), "UTF-8") || !doc.GetRoot())
                    continue;
            }
            for (const wxXmlNode* m = doc.GetRoot()->GetChildren(); m; m = m->GetNext()) {
                if (m->GetType() != wxXML_ELEMENT_NODE || m->GetName() != "MAP")
                    continue;
                const wxString t = m->GetNodeContent();
                if (!crv::misc::IsSafeZipEntryName(t)) {
                    wxLogError("Uniform::ExportUniform: image '%s' of '%s' is outside the uniform's folder", t,
                        f.GetFullName());
                    complete = false;
                    continue;
                }
                const wxFileName image(f.GetPathWithSep() + t);
                crv::misc::AddUniqueFileToArchive(
                    zip, image.GetFullPath(), q + t, names, "Image " + image.GetFullName());
            }
        }
        return zip.Close();
    });
    if (!written)
        wxLogError("Uniform::ExportUniform: Couldn't open %s for writing: %d", target.GetFullPath(), 0);
    return written && complete;
}
