// Every include between the folders of src/ follows the order in src/layers.txt: a lower folder never includes a
// higher one's header. Also checks that the order itself names every folder that holds sources.

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layers {
    std::vector<std::string> order;

    // Index of the longest listed folder holding the path (relative to src/); -1 when none does.
    int Of(const std::string& relative) const
    {
        int best = -1;
        size_t bestLength = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const std::string prefix = order[i] + "/";
            if (relative.compare(0, prefix.size(), prefix) == 0 && prefix.size() > bestLength) {
                best = static_cast<int>(i);
                bestLength = prefix.size();
            }
        }
        return best;
    }
};

Layers ReadLayers(const fs::path& file)
{
    Layers layers;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#')
            layers.order.push_back(line);
    }
    return layers;
}

struct Include {
    std::string from;
    std::string header;
};

// The quoted includes of every source file below src/ that names a header of src/.
std::vector<Include> ProjectIncludes(const fs::path& src)
{
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> result;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string from = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, quoted) && fs::exists(src / m[1].str()))
                result.push_back({ from, m[1].str() });
    }
    return result;
}

class Layering : public ::testing::Test {
protected:
    fs::path src = fs::path(crvtest::SourceDir()) / "src";
    Layers layers = ReadLayers(src / "layers.txt");
};

TEST_F(Layering, OrderNamesEveryFolderOfSources)
{
    ASSERT_FALSE(layers.order.empty()) << "src/layers.txt is missing or empty";
    std::vector<std::string> unplaced;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        const std::string ext = entry.path().extension().string();
        // main.cpp at the top of src/ is the program itself, above every folder.
        if ((ext == ".h" || ext == ".cpp") && relative.find('/') != std::string::npos && layers.Of(relative) < 0)
            unplaced.push_back(relative);
    }
    EXPECT_TRUE(unplaced.empty()) << "not in any folder of src/layers.txt: " << unplaced.front();
}

TEST_F(Layering, NoFolderIncludesAHigherOne)
{
    std::map<std::string, std::vector<std::string>> upward;
    for (const Include& inc : ProjectIncludes(src)) {
        const int from = layers.Of(inc.from);
        const int to = layers.Of(inc.header);
        if (from >= 0 && to > from)
            upward[layers.order[from] + " -> " + layers.order[to]].push_back(inc.from + " includes " + inc.header);
    }
    std::ostringstream report;
    for (const auto& [pair, places] : upward) {
        report << pair << ":\n";
        for (const auto& place : places)
            report << "    " << place << "\n";
    }
    EXPECT_TRUE(upward.empty()) << report.str();
}

// A folder is one layer: no folder of the order sits inside another, so where a file is says which layer it is in.
TEST_F(Layering, NoFolderOfTheOrderHoldsAnother)
{
    std::vector<std::string> nested;
    for (const std::string& outer : layers.order)
        for (const std::string& inner : layers.order)
            if (inner != outer && inner.compare(0, outer.size() + 1, outer + "/") == 0)
                nested.push_back(inner + " inside " + outer);
    EXPECT_TRUE(nested.empty()) << nested.front();
}

// Each folder reaches the tool switch one way: through the port (the folders below the tool framework, and the
// frame) or through the switch's own header, never both. The wiring files that fill the port's slots do not count.
TEST_F(Layering, EachFolderReachesTheToolSwitchOneWay)
{
    static const std::regex portCall(R"(ports::Tools\(\))");
    std::map<std::string, std::set<std::string>> ways;
    std::map<std::string, std::string> example;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp") || name.find("Wiring") != std::string::npos)
            continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        const int layer = layers.Of(relative);
        if (layer < 0)
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        const std::string& folder = layers.order[layer];
        if (std::regex_search(body, portCall)) {
            ways[folder].insert("the port");
            example[folder + " the port"] = relative;
        }
        if (body.find("\"tools/framework/ToolSingleton.h\"") != std::string::npos) {
            ways[folder].insert("the switch's header");
            example[folder + " the switch's header"] = relative;
        }
    }
    std::ostringstream report;
    for (const auto& [folder, used] : ways)
        if (used.size() > 1)
            report << folder << ": the port (" << example[folder + " the port"] << ") and the switch's header ("
                   << example[folder + " the switch's header"] << ")\n";
    EXPECT_TRUE(report.str().empty()) << report.str();
}

// The check itself: a file in a higher folder may include a lower one, a lower one no higher one, and a file
// belongs to the longest listed folder that holds it.
TEST(LayersOrder, LongestFolderWins)
{
    Layers layers;
    layers.order = { "foundation", "tools/framework", "frame", "tools/forms", "tools/forms/extra" };
    EXPECT_EQ(layers.Of("foundation/VECTOR3.h"), 0);
    EXPECT_EQ(layers.Of("tools/framework/Tool.h"), 1);
    EXPECT_EQ(layers.Of("tools/forms/ToolLine.h"), 3);
    EXPECT_EQ(layers.Of("tools/forms/extra/ToolMore.h"), 4);
    EXPECT_EQ(layers.Of("tools/Stray.h"), -1);
    EXPECT_EQ(layers.Of("toolsx/Other.h"), -1);
    EXPECT_EQ(layers.Of("main.cpp"), -1);
}

} // namespace
