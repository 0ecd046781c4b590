// The run-wide cache of configuration texts by file name, and typed reading of them.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/Record.h"
#include "engine/io/Xml.h"

// Typed access to a file that is not in the cache, or whose text does not fit its record.
class XmlDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
