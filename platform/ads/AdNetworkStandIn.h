// Stand-in of the ad networks (the mediation SDK of the mobile build and the ad part of the web
// portals' page bridges): it fills ad units from a waterfall of demand sources picked by a
// rotating placement provider, and plays an ad as a full-screen "video" screen for its length.
// Each answer is scripted or the default (filled; watched to the end):
//   load  Fill, or NoFill (the load fails with error code 204);
//   show  Watched (the screen stays `videoSeconds`), Skipped (closed at half the length, or
//         earlier by CloseVideo), Failed (nothing shows; fails at once).
// Every answer arrives later on the main thread from the network's own timers, never inside
// the call that asked (videos play on the unscaled clock); an answer's callback that throws is
// logged and does not stop the network. Kept across scene loads.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "platform/ads/PlacementProviders.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

enum class AdLoadAnswer { Fill, NoFill };
enum class AdShowAnswer { Watched, Skipped, Failed };

class AdNetworkStandIn : public engine::Component {
 public:
  static constexpr int kNoFillError = 204;
  static constexpr int kNotLoadedError = -24;
  static constexpr const char* kSourceKey = "AdNetworkStandInSource";

  // Scripted next answers, shared by the run (the developer picker sets them).
  static inline std::deque<AdLoadAnswer> nextLoads;
  static inline std::deque<AdShowAnswer> nextShows;

  float initSeconds = 0.1f;
  float loadSeconds = 0.5f;
  float videoSeconds = 5.0f;

  static AdNetworkStandIn* Instance() { return instance_; }
  // Creates the object "AdNetworkStandIn" with the component, kept across scene loads.
  static AdNetworkStandIn* Create();

  void Initialize(const std::string& sdkKey, std::function<void()> initialised);
  // done(filled, errorCode); a unit already loaded answers filled again.
  void Load(const std::string& unit, std::function<void(bool, int)> done);
  bool IsLoaded(const std::string& unit) const;
  // Plays the loaded ad of the unit (and uses it up); a unit without one fails.
  void Show(const std::string& unit, std::function<void(AdShowAnswer)> done);
  // The player closes the running video before its end.
  void CloseVideo();
  bool VideoShowing() const { return videoScreen_.Get() != nullptr; }
  engine::GameObject* VideoScreen() const { return videoScreen_.Get(); }
  // The demand source that filled the last load.
  std::string LastSource() const { return lastSource_; }
  // A banner of `height` SDK units (three canvas units each) at the top or bottom centre of the
  // screen, on a white background of alpha 0; made hidden, replacing the unit's old one.
  void CreateBanner(const std::string& unit, bool top, int height);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  void DestroyBanner(const std::string& unit);
  // The unit's banner object, nullptr when none.
  engine::GameObject* Banner(const std::string& unit) const;

  // What it was asked, in order ("init", "load <unit>", "show <unit>", "banner ...").
  std::vector<std::string> calls;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task AnswerInit(std::function<void()> done);
  engine::Task AnswerLoad(std::string unit, std::function<void(bool, int)> done);
  engine::Task PlayVideo(std::string unit, AdShowAnswer answer, std::function<void(AdShowAnswer)> done);
  engine::Task FailShow(std::function<void(AdShowAnswer)> done);
  void OpenScreen(const std::string& unit);
  void CloseScreen();
  static void Call(const char* what, const std::function<void()>& fn);

  std::map<std::string, bool> loaded_;
  std::map<std::string, engine::Ref<engine::GameObject>> banners_;
  std::unique_ptr<RotatingPlacementProvider> sources_;
  std::string lastSource_;
  engine::Ref<engine::GameObject> videoScreen_;
  engine::Ref<engine::Text> countdown_;
  bool closeRequested_ = false;
  static inline AdNetworkStandIn* instance_ = nullptr;
};
