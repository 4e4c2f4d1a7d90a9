#pragma once
// Writes bitmaps/Equipment/: the equipment catalogue, one cal3d material and texture per item, the flag pole
// material, the default banner, the tenor alpha map and the flag cloth shapes.

#include "OutputTree.h"

namespace crv::gen {

class EquipmentFolderGenerator {
public:
    explicit EquipmentFolderGenerator(OutputTree& out);
    void Run();

    static constexpr const char* kFolder = "bitmaps/Equipment/";

private:
    void prv_Catalogue();
    void prv_ItemMaterial(const assets::EquipmentItem& item);
    void prv_FlagFiles();
    void prv_Shapes();

    OutputTree& m_out;
};

} // namespace crv::gen
