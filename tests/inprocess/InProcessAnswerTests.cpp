// In server mode None the client takes the in-process server's answer record as it is when it
// reads that very type, instead of reading the answer's text again: what a callback gets must
// be exactly what reading the text would give, and the text itself stays as it was.
#include <gtest/gtest.h>

#include "localserver/LocalServerHandlers.h"
#include "tests/inprocess/LocalServerFixture.h"

namespace inprocess_test {
namespace {

// Passes every request to the real server and keeps what it answered.
struct KeepingEmulator : IServerEmulator {
  explicit KeepingEmulator(LocalServerImpl& inner) : inner(inner) {}
  std::optional<std::string> Handle(const std::string& endpoint, const FormData& fields) override {
    return inner.Handle(endpoint, fields);
  }
  std::optional<EmulatorAnswer> HandleWithRecord(const std::string& endpoint, const FormData& fields) override {
    std::optional<EmulatorAnswer> a = inner.HandleWithRecord(endpoint, fields);
    texts.push_back(a ? a->Text() : std::string());
    withRecord.push_back(a && a->record);
    return a;
  }
  LocalServerImpl& inner;
  std::vector<std::string> texts;
  std::vector<bool> withRecord;
};

class InProcessAnswerTest : public LocalServerTest {
 protected:
  // The callback's record written again, and the same text read the way an HTTP answer is.
  template <class T>
  void ExpectDeliveredAsItsText(const std::string& endpoint, const FormData& fields, bool expectRecord) {
    KeepingEmulator keeping(server);
    ServerServices::emulator = &keeping;
    std::optional<std::string> delivered;
    net->Post<T>(endpoint, fields, [&](const T& a) { delivered = Converter::Write(a); });
    ServerServices::emulator = &server;
    ASSERT_TRUE(delivered) << endpoint;
    ASSERT_EQ(keeping.texts.size(), 1u);
    EXPECT_EQ(keeping.withRecord[0], expectRecord) << endpoint;
    T read{};
    ASSERT_TRUE(Converter::Read(keeping.texts[0], read)) << endpoint;
    EXPECT_EQ(*delivered, Converter::Write(read)) << endpoint;
  }
};

TEST_F(InProcessAnswerTest, ACallbackGetsWhatTheTextReadsAs) {
  server.allowCheats = true;
  ExpectDeliveredAsItsText<APILoginMessage>("login", {}, true);
  for (const char* id : {"WildWest", "KnightsTournament"})
    ExpectDeliveredAsItsText<APIMessage>("event_activation", FormData{{"eventId", id}}, true);
  ExpectDeliveredAsItsText<APIStartLevelMessage>("level_start", {}, true);
  ExpectDeliveredAsItsText<APILevelCompleteMessage>(
      "level_complete", FormData{{"event_entities", R"({"LevelComplete":1,"ColorChipRed":12})"}}, true);
  // A refusal is an answer record too.
  ExpectDeliveredAsItsText<APIBuildMessage>("build", FormData{{"buildingIndex", 99}}, true);
  // A caller reading another type than the server wrote reads the text.
  ExpectDeliveredAsItsText<APIMessage>("level_complete", {}, true);
}

TEST_F(InProcessAnswerTest, AResendIsAnsweredFromTheRecordOfRecentAnswersAsText) {
  const FormData fields{{"event_entities", R"({"LevelComplete":1})"}, {RecentAnswers::kRequestIdField, "run-7"}};
  std::optional<EmulatorAnswer> first = server.HandleWithRecord("level_complete", fields);
  ASSERT_TRUE(first && first->record);
  EXPECT_EQ(*first->type, typeid(APILevelCompleteMessage));
  EXPECT_EQ(Converter::Write(*std::static_pointer_cast<const APILevelCompleteMessage>(first->record)), first->Text());
  const int level = server.Load().GameLevel;
  std::optional<EmulatorAnswer> again = server.HandleWithRecord("level_complete", fields);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Text(), first->Text());
  EXPECT_FALSE(again->record);
  EXPECT_EQ(server.Load().GameLevel, level) << "not applied twice";
  EXPECT_EQ(server.Handle("level_complete", fields), first->Text());
}

TEST(AnswerCaptureTest, OnlyARecordWhoseTextReadsBackExactlyIsKept) {
  AnswerCapture capture;
  AnswerCapture::active = &capture;
  UserSettings plain;
  plain.Lang = "ru";
  const std::string token = AnswerText(plain);
  EXPECT_EQ(capture.Take("{\"Code\":200}"), std::nullopt) << "another text than the token";
  std::optional<EmulatorAnswer> kept = capture.Take(token);
  ASSERT_TRUE(kept && kept->record);
  EXPECT_EQ(*kept->type, typeid(UserSettings));
  EXPECT_EQ(kept->Text(), Converter::Write(plain)) << "written when asked for";
  EXPECT_EQ(capture.Take(token), std::nullopt) << "taken once";
  // Broken UTF-8 is replaced in the text, so the record would differ from what is read.
  UserSettings broken;
  broken.Lang = "\xff\xfe";
  const std::string replaced = AnswerText(broken);
  EXPECT_EQ(capture.Take(replaced), std::nullopt);
  AnswerCapture::active = nullptr;
  EXPECT_EQ(replaced, Converter::Write(broken)) << "the text is written at once";
}

// A record kept for a resend is written only then, with the bytes it would have had at once,
// however the request's fields and the rules' caches change in between.
TEST_F(InProcessAnswerTest, AResendWrittenLaterHasTheFirstAnswersBytes) {
  server.allowCheats = true;
  server.Handle("login", {});
  for (const char* id : {"WildWest", "KnightsTournament"}) server.Handle("event_activation", FormData{{"eventId", id}});
  FormData fields{{"event_entities", R"({"LevelComplete":1,"ColorChipRed":12})"}, {RecentAnswers::kRequestIdField, "r-1"}};
  std::optional<EmulatorAnswer> first = server.HandleWithRecord("level_complete", fields);
  ASSERT_TRUE(first && first->record);
  const std::string atOnce =
      Converter::Write(*std::static_pointer_cast<const APILevelCompleteMessage>(first->record));
  for (int i = 0; i < 3; ++i)
    server.HandleWithRecord("level_complete", FormData{{"event_entities", R"({"LevelComplete":1,"ColorChipRed":5})"},
                                                       {RecentAnswers::kRequestIdField, "other-" + std::to_string(i)}});
  EXPECT_EQ(server.Handle("level_complete", fields), atOnce);
  EXPECT_EQ(first->Text(), atOnce);
}

}  // namespace
}  // namespace inprocess_test
