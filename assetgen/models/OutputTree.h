#pragma once
// The generator's target folder: makes parent folders, writes text files and counts what it wrote or failed.

#include "ModelInventory.h"

#include <string>
#include <vector>

namespace crv::gen {

// A cal3d material in the program's headerless layout (one root element, readable by cal3d and by XML parsers).
std::string MaterialXml(assets::RGB ambient, assets::RGB diffuse, assets::RGB specular, float shininess,
    const std::vector<std::string>& maps, unsigned char alpha = 255);

class OutputTree {
public:
    explicit OutputTree(std::string root);

    // Absolute path of a file below the root; its folder is created.
    std::string Path(const std::string& relative);
    bool WriteText(const std::string& relative, const std::string& text);
    // Records the outcome of a write done elsewhere (meshes, pictures); false adds an error line.
    bool Check(bool ok, const std::string& relative);

    int Written() const { return m_written; }
    const std::vector<std::string>& Failures() const { return m_failures; }

private:
    std::string m_root;
    int m_written = 0;
    std::vector<std::string> m_failures;
};

} // namespace crv::gen
