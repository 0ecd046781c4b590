/*
 * Turns level XML into a checked level record and back. On reading, parse errors and validator
 * problems alike end as a LevelFormatError that carries the file name; TryReadLevel and
 * ReadLevelFile report failure as false with a message. On writing, LevelToXml serialises the
 * record and CleanXML strips default-valued attributes from the text, which SaveLevel parses again
 * before writing it out indented. A level survives the round trip only if the reader assumes the
 * stripped value for a missing attribute.
 */
#include "field/DataParser.h"

#include <iterator>
#include <utility>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "field/LevelValidator.h"

namespace {

// Attribute and default, in the order of replacement.
constexpr std::pair<std::string_view, std::string_view> kCellDefaults[] = {{"exist", "true"},
                                                                           {"generator", "false"},
                                                                           {"jelly", "false"},
                                                                           {"bubble", "0"},
                                                                           {"cloud", "0"},
                                                                           {"barrelOfHoney", "false"},
                                                                           {"blockerStatic", "0"},
                                                                           {"blockerDynamic", "0"},
                                                                           {"coconut", "0"},
                                                                           {"coin", "None"},
                                                                           {"stone", "0"},
                                                                           {"ground", "0"},
                                                                           {"bush", "0"},
                                                                           {"mushroom", "0"},
                                                                           {"chain", "0"},
                                                                           {"ice", "0"},
                                                                           {"compass", "None"},
                                                                           {"chipColor", "None"},
                                                                           {"bonus", "None"},
                                                                           {"chainVariant", "0"},
                                                                           {"portalInX", "-1"},
                                                                           {"portalInY", "-1"},
                                                                           {"portalOutX", "-1"},
                                                                           {"portalOutY", "-1"},
                                                                           {"polaroid", "None"},
                                                                           {"artefact", "None"},
                                                                           {"artefactOut", "false"},
                                                                           {"prill", "false"},
                                                                           {"log", "0"},
                                                                           {"dish", "0"},
                                                                           {"idolHorizontal", "0"},
                                                                           {"idolVertical", "0"},
                                                                           {"idolBig", "0"},
                                                                           {"shutter", "0"},
                                                                           {"column", "0"},
                                                                           {"flask", "None"},
                                                                           {"customGenerator", ""},
                                                                           {"bulb", ""},
                                                                           {"snail", ""},
                                                                           {"randomColorChip", "false"},
                                                                           {"carpet", "false"},
                                                                           {"randomColorChipPattern", ""}};
// A change in the number of attributes has to be matched here, so the list cannot grow or shrink
// unnoticed.
static_assert(std::size(kCellDefaults) == 42);

// Deletes every match of the pattern; nothing is put in its place. The stretches between matches
// are copied into a second string in one pass, which spares shifting the tail of the text once per
// match. The pattern must not be empty, or the search would find the same spot forever.
void ReplaceAll(std::string& text, const std::string& pattern) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (true) {
    size_t at = text.find(pattern, start);
    if (at == std::string::npos) break;
    out.append(text, start, at - start);
    start = at + pattern.size();
  }
  // A match moves start past 0, so 0 here means there was none and the text stays as it is.
  if (start == 0) return;
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

// Collects pugixml output in memory; the library may hand it over in several chunks, so each one
// is appended.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

bool DataParser::TryReadLevel(std::string_view xml, std::string_view fileName, GameFieldSaveData& level,
                              std::string& error) {
  try {
    // The assignment happens only after reading and checking succeeded, so a refused text leaves
    // the caller's level as it was.
    level = GetLevelFromXml(xml, fileName);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

GameFieldSaveData DataParser::GetLevelFromXml(std::string_view xml, std::string_view fileName) {
  GameFieldSaveData level;
  try {
    engine::xml::Parse(xml, "Field", level);
  } catch (const std::exception& e) {
    throw LevelFormatError(std::string(fileName) + ": " + e.what());
  }
  std::vector<std::string> warnings;
  auto problems = LevelValidator::Validate(level, &warnings);
  // Warnings are logged before the problems are looked at, so they show up even for a level that
  // is then refused; alone they refuse nothing.
  for (const std::string& warning : warnings) engine::Log(std::string(fileName) + ": " + warning);
  if (!problems.empty()) {
    std::string text = std::string(fileName) + ": " + problems.front();
    // Only the first problem is spelled out: three problems give its text plus "(and 2 more
    // problems)".
    if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more problems)";
    throw LevelFormatError(text);
  }
  return level;
}

bool DataParser::ReadLevelFile(const std::string& path, GameFieldSaveData& level, std::string& error) {
  auto text = engine::Paths::ReadTextFile(path);
  if (!text) {
    error = path + ": the level file is missing or unreadable";
    return false;
  }
  return TryReadLevel(*text, path, level, error);
}

// Works on the plain text, once per default. The leading space keeps a short name from matching
// the end of a longer one, and the closing quote does the same for values: ice="0" is removed
// while ice="01" stays. Elements are not told apart, so an attribute with a listed name and value
// goes wherever it stands.
std::string DataParser::CleanXML(std::string xmlStr) {
  std::string pattern;
  for (const auto& [name, value] : kCellDefaults) {
    pattern.clear();
    pattern.push_back(' ');
    pattern.append(name).append("=\"").append(value).append("\"");
    ReplaceAll(xmlStr, pattern);
  }
  return xmlStr;
}

std::string DataParser::LevelToXml(const GameFieldSaveData& fieldSaveData) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version").set_value("1.0");
  decl.append_attribute("encoding").set_value("utf-8");
  pugi::xml_node root = doc.append_child("Field");
  engine::xml::ToXml(root, fieldSaveData);
  StringWriter writer;
  // Raw format adds no indentation or line breaks, and each attribute follows a single space,
  // which is the form CleanXML searches for.
  doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return CleanXML(std::move(writer.text));
}

std::string DataParser::SaveLevel(const GameFieldSaveData& gameFieldSaveData, std::string savePath,
                                  ISaveFileDialog* dialog) {
  std::string text = LevelToXml(gameFieldSaveData);
  if (savePath.empty()) {
    // Without a dialog an empty path ends the same way as a cancelled one: nothing is written.
    if (dialog) savePath = dialog->SaveFilePanel("Save level", "", "Level_", "xml");
    if (savePath.empty()) return savePath;
  }
  pugi::xml_document doc;
  // Reading the stripped text back shows that the text edits left well-formed XML, and gives the
  // tree that is written with indentation below.
  if (!doc.load_buffer(text.data(), text.size())) {
    engine::Log("SaveLevel: the level text does not read back; nothing written to " + savePath);
    return savePath;
  }
  StringWriter writer;
  doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  // A failed write is only logged; the returned path is the one chosen and says nothing about
  // success.
  if (!engine::Paths::WriteFileAtomic(savePath, writer.text)) engine::Log("SaveLevel: cannot write " + savePath);
  return savePath;
}
