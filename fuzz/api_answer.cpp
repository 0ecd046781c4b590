// Fuzz target: reading server answers (and the stored profile) with the server's JSON rules.
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/APIMessages.h"
#include "server/UserData.h"

namespace {
template <class T>
void Try(std::string_view text) {
  T answer;
  std::string error;
  if (Converter::Read(text, answer, &error)) (void)Converter::Write(answer);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  APIMessage envelope;
  if (Converter::Read(text, envelope)) {
    (void)envelope.ContentText();
    UserData profile;
    if (envelope.ReadContent(profile)) {
      (void)profile.GetUserEvents();
      (void)profile.GetUserMoneyEvents();
      (void)profile.Copy();
    }
  }
  Try<UserData>(text);
  Try<APILoginMessage>(text);
  Try<APILevelCompleteMessage>(text);
  Try<APIEventLeaderboardDataMessage>(text);
  Try<APIOffersUpdateMessage>(text);
  Try<APIPurchaseMessage>(text);
  Try<APIRollFortuneWheelMessage>(text);
  Try<APIBuildMessage>(text);
  return 0;
}
