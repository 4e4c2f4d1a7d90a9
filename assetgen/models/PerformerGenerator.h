#pragma once
// Writes the performer models: skeletons, body and accessory meshes, equipment meshes, every animation and the
// configuration files (Top/Bottom .cfg, ModelParts.cfg, animation XML) of both model kinds.

#include "Figure.h"
#include "OutputTree.h"

namespace crv::gen {

class PerformerGenerator {
public:
    explicit PerformerGenerator(OutputTree& out);
    void Run();

private:
    void prv_LowerBody();
    void prv_ModelSet(const assets::ModelSet& set);
    void prv_UpperMesh(const assets::ModelSet& set, const Figure& figure);
    void prv_LowerMesh(const assets::ModelSet& set, const Figure& figure);
    void prv_Accessories(const assets::ModelSet& set, const Figure& figure);
    void prv_Equipment(const assets::ModelSet& set, const Figure& figure);
    void prv_PartsFile(const assets::ModelSet& set);
    void prv_CoreConfigs(const assets::ModelSet& set);

    OutputTree& m_out;
};

} // namespace crv::gen
