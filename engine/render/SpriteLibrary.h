// Sprites by name. A sprite is content/sprites/NAME.png when that file exists, else a drawn
// placeholder that keeps every item recognisable: names with a colour word (blue, green, red,
// violet, yellow, orange as a word of the name: "ChipRed", "chip_red") are chips of that
// colour, each colour with its own shape; any other name is a rounded tile labelled with the
// name.
//
// Sizes are known without drawing anything (a headless run never decodes or draws a sprite):
// a placeholder is 100x100 px, a PNG's size comes from its header. At the default 100 pixels
// per unit a placeholder is one world unit square.
//
// The cache, the folder and the drawn pictures belong to the running Engine: a new Engine
// starts empty, with the default folder. Without an Engine (tools, content checks) the calls
// work on a library of their own, which the next Engine empties. The sources belong to the run.
//
//   const engine::Sprite& s = engine::SpriteLibrary::Get("ChipBlue");
//   engine::Vector2 worldSize = s.size();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
  std::string name;
  int width = 100;  // pixels
  int height = 100;
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};  // in [0, 1] from the bottom-left corner
  bool fromFile = false;      // a PNG rather than a placeholder
  std::string path;           // the PNG, when fromFile
  // Pixels made at run time (a downloaded picture): width x height RGBA, rows from the top.
  std::shared_ptr<const std::vector<uint8_t>> pixels;

  // Size in world units.
  Vector2 size() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

enum class PlaceholderShape { Tile, Circle, Square, Diamond, Triangle, Hexagon, Star };

class SpriteLibrary {
 public:
  static constexpr int kPlaceholderSize = 100;
  static constexpr float kDefaultPixelsPerUnit = 100;

  // The sprite for a name, looked up once and cached. Never fails: a name that is empty,
  // unsafe as a path ("../x"), or whose PNG is unreadable gets a placeholder (logged once).
  static const Sprite& Get(std::string_view name);
  // A source asked before the folder, in the order added (a content bundle's sprites): it
  // answers a sprite record, or nullopt to pass. Sources live for the run.
  using Source = std::function<std::optional<Sprite>(std::string_view name)>;
  static void AddSource(Source source);
  // Folder the PNGs come from; default ContentPath()/sprites. Clears the cache.
  static void SetFolder(std::string folder);
  static std::string Folder();
  // Forgets every cached sprite and drawn image (textures are made again on next use).
  static void Clear();
  // A sprite of run-time pixels (width x height RGBA, rows from the top) under `name`,
  // replacing any sprite of that name; false (nothing changed) when the sizes do not match.
  // Like Remove, it changes Version(), so renderers make their textures again.
  static bool SetPixels(std::string_view name, int width, int height, std::vector<uint8_t> rgba);
  // Forgets one sprite and its drawn image; the name looks itself up anew on its next use.
  static void Remove(std::string_view name);
  // Changes on every Clear, so renderers know to drop their textures.
  static uint32_t Version();

  // What a placeholder for `name` looks like; `colour` gets the chip or tile colour.
  static PlaceholderShape ShapeFor(std::string_view name, Color* colour = nullptr);
};

}  // namespace engine
