// The run-wide cache of configuration texts by file name, and typed reading of them.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/Record.h"
#include "engine/io/Xml.h"

// Typed access to a file that is not in the cache, or whose text does not fit its record.
class XmlDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every whole number of a configuration record (prices, counts, amounts, levels, ids, hours)
// is from 0 to kMaxConfigNumber; the check names the first field that is not.
inline constexpr int64_t kMaxConfigNumber = 1'000'000'000;

class ConfigNumberCheck {
 public:
  // Empty when every number of the record is in range, else "Price -5 is out of 0..1000000000".
  template <class T>
  static std::string Check(T& record) {
    ConfigNumberCheck check;
    record.Fields(check);
    return check.bad_;
  }
  template <class T, class... Layout>
  void operator()(std::string_view name, T& field, Layout&&...) {
    Visit(name, field);
  }

 private:
  template <class T>
  void Visit(std::string_view name, T& field) {
    if (!bad_.empty()) return;
    if constexpr (std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_floating_point_v<T>) {
    } else if constexpr (std::is_integral_v<T>) {
      if (static_cast<int64_t>(field) < 0 || static_cast<int64_t>(field) > kMaxConfigNumber)
        bad_ = std::string(name) + " " + std::to_string(field) + " is out of 0.." + std::to_string(kMaxConfigNumber);
    } else if constexpr (requires {
                           field.has_value();
                           *field;
                         }) {
      if (field.has_value()) Visit(name, *field);
    } else if constexpr (requires {
                           field.begin();
                           field.end();
                           typename T::value_type;
                         } &&
                         !std::is_convertible_v<T, std::string_view>) {
      for (auto& item : field) Visit(name, item);
    } else if constexpr (requires { field.Fields(*this); }) {
      field.Fields(*this);
    }
  }
  std::string bad_;
};

template <class T>
concept HasSkippableEntries = requires(T& t) {
  T::kEntryName;
  t.Entries();
};

template <class T>
concept HasOwnXmlReader = requires(std::string_view text, T& out, std::string* error) {
  { T::FromXml(text, out, error) } -> std::convertible_to<bool>;
};

class XMLUtil {
 public:
  // File name ("eventsData") -> the file's whole text; filled for the run, never cleared.
  static inline std::map<std::string, std::string> xmlCache;

  static void AddToCache(const std::string& fileName, std::string text) { xmlCache[fileName] = std::move(text); }
  static bool ExistInCache(const std::string& fileName) { return xmlCache.count(fileName) != 0; }

  // Parses the cached text into a new T. Throws XmlDataError ("XML eventsData doesn't exist
  // in cache!", or the reader's message naming the file).
  template <class T>
  static T LoadXmlData(const std::string& fileName) {
    auto it = xmlCache.find(fileName);
    if (it == xmlCache.end()) throw XmlDataError("XML " + fileName + " doesn't exist in cache!");
    try {
      return GetDataFromXml<T>(it->second);
    } catch (const XmlDataError& e) {
      throw XmlDataError("XML " + fileName + ": " + e.what());
    }
  }

  // Reads a text with the record's format; throws XmlDataError when it does not fit.
  template <class T>
  static T GetDataFromXml(std::string_view text) {
    T out{};
    std::string error;
    if (!TryGetDataFromXml(text, out, &error)) throw XmlDataError(error);
    return out;
  }

  template <class T>
  static bool TryGetDataFromXml(std::string_view text, T& out, std::string* error) {
    if constexpr (HasOwnXmlReader<T>) {
      return T::FromXml(text, out, error);
    } else if constexpr (HasSkippableEntries<T>) {
      try {
        pugi::xml_document doc;
        const pugi::xml_node root = engine::xml::LoadDocument(doc, text, T::kRootName);
        T value{};
        size_t index = 0;
        const std::string entryName(T::kEntryName);  // the range keeps only a pointer to it
        for (pugi::xml_node node : root.children(entryName.c_str())) {
          typename std::remove_reference_t<decltype(value.Entries())>::value_type entry{};
          try {
            engine::xml::FromXml(node, entry);
            if (std::string bad = ConfigNumberCheck::Check(entry); !bad.empty()) throw engine::DataError(bad);
            value.Entries().push_back(std::move(entry));
          } catch (const engine::DataError& e) {
            SkippedEntry(T::kRootName, T::kEntryName, index, e.what());
          }
          ++index;
        }
        out = std::move(value);
        return true;
      } catch (const engine::DataError& e) {
        if (error) *error = e.what();
        return false;
      }
    } else {
      try {
        T value{};
        engine::xml::Parse(text, T::kRootName, value);
        if constexpr (requires { value.Fields(std::declval<ConfigNumberCheck&>()); })
          if (std::string bad = ConfigNumberCheck::Check(value); !bad.empty()) throw engine::DataError(bad);
        out = std::move(value);
        return true;
      } catch (const engine::DataError& e) {
        if (error) *error = e.what();
        return false;
      }
    }
  }

  // Logs an entry of a configuration file that was left out: "<Events> Event[2] skipped: ...".
  static void SkippedEntry(std::string_view rootName, std::string_view entryName, size_t index, const std::string& why);

  // True for a well-formed XML document with a root element (a file cut short is not).
  static bool IsWellFormed(std::string_view text, std::string* error = nullptr);
};
