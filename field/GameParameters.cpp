/*
 * Keeps one shared set of tuning values and moves it between memory and a JSON file. The first
 * Instance() call runs Load(), which lays the file's values over the defaults; Save() writes the
 * whole object back to the same path. Errors from parsing or writing are logged here and become
 * defaults or a false result. SetInstance() swaps the object that later Instance() calls return.
 */
#include "field/GameParameters.h"

#include "engine/io/Log.h"
#include "engine/io/Paths.h"

void engine::json::Codec<std::array<float, 5>>::Read(const Json& j, std::array<float, 5>& out) {
  if (!j.is_array() || j.size() != 5) throw DataError("expected an array of five numbers");
  std::array<float, 5> values{};
  // Elements go into a local array first, so an error at the third one leaves all five values in
  // `out` as they were.
  for (size_t i = 0; i < 5; ++i) fields::Within(fields::Index(i), [&] { FromJson(j[i], values[i]); });
  out = values;
}

engine::json::Json engine::json::Codec<std::array<float, 5>>::Write(const std::array<float, 5>& v) {
  Json a = Json::array();
  for (float f : v) a.push_back(ToJson(f));
  return a;
}

namespace {
// A function-local static is built on the first call, so other static initialisers can use it
// whatever their order; it starts empty, which Instance() takes as not loaded yet.
std::unique_ptr<GameParameters>& Shared() {
  static std::unique_ptr<GameParameters> instance;
  return instance;
}
}  // namespace

GameParameters& GameParameters::Instance() {
  auto& instance = Shared();
  if (!instance) instance = Load();
  return *instance;
}

// Frees the former object, so references taken from Instance() before this call must not be used
// after it. A null pointer makes the next Instance() load again.
void GameParameters::SetInstance(std::unique_ptr<GameParameters> parameters) { Shared() = std::move(parameters); }

std::string GameParameters::ParametersPath() { return engine::Paths::StreamingAssetsPath() + "/gameParameters.json"; }

std::unique_ptr<GameParameters> GameParameters::DefaultParameters() { return std::make_unique<GameParameters>(); }

std::unique_ptr<GameParameters> GameParameters::FromJson(std::string_view json) {
  auto parameters = DefaultParameters();
  engine::json::Parse(json, *parameters);
  return parameters;
}

std::unique_ptr<GameParameters> GameParameters::Load() {
  const std::string path = ParametersPath();
  // A missing file is a normal start and is not logged; one that exists but cannot be read or
  // parsed is.
  if (!engine::Paths::FileExists(path)) return DefaultParameters();
  auto text = engine::Paths::ReadTextFile(path);
  try {
    if (!text) throw std::runtime_error("cannot read " + path);
    return FromJson(*text);
  } catch (const std::exception& e) {
    engine::Log(std::string("Exception loading parameters file: ") + e.what());
    // Every reader expects an object: a broken file plays with the defaults.
    return DefaultParameters();
  }
}

void GameParameters::Reset() {
  SetInstance(DefaultParameters());
  Instance().Save();
}

std::string GameParameters::ToJson() const { return engine::json::Dump(*this); }

bool GameParameters::Save() const {
  try {
    // A false result is thrown so that it shares the logging and the false return with the other
    // errors.
    if (!engine::Paths::WriteFileAtomic(ParametersPath(), ToJson()))
      throw std::runtime_error("cannot write " + ParametersPath());
    return true;
  } catch (const std::exception& e) {
    engine::Log(std::string("Exception saving parameters file: ") + e.what());
    return false;
  }
}

const std::vector<std::string_view>& GameParameters::GroupStarts() {
  static const std::vector<std::string_view> starts = {"timeScale",
                                                       "fallSpeed",
                                                       "swipeTime",
                                                       "createBonuses",
                                                       "airplaneTakeOffRadius",
                                                       "highlightDelay",
                                                       "idleBonusTime",
                                                       "damageRecievedTime",
                                                       "lineEffectScale",
                                                       "explosionTime",
                                                       "colorChipParticlesDelay",
                                                       "fieldAppearanceDelay",
                                                       "turnCompassesDelay",
                                                       "chipFlyToPlaidGoalTime",
                                                       "useStreamingAssets"};
  return starts;
}
