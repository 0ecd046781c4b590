// Stand-in of the portal's web page for builds and tests on machines without one: answers the
// bridges as the page would, by object and operation name through the PageHost, from the
// "portal" part of the platform stand-ins file (see StandInData.h):
//
//   "portal": {
//     "address": "https://portal.example/game?api_id=1",   // the page address (launch parameters)
//     "ads": "ok",                                         // how the page's ads end: "ok" or an error text
//     "VK": {"profile": {"response": [{"id": "...", "first_name": "...", "photo_100": "..."}]},
//            "friends": {"response": {"items": [...]}}},
//     "OK": {"profile": {"id": "...", "name": "...", "photo": "..."}, "friends": ["id", ...]},
//     "YA": {"profile": {"id": "...", "name": "...", "playerLite": true},
//            "signIn": {"id": "...", "name": "...", "playerLite": false}},    // absent: the sign-in fails
//     "FB": {"profile": {"id": "...", "name": "...", "platform": "WEB"}, "asid": {"asid": "..."}}
//   }
//
// The profile of OK, Yandex Games and the Facebook web game is sent when the bridge appears; VK's
// after its Init request, then its friends. Answers go out on the frame after the request.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "platform/portal/PageHost.h"

class LocalPortalPage : public engine::Component, public IPortalPage {
 public:
  // What the page was asked, "OBJECT.Operation".
  std::vector<std::string> requests;

  void Request(const std::string& object, const std::string& operation, const std::string& text) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Answer(const std::string& object, const std::string& method, const nlohmann::json& value);
  void AnswerText(const std::string& object, const std::string& method, const std::string& text);
  nlohmann::json Section(const char* portal, const char* key) const;
  void Greet(const std::string& object);

  struct Out {
    std::string object, method, text;
  };
  nlohmann::json data_;
  std::vector<Out> outbox_;
  std::vector<std::string> greeted_;
};
