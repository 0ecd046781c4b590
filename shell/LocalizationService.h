// Every visible text by key, in the current language, from one table with a column per
// language (content/localization/localization.csv). A key missing in the current language
// falls back to English, then to the key itself (so fixed texts can be passed as keys), drawn
// in the default font. The current language is kept in the key-value store under
// "currentLanguage"; changing it redraws every ILocalizer and sends the settings to the server.
//
//   LocalizationService::Instance()->Localize("Error");              // "Ошибка" in RU
//   LocalizationService::Instance()->Localize("Repeat", buttonText); // sets the text and font
//   LocalizationService::Instance()->Pluralize("moves", 5);          // key "moves_many" in RU
//
// The table: a header row "Key,EN,RU,..." and one row per key; cells may be quoted ("a, b"
// with "" for a quote), "\n" in a cell is a line break, rows starting with "," are comments,
// and the row "Language" gives each language's display name. `--lang CODE` on the command
// line picks the language for the run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ILanguage.h"
#include "client/ILocalization.h"
#include "shell/Localization.h"
#include "shell/LocalizationTableData.h"
#include "shell/Singleton.h"

namespace engine {
class Text;
}

class LocalizationService : public Singleton<LocalizationService>, public ILocalization, public ILanguage {
 public:
  static const std::vector<std::string>& availableLanguages();
  static constexpr const char* langKey = "currentLanguage";

  struct LocalizationFontElement {
    std::string language;
    std::string font;
    // Material names: the font's name, a blank and a style name ("Roboto Outline").
    std::vector<std::string> materials;
    template <class V>
    void Fields(V& v) {
      v("language", language);
      v("font", font);
      v("materials", materials);
    }
  };

  // The table, relative to the content folder.
  std::string localizationFile = "localization/localization.csv";
  std::string defaultLanguage;
  std::string defaultFont = "DejaVuSans";
  std::vector<std::string> defaultFontMaterials;
  // The default font has no Arabic or Thai letters; a scene that lists its own fonts replaces
  // these. Texts also fall back to these faces for letters their font lacks.
  std::vector<LocalizationFontElement> fonts = {{"AR", "NotoSansArabicUI", {}}, {"TH", "NotoSansThaiUI", {}}};

  template <class V>
  void Fields(V& v) {
    v("localizationFile", localizationFile);
    v("defaultLanguage", defaultLanguage);
    v("defaultFont", defaultFont);
    v("defaultFontMaterials", defaultFontMaterials);
    v("fonts", fonts);
  }

  // The current language code, upper case; a default is chosen and stored the first time.
  std::string CurrentLanguage() override;
  // Stores the code (upper-cased) without refreshing anything.
  void CurrentLanguage(const std::string& value);
  // Switches: an unknown code (compared exactly) becomes the device's language (or "EN");
  // refreshes the texts, every ILocalizer, and sends the settings.
  void SetCurrentLanguage(const std::string& language) override;
  static std::string GetAvailableLanguage(SystemLanguage systemLanguage);

  std::string Localize(const std::string& key) override { return Localize(key, nullptr); }
  std::string Localize(const std::string& key, engine::Text* text);
  bool CurrentLanguageContainsValue(const std::string& key) const;
  // The text of key + "_" + the plural category of `value`; "" when the current language has
  // none (no English fallback).
  std::string Pluralize(const std::string& key, int value);

  void SetFont(engine::Text* text);
  void SetFont(engine::Text* text, const std::string& language);
  void GetLanguageFont(const std::string& language, const std::string& currentMaterialName, std::string& font,
                       std::string& fontMaterial) const;
  std::string GetLanguageName(const std::string& language) const;

  void UpdateStrings();
  void UpdateLocalizers();

  // The table: the text asset at `file` (below the content folder), or with loadFromResources
  // the file "Resources/localization.csv" below the app's data folder. Empty when unreadable.
  static LocalizationTableData GetLocalizationData(bool loadFromResources, const std::string& file = {});
  // Reads the table from a file line by line (trailing white space trimmed, comment rows
  // dropped).
  static LocalizationTableData ReadCSV(const std::string& fileName);
  static LocalizationTableData ReadCSVText(const std::string& text);
  static std::vector<std::string> GetCSVColumnsFromLine(const std::string& line);
  static std::string UnwrapCSVValue(const std::string& value);

  LocalizationTableData tableData;
  std::map<std::string, std::string> currentLanguageStings;
  std::map<std::string, std::string> englishLanguageStings;

  void OnDestroy() override;

 protected:
  void SingletonAwake() override;

 private:
  std::string current_;              // cache of the stored code
  std::string commandLineLanguage_;  // --lang, for the run, until the player picks one
};
