// Reading and writing level files: the XML text of a GameFieldSaveData with default-valued cell
// attributes left out. Reading checks the whole record, so a bad file is refused with a message
// that names the file and the problem instead of reaching field construction.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/Xml.h"
#include "field/GameFieldSaveData.h"

// A level text that cannot become a board; what() names the file and the problem.
class LevelFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The desktop save dialog the editor's SaveLevel asks for a path; empty text: cancelled.
class ISaveFileDialog {
 public:
  virtual ~ISaveFileDialog() = default;
  virtual std::string SaveFilePanel(const std::string& title, const std::string& folder, const std::string& defaultName,
                                    const std::string& extension) = 0;
};

class DataParser {
 public:
  // Any record from XML text with the given root; throws engine::DataError.
  template <class T>
  static T GetDataFromXml(std::string_view xml, std::string_view rootName) {
    T value{};
    engine::xml::Parse(xml, rootName, value);
    return value;
  }

  // A level from its text, read and checked; throws LevelFormatError naming `fileName`.
  static GameFieldSaveData GetLevelFromXml(std::string_view xml, std::string_view fileName = "level");
  // The same without exceptions: false with the message in `error`.
  static bool TryReadLevel(std::string_view xml, std::string_view fileName, GameFieldSaveData& level,
                           std::string& error);
  static bool ReadLevelFile(const std::string& path, GameFieldSaveData& level, std::string& error);

  // The record as unindented XML with default cell attributes removed.
  static std::string LevelToXml(const GameFieldSaveData& fieldSaveData);
  // Removes the 42 default-valued cell attributes from the text.
  static std::string CleanXML(std::string xmlStr);
  // Writes the level (indented) and returns the path used; with an empty path the dialog is
  // asked, and when it is cancelled nothing is written and the empty path comes back.
  static std::string SaveLevel(const GameFieldSaveData& gameFieldSaveData, std::string savePath,
                               ISaveFileDialog* dialog = nullptr);
};
