/*
 * Turns a field part into a board of records with views, then marks it generated and passes play
 * requests on to liveBoard. GenerateField runs the steps in a fixed order: records first, then
 * cell views, and after them the items, walls and plaids that look up those cell views. The view
 * builders skip a record that already holds a view, so running one again fills in what lacks one.
 * Without a liveBoard, swipes and bonus taps are logged, while kills, checks, dishes and
 * generation do nothing.
 */
#include "match/live/GameField.h"

#include "field/HintsLevelFlow.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "field/FieldQueries.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/SpecialItemData.h"
#include "field/WallData.h"
#include "match/live/CellView.h"
#include "match/live/CellViewBorderComponent.h"
#include "match/live/CoverLayers.h"
#include "match/views/BoardItemViews.h"
#include "match/views/LivesComponent.h"
#include "match/views/PlaidView.h"
#include "match/views/ShutterView.h"
#include "match/views/ViewDeformationController.h"
#include "match/views/WallView.h"
#include "shell/GameItemsLoader.h"

ENGINE_COMPONENT(GameField, "GameField");

namespace {
// A value without a registered name still gets a distinct one: 57 would become "GameItem57".
std::string KindName(GameItem kind) {
  std::string_view n = BoardEnum::Name(kind);
  return n.empty() ? "GameItem" + std::to_string(static_cast<int>(kind)) : std::string(n);
}

std::shared_ptr<const engine::Template> TemplateFor(GameItem kind) {
  if (GameItemsLoader* loader = GameItemsLoader::Instance()) return loader->LoadPrefab(kind);
  return GameItemsLoader::LoadItem(kind);
}
// Finds the highest y and the leftmost x over all the shutters, which may come from two different
// shutters, and hands that one corner to each of them.
void LayOutShutters(const std::vector<ShutterView*>& shutters) {
  if (shutters.empty()) return;
  float maxY = shutters.front()->transform()->position().y, minX = shutters.front()->transform()->position().x;
  for (ShutterView* s : shutters) {
    engine::Vector3 p = s->transform()->position();
    maxY = std::max(maxY, p.y);
    minX = std::min(minX, p.x);
  }
  for (ShutterView* s : shutters) {
    engine::Vector3 p = s->transform()->position();
    s->UpdateTextureSprite({minX, maxY, 0});
    // The order grows to the right and upward: a shutter at (2, 3) gets 2 + 3 + 10 = 15. The casts
    // cut toward zero, so positions between -1 and 1 count as 0.
    s->SetShutterOrder(static_cast<int>(p.x) + static_cast<int>(p.y) + 10);
  }
}
}  // namespace

GameField* GameField::Create(const FieldPart& part, const AvailableColors& colors, engine::Transform* parent,
                             bool shutterTexture) {
  engine::GameObject* go = nullptr;
  try {
    go = engine::Instantiate("GameField", parent);
  } catch (const std::exception& e) {
    engine::Log(std::string("GameField template: ") + e.what() + "; a bare field stands in");
  }
  if (!go) go = engine::GameObject::Create("GameField", parent);
  go->name = "GameField" + std::to_string(part.fieldPartIndex);
  GameField* field = go->GetComponent<GameField>();
  // A template may already carry the component; a bare object does not.
  if (!field) field = go->AddComponent<GameField>();
  field->GenerateField(part, colors, shutterTexture);
  return field;
}

void GameField::Clear() {
  ForgetHintsAndShuffle();
  fieldData.reset();
  fieldGenerated = false;
  // The children are copied to a list first, so destroying one cannot shift the indices of those
  // still to be visited.
  for (engine::Transform* child : [this] {
         std::vector<engine::Transform*> kids;
         for (int i = 0; i < transform()->childCount(); ++i) kids.push_back(transform()->GetChild(i));
         return kids;
       }())
    engine::Destroy(child->gameObject());
}

void GameField::GenerateField(const FieldPart& part, const AvailableColors& fieldColors, bool shutterTexture) {
  Clear();
  fieldPartIndex = part.fieldPartIndex;
  startBonusesInProcess = !startBonuses.empty();
  // The patterns must be ready here because the builder takes them on the next line.
  patterns = CreatePatterns(LoadPatternsText(), GameParameters::Instance().createBonuses);
  BuiltField built = FieldBuilder::GenerateField(part, fieldColors, patterns);
  fieldData = std::move(built.fieldData);
  fieldWidth = built.fieldWidth;
  fieldHeight = built.fieldHeight;
  compassArrowDirection = built.compassArrowDirection;
  nextCompassArrowDirection = built.nextCompassArrowDirection;
  settled = built.settled;
  UpdateCellsViews();
  UpdateItemsViews();
  // Comes after the item views, since the layout searches for shutter views that must exist by
  // then.
  if (shutterTexture) UpdateShuttersTexture();
  UpdateWallsViews();
  UpdatePlaidsViews();
  FieldGenerated();
}

// Raises both start-bonus flags once. showStartBonusesOnCheck works as a latch: while it is set,
// further calls change nothing. A tutorial that holds the board postpones this, as no flag has
// been touched when the method returns.
void GameField::CheckForStartBonuses() {
  std::vector<std::pair<int, int>> swipeCells;
  if (TutorialHoldsBoard(swipeCells)) return;
  if (showStartBonusesOnCheck || (startBonuses.empty() && stackBonuses.empty())) return;
  startBonusesInProcess = true;
  showStartBonusesOnCheck = true;
}

// Rows count downward while world y grows upward, hence the swapped subtraction. On a 9 x 9 field
// cell (0, 0) lies at (-4, 4) and cell (4, 4) at the origin. The halves are integer divisions, so
// an 8-wide field runs from -4 to 3.
engine::Vector3 GameField::CellLocalPosition(int x, int y) const {
  return {static_cast<float>(x - fieldWidth / 2), static_cast<float>(fieldHeight / 2 - y), 0};
}

// Tries the template and falls back to a placeholder when it is missing, throws, or has no
// ItemView. Callers rely on this and use the returned view without a null check.
ItemView* GameField::InstantiateItemView(GameItem kind, engine::Transform* parent) {
  std::string name = KindName(kind);
  engine::GameObject* go = nullptr;
  if (auto t = TemplateFor(kind)) {
    try {
      go = engine::Instantiate(*t, parent);
    } catch (const std::exception& e) {
      engine::Log("Template of " + name + " cannot be built: " + e.what());
    }
  }
  if (go) {
    if (auto* view = go->GetComponent<ItemView>()) return view;
    engine::Log("Template of " + name + " has no ItemView");
    // Removes the unusable object, which would otherwise stay under the parent beside the
    // placeholder.
    engine::Destroy(go);
  }
  engine::Log("No template for " + name + ": a placeholder view stands in");
  go = engine::GameObject::Create(name, parent);
  auto* view = go->AddComponent<ItemView>();
  engine::GameObject* sprite = engine::GameObject::Create("Sprite", go->transform());
  auto* r = sprite->AddComponent<engine::SpriteRenderer>();
  r->sprite = "Missing_" + name;
  r->sortingLayerName = "Chips";
  r->sortingOrder = 40;
  return view;
}

void GameField::UpdateCellsViews() {
  if (!fieldData) return;
  for (CellData& cell : fieldData->cellsData) {
    if (cell.cellView) continue;
    engine::GameObject* go = nullptr;
    if (auto t = TemplateFor(GameItem::EmptyCell)) {
      try {
        go = engine::Instantiate(*t, transform());
      } catch (const std::exception& e) {
        engine::Log(std::string("Template of EmptyCell cannot be built: ") + e.what());
      }
    }
    if (!go) go = engine::GameObject::Create("EmptyCell", transform());
    CellView* view = go->GetComponent<CellView>();
    if (!view) view = go->AddComponent<CellView>();
    go->name = "Cell" + std::to_string(cell.x) + "_" + std::to_string(cell.y);
    go->transform()->localPosition = CellLocalPosition(cell.x, cell.y);
    cell.cellView = view;
    view->Init(this, &cell);
    // Links record and view both ways. The cell view is the parent, so these pieces move with
    // their cell.
    auto attach = [&](GameItem kind, ItemData* record) {
      if (!record) return;
      ItemView* item = InstantiateItemView(kind, go->transform());
      item->data = record;
      record->itemView = item;
    };
    // A generator cell shows where new pieces come from.
    if (cell.generator)
      InstantiateItemView(cell.generator->customGenerator ? GameItem::CustomGenerator : GameItem::Genarator,
                          go->transform());
    attach(GameItem::PortalIn, cell.portalIn);
    attach(GameItem::PortalOut, cell.portalOut);
    attach(GameItem::ArtefactOut, cell.artefactOut);
    // A cell that does not exist still keeps its view object, linked and positioned; only its
    // background and borders are taken away.
    if (!cell.exist) {
      if (engine::SpriteRenderer* bg = view->bgSprite.Get()) {
        bg->sprite.clear();
        bg->SetEnabled(false);
      }
      if (CellViewBorderComponent* b = view->borderComponent.Get()) b->ClearBorders();
      continue;
    }
    view->SetSprite();
    if (CellViewBorderComponent* b = view->borderComponent.Get())
      b->SetBgSprites(FieldQueries::AroundCellsCode(*fieldData, &cell));
  }
}

void GameField::UpdateItemsViews() {
  if (!fieldData) return;
  // The size is read anew on each pass and the item is fetched by index, so the walk stays valid
  // even if the list grows while views are being made.
  for (size_t i = 0; i < fieldData->itemsData.size(); ++i) {
    ItemData* item = fieldData->itemsData[i];
    if (!item || item->itemView) continue;
    ItemView* view = InstantiateItemView(item->gameItem, nullptr);
    // Set before Init, so the view already knows its generator when it is initialised.
    if (item->generatorCell)
      if (CellView* gen = item->generatorCell->cellView.Get()) view->generatorTransform = gen->transform();
    item->itemView = view;
    view->Init(item);
    view->gameObject()->name = KindName(item->gameItem) + "(" + std::to_string(i) + ")";
  }
}

// Takes the shutters of the whole scene, whereas the overload below takes only those under the
// given fields. Both lay them out as one group with one common corner, even across field parts.
void GameField::UpdateShuttersTexture() { LayOutShutters(engine::SceneManager::FindObjectsOfType<ShutterView>(true)); }

void GameField::UpdateShuttersTexture(const std::vector<GameField*>& fields) {
  std::vector<ShutterView*> shutters;
  for (GameField* field : fields)
    if (field)
      for (ShutterView* s : field->GetComponentsInChildren<ShutterView>(true)) shutters.push_back(s);
  LayOutShutters(shutters);
}

void GameField::UpdateWallsViews() {
  if (!fieldData) return;
  for (WallData* wall : fieldData->wallsData) {
    if (!wall || wall->wallView) continue;
    CellData* a = fieldData->GetCellByCoords(wall->cell1xIndex, wall->cell1yIndex);
    CellData* b = fieldData->GetCellByCoords(wall->cell2xIndex, wall->cell2yIndex);
    // The wall's place is worked out from both cell views, so a wall with either one absent cannot
    // be placed.
    if (!a || !b || !a->cellView || !b->cellView) {
      engine::Log("Wall outside its field part skipped");
      continue;
    }
    ItemView* view = InstantiateItemView(GameItem::Wall, transform());
    if (LivesComponent* lives = view->GetComponent<LivesComponent>()) lives->SetLives(1);
    auto* wallView = dynamic_cast<WallView*>(view);
    if (wallView) {
      wallView->wall = wall;
      wall->wallView = wallView;
    }
    engine::Vector3 pa = a->cellView->transform()->position(), pb = b->cellView->transform()->position();
    // Halfway between the two cells: with centres at x = 1 and x = 2 the wall stands at 1.5.
    view->transform()->SetPosition((pa + pb) / 2);
    // Equal x means one cell lies above the other, and the wall is turned to lie between them;
    // side neighbours keep the unrotated view.
    view->transform()->localRotation = engine::Quaternion::AngleZ(a->x == b->x ? -90.0f : 0.0f);
  }
}

void GameField::UpdatePlaidsViews() {
  if (!fieldData) return;
  // A copy, because DestroyPlaid at the end of the loop erases from plaidsData, which would
  // invalidate an iteration over the original.
  std::vector<PlaidData*> plaids = fieldData->plaidsData;
  for (PlaidData* plaid : plaids) {
    if (!plaid || plaid->plaidView) continue;
    ItemView* view = InstantiateItemView(GameItem::Plaid, transform());
    auto* plaidView = dynamic_cast<PlaidView*>(view);
    if (!plaidView) {
      engine::Log("Template of Plaid has no PlaidView");
      plaidView = view->gameObject()->AddComponent<PlaidView>();
    }
    plaid->itemView = plaidView;
    plaid->plaidView = plaidView;
    plaidView->Init(plaid);
    // The plaid's origin is the cell at (x1, y1); the part indices and centre offsets below count
    // from there.
    if (CellData* corner = fieldData->GetCellByCoords(plaid->x1, plaid->y1); corner && corner->cellView)
      plaidView->transform()->SetPosition(corner->cellView->transform()->position());
    int width = plaid->Width(), height = plaid->Height();
    for (int i = 0; i < width; ++i)
      for (int j = 0; j < height; ++j) {
        CellData* cell = fieldData->GetCellByCoords(plaid->x1 + i, plaid->y1 + j);
        if (!cell) continue;
        // The mark ties each covered cell to its plaid; PlaceOnPress and the goal count consult
        // it, and DestroyPlaid takes it away.
        cell->plaid = plaid;
        plaidView->CreatePlaidPart(i, j, width, height, cell);
      }
    // Half of width - 1 is the distance from the corner cell's centre to the plaid's middle: 1 for
    // three cells, 0.5 for two.
    plaidView->UpdateGridLayoutGroup(width, (width - 1) * 0.5f);
    plaidView->CreateChainAndCenterGoal((width - 1) * 0.5f, (height - 1) * 0.5f);
    // A count of zero means the goal is taken from the board: the number of matching pieces
    // outside the plaids. If there are none, the plaid is removed at once. The view receives the
    // difference from its own count, so 12 pieces against a view count of 0 pass 12.
    if (plaid->count == 0) {
      plaid->count = CountPlaidGoals(plaid->goalColor);
      if (plaid->count != 0) plaidView->UpdateCount(0, plaid->count - plaidView->count);
      else DestroyPlaid(plaid);
    }
  }
}

int GameField::CountPlaidGoals(ItemColor color) const {
  if (!fieldData) return 0;
  // The pieces of that colour of any kind outside every plaid (a piece under a plaid cannot
  // be matched while the plaid lies there).
  auto underPlaid = [this](const CellData& cell) {
    // The rectangles are tested as well as the cell marks because UpdatePlaidsViews counts for one
    // plaid before later ones have marked their cells. Bounds are inclusive: x1 = 2 and x2 = 4
    // cover three columns.
    for (const PlaidData* p : fieldData->plaidsData)
      if (p && cell.x >= p->x1 && cell.x <= p->x2 && cell.y >= p->y1 && cell.y <= p->y2) return true;
    return cell.plaid != nullptr;
  };
  int n = 0;
  for (const CellData& cell : fieldData->cellsData) {
    const ItemData* item = cell.itemData;
    if (cell.exist && item && !item->placeholder && item->itemColor == color && !underPlaid(cell)) ++n;
  }
  return n;
}

// Detaches the plaid from its cells and from the list before its view is destroyed, so neither
// leads to it any more. Needs fieldData to be present.
void GameField::DestroyPlaid(PlaidData* plaid) {
  for (CellData& cell : fieldData->cellsData)
    if (cell.plaid == plaid) cell.plaid = nullptr;
  auto& list = fieldData->plaidsData;
  list.erase(std::remove(list.begin(), list.end(), plaid), list.end());
  // The list holds plain pointers, so erasing the entry did not free the record and it can still
  // be marked.
  plaid->killed = true;
  if (PlaidView* v = plaid->plaidView.Get()) engine::Destroy(v->gameObject());
}

void GameField::FieldGenerated() {
  fieldGenerated = true;
  if (!fieldData) return;
  // Does nothing for a controller that is absent or already on, so the loop below may call it for
  // each matching cell.
  auto enable = [](engine::Ref<engine::Component>& c) {
    if (engine::Component* comp = c.Get(); comp && !comp->enabled()) comp->SetEnabled(true);
  };
  // Called for their effect, with the results dropped, and placed ahead of the loop that reads the
  // controller references.
  PlateController::Of(*this);
  CarpetController::Of(*this);
  JellyController::Of(*this);
  for (const CellData& cell : fieldData->cellsData) {
    if (cell.jelly) enable(jellyController);
    if (cell.IsBush()) enable(bushController);
    if (cell.plate) enable(plateController);
    if (cell.carpet) enable(carpetController);
  }
  FieldBuilder::MarkFieldGenerated(*fieldData);
}

void GameField::CenterField() {
  if (!fieldData) return;
  engine::Vector3 sum{};
  // Starting at 1 keeps the division valid when no cell has a view; the sum is then zero and the
  // field stays where it is.
  int count = 1;
  for (const CellData& cell : fieldData->cellsData)
    if (CellView* v = cell.cellView.Get()) {
      sum += v->transform()->localPosition;
      ++count;
    }
  transform()->SetPosition(transform()->position() - sum / static_cast<float>(count));
}

void GameField::FieldAppearance(bool momental) {
  if (!momental || !fieldData) return;
  for (const CellData& cell : fieldData->cellsData)
    if (CellView* v = cell.cellView.Get()) v->SetAplha(1);
  // Set through the class rather than on one view, so it is not tied to this field's items.
  ItemView::SetFieldAppearanceComplete(true);
}

void GameField::FieldDisappear() {
  if (!fieldData) return;
  for (const CellData& cell : fieldData->cellsData)
    if (CellView* v = cell.cellView.Get()) v->SetAplha(0);
}

CellData* GameField::GetCellByCoord(int x, int y) const {
  return fieldData ? fieldData->GetCellByCoords(x, y) : nullptr;
}

// The corners may come in either order and both are included. Cells are listed column by column:
// (3, 2) and (2, 3) give (2, 2), (2, 3), (3, 2), (3, 3). Coordinates without a cell are left out.
std::vector<CellData*> GameField::GetCellsInRange(const CellData* startCell, const CellData* endCell) const {
  std::vector<CellData*> out;
  if (!startCell || !endCell) return out;
  int x0 = std::min(startCell->x, endCell->x), x1 = std::max(startCell->x, endCell->x);
  int y0 = std::min(startCell->y, endCell->y), y1 = std::max(startCell->y, endCell->y);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if (CellData* c = GetCellByCoord(x, y)) out.push_back(c);
  return out;
}

// Returns null, with nothing created, for a missing or non-existing cell or before the field has
// data. Without overrideExistItem the record points at the cell, but the cell's own pointers stay
// unchanged, so linking them is up to the caller.
ItemView* GameField::CreateItem(GameItem item, CellView* cellView, bool overrideExistItem) {
  CellData* cell = cellView ? cellView->data : nullptr;
  if (!cell || !cell->exist || !fieldData) return nullptr;
  ItemData* record = fieldData->Make<ItemData>();
  fieldData->AddItem(record);
  if (overrideExistItem) {
    // Jelly has its own slot in the cell, so placing it leaves the main item alone; any other kind
    // replaces that item.
    if (item != GameItem::Jelly && cell->itemData) {
      ItemData* old = cell->itemData;
      if (auto* chip = dynamic_cast<ChipView*>(old->itemView.Get())) chip->dieWithParticles = false;
      // Runs while the cell still points at the old record; the slot is refilled only afterwards.
      // Without a liveBoard the kill does nothing and the slot is simply overwritten.
      KillItem(old, 0, 0, true);
    }
    if (item == GameItem::Jelly) cell->jelly = record;
    else cell->itemData = record;
  }
  record->itemColor = ItemColor::None;
  record->gameItem = item;
  record->lives = 1;
  record->cellData = cell;
  ItemView* view = InstantiateItemView(item, nullptr);
  record->itemView = view;
  // Kind, colour, lives and cell are all filled in by now, so Init receives a complete record.
  view->Init(record);
  if (liveBoard) liveBoard->ItemCreated(item, cellView->transform()->position());
  if (item != GameItem::Jelly) {
    auto* appearance = view->gameObject()->AddComponent<AppearanceDeformation>();
    if (auto* controller = view->GetComponent<ViewDeformationController>()) controller->SetAppearance(appearance);
  }
  return view;
}

void GameField::LogWithoutBoard(const std::string& request) const {
  engine::Log("GameField" + std::to_string(fieldPartIndex) + ": " + request + " (no live board)");
}

void GameField::SwipeCell(CellData& cell, SwipeDirection direction) {
  // Comes before the board test, so the move help ends even when no board takes the swipe.
  BreakMoveHelp();
  if (liveBoard) liveBoard->SwipeCell(*this, cell, direction);
  else LogWithoutBoard("swipe " + cell.ToString() + " " + std::to_string(static_cast<int>(direction)));
}

void GameField::ActivateBonus(CellData& cell) {
  BreakMoveHelp();
  if (liveBoard) liveBoard->ActivateBonus(*this, cell);
  else LogWithoutBoard("bonus tap " + cell.ToString());
}

void GameField::KillItem(ItemData* item, float hitDelay, float removeDelay, bool checkGoals) {
  // Accepts null, so a caller may pass a cell's item without checking that there is one.
  if (!item) return;
  if (liveBoard) liveBoard->KillItem(*this, item, hitDelay, removeDelay, checkGoals);
}

void GameField::CheckWithDelay() {
  if (liveBoard) liveBoard->CheckWithDelay(*this);
}

void GameField::ActivateDish(ItemView& dish) {
  if (liveBoard) liveBoard->ActivateDish(*this, dish);
}

void GameField::GenerateItem(CellData& cell, bool setPositionOverGenerator, float fallingDistance) {
  if (liveBoard) liveBoard->GenerateItem(*this, cell, setPositionOverGenerator, fallingDistance);
}
