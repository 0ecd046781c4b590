/*
 * Plays the web page's side of the PageHost from local JSON: requests come in through
 * PageHost::Call, their answers are queued, and Update hands the queue to PageHost::Send. Greet
 * adds the data that a page sends unasked, once per bridge name. Awake has to load the data and
 * install the page before a bridge reads the address or makes a request.
 */
#include "platform/portal/LocalPortalPage.h"

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/bootstrap/StandInData.h"

ENGINE_COMPONENT(LocalPortalPage, "LocalPortalPage");

void LocalPortalPage::Awake() {
  data_ = StandInData::Part("portal");
  // OKAPI and VKAPI read pageAddress once, in their own Awake, so a bridge that wakes earlier than
  // this takes its settings from whatever the address was then.
  if (auto a = data_.find("address"); a != data_.end() && a->is_string()) PageHost::pageAddress = a->get<std::string>();
  // The first page installed stays; OnDestroy likewise clears the pointer only when it is this
  // object's own.
  if (!PageHost::page) PageHost::page = this;
}

void LocalPortalPage::OnDestroy() {
  if (PageHost::page == this) PageHost::page = nullptr;
}

// Gives a copy of the value, or JSON null when the portal's part is missing, is not an object or
// lacks the key; callers test the type before answering.
nlohmann::json LocalPortalPage::Section(const char* portal, const char* key) const {
  auto p = data_.find(portal);
  if (p == data_.end() || !p->is_object()) return nullptr;
  auto k = p->find(key);
  return k == p->end() ? nlohmann::json() : *k;
}

// Sends the value as JSON text. Plain texts such as an ad error go through AnswerText instead,
// since dump would put quotes round a string.
void LocalPortalPage::Answer(const std::string& object, const std::string& method, const nlohmann::json& value) {
  AnswerText(object, method, value.dump());
}

void LocalPortalPage::AnswerText(const std::string& object, const std::string& method, const std::string& text) {
  outbox_.push_back({object, method, text});
}

void LocalPortalPage::Request(const std::string& object, const std::string& operation, const std::string&) {
  requests.push_back(object + "." + operation);
  std::string ads = "ok";
  if (auto a = data_.find("ads"); a != data_.end() && a->is_string()) ads = a->get<std::string>();
  // Anything but "ok" is the error text itself: with "ads" set to "no fill", YAAPI's
  // ShowRewardedAd yields RewardedAdError with "no fill", and OKAPI's yields APICallback with the
  // result "no fill".
  const bool adsOk = ads == "ok";
  if (object == "VKAPI" && operation == "Init") {
    AnswerText(object, "InitComplete", "");
    if (nlohmann::json p = Section("VK", "profile"); p.is_object()) Answer(object, "VkProfileInfoResponse", p);
    if (nlohmann::json f = Section("VK", "friends"); f.is_object()) Answer(object, "VkGetFriendsResponse", f);
  } else if (object == "YAAPI" && operation == "SignIn") {
    nlohmann::json signIn = Section("YA", "signIn");
    if (signIn.is_object()) Answer(object, "UserSignedIn", signIn);
    else AnswerText(object, "UserSignInError", "");
  } else if (object == "YAAPI" && operation == "ShowRewardedAd") {
    AnswerText(object, adsOk ? "RewardedAdShowed" : "RewardedAdError", adsOk ? "" : ads);
  } else if (object == "YAAPI" && operation == "ShowInterstitialAd") {
    AnswerText(object, adsOk ? "InterstitialShowed" : "InterstitialShowError", adsOk ? "" : ads);
  } else if (object == "OKAPI") {
    // OK's ads answer through one callback that names the page's method; other operations, such as
    // Init, leave this null and get no answer.
    const char* method = operation == "LoadRewardedAd"     ? "loadAd"
                         : operation == "ShowRewardedAd"   ? "showLoadedAd"
                         : operation == "ShowInterstitialAd" ? "showAd"
                                                             : nullptr;
    if (method) Answer(object, "APICallback", {{"method", method}, {"result", ads}});
  }
}

void LocalPortalPage::Greet(const std::string& object) {
  if (object == "OKAPI") {
    if (nlohmann::json p = Section("OK", "profile"); p.is_object()) Answer(object, "UserInfoLoaded", p);
    // The friends of OK are an array, so the test is for null and not for an object.
    if (nlohmann::json f = Section("OK", "friends"); !f.is_null()) Answer(object, "FriendsLoaded", f);
  } else if (object == "YAAPI") {
    if (nlohmann::json p = Section("YA", "profile"); p.is_object()) Answer(object, "UserInfoLoaded", p);
  } else if (object == "FBAPI") {
    // The app-scoped id first: the profile's arrival finishes the start-up step.
    if (nlohmann::json a = Section("FB", "asid"); a.is_object()) Answer(object, "AsidLoaded", a);
    if (nlohmann::json p = Section("FB", "profile"); p.is_object()) Answer(object, "UserInfoLoaded", p);
  }
}

void LocalPortalPage::Update() {
  std::vector<Out> due;
  // Emptying the outbox first lets a handler make a new request during Send: its answer lands in
  // outbox_ for the next frame and does not disturb this loop.
  due.swap(outbox_);
  for (const Out& o : due) PageHost::Send(o.object, o.method, o.text);
  // A bridge that has just appeared gets the player's profile next frame, as the page sends
  // it unasked.
  for (const char* object : {"OKAPI", "YAAPI", "FBAPI"}) {
    // A registered UserInfoLoaded is the sign that the bridge exists. VKAPI is not in the list
    // because its profile follows Init.
    if (!PageHost::Registered(object, "UserInfoLoaded")) continue;
    if (std::find(greeted_.begin(), greeted_.end(), object) != greeted_.end()) continue;
    greeted_.push_back(object);
    Greet(object);
  }
}
