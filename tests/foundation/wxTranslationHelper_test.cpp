// Interface language: installed languages from the folder layout, installing a catalogue, remembering the choice.

#include "foundation/wxTranslationHelper.h"
#include "support/TestEnvironment.h"

#include <wx/fileconf.h>
#include <wx/translation.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <libintl.h>

namespace fs = std::filesystem;

namespace {

// Writes a minimal GNU message catalogue (.mo) holding the given translations.
void WriteMo(const fs::path& path, std::map<std::string, std::string> entries)
{
    entries[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const uint32_t n = static_cast<uint32_t>(entries.size());
    const uint32_t originals = 28;
    const uint32_t translations = originals + 8 * n;
    uint32_t data = translations + 8 * n;
    std::string table;
    std::string strings;
    auto put = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    std::string origTable;
    std::string transTable;
    for (const auto& [key, value] : entries) { // std::map keeps them sorted, as the format asks
        put(origTable, static_cast<uint32_t>(key.size()));
        put(origTable, data + static_cast<uint32_t>(strings.size()));
        strings += key + '\0';
    }
    for (const auto& [key, value] : entries) {
        put(transTable, static_cast<uint32_t>(value.size()));
        put(transTable, data + static_cast<uint32_t>(strings.size()));
        strings += value + '\0';
    }
    std::string header;
    for (uint32_t v : { 0x950412deu, 0u, n, originals, translations, 0u, 0u }) {
        put(header, v);
    }
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << header << origTable << transTable << strings;
}

class TranslationHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::path(crvtest::TempHome()) / "Translations";
        fs::remove_all(m_dir);
        WriteMo(m_dir / "de" / "Corvanta.mo", { { "Language", "Sprache" } });
        WriteMo(m_dir / "zh_CN" / "Corvanta.mo", { { "Set: ", "\xE5\x9C\xBA\xE6\x99\xAF\xEF\xBC\x9A" } });
        fs::create_directories(m_dir / "fr"); // no catalogue: not installed
        fs::create_directories(m_dir / "not-a-language");
        WriteMo(m_dir / "not-a-language" / "Corvanta.mo", {});
        m_config = std::make_unique<wxFileConfig>("CorvantaTest", "", (m_dir / "test.cfg").string());
    }
    void TearDown() override { wxTranslations::Set(nullptr); }

    fs::path m_dir;
    std::unique_ptr<wxFileConfig> m_config;
};

} // namespace

TEST_F(TranslationHelperTest, ListsLanguageFoldersWithCatalogues)
{
    wxTranslationHelper helper(nullptr, m_dir.string(), m_config.get());
    wxArrayString names;
    wxArrayLong ids;
    helper.GetInstalledLanguages(names, ids);
    ASSERT_EQ(names.size(), 3u) << wxJoin(names, ',');
    ASSERT_EQ(ids.size(), names.size());
    EXPECT_EQ(names[0], "Default");
    EXPECT_EQ(ids[0], wxLANGUAGE_DEFAULT);
    EXPECT_NE(ids.Index(wxLANGUAGE_GERMAN), wxNOT_FOUND);
    EXPECT_NE(ids.Index(wxLANGUAGE_CHINESE_SIMPLIFIED), wxNOT_FOUND);

    wxTranslationHelper none(nullptr, (m_dir / "missing").string(), m_config.get());
    none.GetInstalledLanguages(names, ids);
    EXPECT_EQ(names.size(), 1u);
}

TEST_F(TranslationHelperTest, InstallsTheCatalogueAndRemembersTheChoice)
{
    {
        wxTranslationHelper helper(nullptr, m_dir.string(), m_config.get());
        EXPECT_TRUE(helper.SelectLanguage(wxLANGUAGE_GERMAN));
        EXPECT_EQ(wxGetTranslation("Language"), "Sprache");
        EXPECT_EQ(wxGetTranslation("Untranslated"), "Untranslated");
        EXPECT_FALSE(helper.SelectLanguage(-5));
        EXPECT_EQ(helper.GetLanguage(), wxLANGUAGE_GERMAN);
    }
    EXPECT_EQ(m_config->Read(wxTranslationHelper::kConfigKey, ""), "de");

    m_config->Write(wxTranslationHelper::kConfigKey, "zh_CN");
    {
        wxTranslationHelper helper(nullptr, m_dir.string(), m_config.get());
        EXPECT_EQ(helper.GetLanguage(), wxLANGUAGE_CHINESE_SIMPLIFIED);
        EXPECT_EQ(wxGetTranslation("Set: "), wxString::FromUTF8("场景："));
        EXPECT_TRUE(helper.SelectLanguage(wxLANGUAGE_DEFAULT));
        EXPECT_EQ(wxGetTranslation("Set: "), "Set: ");
    }
    EXPECT_EQ(m_config->Read(wxTranslationHelper::kConfigKey, ""), "Default");

    m_config->Write(wxTranslationHelper::kConfigKey, "garbage");
    wxTranslationHelper helper(nullptr, m_dir.string(), m_config.get());
    EXPECT_EQ(helper.GetLanguage(), wxLANGUAGE_DEFAULT);
}

// The toolkit's stock buttons (Yes, No, Cancel) are translated by the C library's catalogues: they follow the
// chosen language too, also after texts were looked up in another, and the default puts back the first.
TEST_F(TranslationHelperTest, TheToolkitsOwnTextsFollowTheChosenLanguage)
{
    if (!fs::exists("/usr/share/locale/nl/LC_MESSAGES/gtk30.mo"))
        GTEST_SKIP() << "the toolkit has no Dutch catalogue here";
    WriteMo(m_dir / "nl" / "Corvanta.mo", { { "Language", "Taal" } });
    // The toolkit leaves the program in the C locale, under which the C library translates nothing.
    const std::string saved = setlocale(LC_MESSAGES, nullptr);
    ASSERT_NE(setlocale(LC_MESSAGES, "C"), nullptr);
    const char* const before = std::getenv("LANGUAGE");
    const std::string first = before ? before : "";
    {
        wxTranslationHelper helper(nullptr, m_dir.string(), m_config.get());
        ASSERT_TRUE(helper.SelectLanguage(wxLANGUAGE_DEFAULT));
        const std::string systemYes = dgettext("gtk30", "_Yes");
        ASSERT_TRUE(helper.SelectLanguage(wxLANGUAGE_DUTCH));
        EXPECT_STREQ(dgettext("gtk30", "_Yes"), "_Ja");
        EXPECT_STREQ(dgettext("gtk30", "_Cancel"), "_Annuleren");
        ASSERT_TRUE(helper.SelectLanguage(wxLANGUAGE_DEFAULT));
        EXPECT_EQ(dgettext("gtk30", "_Yes"), systemYes);
        EXPECT_EQ(std::string(std::getenv("LANGUAGE") ? std::getenv("LANGUAGE") : ""), first);
    }
    setlocale(LC_MESSAGES, saved.c_str());
}

TEST_F(TranslationHelperTest, MismatchedListsAreRefusedWithoutADialog)
{
    wxTranslationHelper helper(nullptr, m_dir.string(), m_config.get());
    wxArrayString names;
    names.Add("Default");
    wxArrayLong ids;
    EXPECT_FALSE(helper.AskUserForLanguage(names, ids));
}
