#pragma once
// The program's equipment catalogue ("bitmaps/Equipment/Equipment.cfg"): the items performers carry, looked
// up by id and name, and listed per model ("James" below 2000, "Sally" above).

#include "equipment/EquipmentTexture.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/string.h>

class EquipmentCatalogue {
public:
    static EquipmentCatalogue& GetInstance();
    static void DestroyInstance();

    static constexpr const char* kFile = "bitmaps/Equipment/Equipment.cfg";

    // Reads the catalogue file once; later calls change nothing.
    void CreateEquipmentTextures();
    // Appends the items of catalogue text (the bytes of a file); path names the file in messages. Returns
    // false when the reading stopped at a syntax error.
    bool ParseCatalogue(const std::string& bytes, const wxString& path);

    const std::vector<std::unique_ptr<EquipmentTexture>>& GetEquipmentList() const { return _items; }
    EquipmentTexture* GetEquipmentTextureById(int id) const;
    EquipmentTexture* GetEquipmentTextureByName(const wxString& name) const;
    wxString GetEquipmentName(int id) const;
    int GetEquipmentId(const wxString& name) const;
    std::vector<EquipmentTexture*> GetEquipmentTexturesForModel(const wxString& modelName) const;

private:
    EquipmentCatalogue() = default;

    std::vector<std::unique_ptr<EquipmentTexture>> _items;
    bool _read = false;
    static std::unique_ptr<EquipmentCatalogue> s_instance;
};
