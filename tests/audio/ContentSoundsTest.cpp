// Every sound the game names has a clip in content/sounds: the clip list (SoundsResources),
// the sound fields of the templates and scenes, and the names the code plays. The code's names
// are read from the sources: literals passed to the sound calls, the music constants, and the
// clip-style literals ("m3_...", "map_..."); a literal ending in "_0" or "_" is the stem of
// numbered clips ("m3_tap_ice_0" + n + "_snd") and needs at least one clip of that stem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/io/Json.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;

const fs::path kSource = MATCH3_SOURCE_DIR;
const fs::path kContent = kSource / "content";
// The folders whose sources make up the game.
const char* const kCodeFolders[] = {"engine", "protocol", "field", "rules", "client", "localserver", "shell",
                                    "platform", "match", "level", "meta", "harness", "app"};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// name -> where it was first seen
using Names = std::map<std::string, std::string>;

void Add(Names& names, const std::string& name, const std::string& where) {
  if (!name.empty()) names.emplace(name, where);
}

std::vector<std::string> ListedClips() {
  Json j = Json::parse(ReadFile(kContent / "settings" / "SoundsResources.json"));
  return j.at("audioSource").get<std::vector<std::string>>();
}

// Components that name a clip: an AudioSource's "clip", an animation's "soundName".
void TemplateSounds(const Json& j, const std::string& where, Names& out) {
  if (j.is_object()) {
    auto type = j.find("type");
    if (type != j.end() && type->is_string()) {
      const char* field = *type == "AudioSource" ? "clip" : *type == "PlaySoundFromAnimation" ? "soundName" : nullptr;
      if (field)
        if (auto v = j.find(field); v != j.end() && v->is_string()) Add(out, v->get<std::string>(), where);
    }
    for (const auto& [key, value] : j.items()) TemplateSounds(value, where, out);
  } else if (j.is_array()) {
    for (const auto& value : j) TemplateSounds(value, where, out);
  }
}

Names ContentTemplateSounds() {
  Names out;
  for (const auto& e : fs::recursive_directory_iterator(kContent)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::string rel = fs::relative(e.path(), kSource).string();
    Json j = Json::parse(ReadFile(e.path()), nullptr, false);
    if (!j.is_discarded()) TemplateSounds(j, rel, out);
  }
  return out;
}

// The string literals of a C++ source with the code just before each (comments left out).
struct Literal {
  std::string text;
  std::string before;  // the preceding code, whitespace removed, at most 48 characters
  char after = 0;      // the first code character after the literal
};

std::vector<Literal> Literals(const std::string& src) {
  std::vector<Literal> out;
  std::string code;  // code so far without comments, strings or whitespace
  size_t i = 0;
  const size_t n = src.size();
  while (i < n) {
    char c = src[i];
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      while (i < n && src[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      size_t end = src.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
    } else if (c == '\'') {
      for (++i; i < n && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
      ++i;
      code += '\'';
    } else if (c == '"' && i > 0 && src[i - 1] == 'R') {
      size_t open = src.find('(', i);
      std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
      size_t end = src.find(close, open);
      i = end == std::string::npos ? n : end + close.size();
      code += '"';
    } else if (c == '"') {
      Literal lit;
      for (++i; i < n && src[i] != '"'; ++i) {
        if (src[i] == '\\' && i + 1 < n) ++i;
        lit.text += src[i];
      }
      ++i;
      lit.before = code.substr(code.size() > 48 ? code.size() - 48 : 0);
      size_t j = src.find_first_not_of(" \t\r\n", i);
      lit.after = j == std::string::npos ? 0 : src[j];
      out.push_back(std::move(lit));
      code += '"';
    } else {
      if (!std::isspace(static_cast<unsigned char>(c))) code += c;
      ++i;
    }
  }
  return out;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsSoundCall(const std::string& before) {
  for (const char* call : {"PlayOneShotSound(", "PlayLoopSound(", "PlayAmbientSound(", "PlayOneShotWithDelay(",
                           "PlayOneShot(", "PlaySound(", "SetClip(", "AudioClip::Get("})
    if (EndsWith(before, call)) return true;
  return false;
}

// `kSomethingMusic = "..."` or `kSomethingSound = "..."`.
bool IsSoundConstant(const std::string& before) {
  if (before.empty() || before.back() != '=') return false;
  size_t end = before.size() - 1;
  size_t start = end;
  while (start > 0 && (std::isalnum(static_cast<unsigned char>(before[start - 1])) || before[start - 1] == '_')) --start;
  std::string id = before.substr(start, end - start);
  return id.size() > 1 && id[0] == 'k' && (id.find("Music") != std::string::npos || id.find("Sound") != std::string::npos);
}

bool IsClipStyle(const std::string& s) {
  if (s.rfind("m3_", 0) != 0 && s.rfind("map_", 0) != 0) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

struct CodeSounds {
  Names names;  // whole names
  Names stems;  // beginnings of numbered names
};

CodeSounds CodeSoundNames() {
  CodeSounds out;
  for (const char* folder : kCodeFolders) {
    for (const auto& e : fs::recursive_directory_iterator(kSource / folder)) {
      auto ext = e.path().extension();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::string rel = fs::relative(e.path(), kSource).string();
      for (const Literal& lit : Literals(ReadFile(e.path()))) {
        bool named = IsSoundCall(lit.before) || IsSoundConstant(lit.before) || IsClipStyle(lit.text);
        if (!named || lit.text.empty()) continue;
        bool stem = lit.after == '+' || EndsWith(lit.text, "_0") || EndsWith(lit.text, "_");
        Add(stem ? out.stems : out.names, lit.text, rel);
      }
    }
  }
  return out;
}

class ContentSoundsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::AudioClip::SetFolder((kContent / "sounds").string());
  }
  void TearDown() override {
    engine::AudioClip::SetFolder("");
    EngineTest::TearDown();
  }
  // "name (where)" for each name without a readable clip.
  static std::vector<std::string> Missing(const Names& names) {
    std::vector<std::string> out;
    for (const auto& [name, where] : names) {
      engine::AudioClipPtr clip = engine::AudioClip::Get(name);
      if (!clip->found || clip->length <= 0) out.push_back(name + " (" + where + ")");
    }
    return out;
  }
};

std::string Lines(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += "\n  " + x;
  return s;
}

TEST_F(ContentSoundsTest, EveryListedClipHasAReadableFile) {
  Names listed;
  for (const std::string& n : ListedClips()) Add(listed, n, "content/settings/SoundsResources.json");
  auto missing = Missing(listed);
  EXPECT_TRUE(missing.empty()) << "clips without a file in content/sounds:" << Lines(missing);
}

TEST_F(ContentSoundsTest, EverySoundOfTheTemplatesAndScenesHasAFile) {
  auto missing = Missing(ContentTemplateSounds());
  EXPECT_TRUE(missing.empty()) << "template sounds without a file in content/sounds:" << Lines(missing);
}

TEST_F(ContentSoundsTest, EverySoundTheCodePlaysIsListedAndHasAFile) {
  CodeSounds code = CodeSoundNames();
  // The reader sees both kinds of names: a constant, a call and a numbered stem.
  ASSERT_TRUE(code.names.count("meta_game_loop") && code.names.count("m3_swap_snd") && code.stems.count("m3_tap_ice_0"))
      << "the source reader found " << code.names.size() << " names";

  std::vector<std::string> listed = ListedClips();
  std::set<std::string> list(listed.begin(), listed.end());
  std::vector<std::string> unlisted;
  for (const auto& [name, where] : code.names)
    if (!list.count(name)) unlisted.push_back(name + " (" + where + ")");
  EXPECT_TRUE(unlisted.empty()) << "played by the code but not in SoundsResources (never played):" << Lines(unlisted);

  auto missing = Missing(code.names);
  EXPECT_TRUE(missing.empty()) << "played by the code without a file in content/sounds:" << Lines(missing);

  std::vector<std::string> emptyStems;
  for (const auto& [stem, where] : code.stems) {
    bool any = std::any_of(listed.begin(), listed.end(), [&](const std::string& n) {
      return n.size() > stem.size() && n.rfind(stem, 0) == 0 && std::isdigit(static_cast<unsigned char>(n[stem.size()])) &&
             engine::AudioClip::Get(n)->found;
    });
    if (!any) emptyStems.push_back(stem + " (" + where + ")");
  }
  EXPECT_TRUE(emptyStems.empty()) << "numbered sounds with no clip of that stem:" << Lines(emptyStems);
}

}  // namespace
