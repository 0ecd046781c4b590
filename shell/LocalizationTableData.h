// The parsed localization table: one list of key and text per language column, in column
// order, and the display names of the languages (the "Language" row).
#pragma once

#include <map>
#include <string>
#include <vector>

struct LocalizationString {
  std::string localizationKey;
  std::string localizationValue;
};

struct LanguageData {
  std::string language;
  std::vector<LocalizationString> strings;
};

class LocalizationTableData {
 public:
  std::vector<LanguageData> data;
  std::map<std::string, std::string> languagesNames;

  // The list of that language, or nullptr.
  const std::vector<LocalizationString>* GetLanguageStrings(const std::string& language) const;
  // Appends to the language's list, adding the language when it is new.
  void AddData(const std::string& language, const std::string& key, const std::string& value);
  void AddLanguageName(const std::string& language, const std::string& value);
};
