#pragma once
// Writes the static models drawn as props: the low-poly marker, the pit instruments and the stadium and arena scenery.

#include "MeshBuilder.h"
#include "OutputTree.h"

#include <string>
#include <vector>

namespace crv::gen {

class PropGenerator {
public:
    explicit PropGenerator(OutputTree& out);
    void Run();

    // Materials a prop's submeshes refer to by index (the prop code uses the MATERIAL attribute as the index).
    enum Mat { Wood, DarkWood, Metal, Gold, Black, White, Copper, DrumHead, Concrete, Seats, Lamps, Floor, Glass };

private:
    void prv_Marker();
    void prv_Prop(const assets::PropModel& prop, float scale);
    // Builds the named model; returns the materials used, in index order.
    std::vector<Mat> prv_Shape(const std::string& name, const assets::PropModel& prop, MeshBuilder& mesh);

    OutputTree& m_out;
};

} // namespace crv::gen
