/*
 * Scans the languages in order for both reading and adding, so column order is kept and a language
 * has one entry in the list.
 */
#include "shell/LocalizationTableData.h"

const std::vector<LocalizationString>* LocalizationTableData::GetLanguageStrings(const std::string& language) const {
  // The result points into data, so a later AddData may leave it dangling.
  for (const LanguageData& d : data)
    if (d.language == language) return &d.strings;
  return nullptr;
}

void LocalizationTableData::AddData(const std::string& language, const std::string& key, const std::string& value) {
  for (LanguageData& d : data)
    if (d.language == language) {
      d.strings.push_back({key, value});
      return;
    }
  data.push_back({language, {{key, value}}});
}

void LocalizationTableData::AddLanguageName(const std::string& language, const std::string& value) {
  languagesNames[language] = value;
}
