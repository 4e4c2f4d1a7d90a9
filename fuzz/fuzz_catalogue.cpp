// The equipment catalogue ("Equipment.cfg"), read as the program reads it, then looked up by the names and ids
// a drill and a roster use.
#include "FuzzSupport.h"
#include "equipment/EquipmentCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    EquipmentCatalogue::DestroyInstance();
    EquipmentCatalogue& catalogue = EquipmentCatalogue::GetInstance();
    catalogue.ParseCatalogue(crvfuzz::Bytes(data, size), "Equipment.cfg");
    catalogue.GetEquipmentTextureById(1801);
    catalogue.GetEquipmentTextureByName("snare");
    catalogue.FindWrittenName("Trumpets");
    catalogue.GetEquipmentTexturesForModel("Sally");
    EquipmentCatalogue::DestroyInstance();
    return 0;
}
