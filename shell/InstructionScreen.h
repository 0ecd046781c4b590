// Explains a feature with a page of items that pop in one after the other; a tap closes it and
// leads on to the feature's popup.
//
//   screens->ShowScreen(ScreenType::InstructionScreen, std::any(InstructionScreenType::BoomTime), true);
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "shell/InstructionScreenType.h"
#include "shell/ScreenBase.h"
#include "shell/ScreenType.h"

namespace engine {
class GameObject;
}

class InstructionScreen : public ScreenBase {
 public:
  static constexpr float kItemStagger = 0.2f;
  static constexpr float kItemSeconds = 0.5f;
  // The crystal-conversion notice takes no taps for this long.
  static constexpr float kLockSeconds = 2;

  // One page per InstructionScreenType value, by value.
  std::vector<engine::Ref<engine::GameObject>> contents;
  engine::AnimationCurve itemScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Ref<engine::GameObject> tapToContinue;
  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("contents", contents);
    v("itemScaleCurve", itemScaleCurve);
    v("tapToContinue", tapToContinue);
  }

  InstructionScreen();

  using ScreenBase::Show;
  // `data` holds an InstructionScreenType.
  void Show(const std::any& data) override;
  void ShowContent(engine::GameObject* content);
  void EnableInteractable();
  // Closes the screen and goes on to what follows the page: the launcher's start-up popups, or
  // the feature's popup.
  void Leave();
  bool Interactable() const { return interactable; }
  InstructionScreenType ShownType() const { return _screenType; }
  // The sound of the i-th popping item (from 1): "m3_item_fly_out_01_snd" to "..._04_snd".
  static std::string ItemSound(int index);

  void Awake() override;
  void Update() override;

  std::map<InstructionScreenType, ScreenType> instructionToScreenDictionary;

 private:
  InstructionScreenType _screenType = InstructionScreenType::Stars;
  bool interactable = true;
};
