// The localization table, fallback, plurals, the default language and language switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fstream>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "shell/ImageLocalizer.h"
#include "shell/FontSizeChanger.h"
#include "shell/FontSizeLocalizer.h"
#include "shell/GameLevelCompleteMessageLocalization.h"
#include "shell/PluralizeService.h"
#include "shell/RightToLeftMirror.h"
#include "shell/ShellFixture.h"
#include "shell/TextLocalizer.h"

namespace {

// Follows a text from the CSV table to the label that shows it. The table is split into one list
// per language, the service picks a current language and falls back to English, and localizer
// components redraw their text, font, size, image or layout when the language changes. The
// starting language comes from the stored key, the command line or the device, so tests set those
// before the service is created or activated. Most tests use this small table, where nearly every
// row is a special case; others check the texts, fonts and templates the game ships with.
const char* kTable =
    "Key,EN,RU,DE\r\n"
    "Language,English,Русский,Deutsch\r\n"
    ",a comment row without a key\r\n"
    "Error,Error,Ошибка,Fehler\r\n"
    "OnlyEnglish,Only English,,\r\n"
    "Greeting,\"Hello, \"\"friend\"\"\",\"Привет, \"\"друг\"\"\",Hallo\r\n"
    "TwoLines,First\\nSecond,Первая\\nВторая,Erste\\nZweite\n"
    "Punct,Wait\xEF\xBC\x8C stop\xEF\xBC\x81,Стой\xEF\xBC\x8C ждать\xEF\xBC\x9F,\r"
    "RuOnly,,Только по-русски,\n"
    "lives_one,{0} life,{0} жизнь,\n"
    "lives_few,,{0} жизни,\n"
    "lives_many,,{0} жизней,\n"
    "lives_other,{0} lives,{0} жизни,Leben: {0}\n"
    "lonely\n"
    "Extra,e,r,d,overflow\n";

class LocalizationTest : public ShellTest {};

TEST(CsvTest, ColumnsHonourQuotesDoubledQuotesAndEscapes) {
  using L = LocalizationService;
  EXPECT_EQ(L::GetCSVColumnsFromLine("a,b,,c"), (std::vector<std::string>{"a", "b", "", "c"}));
  // A comma inside quotes belongs to the cell, and the quotes around it are dropped.
  EXPECT_EQ(L::GetCSVColumnsFromLine("k,\"x, y\",z"), (std::vector<std::string>{"k", "x, y", "z"}));
  // Unescaped, the cell is "say ""hi""": the outer pair goes and each doubled quote becomes one.
  EXPECT_EQ(L::GetCSVColumnsFromLine("k,\"say \"\"hi\"\"\""), (std::vector<std::string>{"k", "say \"hi\""}));
  // The table holds a backslash and an n, and the cell gets a real line break.
  EXPECT_EQ(L::GetCSVColumnsFromLine("k,a\\nb"), (std::vector<std::string>{"k", "a\nb"}));
  // A trailing comma adds an empty last cell. By the same rule an empty line is one empty cell and
  // not an empty list.
  EXPECT_EQ(L::GetCSVColumnsFromLine("k,"), (std::vector<std::string>{"k", ""}));
  EXPECT_EQ(L::GetCSVColumnsFromLine(""), (std::vector<std::string>{""}));
  // An unclosed quote is a plain cell up to the next comma.
  EXPECT_EQ(L::GetCSVColumnsFromLine("k,\"open,x"), (std::vector<std::string>{"k", "\"open", "x"}));
}

// Rows in this table end in \r\n, \n or, after "Punct", a lone \r, and all three have to end a
// row.
TEST(CsvTest, TableRowsLanguagesAndNames) {
  LocalizationTableData t = LocalizationService::ReadCSVText(kTable);
  ASSERT_EQ(t.data.size(), 3u);
  EXPECT_EQ(t.data[0].language, "EN");
  EXPECT_EQ(t.data[2].language, "DE");
  // The language names are taken from the row whose key is "Language".
  EXPECT_EQ(t.languagesNames.at("RU"), "Русский");
  const auto* en = t.GetLanguageStrings("EN");
  ASSERT_TRUE(en);
  // Comment rows, rows of one column and cells past the header are dropped.
  for (const auto& s : *en) {
    EXPECT_NE(s.localizationKey, "lonely");
    EXPECT_NE(s.localizationKey, "");
  }
  // Of the 14 rows below the header, the comment row and "lonely" are dropped. Rows with an empty
  // English cell, such as "RuOnly", still count, so the lists of the languages stay in step.
  EXPECT_EQ(en->size(), 12u);
  // Index 3 is the fourth kept row, after Language, Error and OnlyEnglish, so the list keeps the
  // order of the table.
  EXPECT_EQ(en->at(3).localizationValue, "Hello, \"friend\"");
  EXPECT_EQ(t.GetLanguageStrings("XX"), nullptr);
}

TEST_F(LocalizationTest, FallsBackToEnglishInTheDefaultFontThenToTheKey) {
  LocalizationService* l = MakeLocalization(kTable);
  l->fonts = {{"RU", "RuFont", {"RuFont Outline"}}};
  l->SetCurrentLanguage("RU");
  engine::Text* text = engine::GameObject::Create("Label")->AddComponent<engine::Text>();

  EXPECT_EQ(l->Localize("Error", text), "Ошибка");
  EXPECT_EQ(text->text, "Ошибка");
  EXPECT_EQ(text->font, "RuFont");

  EXPECT_EQ(l->Localize("OnlyEnglish", text), "Only English");
  // An English fallback is drawn in the default font and not in the Russian one, so the font
  // follows the text that was found and not the chosen language.
  EXPECT_EQ(text->font, "DejaVuSans");
  // A text that is no key comes back unchanged, so callers may pass finished texts through
  // Localize.
  EXPECT_EQ(l->Localize("Level editor: сохранено", text), "Level editor: сохранено");
  EXPECT_EQ(l->Localize("Greeting"), "Привет, \"друг\"");
  EXPECT_EQ(l->Localize("TwoLines"), "Первая\nВторая");
  EXPECT_TRUE(l->CurrentLanguageContainsValue("RuOnly"));
  // A fallback doesn't count: this asks whether the current language has a text of its own.
  EXPECT_FALSE(l->CurrentLanguageContainsValue("OnlyEnglish"));
}

TEST_F(LocalizationTest, FullWidthPunctuationIsReplacedOnlyInTheCurrentLanguage) {
  LocalizationService* l = MakeLocalization(kTable);
  l->SetCurrentLanguage("EN");
  // The full-width comma becomes a comma and a blank. The blank that already followed it stays,
  // hence two.
  EXPECT_EQ(l->Localize("Punct"), "Wait,  stop!");
  l->SetCurrentLanguage("DE");  // no German text: the English one as it stands
  EXPECT_EQ(l->Localize("Punct"), "Wait\xEF\xBC\x8C stop\xEF\xBC\x81");
  l->SetCurrentLanguage("RU");
  EXPECT_EQ(l->Localize("Punct"), "Стой,  ждать?");
}

TEST_F(LocalizationTest, SwitchingForgetsTextsOfThePreviousLanguage) {
  // "RuOnly" has no German text: after RU -> DE it must not stay Russian.
  LocalizationService* l = MakeLocalization(kTable);
  l->SetCurrentLanguage("RU");
  EXPECT_EQ(l->Localize("RuOnly"), "Только по-русски");
  l->SetCurrentLanguage("DE");
  // An English entry that exists but is empty gives an empty text. The key itself is returned when
  // there is no entry at all.
  EXPECT_EQ(l->Localize("RuOnly"), "");  // its English text is empty
  // Either no entry or an empty one will do. The count comes first so that operator[] doesn't add
  // the key.
  EXPECT_FALSE(l->currentLanguageStings.count("RuOnly") && !l->currentLanguageStings["RuOnly"].empty());
  EXPECT_EQ(l->Localize("Error"), "Fehler");
  l->SetCurrentLanguage("EN");
  // The separate English list serves as the fallback, so it is emptied when English is itself the
  // current language.
  EXPECT_TRUE(l->englishLanguageStings.empty());
  EXPECT_EQ(l->Localize("Error"), "Error");
}

// Russian goes by the last digit: 1 is one, 2 to 4 are few, the rest many, with 11 to 14 always
// many. So 21 is one and 111 is many. A remainder keeps its sign in C++: -1 % 10 is -1, which fits
// none of these and gives other, while -10 % 10 is 0 and gives many. German and an unknown
// language give other even for 1.
TEST(PluralizeTest, RussianAndEnglishCategories) {
  struct Case {
    const char* lang;
    int value;
    PluralizeType type;
  } cases[] = {
      {"RU", 1, PluralizeType::one},    {"RU", 2, PluralizeType::few},    {"RU", 4, PluralizeType::few},
      {"RU", 5, PluralizeType::many},   {"RU", 11, PluralizeType::many},  {"RU", 12, PluralizeType::many},
      {"RU", 14, PluralizeType::many},  {"RU", 21, PluralizeType::one},   {"RU", 22, PluralizeType::few},
      {"RU", 111, PluralizeType::many}, {"RU", 0, PluralizeType::many},   {"RU", -1, PluralizeType::other},
      {"RU", -10, PluralizeType::many}, {"EN", 1, PluralizeType::one},    {"EN", 0, PluralizeType::other},
      {"EN", 2, PluralizeType::other},  {"DE", 1, PluralizeType::other},  {"", 1, PluralizeType::other},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PluralizeService::GetPluralizeType(c.lang, c.value), c.type) << c.lang << " " << c.value;
}

// The key is the stem, an underscore and the category: 25 in Russian is many, so "lives" is looked
// up as "lives_many". The "{0}" stays in the result for the caller to fill in.
TEST_F(LocalizationTest, PluralKeysInEnglishAndRussianAndNoFallback) {
  LocalizationService* l = MakeLocalization(kTable);
  l->SetCurrentLanguage("EN");
  EXPECT_EQ(l->Pluralize("lives", 1), "{0} life");
  EXPECT_EQ(l->Pluralize("lives", 5), "{0} lives");
  l->SetCurrentLanguage("RU");
  EXPECT_EQ(l->Pluralize("lives", 1), "{0} жизнь");
  EXPECT_EQ(l->Pluralize("lives", 3), "{0} жизни");
  EXPECT_EQ(l->Pluralize("lives", 25), "{0} жизней");
  // -1 falls into other, which this table words like few.
  EXPECT_EQ(l->Pluralize("lives", -1), "{0} жизни");
  EXPECT_EQ(l->Pluralize("moves", 2), "");  // no key: empty, not English
  l->SetCurrentLanguage("DE");
  // German puts 1 into other, so the "lives_other" row is enough for it.
  EXPECT_EQ(l->Pluralize("lives", 1), "Leben: {0}");
}

TEST_F(LocalizationTest, ShippedTableHasEveryShellKeyInEnglishAndRussian) {
  LocalizationService* l = MakeShippedLocalization();
  EXPECT_EQ(l->tableData.data.size(), 16u);
  // The shell shows these texts, so both languages must have their own.
  // CurrentLanguageContainsValue would not accept an English fallback for a missing Russian one.
  const char* keys[] = {"Error", "Repeat", "OK", "Quit", "technical_work", "InternetTrouble",
                        "ActiveSessionErrorDesc", "LoadingLabel", "Resources", "Version", "UserId",
                        "Payment_Header", "Payment_Message", "daysString", "hoursString", "minutesString",
                        "Yes", "No"};
  for (const char* lang : {"EN", "RU"}) {
    l->SetCurrentLanguage(lang);
    for (const char* key : keys) EXPECT_TRUE(l->CurrentLanguageContainsValue(key)) << lang << " " << key;
  }
  l->SetCurrentLanguage("RU");
  EXPECT_EQ(l->Localize("Repeat"), "Повторить");
  // 22 ends in 2 and is not 12, so the "few" form is used.
  EXPECT_EQ(l->Pluralize("moves", 22), "{0} хода");
  EXPECT_EQ(l->GetLanguageName("PT-BR"), "Português");
  l->SetCurrentLanguage("TH");
  EXPECT_EQ(l->Localize("Error"), "ข้อผิดพลาด");
  l->SetCurrentLanguage("AR");
  EXPECT_EQ(l->Localize("Error"), "خطأ");
  EXPECT_EQ(l->Pluralize("lives", 1), "الأرواح: {0}");  // every number is "other" here
  engine::Text* text = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
  l->Localize("Settings_Title", text);
  EXPECT_EQ(text->font, "NotoSansArabicUI");
  // The language fonts are also the engine's fallbacks for letters a font lacks.
  EXPECT_EQ(engine::FontLibrary::LanguageFont("TH"), "NotoSansThaiUI");
  for (const std::string& code : LocalizationService::availableLanguages())
    EXPECT_FALSE(l->GetLanguageName(code).empty()) << code;
}

// The placeholders ("{0}") and rich-text tags of a text, in order.
std::vector<std::string> Markers(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    char open = text[i];
    if (open != '{' && open != '<') continue;
    // Looks for the closing sign that matches the opening one, so "{0} <b>x</b>" gives "{0}",
    // "<b>" and "</b>".
    size_t end = text.find(open == '{' ? '}' : '>', i);
    // An opening sign that is never closed ends the scan, and the markers found so far are
    // returned.
    if (end == std::string::npos) break;
    out.push_back(text.substr(i, end - i + 1));
    // Continues behind the closing sign, so an opening sign inside a marker is not taken for
    // another one.
    i = end;
  }
  return out;
}

TEST_F(LocalizationTest, ShippedArabicAndThaiHaveEveryKeyDrawnInTheirOwnFonts) {
  LocalizationService* l = MakeShippedLocalization();
  const auto* en = l->tableData.GetLanguageStrings("EN");
  const auto* ru = l->tableData.GetLanguageStrings("RU");
  ASSERT_TRUE(en && ru);
  // Without both font files only the glyph check is skipped; the checks of the texts still run.
  bool haveFonts = engine::FontLibrary::Exists("NotoSansArabicUI") && engine::FontLibrary::Exists("NotoSansThaiUI");
  for (const char* lang : {"AR", "TH"}) {
    const auto* strings = l->tableData.GetLanguageStrings(lang);
    ASSERT_TRUE(strings) << lang;
    // The loop pairs the rows of the two languages by index, which works only while the lists are
    // equally long.
    ASSERT_EQ(strings->size(), en->size()) << lang;
    std::string font, material;
    l->GetLanguageFont(lang, "", font, material);
    EXPECT_NE(font, l->defaultFont) << lang;
    for (size_t i = 0; i < strings->size(); ++i) {
      const std::string& key = (*strings)[i].localizationKey;
      const std::string& value = (*strings)[i].localizationValue;
      // The text to compare with is the English one, or the Russian one for rows without English.
      std::string source = (*en)[i].localizationValue.empty() ? (*ru)[i].localizationValue : (*en)[i].localizationValue;
      // Plural forms other than "other" belong to the English and Russian rules only: here they
      // are never read, and hold nothing or the "other" text.
      bool pluralForm = key.ends_with("_one") || key.ends_with("_few") || key.ends_with("_many");
      if (pluralForm) {
        // Cuts at the last underscore, so "lives_few" becomes "lives_other" and a stem with
        // underscores of its own stays whole.
        const std::string other = key.substr(0, key.rfind('_')) + "_other";
        auto it = std::find_if(strings->begin(), strings->end(),
                               [&](const auto& e) { return e.localizationKey == other; });
        ASSERT_NE(it, strings->end()) << lang << " " << other;
        EXPECT_TRUE(value.empty() || value == it->localizationValue) << lang << " " << key;
        continue;
      }
      // Adds the language and key to the message of each failure below, as most of the checks
      // don't print them.
      SCOPED_TRACE(std::string(lang) + " " + key);
      EXPECT_FALSE(value.empty());
      EXPECT_NE(value, (*en)[i].localizationValue) << "an English text left in";
      // The order counts too: a translation that swaps two placeholders or tags fails here.
      EXPECT_EQ(Markers(value), Markers(source));
      if (!haveFonts) continue;
      engine::TextSettings s;
      s.font = font;
      // A glyph the font lacks would leave a gap in the drawn text, so none may be missing.
      EXPECT_EQ(engine::TextLayout::Layout(value, s).missingGlyphs, 0);
    }
  }
}

// Every localized label of the level's screens that has a box of its own fits it in every
// language: at its smallest size when it shrinks to fit, wrapped when it wraps.
TEST_F(LocalizationTest, TheLevelScreensLabelsFitTheirBoxesInEveryLanguage) {
  LocalizationService* l = MakeShippedLocalization();
  // Counts the fits that were really tried, so that the test can't pass when a changed template
  // format yields no labels.
  int checked = 0;
  // The function calls itself for the children, so the variable has to exist before the lambda
  // that captures it by reference.
  std::function<void(const nlohmann::ordered_json&, const std::string&)> walk;
  walk = [&](const nlohmann::ordered_json& node, const std::string& path) {
    if (!node.is_object()) return;
    const std::string here = path + "/" + node.value("name", "");
    const nlohmann::ordered_json* text = nullptr;
    const nlohmann::ordered_json* sizes = nullptr;
    std::string key;
    static const nlohmann::ordered_json none = nlohmann::ordered_json::array();
    // Both sides of the choice are existing objects, so the loop runs over the document itself and
    // not over a copy. The pointers kept in text and sizes rely on that: they are used after the
    // loop ends.
    for (const auto& c : node.contains("components") ? node["components"] : none) {
      if (!c.is_object()) continue;
      if (c.value("type", "") == "Text") text = &c;
      if (c.value("type", "") == "TextLocalizer") key = c.value("key", "");
      if (c.value("type", "") == "FontSizeLocalizer") sizes = &c;
    }
    const auto& t = node.value("transform", nlohmann::ordered_json::object());
    // With equal anchors sizeDelta is the size of the box. With anchors apart the parent's size is
    // added, and this node alone doesn't tell the box. If neither anchor is given, two nulls
    // compare equal and the box counts as its own.
    const bool ownBox = t.contains("sizeDelta") && t.value("anchorMin", nlohmann::ordered_json()) == t.value("anchorMax", nlohmann::ordered_json());
    if (text && !key.empty() && ownBox) {
      const engine::Vector2 box{t["sizeDelta"][0].get<float>(), t["sizeDelta"][1].get<float>()};
      const bool shrinks = text->value("enableAutoSizing", false);
      const bool wraps = text->value("horizontalOverflow", "Wrap") == "Wrap";
      for (const std::string& lang : LocalizationService::availableLanguages()) {
        l->SetCurrentLanguage(lang);
        engine::TextSettings s;
        std::string material;
        l->GetLanguageFont(lang, "", s.font, material);
        s.style = text->value("fontStyle", "Normal") == "Bold" ? engine::FontStyle::Bold : engine::FontStyle::Normal;
        // A label that shrinks to fit needs to fit at its smallest size, 10 when none is given.
        // Others are measured at their one size, 36 by default.
        s.fontSize = shrinks ? text->value("fontSizeMin", 10.0f) : text->value("fontSize", 36.0f);
        // A size set for the language turns shrinking off.
        for (const auto& e : sizes ? sizes->value("_elements", none) : none)
          if (e.value("language", "EN") == lang) {
            // The first entry for the language decides. An entry without a size counts as 40, and
            // a size of 0 or less leaves the label's own.
            if (e.value("fontSize", 40.0f) > 0) s.fontSize = e.value("fontSize", 40.0f);
            break;
          }
        const std::string value = l->Localize(key);
        EXPECT_TRUE(engine::TextLayout::Fits(value, s, box, wraps)) << here << " " << lang << ": " << value;
        ++checked;
      }
    }
    // The path grows with each level, so a failure names the label by its place in the template.
    for (const auto& child : node.value("children", nlohmann::ordered_json::array())) walk(child, here);
  };
  for (const char* name : {"GameOverScreen", "LevelCompleteScreen", "MainGameScreen", "StartGoalsWindow",
                           "RestartScreen", "ExitConfirmationScreen"}) {
    std::ifstream in(engine::Paths::ContentPath() + "/templates/" + name + ".json");
    ASSERT_TRUE(in) << name;
    walk(nlohmann::ordered_json::parse(in), "");
  }
  EXPECT_GT(checked, 0) << "no label with a box of its own was found";
}

TEST_F(LocalizationTest, FirstStartChoosesAndStoresADefaultLanguage) {
  struct Case {
    SystemLanguage device;
    PlatformMode mode;
    const char* defaultLanguage;
    const char* stored;
  } cases[] = {
      {SystemLanguage::German, PlatformMode::PC, "", "DE"},
      {SystemLanguage::Japanese, PlatformMode::PC, "", "EN"},
      {SystemLanguage::Portuguese, PlatformMode::PC, "", "PT-BR"},
      {SystemLanguage::German, PlatformMode::OK, "", "RU"},
      {SystemLanguage::German, PlatformMode::OK, "it", "IT"},
  };
  for (const Case& c : cases) {
    // Forgets what the round before stored, so each round is a first start.
    store.DeleteKey(LocalizationService::langKey);
    deviceLanguage = c.device;
    auto build = std::make_shared<BuildConfiguration>();
    build->platformMode = c.mode;
    // The configuration has to be in place before Activate, which is when the service chooses its
    // language.
    BuildConfiguration::SetInstance(build);
    // Created inactive so that defaultLanguage can be set before the choice is made.
    auto* l = MakeInactive<LocalizationService>("Localization");
    l->defaultLanguage = c.defaultLanguage;
    Activate(l);
    // A default given in the settings wins and is written in capitals ("it" becomes "IT"). Without
    // one, the OK mode takes RU even on a German device, and PC follows the device, with EN for
    // Japanese.
    EXPECT_EQ(l->CurrentLanguage(), c.stored);
    EXPECT_EQ(store.GetString(LocalizationService::langKey), c.stored);
    engine::Destroy(l->gameObject());
  }
}

TEST_F(LocalizationTest, StoredLanguageWinsAndUnknownCodesFallBackToTheDevice) {
  // A stored code may be in lower case, unlike the one passed to SetCurrentLanguage below.
  store.SetString(LocalizationService::langKey, "ru");
  deviceLanguage = SystemLanguage::French;
  LocalizationService* l = MakeLocalization(kTable);
  EXPECT_EQ(l->CurrentLanguage(), "RU");
  l->SetCurrentLanguage("XX");
  // This table has no French column, yet FR is accepted: codes are checked against the available
  // languages and not against the loaded table.
  EXPECT_EQ(l->CurrentLanguage(), "FR");
  l->SetCurrentLanguage("de");  // compared exactly: lower case is not a code
  EXPECT_EQ(l->CurrentLanguage(), "FR");
  // The fallback is stored as well, so the next start begins with FR and not with the old value.
  EXPECT_EQ(store.GetString(LocalizationService::langKey), "FR");
}

TEST_F(LocalizationTest, CommandLineLanguageHoldsForTheRunUntilThePlayerPicks) {
  store.SetString(LocalizationService::langKey, "EN");
  engine::CommandLine::Set({"--lang", "ru"});
  LocalizationService* l = MakeLocalization(kTable);
  EXPECT_EQ(l->CurrentLanguage(), "RU");
  EXPECT_EQ(l->Localize("Error"), "Ошибка");
  // The language from the command line is in use but not written to the store, so a start without
  // the argument is English again.
  EXPECT_EQ(store.GetString(LocalizationService::langKey), "EN");
  l->SetCurrentLanguage("DE");
  EXPECT_EQ(l->CurrentLanguage(), "DE");
}

TEST_F(LocalizationTest, SwitchRedrawsLocalizersAndSendsTheSettingsOfALoggedInPlayer) {
  LocalizationService* l = MakeLocalization(kTable);
  l->SetCurrentLanguage("EN");
  // The label stays inactive until its localizers have their key and sizes, since they do their
  // first redraw on activation.
  auto* label = MakeInactive<engine::Text>("Label");
  auto* localizer = label->gameObject()->AddComponent<TextLocalizer>();
  localizer->key = "Error";
  auto* sizes = label->gameObject()->AddComponent<FontSizeLocalizer>();
  sizes->_elements = {{"RU", 30}};
  Activate(label);
  EXPECT_EQ(label->text, "Error");
  // There is no size for English, so the label shrinks to fit. The Russian entry below turns that
  // off and sets 30.
  EXPECT_TRUE(label->enableAutoSizing);
  auto* hidden = MakeInactive<engine::Text>("Hidden");
  hidden->gameObject()->AddComponent<TextLocalizer>()->key = "Error";

  EXPECT_EQ(server.Count("update_user_settings"), 0u);
  l->SetCurrentLanguage("RU");
  EXPECT_EQ(label->text, "Ошибка");
  EXPECT_FALSE(label->enableAutoSizing);
  EXPECT_EQ(label->fontSize, 30);
  EXPECT_EQ(hidden->text, "");  // inactive objects are not redrawn
  EXPECT_EQ(server.Count("update_user_settings"), 0u);  // nobody to store it for yet

  // From here on there is a player whose settings can be sent, so the next switch makes exactly
  // one request.
  MakeProfile();
  l->SetCurrentLanguage("DE");
  Step();
  ASSERT_EQ(server.Count("update_user_settings"), 1u);
  EXPECT_EQ(UserDataManager::UserData().Settings->Lang, "DE");
}

TEST_F(LocalizationTest, ImagesFollowEnglishOrRussian) {
  LocalizationService* l = MakeLocalization(kTable);
  auto* image = engine::GameObject::Create("Banner")->AddComponent<engine::Image>();
  // The localizer sits on an object of its own and reaches the image through a pointer. It is
  // activated after its elements are filled in.
  auto* localizer = MakeInactive<ImageLocalizer>("BannerLocalizer");
  localizer->elements = {{"EN", "BannerEn"}, {"RU", "BannerRu"}};
  localizer->image = image;
  l->SetCurrentLanguage("RU");
  Activate(localizer);
  EXPECT_EQ(image->sprite, "BannerRu");
  // There is no German picture, so the English one is used. The switch alone changes it, with no
  // frame run.
  l->SetCurrentLanguage("DE");
  EXPECT_EQ(image->sprite, "BannerEn");
}

TEST_F(LocalizationTest, ShortTextsGrowToSixtyAndLongOnesShrinkToFiftyAtEightCharacters) {
  // Up to 7 characters the size is raised to at least 60; from 8 on it is lowered to at most 50.
  // "Привет!" has 7 characters in 13 bytes, so counting bytes would put it on the wrong side.
  struct Case {
    const char* text;
    float before, after;
  } cases[] = {
      {"1234567", 40, 60},    // 7: grows
      {"1234567", 70, 70},    // 7: never shrinks
      {"12345678", 56, 50},   // 8: shrinks
      {"12345678", 40, 40},   // 8: never grows
      {"Привет!", 40, 60},    // counted in characters, not bytes
      {"", 20, 60},
  };
  auto* changer = MakeInactive<FontSizeChanger>("Changer");
  auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
  changer->text = label;
  for (const Case& c : cases) {
    label->text = c.text;
    label->fontSize = c.before;
    // Called directly on the inactive changer: one update has to give the final size, with no
    // easing over frames.
    changer->Update();
    EXPECT_EQ(label->fontSize, c.after) << c.text << " at " << c.before;
  }
  changer->text = nullptr;
  changer->Update();  // no text: nothing to do

  // The level-complete screen's star count (one star a level, so far below this) keeps to its
  // bold 260 x 100 box on one line at the size it is given.
  engine::TextSettings s;
  s.style = engine::FontStyle::Bold;
  s.fontSize = 60;
  EXPECT_TRUE(engine::TextLayout::Fits("99 999", s, {260, 100}, false));
}

TEST_F(LocalizationTest, LevelCompleteMessagePlaysTheRussianClipOnlyInRussian) {
  LocalizationService* l = MakeLocalization(kTable);
  auto* skeleton = MakeInactive<engine::SkeletonAnimation>("LevelCompleteMessage");
  skeleton->animations = {{"LevelComplete", 1.0f}, {"LevelComplete_RU", 1.0f}};
  auto* message = skeleton->gameObject()->AddComponent<GameLevelCompleteMessageLocalization>();
  message->skeletonGraphic = skeleton;
  message->animationDefault = "LevelComplete";
  message->animationRu = "LevelComplete_RU";
  // Russian comes up twice, the second time after other languages, so a clip kept from an earlier
  // round would show.
  for (const char* lang : {"RU", "EN", "DE", "RU"}) {
    l->SetCurrentLanguage(lang);
    // The clip is chosen on activation, so each round sets the language first and switches the
    // object off at the end.
    Activate(skeleton);
    EXPECT_EQ(skeleton->CurrentAnimationName(), std::string(lang) == "RU" ? "LevelComplete_RU" : "LevelComplete") << lang;
    skeleton->gameObject()->SetActive(false);
  }
}

TEST_F(LocalizationTest, FontsAndMaterialsByLanguageAndStyle) {
  LocalizationService* l = MakeLocalization(kTable);
  l->fonts = {{"RU", "RuFont", {"RuFont Outline", "RuFont Shadow"}}};
  l->defaultFontMaterials = {"DejaVuSans Outline"};
  engine::Text* text = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
  // Materials are matched by the style after the font name, so "DejaVuSans Shadow" becomes "RuFont
  // Shadow".
  text->material = "DejaVuSans Shadow";
  l->SetFont(text, "RU");
  EXPECT_EQ(text->font, "RuFont");
  EXPECT_EQ(text->material, "RuFont Shadow");
  l->SetFont(text, "EN");
  EXPECT_EQ(text->font, "DejaVuSans");
  EXPECT_EQ(text->material, "RuFont Shadow");  // no default material of that style: kept
  text->material = "DejaVuSans Outline";
  // The outline exists for both fonts, so going to Russian and back ends with the material it
  // started from.
  l->SetFont(text, "RU");
  l->SetFont(text, "EN");
  EXPECT_EQ(text->material, "DejaVuSans Outline");
}

}  // namespace

namespace {

// Mirroring turns an anchor or pivot x into 1 - x and a position x into -x. For the switch, 1
// becomes 0 and -20 becomes 20.
TEST_F(LocalizationTest, ARowWithAControlLaysOutMirroredInArabicAndBackInOtherLanguages) {
  LocalizationService* l = MakeShippedLocalization();
  l->SetCurrentLanguage("EN");
  engine::GameObject* row = engine::GameObject::Create("Row");
  row->AddComponent<engine::RectTransform>()->SetSizeDelta({900, 110});
  auto child = [&](const char* name, engine::Vector2 aMin, engine::Vector2 aMax, engine::Vector2 pivot,
                   engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::Create(name, row->transform());
    auto* r = g->AddComponent<engine::RectTransform>();
    r->SetAnchors(aMin, aMax);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(at);
    return r;
  };
  // The label fills the row but the control's end; the switch sits at the right edge.
  engine::RectTransform* label = child("Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-105, 0}, {-230, 0});
  engine::RectTransform* toggle = child("Switch", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {150, 70});
  auto* mirror = row->AddComponent<RightToLeftMirror>();
  EXPECT_FALSE(mirror->Mirrored());

  struct Case {
    const char* language;
    bool mirrored;
    float switchAnchorX, switchPivotX, switchX, labelX;
  };
  // Arabic comes twice in a row because a second switch to it must not flip the row back. The
  // later rounds show that repeated changes don't shift anything.
  for (const Case& c : {Case{"AR", true, 0, 0, 20, 105}, Case{"AR", true, 0, 0, 20, 105},
                        Case{"FR", false, 1, 1, -20, -105}, Case{"AR", true, 0, 0, 20, 105},
                        Case{"EN", false, 1, 1, -20, -105}}) {
    SCOPED_TRACE(c.language);
    l->SetCurrentLanguage(c.language);
    EXPECT_EQ(mirror->Mirrored(), c.mirrored);
    EXPECT_FLOAT_EQ(toggle->anchorMin().x, c.switchAnchorX);
    EXPECT_FLOAT_EQ(toggle->anchorMax().x, c.switchAnchorX);
    EXPECT_FLOAT_EQ(toggle->pivot().x, c.switchPivotX);
    EXPECT_FLOAT_EQ(toggle->anchoredPosition().x, c.switchX);
    EXPECT_FLOAT_EQ(label->anchoredPosition().x, c.labelX);
    // Mirroring leaves stretched anchors as they were: 1 - 1 is 0 and 1 - 0 is 1, so the label
    // still spans the row and just its offset changes side.
    EXPECT_FLOAT_EQ(label->anchorMin().x, 0);
    EXPECT_FLOAT_EQ(label->anchorMax().x, 1);
    EXPECT_FLOAT_EQ(label->sizeDelta().x, -230);  // the sizes never change, only the side
  }
}

}  // namespace
