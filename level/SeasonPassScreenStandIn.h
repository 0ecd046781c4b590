// The season pass as the tutorials meet it, standing in until live-ops builds the pass's own
// screens (they take the stand-in's place behind ISeasonPassScreens): the meta scene's pass
// button and the pass popup with its first free and first paid rewards and its progress bar's
// info button, under the object names of the tutorial table. Shown, the popup asks for its
// tutorial (13, or 14 for the New Year pass) while the pass's tutorial is not watched.
//
//   auto* pass = SeasonPassScreenStandIn::Create("NewYearPass", false);
//   pass->ShowMetaButton();   // tutorial 12 points at it
//   pass->ShowPopup();        // registered as NewYearSeasonPassPopup; asks for tutorial 14
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "shell/ScreenBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What the meta scene and the tutorials need of the pass's screens.
class ISeasonPassScreens {
 public:
  virtual ~ISeasonPassScreens() = default;
  // The meta button that opens the pass ("DefaultSeasonPassMetaButton(Clone)", or
  // "NewYearSeasonPassMetaButton(Clone)" for the New Year pass).
  virtual void ShowMetaButton() = 0;
  virtual void ShowPopup() = 0;
  virtual void HidePopup() = 0;
};

class SeasonPassScreenStandIn : public ScreenBase, public ISeasonPassScreens {
 public:
  static constexpr const char* kNewYearPassId = "NewYearPass";

  std::string seasonPassId;
  bool tutorialWatched = false;
  // What the stand-in's controls did.
  int freeTaken = 0, paidTaken = 0, infoShown = 0, opened = 0;

  // The popup (inactive until shown) registered with the screens registry when there is one,
  // as DefaultSeasonPassPopup or NewYearSeasonPassPopup; its controls built under it.
  static SeasonPassScreenStandIn* Create(const std::string& seasonPassId, bool tutorialWatched,
                                         engine::Transform* parent = nullptr);
  static bool NewYear(const std::string& seasonPassId) { return seasonPassId == kNewYearPassId; }
  static ScreenType PopupType(const std::string& seasonPassId);

  using ScreenBase::Show;
  void Show() override;
  void Hide() override;

  void ShowMetaButton() override;
  void ShowPopup() override;
  void HidePopup() override;
  engine::GameObject* MetaButton() const { return metaButton_.Get(); }

  void OnDestroy() override;

 private:
  void Build();
  engine::Ref<engine::GameObject> metaButton_;
};
