// Every include between the folders of src/ follows the order in src/layers.txt: a lower folder never includes a
// higher one's header. Also checks that the order itself names every folder that holds sources.

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

// The check itself: a file in a higher folder may include a lower one, a lower one no higher one, and a concrete
// tool's folder counts above the frame although it sits inside the tool framework's folder.
TEST(LayersOrder, LongestFolderWins)
{
    Layers layers;
    layers.order = { "foundation", "tools", "frame", "tools/forms" };
    EXPECT_EQ(layers.Of("foundation/VECTOR3.h"), 0);
    EXPECT_EQ(layers.Of("tools/Tool.h"), 1);
    EXPECT_EQ(layers.Of("tools/forms/ToolLine.h"), 3);
    EXPECT_EQ(layers.Of("toolsx/Other.h"), -1);
    EXPECT_EQ(layers.Of("main.cpp"), -1);
}

} // namespace
