/*
 * Decides which items may share a cell and carries out adding and removing them layer by layer. An
 * added item is mapped to its layer, the layers it conflicts with are cleared, and the item is
 * then stored and recorded through LevelEditor. Each removal first offers the item to
 * LevelEditor::ClearSpecificItems, because a multi-cell item has to be cut by the rules and not
 * from one cell alone. Cells share ownership of such items, so an item is marked destroyed only
 * once no cell holds it. Lookups treat a destroyed item as absent.
 */
#include "editor/GridCell.h"

#include "editor/LevelEditor.h"

using L = GameItemLayer;
using K = GameItem;

const std::vector<GameItemLayer>& GridCell::UsualMiddleLayers() {
  static const std::vector<L> v{L::Main,      L::Restrictable, L::RestrictableNoFirstSnail, L::Blocker,
                                L::MultiCell, L::Coverable,    L::Ground,                   L::Prill};
  return v;
}

const std::vector<GameItemLayer>& GridCell::UsualTopLayers() {
  static const std::vector<L> v{L::Jelly, L::Chain, L::Ice};
  return v;
}

// Two kinds mapped to the same layer can never lie in one cell together, since the cell's map has
// one entry per layer. A kind that yields None cannot be found by GetItem.
GameItemLayer GridCell::GetLayer(GameItem kind) {
  switch (kind) {
    case K::Genarator: case K::PortalOut: case K::CustomGenerator: return L::CellTop;
    case K::PortalIn: case K::ArtefactOut: return L::CellBottom;
    case K::Plate: return L::Plate;
    case K::Carpet: return L::Carpet;
    case K::ColorChip: case K::LineHorizontal: case K::LineVertical: case K::LineBoth: case K::SmallBomb:
    case K::Bomb: case K::BigBomb: case K::MegaBomb: case K::Rainbow: case K::ColorBomb: case K::Airplane:
    case K::ColorChipPattern: case K::Coin:
      return L::Main;
    case K::Artefact: case K::Flask: return L::Restrictable;
    case K::Compass: case K::BarrelOfHoney: return L::RestrictableNoFirstSnail;
    case K::BlockerStatic: case K::Stone: case K::Flower: case K::LogHorizontal: case K::LogVertical: case K::Bush:
      return L::Blocker;
    case K::Dish: case K::IdolHorizontal: case K::IdolVertical: case K::IdolBig: case K::Bulbs: case K::Column:
      return L::MultiCell;
    case K::BlockerDynamic: case K::Coconut: return L::Coverable;
    case K::Ground: return L::Ground;
    case K::Prill: return L::Prill;
    case K::Polaroid: return L::Polaroid;
    case K::Chain: return L::Chain;
    case K::Ice: return L::Ice;
    case K::Shutter: return L::Shutter;
    case K::Jelly: return L::Jelly;
    case K::Cloud: return L::Cloud;
    case K::Snail: return L::Snail;
    case K::Plaid: return L::Plaid;
    default: return L::None;  // None, EmptyCell, Wall, Eraser
  }
}

bool GridCell::IsCountedBonus(GameItem kind) {
  return kind == K::LineHorizontal || kind == K::LineVertical || kind == K::Bomb || kind == K::ColorBomb ||
         kind == K::Airplane;
}

// Called for an item whose kind differs from the tool. A Bomb tool therefore takes an Airplane,
// but leaves a Rainbow, which is not among the counted bonuses.
bool GridCell::ShouldRemoveItem(GameItem kind, GameItem existing) {
  if (kind == K::None || kind == K::EmptyCell || kind == K::Eraser) return true;
  return IsCountedBonus(kind) && IsCountedBonus(existing);
}

namespace {

// Duplicates are not filtered: ColorChip gets Main from GetLayer and again from the middle layers.
// The second visit finds the layer empty and does nothing.
void Append(std::vector<L>& out, const std::vector<L>& layers, std::initializer_list<L> without = {}) {
  for (L l : layers) {
    bool skip = false;
    for (L w : without) skip = skip || w == l;
    if (!skip) out.push_back(l);
  }
}

std::vector<L> AllLayersBut(std::initializer_list<L> without) {
  std::vector<L> all;
  for (int i = static_cast<int>(L::None); i <= static_cast<int>(L::Plaid); ++i) all.push_back(static_cast<L>(i));
  std::vector<L> out;
  Append(out, all, without);
  return out;
}

}  // namespace

// The Snail layer is in the short list too, so even a removal without associated layers reaches a
// snail in the cell; ClearSpecificItems then decides whether that snail is cut.
std::vector<GameItemLayer> GridCell::GetLayersToRemove(GameItem kind, bool shouldRemoveAssociatedLayers) {
  std::vector<L> out{GetLayer(kind), L::Snail};
  if (!shouldRemoveAssociatedLayers) return out;
  const auto& middle = UsualMiddleLayers();
  const auto& top = UsualTopLayers();
  switch (kind) {
    case K::None: case K::EmptyCell: case K::Eraser:
      return AllLayersBut({});
    case K::Snail:
      return AllLayersBut({L::Plaid, L::CellBottom, L::CellTop, L::Cloud});
    case K::Polaroid:
      return AllLayersBut({L::Plaid, L::Carpet});
    case K::ColorChip: case K::LineHorizontal: case K::LineVertical: case K::LineBoth: case K::SmallBomb:
    case K::Bomb: case K::BigBomb: case K::MegaBomb: case K::Rainbow: case K::ColorBomb: case K::Airplane:
    case K::ColorChipPattern: case K::Coin:
      Append(out, middle);
      out.push_back(L::Polaroid);
      break;
    case K::BlockerStatic: case K::Stone: case K::Flower: case K::LogHorizontal: case K::LogVertical: case K::Bush:
      Append(out, middle);
      Append(out, top);
      out.insert(out.end(), {L::Shutter, L::Polaroid});
      break;
    case K::Dish: case K::IdolHorizontal: case K::IdolVertical: case K::IdolBig: case K::Bulbs: case K::Column:
      Append(out, middle);
      Append(out, top);
      out.insert(out.end(), {L::Shutter, L::Cloud, L::Polaroid});
      break;
    case K::Artefact: case K::Flask: case K::Compass: case K::BarrelOfHoney:
      Append(out, middle);
      out.insert(out.end(), {L::Jelly, L::Polaroid});
      break;
    case K::BlockerDynamic: case K::Coconut:
      Append(out, middle);
      Append(out, top);
      out.push_back(L::Polaroid);
      break;
    case K::Ice:
      // Ice spares Main and both Restrictable layers, so a chip or an artefact can stay beneath
      // it.
      Append(out, middle, {L::Main, L::Restrictable, L::RestrictableNoFirstSnail});
      Append(out, top);
      out.push_back(L::Polaroid);
      break;
    case K::Chain:
      Append(out, middle, {L::Main, L::Restrictable, L::RestrictableNoFirstSnail});
      Append(out, top);
      out.insert(out.end(), {L::Shutter, L::Polaroid});
      break;
    case K::Jelly:
      Append(out, middle, {L::Main});
      Append(out, top);
      out.insert(out.end(), {L::Shutter, L::Cloud, L::Polaroid});
      break;
    case K::Ground:
      // Ground already has its own layer in the list; leaving out Prill is what lets the two lie
      // in one cell. The Prill case mirrors this.
      Append(out, middle, {L::Prill});
      Append(out, top);
      out.push_back(L::Polaroid);
      break;
    case K::Prill:
      Append(out, middle, {L::Ground});
      Append(out, top);
      out.push_back(L::Polaroid);
      break;
    case K::Shutter:
      out.insert(out.end(), {L::Blocker, L::MultiCell, L::Chain, L::Jelly, L::Cloud, L::Polaroid});
      break;
    case K::Cloud:
      out.insert(out.end(), {L::MultiCell, L::Shutter, L::Jelly, L::Cloud, L::Polaroid});
      break;
    case K::Plate:
      out.insert(out.end(), {L::Carpet, L::Polaroid});
      break;
    case K::Carpet:
      out.push_back(L::Plate);
      break;
    default:  // Genarator, PortalIn, PortalOut, ArtefactOut, Wall, CustomGenerator, Plaid
      out.push_back(L::Polaroid);
      break;
  }
  return out;
}

// The destroyed check matters because a cell's map can still point to an item that was already
// marked as gone.
std::shared_ptr<EditorItem> GridCell::GetShared(GameItemLayer layer) const {
  auto it = items.find(layer);
  if (it == items.end() || !it->second || it->second->destroyed) return nullptr;
  return it->second;
}

EditorItem* GridCell::Get(GameItemLayer layer) const { return GetShared(layer).get(); }

// Another kind in the same layer gives null: asking for Bomb in a cell with a ColorChip finds
// nothing, although Main is occupied.
EditorItem* GridCell::GetItem(GameItem kind) const {
  GameItemLayer layer = GetLayer(kind);
  if (layer == L::None) return nullptr;
  EditorItem* item = Get(layer);
  return item && item->gameItem == kind ? item : nullptr;
}

// The layer order wins over the order of `kinds`, because the outer loop walks the map.
std::pair<EditorItem*, GameItem> GridCell::FindItem(const std::vector<GameItem>& kinds) const {
  for (const auto& [layer, item] : items) {
    if (!item || item->destroyed) continue;
    for (GameItem k : kinds)
      if (item->gameItem == k) return {item.get(), k};
  }
  return {nullptr, K::None};
}

void GridCell::AddItem(const std::shared_ptr<EditorItem>& view, bool saveAction, bool shouldRemoveAssociatedLayers) {
  if (!view || !levelEditor) return;
  if (shouldRemoveAssociatedLayers) RemoveItem(view->gameItem, saveAction, true, false);
  GameItemLayer layer = GetLayer(view->gameItem);
  // An item still there is replaced: its leaving this cell is a change of its own.
  if (auto old = GetShared(layer); old && old != view) {
    // Reached mainly when the caller skipped the clearing, since that clearing visits the kind's
    // own layer as well. The Delete record comes before the Create, so replaying keeps the order
    // of the change.
    levelEditor->SaveAction(saveAction, ActionType::Delete, *old, index);
    levelEditor->TakeItem(*this, layer);
  }
  levelEditor->PutItem(*this, view);
  levelEditor->SaveAction(saveAction, ActionType::Create, *view, index);
}

void GridCell::RemoveItem(GameItem kind, bool saveAction, bool shouldRemoveAssociatedLayers, bool manualRemoval) {
  for (GameItemLayer layer : GetLayersToRemove(kind, shouldRemoveAssociatedLayers))
    RemoveItemFromLayer(layer, kind, saveAction, manualRemoval);
}

// `kind` is the item being added or the tool in use, not necessarily what lies in the layer. The
// local shared_ptr keeps the item alive after its map entry is erased, which the steps below rely
// on.
void GridCell::RemoveItemFromLayer(GameItemLayer layer, GameItem kind, bool saveAction, bool manualRemoval) {
  std::shared_ptr<EditorItem> view = GetShared(layer);
  if (!view || !levelEditor) return;
  GameItem existing = view->gameItem;
  // A manual deletion leaves other kinds alone unless ShouldRemoveItem lets the tool take them.
  if (manualRemoval && existing != kind && !ShouldRemoveItem(kind, existing)) return;
  // True means the rules have dealt with the item, even if they chose to leave it, as with a snail
  // crossed in the middle. Going on would take it out of this one cell and break it.
  if (levelEditor->ClearSpecificItems(*this, kind, existing, itemColor, saveAction)) return;
  levelEditor->SaveAction(saveAction, ActionType::Delete, *view, index);
  levelEditor->TakeItem(*this, layer);
  // Checked after TakeItem, so this cell no longer counts as a holder.
  if (levelEditor->CellsHolding(view.get()).empty()) view->destroyed = true;
  levelEditor->UpdateViewAfterRemoval(*this, existing);
}

// The first cell of a path may keep what lies in Main and Restrictable, the last may not. The
// Snail layer is not kept: a snail still held here is passed to ClearSnail with all three cuts
// allowed, so a caller that wants to keep it must take it out of this cell beforehand.
void GridCell::RemoveItemsForSnail(bool isFirst, bool saveAction) {
  std::vector<L> keep{L::Plaid, L::CellBottom, L::CellTop, L::Cloud};
  if (isFirst) keep.insert(keep.end(), {L::Main, L::Restrictable});
  for (int i = static_cast<int>(L::None); i <= static_cast<int>(L::Plaid); ++i) {
    L layer = static_cast<L>(i);
    bool kept = false;
    for (L k : keep) kept = kept || k == layer;
    if (!kept) RemoveItemFromLayer(layer, K::None, saveAction, false);
  }
}

// Neither the destroyed flag nor the cell's mirrored fields are touched, so the caller has to deal
// with both if this was the last holder.
void GridCell::RemoveItemFromList(GameItem kind) { items.erase(GetLayer(kind)); }
