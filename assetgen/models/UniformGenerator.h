#pragma once
// Writes the stock uniform folders of both model kinds: the default uniform "Corvanta" (uniform file, part
// materials and textures, logo, preview) and the default texture and shape of every body part and accessory.

#include "OutputTree.h"

namespace crv::gen {

class UniformGenerator {
public:
    explicit UniformGenerator(OutputTree& out);
    void Run();

private:
    void prv_Model(const assets::ModelSet& set);
    std::string prv_UniformFile(const assets::ModelSet& set) const;
    void prv_Preview(const assets::ModelSet& set, const std::string& path);

    OutputTree& m_out;
};

} // namespace crv::gen
