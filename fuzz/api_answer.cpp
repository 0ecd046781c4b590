// Fuzz target: reading server answers (and the stored profile) with the server's JSON rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "protocol/APIMessages.h"
#include "protocol/UserData.h"

namespace {
// Whatever is read straight from the text is read the same through a tree, and what it writes
// reads back to the same bytes.
template <class T>
void Try(std::string_view text) {
  T answer;
  std::string error;
  const bool read = Converter::Read(text, answer, &error);
  Json tree;
  T viaTree;
  const bool treeRead = Converter::Parse(text, tree) && Converter::ReadParsed(tree, viaTree);
  if (read != treeRead) std::abort();
  if (!read) return;
  const std::string once = Converter::Write(answer);
  if (Converter::Write(viaTree) != once) std::abort();
  T again;
  if (!Converter::Read(once, again) || Converter::Write(again) != once) std::abort();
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
