// The shipped message catalogues as the build compiles them into Translations/: each one is listed by the
// language switch and installs, translates every menu title, item and help text of the main window, every tool's
// caption and tip, and the equipment catalogue's categories, keeps the menus' accelerators and the formats'
// placeholders, brings the toolkit's own catalogue along, and only the Chinese one answers the Chinese-locale
// check.

#include "foundation/wxTranslationHelper.h"
#include "frame/FrameCommand.h"
#include "support/TestEnvironment.h"
#include "tools/framework/ToolRow.h"

#include <wx/fileconf.h>
#include <wx/translation.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Shipped {
    const char* folder;
    int language;
    const char* countWord; // the word for a count of the drill, in lower case
};
const Shipped kShipped[] = {
    { "nl", wxLANGUAGE_DUTCH, "tel" },
    { "es", wxLANGUAGE_SPANISH, "cuenta" },
    { "zh_CN", wxLANGUAGE_CHINESE_SIMPLIFIED, "\u62cd" },
};

fs::path TranslationsDir()
{
    return fs::path(crvtest::BinaryDir()) / "Translations";
}

// The entries of a GNU message catalogue (.mo), original to translation; empty when the file is no catalogue.
std::map<std::string, std::string> ReadMo(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto word = [&](size_t at) -> uint32_t {
        if (at + 4 > bytes.size())
            return 0;
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    std::map<std::string, std::string> entries;
    if (word(0) != 0x950412deu)
        return entries;
    const uint32_t n = word(8), originals = word(12), translations = word(16);
    auto text = [&](uint32_t table, uint32_t i) {
        const uint32_t length = word(table + 8 * i), offset = word(table + 8 * i + 4);
        return offset + length <= bytes.size() ? bytes.substr(offset, length) : std::string();
    };
    for (uint32_t i = 0; i < n; ++i)
        entries[text(originals, i)] = text(translations, i);
    return entries;
}

// The printf conversions of a text, in order.
std::string Conversions(const std::string& text)
{
    static const std::regex conversion("%[-+ #0-9.]*(l|ll|z)?[diouxXeEfgGcs%]");
    std::string found;
    for (std::sregex_iterator it(text.begin(), text.end(), conversion), end; it != end; ++it)
        found += it->str();
    return found;
}

void CollectMenuTexts(const std::vector<crv::FrameCommand>& rows, std::vector<std::string>& texts)
{
    for (const crv::FrameCommand& row : rows) {
        if (row.text && *row.text)
            texts.emplace_back(row.text);
        if (row.help && *row.help)
            texts.emplace_back(row.help);
        CollectMenuTexts(row.items, texts);
    }
}

// The texts of the registered tools: pane caption, menu item and its help, tool-bar tip.
void CollectToolTexts(std::vector<std::string>& texts)
{
    for (const ToolRow& row : RegisteredToolRows())
        for (const char* text : { row.caption, row.item.text, row.item.help, row.button.tip })
            if (text && *text)
                texts.emplace_back(text);
}

// The texts of the program's template catalogue (translations/Corvanta.pot), as the code spells them.
std::vector<std::string> TemplateTexts()
{
    std::ifstream in(fs::path(crvtest::SourceDir()) / "translations" / "Corvanta.pot");
    std::vector<std::string> texts;
    std::string* open = nullptr;
    auto add = [&](const std::string& quoted) {
        for (size_t i = 1; i + 1 < quoted.size(); ++i) {
            char c = quoted[i];
            if (c == '\\' && i + 2 < quoted.size()) {
                const char e = quoted[++i];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
            open->push_back(c);
        }
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("msgid \"", 0) == 0) {
            open = &texts.emplace_back();
            add(line.substr(6));
        } else if (open && !line.empty() && line[0] == '"') {
            add(line);
        } else {
            open = nullptr;
        }
    }
    return texts;
}

class ShippedCatalogueTest : public ::testing::TestWithParam<Shipped> {
protected:
    fs::path Catalogue() const { return TranslationsDir() / GetParam().folder / "Corvanta.mo"; }
};

} // namespace

TEST(ShippedCatalogues, TheLanguageSwitchOffersEachOfThem)
{
    wxFileConfig config("CorvantaTest", "", (fs::path(crvtest::TempHome()) / "catalogues.cfg").string());
    wxTranslationHelper helper(nullptr, TranslationsDir().string(), &config);
    wxArrayString names;
    wxArrayLong ids;
    helper.GetInstalledLanguages(names, ids);
    EXPECT_EQ(names[0], "Default");
    for (const Shipped& shipped : kShipped)
        EXPECT_NE(ids.Index(shipped.language), wxNOT_FOUND) << shipped.folder << " in " << wxJoin(names, ',');
}

TEST_P(ShippedCatalogueTest, TranslatesEveryMenuAndToolTextAndKeepsAcceleratorsAndPlaceholders)
{
    const auto entries = ReadMo(Catalogue());
    ASSERT_GT(entries.size(), 400u) << Catalogue();
    std::vector<std::string> menuTexts;
    for (const crv::CommandMenu& menu : crv::FrameCommandTable()) {
        if (menu.title && *menu.title)
            menuTexts.emplace_back(menu.title);
        CollectMenuTexts(menu.rows, menuTexts);
    }
    ASSERT_GT(menuTexts.size(), 100u);
    const size_t commandTexts = menuTexts.size();
    CollectToolTexts(menuTexts);
    ASSERT_GT(menuTexts.size(), commandTexts + 100u) << "the tools' rows are registered";
    for (const std::string& text : menuTexts)
        EXPECT_TRUE(entries.count(text)) << "untranslated menu or tool text \"" << text << "\"";
    for (const auto& [original, translated] : entries) {
        if (original.empty())
            continue; // the header
        const auto tab = original.find('\t');
        if (tab != std::string::npos) {
            const auto translatedTab = translated.find('\t');
            ASSERT_NE(translatedTab, std::string::npos) << original;
            EXPECT_EQ(translated.substr(translatedTab), original.substr(tab)) << "the accelerator changed";
        }
        EXPECT_EQ(Conversions(translated), Conversions(original)) << original << " -> " << translated;
    }
}

// A text that comes into the template untranslated would be shown in English in every language.
TEST_P(ShippedCatalogueTest, TranslatesEveryTextOfTheTemplate)
{
    const auto entries = ReadMo(Catalogue());
    const auto texts = TemplateTexts();
    ASSERT_GT(texts.size(), 1000u);
    for (const std::string& text : texts)
        if (!text.empty())
            EXPECT_TRUE(entries.count(text)) << "untranslated \"" << text << "\"";
}

// The equipment catalogue's categories are shown translated (the add-performer, group and wizard trees).
TEST_P(ShippedCatalogueTest, TranslatesTheEquipmentCatalogueCategories)
{
    const auto entries = ReadMo(Catalogue());
    std::ifstream cfg(fs::path(crvtest::BinaryDir()) / "bitmaps" / "Equipment" / "Equipment.cfg");
    ASSERT_TRUE(cfg) << "the equipment catalogue is generated by the build";
    static const std::regex category("^root[12] *= *(.+?) *$");
    int categories = 0;
    for (std::string line; std::getline(cfg, line);) {
        std::smatch m;
        if (std::regex_match(line, m, category)) {
            ++categories;
            EXPECT_TRUE(entries.count(m[1].str())) << "untranslated category \"" << m[1].str() << "\"";
        }
    }
    EXPECT_GT(categories, 0);
}

// The set-and-count read-out stands under the clock and the tempo: a count named with the word for time reads as a
// time. Each catalogue names the count with one word wherever the program says count, and never says it for time.
TEST_P(ShippedCatalogueTest, NamesTheCountWithOneWordThatIsNotTheWordForTime)
{
    const auto entries = ReadMo(Catalogue());
    ASSERT_FALSE(entries.empty()) << Catalogue();
    static const std::regex count("\\b(Counts?|Cts|cts)\\b"), time("\\b(Time|Tempo)\\b");
    const wxString word = wxString::FromUTF8(GetParam().countWord);
    int counts = 0, times = 0;
    for (const auto& [original, translated] : entries) {
        const wxString text = wxString::FromUTF8(translated).Lower();
        if (std::regex_search(original, count)) {
            ++counts;
            EXPECT_NE(text.Find(word), wxNOT_FOUND) << original << " -> " << translated;
        }
        if (std::regex_search(original, time)) {
            ++times;
            EXPECT_EQ(text.Find(word), wxNOT_FOUND) << original << " -> " << translated;
        }
    }
    EXPECT_GE(counts, 14);
    EXPECT_GE(times, 4);
}

TEST_P(ShippedCatalogueTest, InstallsAndOnlyChineseAnswersTheChineseLocaleCheck)
{
    wxFileConfig config("CorvantaTest", "", (fs::path(crvtest::TempHome()) / "catalogues.cfg").string());
    {
        wxTranslationHelper helper(nullptr, TranslationsDir().string(), &config);
        ASSERT_TRUE(helper.SelectLanguage(GetParam().language));
        EXPECT_NE(wxGetTranslation("Select the language"), "Select the language");
        EXPECT_NE(wxGetTranslation("&File"), "&File");
        const bool chinese = GetParam().language == wxLANGUAGE_CHINESE_SIMPLIFIED;
        EXPECT_EQ(wxGetTranslation("Set: ") == wxString(L"\u573A\u666F\uFF1A"), chinese) << GetParam().folder;
        EXPECT_EQ(wxGetTranslation("Not a text of the program"), "Not a text of the program");
        // The toolkit's own dialogs follow where the system has the toolkit's catalogue for the language.
        const fs::path system = fs::path("/usr/share/locale") / GetParam().folder / "LC_MESSAGES" / "wxstd-3.2.mo";
        if (fs::exists(system))
            EXPECT_TRUE(wxTranslations::Get()->IsLoaded("wxstd-3.2")) << system;
    }
    wxTranslations::Set(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedCatalogueTest, ::testing::ValuesIn(kShipped),
    [](const ::testing::TestParamInfo<Shipped>& info) { return std::string(info.param.folder); });
