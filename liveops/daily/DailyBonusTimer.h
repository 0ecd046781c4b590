// Counts down to the next day of the daily bonus and, when the day has run out, asks the
// server to move it on ("update_daily_reward_timer"). Off for good at game level 21 or below.
//
// A failed answer is asked again only after `retrySeconds` (of real time), and a failure shows
// the error window once until an answer succeeds. An answer that leaves the day where it was
// (the week's last day waits, ready, for the taking) is not asked again until the day's start
// changes. A clock that went back
// behind the day's start (the remaining time is more than a day) is told to the server the
// same way, which moves the day's start to the present.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "protocol/UserData.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
struct APIMessage;

class DailyBonusTimer : public engine::Component {
 public:
  engine::Ref<engine::Text> timerText;
  bool sendUpdateEvent = false;
  engine::Ref<engine::RectTransform> content;
  bool updateInProcess = false;
  float retrySeconds = 10;

  template <class V>
  void Fields(V& v) {
    v("timerText", timerText);
    v("sendUpdateEvent", sendUpdateEvent);
    v("content", content);
    v("retrySeconds", retrySeconds);
  }

  void Start() override;
  void Update() override;
  void UpdateTimer();
  void UpdateResponse(const APIMessage& answer);

  // Milliseconds to the next day: the day's start + one day − now.
  static int64_t Remaining(const UserData& profile);
  int requestsSent = 0;

 private:
  double lastAnswerAt_ = -1e300;
  bool errorShown_ = false;
  int64_t askedAt_ = 0;  // the day's start the request went out with
  bool stalled_ = false;
};
