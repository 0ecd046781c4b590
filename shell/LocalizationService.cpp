/*
 * Loads the translation table at awake and serves texts from two maps built out of it: one for the
 * current language and one for English as the fallback. The maps are copies, so after a change of
 * table or language UpdateStrings() has to run before UpdateLocalizers(), or the localizers redraw
 * with the old texts. The language comes from the command line, the cached code, the key-value
 * store or a default, in that order. Both table readers end in ParseLines(), which gives each
 * header column its own list of strings.
 */
#include "shell/LocalizationService.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "client/GameFlowServices.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/backend/CommandLine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "shell/BuildConfiguration.h"
#include "shell/ILocalizer.h"
#include "shell/PluralizeService.h"

ENGINE_COMPONENT(LocalizationService, "LocalizationService");

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. An empty search text would match at every position without end, hence the
// early return.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}

// Accepts "\n", "\r\n" and a lone "\r" as line ends. Blank lines are kept as empty strings, but a
// line end at the very end of the text adds none. Quotes are not looked at, so a quoted cell
// cannot span two lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(cur));
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(std::move(cur));
  return lines;
}

bool IsAvailable(const std::string& code) {
  const auto& all = LocalizationService::availableLanguages();
  return std::find(all.begin(), all.end(), code) != all.end();
}

}  // namespace

const std::vector<std::string>& LocalizationService::availableLanguages() {
  static const std::vector<std::string> codes = {"EN", "RU", "FR",    "DE", "ES", "AR", "NL", "ID",
                                                 "IT", "PL", "PT-BR", "RO", "SV", "TH", "TR", "VI"};
  return codes;
}

void LocalizationService::SingletonAwake() {
  ServerServices::localization = this;
  GameFlowServices::language = this;
  // The code is upper-cased before the check, so "--lang de" selects "DE".
  if (auto lang = engine::CommandLine::Value("--lang")) {
    std::string code = Upper(*lang);
    if (IsAvailable(code)) commandLineLanguage_ = code;
    else engine::Log("--lang: '" + *lang + "' is not one of the game's languages; the stored language stays");
  }
  for (const LocalizationFontElement& e : fonts) engine::FontLibrary::SetLanguageFont(e.language, e.font);
  // The table must be in place before UpdateStrings(), which fills the maps from it.
  tableData = GetLocalizationData(false, localizationFile);
  UpdateStrings();
}

void LocalizationService::OnDestroy() {
  // Cleared only while it still points here, so that an instance registered later keeps its place.
  if (ServerServices::localization == this) ServerServices::localization = nullptr;
  if (GameFlowServices::language == this) GameFlowServices::language = nullptr;
}

std::string LocalizationService::GetAvailableLanguage(SystemLanguage systemLanguage) {
  std::string code = Localization::GetLanguage(systemLanguage);
  return IsAvailable(code) ? code : "EN";
}

std::string LocalizationService::CurrentLanguage() {
  // Returned without being cached or stored, so a run with --lang leaves the player's saved
  // language untouched.
  if (!commandLineLanguage_.empty()) return commandLineLanguage_;
  if (!current_.empty()) return current_;
  engine::KeyValueStore& store = ServerServices::Store();
  if (store.HasKey(langKey)) {
    // The stored code is not checked against the available languages. One without a column in the
    // table leaves the current map empty, and texts then come from English or show their keys.
    current_ = Upper(store.GetString(langKey));
    return current_;
  }
  std::string chosen;
  if (!defaultLanguage.empty()) chosen = defaultLanguage;
  else if (BuildConfiguration::Current().platformMode == PlatformMode::OK) chosen = "RU";
  else chosen = GetAvailableLanguage(Localization::DeviceLanguage());
  // Storing the choice fixes it: later runs find the key and no longer follow the device's
  // language.
  CurrentLanguage(chosen);
  return current_;
}

void LocalizationService::CurrentLanguage(const std::string& value) {
  current_ = Upper(value);
  ServerServices::Store().SetString(langKey, current_);
}

void LocalizationService::SetCurrentLanguage(const std::string& language) {
  std::string code = IsAvailable(language) ? language : GetAvailableLanguage(Localization::DeviceLanguage());
  // Has to go before UpdateStrings(), because CurrentLanguage() prefers the command-line code and
  // would rebuild the maps for it.
  commandLineLanguage_.clear();
  CurrentLanguage(code);
  UpdateStrings();
  UpdateLocalizers();
  // Before login there is no account to keep the language in; the stored code is enough.
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile()) users->SendUserSettings();
}

void LocalizationService::UpdateStrings() {
  // Emptied first: a language with no text for a key must not keep the previous language's.
  currentLanguageStings.clear();
  std::string lang = CurrentLanguage();
  if (const auto* strings = tableData.GetLanguageStrings(lang))
    for (const LocalizationString& s : *strings) currentLanguageStings[s.localizationKey] = s.localizationValue;
  // Stays empty when the current language is English, since the fallback would only search the
  // same strings again.
  englishLanguageStings.clear();
  if (lang != "EN")
    if (const auto* strings = tableData.GetLanguageStrings("EN"))
      for (const LocalizationString& s : *strings) englishLanguageStings[s.localizationKey] = s.localizationValue;
}

void LocalizationService::UpdateLocalizers() {
  // Gathered as Refs before the first Localize() call, because a redraw may destroy another
  // component in the list. Each one is resolved again right before its turn, and those on inactive
  // objects are skipped.
  std::vector<engine::Ref<engine::Component>> found;
  for (engine::Component* c : engine::SceneManager::FindObjectsOfType<engine::Component>())
    if (dynamic_cast<ILocalizer*>(c)) found.emplace_back(c);
  for (auto& r : found)
    if (engine::Component* c = r.Get(); c && c->gameObject()->activeInHierarchy())
      dynamic_cast<ILocalizer*>(c)->Localize();
}

// Looks in the current language, then in English, then returns the key. An empty cell counts as
// missing and falls through as well. The replacements work on a copy, so the maps keep the text as
// it was read.
std::string LocalizationService::Localize(const std::string& key, engine::Text* text) {
  if (auto it = currentLanguageStings.find(key); it != currentLanguageStings.end()) {
    std::string value = it->second;
    ReplaceAll(value, "\\n", "\n");
    ReplaceAll(value, "\xEF\xBC\x8C", ", ");  // full-width comma
    ReplaceAll(value, "\xE3\x80\x81", ", ");  // ideographic comma
    ReplaceAll(value, "\xEF\xBC\x81", "!");
    ReplaceAll(value, "\xEF\xBC\x9F", "?");
    if (!value.empty()) {
      if (text) {
        text->text = value;
        SetFont(text, CurrentLanguage());
      }
      return value;
    }
  }
  std::string result = key;
  if (auto it = englishLanguageStings.find(key); it != englishLanguageStings.end()) {
    result = it->second;
    ReplaceAll(result, "\\n", "\n");
  }
  if (text) {
    text->text = result;
    // Fallback text is not in the current language, so it gets the default font instead of that
    // language's.
    if (text->font != defaultFont) text->font = defaultFont;
  }
  return result;
}

bool LocalizationService::CurrentLanguageContainsValue(const std::string& key) const {
  auto it = currentLanguageStings.find(key);
  return it != currentLanguageStings.end() && !it->second.empty();
}

std::string LocalizationService::Pluralize(const std::string& key, int value) {
  std::string lang = CurrentLanguage();
  std::string pluralKey = key + "_" + PluralizeService::Name(PluralizeService::GetPluralizeType(lang, value));
  // Tested first because Localize() would answer a missing form with English text or with the key
  // itself.
  if (!CurrentLanguageContainsValue(pluralKey)) return {};
  return Localize(pluralKey);
}

void LocalizationService::SetFont(engine::Text* text) { SetFont(text, CurrentLanguage()); }

void LocalizationService::SetFont(engine::Text* text, const std::string& language) {
  if (!text) return;
  // The style is the material's name without the font's: font "DejaVuSans" with material
  // "DejaVuSans Outline" leaves "Outline". For "TH" the lookup then seeks "NotoSansThaiUI Outline"
  // among that font's materials.
  std::string style = text->material;
  ReplaceAll(style, text->font + " ", "");
  std::string font, material;
  GetLanguageFont(language, style, font, material);
  // With the font already right, the material is left alone too.
  if (text->font == font) return;
  text->font = font;
  // An empty name means that the new font lists no material of this style; the text then keeps its
  // old one.
  if (!material.empty()) text->material = material;
}

void LocalizationService::GetLanguageFont(const std::string& language, const std::string& currentMaterialName,
                                          std::string& font, std::string& fontMaterial) const {
  font = defaultFont;
  fontMaterial.clear();
  for (const LocalizationFontElement& e : fonts) {
    if (e.language != language) continue;
    font = e.font;
    for (const std::string& m : e.materials)
      if (m == font + " " + currentMaterialName) {
        fontMaterial = m;
        break;
      }
    // The first entry for the language decides, even when none of its materials fits; the default
    // materials belong to the default font only.
    return;
  }
  for (const std::string& m : defaultFontMaterials)
    if (m == font + " " + currentMaterialName) {
      fontMaterial = m;
      break;
    }
}

std::string LocalizationService::GetLanguageName(const std::string& language) const {
  auto it = tableData.languagesNames.find(language);
  return it == tableData.languagesNames.end() ? std::string() : it->second;
}

// ---- the table reader ----

std::vector<std::string> LocalizationService::GetCSVColumnsFromLine(const std::string& line) {
  // The columns a "(?:^|,)(\"(?:[^\"]|\"\")*\"|[^,]*)" scan finds: one at the line start and
  // one after every comma that follows the previous column.
  std::vector<std::string> columns;
  // p marks the end of the previous column. The line a,"b, c",d gives a, then b, c as one cell,
  // then d. Characters between a closing quote and the next comma are dropped, a trailing comma
  // adds an empty last column, and an empty line gives one empty column.
  size_t p = 0;
  bool first = true;
  while (true) {
    if (!first) {
      size_t comma = line.find(',', p);
      if (comma == std::string::npos) break;
      p = comma + 1;
    }
    first = false;
    size_t end = std::string::npos;
    if (p < line.size() && line[p] == '"') {
      // Greedy over non-quotes and doubled quotes; it closes at the last quote it can.
      size_t i = p + 1, lastClose = std::string::npos;
      while (i < line.size()) {
        if (line[i] != '"') {
          ++i;
          continue;
        }
        lastClose = i;
        if (i + 1 < line.size() && line[i + 1] == '"') {
          i += 2;
          continue;
        }
        break;
      }
      // A break out of the loop leaves i on the closing quote. If the line ran out instead, the
      // cell ends at the last quote seen: "a""b without a final quote yields "a" and drops the
      // rest.
      if (i < line.size()) end = i + 1;
      else if (lastClose != std::string::npos) end = lastClose + 1;
    }
    // Unquoted cells land here, and so do those whose opening quote has no partner: "ab,c splits
    // at the comma and its first cell keeps the quote.
    if (end == std::string::npos) {
      end = line.find(',', p);
      if (end == std::string::npos) end = line.size();
    }
    columns.push_back(UnwrapCSVValue(line.substr(p, end - p)));
    p = end;
  }
  return columns;
}

std::string LocalizationService::UnwrapCSVValue(const std::string& value) {
  std::string v = value;
  ReplaceAll(v, "\\n", "\n");
  ReplaceAll(v, "\\r", "\r");
  // The outer quotes go before the doubled ones are halved, so "say ""hi""" becomes say "hi". The
  // length test keeps a cell of a single quote from counting as both ends.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
    v = v.substr(1, v.size() - 2);
    ReplaceAll(v, "\"\"", "\"");
  }
  return v;
}

namespace {
LocalizationTableData ParseLines(const std::vector<std::string>& lines) {
  LocalizationTableData table;
  if (lines.empty()) return table;
  std::vector<std::string> header = LocalizationService::GetCSVColumnsFromLine(lines[0]);
  // The first header cell names the key column and is skipped; a header with that cell alone gives
  // no languages.
  std::vector<std::string> languages(header.size() > 1 ? header.begin() + 1 : header.end(), header.end());
  for (const std::string& l : languages) table.data.push_back({l, {}});
  for (size_t li = 1; li < lines.size(); ++li) {
    const std::string& line = lines[li];
    if (!line.empty() && line[0] == ',') continue;
    std::vector<std::string> cols = LocalizationService::GetCSVColumnsFromLine(line);
    // Blank lines and rows with only a key stop here.
    if (cols.size() < 2) continue;
    const std::string& key = cols[0];
    // Cells past the header's languages belong to no language and are dropped.
    for (size_t i = 1; i < cols.size() && i - 1 < languages.size(); ++i) {
      // Column i belongs to language i - 1, because the key takes column 0. A row shorter than the
      // header leaves the remaining languages without that key, so they use the fallback.
      table.AddData(languages[i - 1], key, cols[i]);
      // The display names are an extra record; the row also stays available as the ordinary key
      // "Language".
      if (key == "Language") table.AddLanguageName(languages[i - 1], cols[i]);
    }
  }
  return table;
}
}  // namespace

LocalizationTableData LocalizationService::ReadCSVText(const std::string& text) {
  std::string body = text;
  if (body.rfind("\xEF\xBB\xBF", 0) == 0) body.erase(0, 3);  // a byte-order mark
  return ParseLines(SplitLines(body));
}

LocalizationTableData LocalizationService::ReadCSV(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    engine::Log("Localization table not found: " + fileName);
    return {};
  }
  std::vector<std::string> lines;
  std::string line;
  bool firstLine = true;
  // Splits at "\n" only; the "\r" of a "\r\n" pair goes with the trailing white space below.
  while (std::getline(in, line)) {
    if (firstLine && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    firstLine = false;
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    // Dropping comment rows here lets them stand above the header, whereas ReadCSVText() takes its
    // very first line as the header.
    if (!line.empty() && line[0] == ',') continue;
    lines.push_back(line);
  }
  return ParseLines(lines);
}

LocalizationTableData LocalizationService::GetLocalizationData(bool loadFromResources, const std::string& file) {
  if (loadFromResources) return ReadCSV(engine::Paths::AppDataPath() + "/Resources/localization.csv");
  // An empty name skips the check, as it selects the default table below.
  if (!file.empty() && !engine::IsSafeRelativePath(file)) {
    engine::Log("Localization table '" + file + "' is not a path inside the content folder");
    return {};
  }
  std::string path = engine::Paths::ContentPath() + "/" + (file.empty() ? "localization/localization.csv" : file);
  auto text = engine::Paths::ReadTextFile(path);
  if (!text) {
    engine::Log("Localization table not found: " + path + " (every text shows its key)");
    return {};
  }
  return ReadCSVText(*text);
}
