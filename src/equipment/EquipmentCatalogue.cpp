#include "equipment/EquipmentCatalogue.h"

#include "equipment/MaterialXml.h"

#include <algorithm>
#include <iostream>
#include <wx/ffile.h>
#include <wx/log.h>

std::unique_ptr<EquipmentCatalogue> EquipmentCatalogue::s_instance;

namespace {

bool prv_IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A number converts only when the whole value is one; otherwise the catalogue's rule gives 1.
float prv_Number(const wxString& value)
{
    double v = 0.0;
    return crv::misc::ParseCDouble(value, v) ? static_cast<float>(v) : 1.0f;
}

// A name reduced to what a user means by it: letters and digits in lower case, a plural ending dropped.
wxString prv_Key(const wxString& name)
{
    wxString key;
    for (const wxUniChar c : name)
        if (wxIsalnum(c))
            key += wxTolower(c);
    for (const char* ending : { "xes", "ches", "shes" })
        if (key.EndsWith(ending) && key.length() > 3) {
            key.RemoveLast(2);
            return key;
        }
    if (key.length() > 2 && key.EndsWith("s") && !key.EndsWith("ss"))
        key.RemoveLast();
    return key;
}

} // namespace

EquipmentCatalogue& EquipmentCatalogue::GetInstance()
{
    if (!s_instance)
        s_instance.reset(new EquipmentCatalogue());
    return *s_instance;
}

void EquipmentCatalogue::DestroyInstance()
{
    s_instance.reset();
}

void EquipmentCatalogue::CreateEquipmentTextures()
{
    if (_read)
        return;
    wxFFile file;
    {
        wxLogNull quiet;
        file.Open(kFile, "rb");
    }
    if (!file.IsOpened()) {
        wxLogDebug("Gui::CreateEquipmentTextures Failed to open Equipment configuration file '%s'.", kFile);
        return;
    }
    _read = true;
    std::string bytes;
    char buf[4096];
    size_t got = 0;
    while ((got = file.Read(buf, sizeof buf)) > 0)
        bytes.append(buf, got);
    if (file.Error()) {
        wxLogError("Error while reading from the Equipment configuration file '%s'", kFile);
        return;
    }
    ParseCatalogue(bytes, kFile);
}

bool EquipmentCatalogue::ParseCatalogue(const std::string& bytes, const wxString& path)
{
    // The item being built stays "pending" until its height line completes it; it then stays current, so
    // lines after its height still change it (and a second height does not list it twice).
    std::unique_ptr<EquipmentTexture> pending;
    EquipmentTexture* current = nullptr;
    size_t pos = 0;
    int lineNumber = 0;
    // The last line counts even without a line feed at its end.
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;

        size_t i = 0;
        while (i < line.size() && prv_IsBlank(line[i]))
            ++i;
        if (i >= line.size() || line[i] == '\r' || line[i] == '\0' || line[i] == '#')
            continue;
        const size_t keyStart = i;
        while (i < line.size() && !prv_IsBlank(line[i]) && line[i] != '=' && line[i] != '\r')
            ++i;
        const std::string key = line.substr(keyStart, i - keyStart);
        while (i < line.size() && prv_IsBlank(line[i]))
            ++i;
        if (i >= line.size() || line[i] != '=') {
            std::cerr << path.ToStdString() << "(" << lineNumber << "): Invalid syntax." << std::endl;
            return false;
        }
        ++i;
        while (i < line.size() && prv_IsBlank(line[i]))
            ++i;
        size_t valueEnd = line.find('\r', i);
        if (valueEnd == std::string::npos)
            valueEnd = line.size();
        const wxString value(line.substr(i, valueEnd - i).c_str(), wxConvLocal);

        if (key == "DrillEnum") {
            pending = std::make_unique<EquipmentTexture>();
            current = pending.get();
            long id = 0;
            wxString digits;
            size_t k = 0;
            if (k < value.size() && (value[k] == '-' || value[k] == '+'))
                digits += value[k++];
            while (k < value.size() && wxIsdigit(value[k]))
                digits += value[k++];
            current->id = digits.ToLong(&id) ? static_cast<int>(id) : 0;
            continue;
        }
        const bool known = key == "name" || key == "path" || key == "materialPath" || key == "root1" || key == "root2"
            || key == "scale" || key == "width" || key == "height";
        if (!known) {
            std::cerr << path.ToStdString() << "(" << lineNumber << "): Invalid syntax." << std::endl;
            return false;
        }
        if (!current) {
            // Item lines before the first DrillEnum have no item to act on.
            wxLogWarning("Gui::CreateEquipmentTextures %s(%d): '%s' before any DrillEnum is ignored", path, lineNumber,
                wxString(key));
            continue;
        }
        if (key == "name")
            current->_name = value;
        else if (key == "materialPath")
            current->SetMaterialPath(value);
        else if (key == "root1")
            current->root1[0] = value;
        else if (key == "root2")
            current->root1[1] = value;
        else if (key == "scale")
            current->scale = prv_Number(value);
        else if (key == "width")
            current->SetWidth(prv_Number(value));
        else if (key == "height") {
            current->SetHeight(prv_Number(value));
            if (pending)
                _items.push_back(std::move(pending));
        }
    }
    return true;
}

EquipmentTexture* EquipmentCatalogue::GetEquipmentTextureById(int id) const
{
    for (const auto& item : _items)
        if (item->id == id)
            return item.get();
    return nullptr;
}

EquipmentTexture* EquipmentCatalogue::GetEquipmentTextureByName(const wxString& name) const
{
    for (const auto& item : _items)
        if (item->_name == name)
            return item.get();
    return nullptr;
}

EquipmentTexture* EquipmentCatalogue::FindWrittenName(const wxString& written) const
{
    if (EquipmentTexture* exact = GetEquipmentTextureByName(written))
        return exact;
    const wxString key = prv_Key(written);
    if (key.empty())
        return nullptr;
    for (const auto& item : _items)
        if (prv_Key(item->_name) == key)
            return item.get();
    return nullptr;
}

wxString EquipmentCatalogue::GetCatalogueName(const wxString& written)
{
    CreateEquipmentTextures();
    const EquipmentTexture* item = FindWrittenName(written);
    return item ? item->_name : written;
}

wxString EquipmentCatalogue::GetEquipmentName(int id) const
{
    const EquipmentTexture* item = GetEquipmentTextureById(id);
    return item ? item->_name : wxString("None");
}

int EquipmentCatalogue::GetEquipmentId(const wxString& name) const
{
    const EquipmentTexture* item = FindWrittenName(name);
    return item ? item->id : 0;
}

std::vector<EquipmentTexture*> EquipmentCatalogue::GetEquipmentTexturesForModel(const wxString& modelName) const
{
    std::vector<EquipmentTexture*> list;
    for (const auto& item : _items) {
        if ((modelName == "James" && item->id < 2000) || (modelName == "Sally" && item->id > 2000))
            list.push_back(item.get());
    }
    return list;
}
