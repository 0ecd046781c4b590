/*
 * Turns a level file into fields on the board. PrepareLevel parses the file into a static slot,
 * and the scene's Start later reads that slot and passes it to Show, so a level has to be prepared
 * before the scene starts or level 1 is used. Show removes the old fields, has BuildParts create
 * and centre the new ones, stacks them, and then starts their appearance and attaches them to the
 * scene's own board when no other was given.
 */
#include "match/live/BoardScene.h"

#include <cstdio>
#include <filesystem>

#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/ui/UiSystem.h"
#include "field/DataParser.h"
#include "field/FieldBuilder.h"
#include "match/live/GameField.h"
#include "match/live/InputManager.h"
#include "match/views/ItemView.h"
#include "shell/GameItemsLoader.h"

ENGINE_COMPONENT(BoardScene, "BoardScene");

// The number is padded to four digits, so 7 gives Lvl_0007.xml. When neither file exists the main
// path is returned, and reading it then reports the failure.
std::string BoardScene::LevelPath(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Lvl_%04d.xml", number);
  std::string main = engine::Paths::ContentPath() + "/korrin/XML/Levels/Main/" + name;
  // Levels that show a feature off (never shipped, never in the level list) sit beside the main ones.
  std::string showcase = engine::Paths::ContentPath() + "/korrin/XML/Levels/Showcase/" + name;
  return !std::filesystem::exists(main) && std::filesystem::exists(showcase) ? showcase : main;
}

bool BoardScene::PrepareLevel(int number, std::string& error) {
  if (number < 1 || number > kMaxLevel) {
    error = "level " + std::to_string(number) + " is outside 1.." + std::to_string(kMaxLevel);
    return false;
  }
  // Parsed into a local first, so a failed read leaves the previously prepared level and its
  // number as they were.
  GameFieldSaveData level;
  if (!DataParser::ReadLevelFile(LevelPath(number), level, error)) return false;
  prepared_ = std::move(level);
  preparedNumber_ = number;
  return true;
}

bool BoardScene::Load(engine::Engine& engine, engine::Runner& runner, int number, uint64_t seed, std::string& error) {
  if (!runner.Open(error)) return false;
  engine::ui::Install(engine, &runner.backend());
  // Seeded before the scene is loaded, so what the build draws from the shared random source
  // follows from the seed.
  engine::Random::Seed(seed);
  if (!PrepareLevel(number, error)) return false;
  if (!engine::SceneManager::LoadScene("Board")) {
    error = "cannot load the Board scene";
    return false;
  }
  return true;
}

void BoardScene::Start() {
  if (!prepared_) {
    std::string error;
    // On success this fills the slot, so the dereference below holds on both paths.
    if (!PrepareLevel(1, error)) {
      engine::Log("Board scene: " + error);
      return;
    }
  }
  Show(*prepared_);
}

std::vector<GameField*> BoardScene::BuildParts(const GameFieldSaveData& level, engine::Transform* parent,
                                               ILiveBoard* board,
                                               const std::function<void(GameField&, const FieldPart&)>& placePart) {
  if (GameItemsLoader* loader = GameItemsLoader::Instance()) {
    std::vector<GameItem> kinds;
    // Walks the enum by value, so a kind is cached here only if it lies between EmptyCell and
    // Plaid.
    for (int k = static_cast<int>(GameItem::EmptyCell); k <= static_cast<int>(GameItem::Plaid); ++k)
      kinds.push_back(static_cast<GameItem>(k));
    loader->CachePackaged(kinds);
  }
  std::vector<GameField*> built;
  const std::vector<FieldPart> parts = FieldBuilder::SplitFieldParts(level);
  for (const FieldPart& part : parts) {
    // The shutters of all parts share one texture grid: laid out once, when the last is built.
    GameField* field = GameField::Create(part, level.availableColors, parent, false);
    if (&part == &parts.back()) {
      // The last field joins the list just for this call, so the update sees every part. It is
      // taken out again because the end of the loop adds it for good.
      built.push_back(field);
      GameField::UpdateShuttersTexture(built);
      built.pop_back();
    }
    field->liveBoard = board;
    if (placePart) placePart(*field, part);
    field->CenterField();
    built.push_back(field);
  }
  return built;
}

void BoardScene::Show(const GameFieldSaveData& level) {
  for (auto& f : fields)
    if (GameField* field = f.Get()) engine::Destroy(field->gameObject());
  fields.clear();

  // Attaches the bonus pieces once; a second Show finds them in place and skips this.
  if (!liveBoard && ownBoard_.bonusActivator != &ownBonuses_) ownBonuses_.Attach(ownBoard_);
  std::vector<GameField*> built = BuildParts(level, transform(), liveBoard ? liveBoard : &ownBoard_);
  float totalHeight = 0;
  // Two rows of each field's height are left out of the stacking. For parts of 7 and 4 remaining
  // rows the total is 7 + 4 + 1 = 12.
  for (GameField* field : built) totalHeight += static_cast<float>(field->fieldHeight - 2);
  totalHeight += static_cast<float>(built.size() > 0 ? built.size() - 1 : 0);
  // Parts from the top down, a one-cell gap between them, the whole stack centred.
  float top = totalHeight / 2;
  for (GameField* field : built) {
    float h = static_cast<float>(field->fieldHeight - 2);
    engine::Vector3 p = field->transform()->localPosition;
    // Adds to the position that centring gave the field. In the 7 and 4 example top starts at 6,
    // the first part is shifted by 6 - 3.5 = 2.5, top drops by 8 to -2, and the second is shifted
    // by -4.
    field->transform()->localPosition = {p.x, p.y + top - h / 2, p.z};
    top -= h + 1;
    field->FieldAppearance(true);
    if (!liveBoard) ownBoard_.Attach(*field);
    fields.push_back(field);
  }
  if (!built.empty())
    if (InputManager* input = engine::SceneManager::FindObjectOfType<InputManager>()) input->gameField = built.front();
}
