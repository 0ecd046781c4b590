#include "protocol/XMLUtil.h"

#include "engine/io/Log.h"

#include <pugixml.hpp>

bool XMLUtil::IsWellFormed(std::string_view text, std::string* error) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) {
    if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return false;
  }
  if (!doc.document_element()) {
    if (error) *error = "no root element";
    return false;
  }
  return true;
}

void XMLUtil::SkippedEntry(std::string_view rootName, std::string_view entryName, size_t index, const std::string& why) {
  engine::Log("<" + std::string(rootName) + "> " + std::string(entryName) + "[" + std::to_string(index) +
              "] skipped: " + why);
}
