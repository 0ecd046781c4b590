/*
 * Acts as an ad network inside the engine, answering from coroutines so that a caller gets its
 * result after its call has returned. A load waits, takes a scripted answer or fills by default,
 * and marks the unit in loaded_; a show uses that mark up and runs a countdown screen, or fails.
 * One video plays at a time, while banners live apart in a map keyed by unit. Callbacks go through
 * Call, which keeps their exceptions out of the coroutines.
 */
#include "platform/ads/AdNetworkStandIn.h"

#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(AdNetworkStandIn, "AdNetworkStandIn");

AdNetworkStandIn* AdNetworkStandIn::Create() {
  if (instance_) return instance_;
  engine::GameObject* go = engine::GameObject::Create("AdNetworkStandIn");
  engine::SceneManager::DontDestroyOnLoad(go);
  return go->AddComponent<AdNetworkStandIn>();
}

void AdNetworkStandIn::Awake() {
  if (instance_ && instance_ != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  sources_ = std::make_unique<RotatingPlacementProvider>(
      kSourceKey, 3, std::vector<std::string>{"standin-primary", "standin-secondary", "standin-backfill"});
}

void AdNetworkStandIn::OnDestroy() {
  // The video screen and the banners are root objects of their own, kept across scene loads, so
  // they would stay behind without this.
  CloseScreen();
  while (!banners_.empty()) DestroyBanner(banners_.begin()->first);
  // A duplicate destroyed by Awake gets here too and must not clear the first one's pointer.
  if (instance_ == this) instance_ = nullptr;
}

void AdNetworkStandIn::Call(const char* what, const std::function<void()>& fn) {
  // Load and Show wrap their callback in a lambda, which is never empty, so an empty done passes
  // this check, throws std::bad_function_call and is logged below.
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log(std::string("Ad network stand-in: the ") + what + " callback threw: " + e.what());
  } catch (...) {
    engine::Log(std::string("Ad network stand-in: the ") + what + " callback threw");
  }
}

void AdNetworkStandIn::Initialize(const std::string&, std::function<void()> initialised) {
  calls.push_back("init");
  StartCoroutine(AnswerInit(std::move(initialised)));
}

engine::Task AdNetworkStandIn::AnswerInit(std::function<void()> done) {
  co_await engine::WaitForSeconds(initSeconds);
  Call("initialised", done);
}

void AdNetworkStandIn::Load(const std::string& unit, std::function<void(bool, int)> done) {
  calls.push_back("load " + unit);
  StartCoroutine(AnswerLoad(unit, std::move(done)));
}

// The unit is taken by value: the coroutine goes on after Load has returned, when a reference
// could dangle.
engine::Task AdNetworkStandIn::AnswerLoad(std::string unit, std::function<void(bool, int)> done) {
  co_await engine::WaitForSeconds(loadSeconds);
  AdLoadAnswer answer = AdLoadAnswer::Fill;
  // A scripted load answer is taken when the wait is over, so it goes to whichever load answers
  // next; Show takes its own at the call.
  if (!nextLoads.empty()) {
    answer = nextLoads.front();
    nextLoads.pop_front();
  }
  // An ad still loaded survives a NoFill: done gets (true, 0), though the provider is told of an
  // error and lastSource_ stays as it was. A unit with no ad gets (false, 204).
  const bool filled = answer == AdLoadAnswer::Fill || loaded_[unit];
  if (answer == AdLoadAnswer::Fill) {
    // Read before HandleLoad, so it names the source in use while this load was answered.
    lastSource_ = sources_->Id();
    sources_->HandleLoad();
  } else {
    sources_->HandleError();
  }
  if (filled) loaded_[unit] = true;
  Call("load", [&] { done(filled, filled ? 0 : kNoFillError); });
}

bool AdNetworkStandIn::IsLoaded(const std::string& unit) const {
  auto it = loaded_.find(unit);
  return it != loaded_.end() && it->second;
}

void AdNetworkStandIn::Show(const std::string& unit, std::function<void(AdShowAnswer)> done) {
  calls.push_back("show " + unit);
  AdShowAnswer answer = AdShowAnswer::Watched;
  // The script moves on even when the show fails for another reason, such as a unit with no ad.
  if (!nextShows.empty()) {
    answer = nextShows.front();
    nextShows.pop_front();
  }
  // A failure leaves loaded_ alone, so a loaded unit that was scripted to fail can still be shown
  // by a later call.
  if (!IsLoaded(unit) || VideoShowing() || answer == AdShowAnswer::Failed) {
    StartCoroutine(FailShow(std::move(done)));
    return;
  }
  // Used up before the video starts, so a second Show of this unit fails until a load fills it
  // again.
  loaded_[unit] = false;
  StartCoroutine(PlayVideo(unit, answer, std::move(done)));
}

engine::Task AdNetworkStandIn::FailShow(std::function<void(AdShowAnswer)> done) {
  // The wait of one frame keeps the answer out of the Show call, as for the other answers.
  co_await engine::NextFrame{};
  Call("show", [&] { done(AdShowAnswer::Failed); });
}

engine::Task AdNetworkStandIn::PlayVideo(std::string unit, AdShowAnswer answer,
                                         std::function<void(AdShowAnswer)> done) {
  OpenScreen(unit);
  // Forgets a CloseVideo made while nothing was playing, which would otherwise skip this video.
  closeRequested_ = false;
  const float length = answer == AdShowAnswer::Skipped ? videoSeconds / 2 : videoSeconds;
  float played = 0;
  while (played < length && !closeRequested_) {
    // The label counts down from the full length even for a skip: with videoSeconds at 5, a
    // skipped video shows 5, 4, 3 and closes at 2.5 s.
    if (engine::Text* t = countdown_.Get())
      t->text = "Ad " + unit + ": " + std::to_string(static_cast<int>(std::ceil(videoSeconds - played))) + " s";
    co_await engine::NextFrame{};
    played += engine::Time::UnscaledDeltaTime();
  }
  // A close request wins over the clock: made in the last frame, it still turns Watched into
  // Skipped.
  if (closeRequested_) answer = AdShowAnswer::Skipped;
  // Closed before the answer, so a callback that calls Show again is not refused because of this
  // screen.
  CloseScreen();
  Call("show", [&] { done(answer); });
}

void AdNetworkStandIn::CloseVideo() { closeRequested_ = true; }

void AdNetworkStandIn::OpenScreen(const std::string& unit) {
  CloseScreen();
  engine::GameObject* root = engine::GameObject::Create("AdVideoScreen");
  engine::SceneManager::DontDestroyOnLoad(root);
  root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 30000;
  engine::GameObject* back = engine::GameObject::Create("Video", root->transform());
  auto* rt = back->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  back->AddComponent<engine::Image>()->color = engine::Color{0.05f, 0.05f, 0.1f, 1};
  engine::GameObject* label = engine::GameObject::Create("Countdown", root->transform());
  auto* lrt = label->AddComponent<engine::RectTransform>();
  lrt->SetAnchors({0, 0}, {1, 1});
  lrt->SetSizeDelta({0, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->text = "Ad " + unit;
  text->color = engine::Color::white();
  videoScreen_ = engine::Ref<engine::GameObject>(root);
  countdown_ = engine::Ref<engine::Text>(text);
}

void AdNetworkStandIn::CreateBanner(const std::string& unit, bool top, int height) {
  calls.push_back(std::string("banner create ") + (top ? "top " : "bottom ") + unit);
  DestroyBanner(unit);
  constexpr float kUnitsPerSdkUnit = 3;
  engine::GameObject* root = engine::GameObject::Create("AdBanner");
  engine::SceneManager::DontDestroyOnLoad(root);
  root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 29999;  // under a playing video
  engine::GameObject* strip = engine::GameObject::Create("Banner", root->transform());
  auto* rt = strip->AddComponent<engine::RectTransform>();
  // Anchor and pivot share this y, so the strip touches its screen edge and extends inwards. A
  // height of 50 gives 960 x 150 canvas units, 90 gives 960 x 270.
  const float y = top ? 1.0f : 0.0f;
  rt->SetAnchors({0.5f, y}, {0.5f, y});
  rt->SetPivot({0.5f, y});
  rt->SetSizeDelta({320 * kUnitsPerSdkUnit, static_cast<float>(height) * kUnitsPerSdkUnit});
  strip->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0};
  engine::GameObject* label = engine::GameObject::Create("Ad", strip->transform());
  auto* lrt = label->AddComponent<engine::RectTransform>();
  lrt->SetAnchors({0, 0}, {1, 1});
  lrt->SetSizeDelta({0, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->text = "Banner ad";
  text->color = engine::Color{0.3f, 0.3f, 0.3f, 1};
  root->SetActive(false);
  banners_[unit] = engine::Ref<engine::GameObject>(root);
}

engine::GameObject* AdNetworkStandIn::Banner(const std::string& unit) const {
  auto it = banners_.find(unit);
  // Also null when the banner's object was destroyed elsewhere and only its map entry is left.
  return it == banners_.end() ? nullptr : it->second.Get();
}

void AdNetworkStandIn::ShowBanner(const std::string& unit) {
  calls.push_back("banner show " + unit);
  if (engine::GameObject* b = Banner(unit)) b->SetActive(true);
}

void AdNetworkStandIn::HideBanner(const std::string& unit) {
  calls.push_back("banner hide " + unit);
  if (engine::GameObject* b = Banner(unit)) b->SetActive(false);
}

void AdNetworkStandIn::DestroyBanner(const std::string& unit) {
  auto it = banners_.find(unit);
  if (it == banners_.end()) return;
  if (engine::GameObject* b = it->second.Get()) engine::Destroy(b);
  // Erased last: OnDestroy passes the map's own key as the unit, a reference that dies with the
  // entry.
  banners_.erase(it);
}

void AdNetworkStandIn::CloseScreen() {
  if (engine::GameObject* g = videoScreen_.Get()) engine::Destroy(g);
  // Emptied by hand so that VideoShowing turns false at once, whenever the engine removes the
  // object.
  videoScreen_ = {};
  countdown_ = {};
}
