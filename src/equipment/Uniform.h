#pragma once
// One uniform of a model group: its header, accessories and the material of each body part it dresses, and
// the uniform package ("*.uniform") that carries it with every file it names.

#include "equipment/UniformPartMaterial.h"

#include <map>
#include <vector>
#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/string.h>

class wxXmlDocument;
class wxXmlNode;

class Uniform {
public:
    Uniform() = default;
    Uniform(const Uniform&) = default;
    Uniform& operator=(const Uniform& other);

    void CopyProfile(const Uniform& other);
    wxFileName GetFileName() const { return wxFileName(folder, fileName); }
    const wxArrayString& GetAccessories() const { return accessories; }
    int GetId() const { return id; }
    UniformPartMaterial& GetPartMaterial(int partId) { return partMaterials[partId]; }
    void SetPartMaterialFile(int partId, wxString file, int materialId, bool setDefault);
    int GetPartMaterialId(int partId) const;
    bool HasPartMaterial(int partId) const;
    bool ParseXmlDocumentMaterial(const wxXmlDocument& doc, UniformPartMaterial& part);
    void ParseXmlNodeMaterial(const wxXmlNode* element, UniformPartMaterial& part, long mapCount);

    // Writes the package through a temporary file; true when every file the uniform names went in. Names
    // that would reach outside the uniform's folder are refused with a message.
    bool ExportUniform(wxFileName target, wxString modelName) const;

    bool editable = true;
    wxString name;
    wxString creator;
    wxString directory;
    wxString folder;
    wxString fileName;
    int id = 0;
    wxArrayString accessories;
    std::map<int, UniformPartMaterial> partMaterials;
    wxString logo;
    wxString preview;
};
