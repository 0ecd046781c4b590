/*
 * The non-template part of the XML mapper: it loads and checks a document before records are read
 * from it, and turns a finished one into text.
 */
#include "engine/io/Xml.h"

#include <sstream>

namespace engine::xml {

// The result views the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// The returned node is a handle into `doc`, which must outlive it. The root's name has to match
// exactly, including case and prefix.
pugi::xml_node LoadDocument(pugi::xml_document& doc, std::string_view text, std::string_view rootName) {
  // Keep a string value that is only whitespace; drop indentation between elements.
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(),
                                             pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!r) {
    throw DataError("bad XML at byte " + std::to_string(r.offset) + ": " + r.description());
  }
  pugi::xml_node root = doc.document_element();
  if (!root) throw DataError("bad XML: no root element");
  if (std::string_view(root.name()) != rootName) {
    throw DataError("expected root element <" + std::string(rootName) + ">, found <" + root.name() + ">");
  }
  return root;
}

// SameValue also compares values through this text, so equal content must give equal output.
std::string SaveDocument(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace engine::xml
