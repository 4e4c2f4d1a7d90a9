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
    // The item a user means by a name as written in a roster ("Trumpets", "alto sax", "French Horn"): the
    // catalogue's own name first, else the same letters and digits in any case, singular or plural.
    EquipmentTexture* FindWrittenName(const wxString& written) const;
    // The catalogue's name of FindWrittenName; the written name itself when no item matches. Reads the
    // catalogue first (CreateEquipmentTextures).
    wxString GetCatalogueName(const wxString& written);
    // Whether the catalogue has been read and holds items, so that a name it lacks is really unknown.
    bool IsEmpty() const { return _items.empty(); }
    wxString GetEquipmentName(int id) const;
    // The id of the item FindWrittenName gives; 0 when none.
    int GetEquipmentId(const wxString& name) const;
    std::vector<EquipmentTexture*> GetEquipmentTexturesForModel(const wxString& modelName) const;

private:
    EquipmentCatalogue() = default;

    std::vector<std::unique_ptr<EquipmentTexture>> _items;
    bool _read = false;
    static std::unique_ptr<EquipmentCatalogue> s_instance;
};
