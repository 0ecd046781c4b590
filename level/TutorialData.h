// The tutorial table as records: each tutorial's trigger, its conditions on the player's
// progress and its steps (text, lifted interface objects, continue object, pointer, board cells
// and their cut-outs). The table is data: content/tutorials/tutorials.json, read by
// TutorialTable::Load, which refuses a bad file with the file, the place and the problem.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TutorialType { Meta = 0, Game = 1, Attack = 2, Stealing = 3, PlayScreen = 4 };

enum class TutorialPointerMode {
  Pointer = 0,
  Click = 1,
  SwipeUp = 2,
  SwipeDown = 3,
  SwipeRight = 4,
  SwipeLeft = 5,
  DoubleClick = 6,
};

// The manager's four cut-out templates.
enum class TutorialMaskKind { Square = 0, Round = 1, RoundOneSide = 2, RoundOneCorner = 3 };

struct CellMaskData {
  int cellX = 0, cellY = 0;
  TutorialMaskKind maskPrefab = TutorialMaskKind::Square;
  float rotation = 0;  // degrees
};

struct TutorialStep {
  std::string text;  // localization key; empty: no text box
  float textX = 0, textY = 0;
  bool pivotOnCenter = false;
  float showDelay = 0;
  std::vector<std::string> highlightedObjects;
  std::string uiContinue;
  float uiContinueInteractableDelay = 0;
  std::string additional;
  bool showOverlay = true;
  bool showTapToContinue = false;
  TutorialPointerMode pointerMode = TutorialPointerMode::Pointer;
  float pointerShowDelay = 0;
  std::string pointerObject;  // or "AttackBuilding", "StealingCross"
  bool pointerAsArrow = false;
  float pointerRotation = 0;
  bool pointerMirror = false;
  bool invisibleHand = false;
  std::vector<std::pair<int, int>> swipeCells;  // board cells (x, y), rows in order
  std::vector<CellMaskData> masks;

  bool CellIsTutorCell(int x, int y) const;
  const CellMaskData* GetCellMask(int x, int y) const;
};

struct Tutorial {
  int id = 0;
  TutorialType type = TutorialType::Meta;
  int currentScreen = 0;  // ScreenType; 0 (None): any screen
  // Conditions; 0: not used.
  int MetaLevel = 0, GameLevel = 0, StarsNeeded = 0, MaxGameLevel = 0, MinGameLevel = 0, MaxMetaLevel = 0;
  std::vector<TutorialStep> steps;
  int stepIndex = -1;  // -1 before the first step

  TutorialStep* Step();
  const TutorialStep* Step() const;
  TutorialStep* NextStep();
};

struct TutorialTable {
  static constexpr size_t kMaxFileBytes = 1 << 20;
  static constexpr int kMaxTutorials = 64, kMaxSteps = 32, kMaxCells = 128, kMaxObjects = 16;
  static constexpr int kMaxDepth = 16;

  // content/tutorials/tutorials.json
  static std::string DefaultPath();
  // The table in file order; nothing and the reason (naming `source`) when the text is bad.
  static std::optional<std::vector<Tutorial>> Parse(std::string_view text, const std::string& source,
                                                    std::string& error);
  static std::optional<std::vector<Tutorial>> Load(const std::string& path, std::string& error);

  static const char* TypeName(TutorialType type);
  static const char* PointerModeName(TutorialPointerMode mode);
};
