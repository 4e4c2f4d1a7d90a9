#include "OutputTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace crv::gen {

std::string MaterialXml(assets::RGB ambient, assets::RGB diffuse, assets::RGB specular, float shininess,
    const std::vector<std::string>& maps, unsigned char alpha)
{
    auto colour = [alpha](assets::RGB c) {
        return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " "
            + std::to_string(alpha);
    };
    std::ostringstream s;
    s << "<MATERIAL VERSION=\"1000\" NUMMAPS=\"" << maps.size() << "\">\n";
    s << " <AMBIENT>" << colour(ambient) << "</AMBIENT>\n";
    s << " <DIFFUSE>" << colour(diffuse) << "</DIFFUSE>\n";
    s << " <SPECULAR>" << colour(specular) << "</SPECULAR>\n";
    s << " <SHININESS>" << shininess << "</SHININESS>\n";
    for (const std::string& m : maps)
        s << " <MAP>" << m << "</MAP>\n";
    s << "</MATERIAL>\n";
    return s.str();
}

OutputTree::OutputTree(std::string root)
    : m_root(std::move(root))
{
}

std::string OutputTree::Path(const std::string& relative)
{
    const std::filesystem::path p = std::filesystem::path(m_root) / relative;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    return p.string();
}

bool OutputTree::WriteText(const std::string& relative, const std::string& text)
{
    // Written to a temporary name and renamed, so an interrupted run never leaves half a file.
    const std::string path = Path(relative);
    const std::string tmp = path + ".tmp";
    bool ok = false;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        ok = static_cast<bool>(out);
    }
    std::error_code ec;
    if (ok)
        std::filesystem::rename(tmp, path, ec);
    return Check(ok && !ec, relative);
}

bool OutputTree::Check(bool ok, const std::string& relative)
{
    if (ok)
        ++m_written;
    else
        m_failures.push_back(relative);
    return ok;
}

} // namespace crv::gen
