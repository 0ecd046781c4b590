/*
 * Answers each POST in a fixed order: a scripted failure, a configuration file, the replay of a
 * remembered answer, then the rules, and last a scripted loss of the answer. Answer runs this
 * order and passes a new request to Apply, which checks the session and gives the fields to the
 * player's own LocalServerImpl. The maps of players, failures, losses and recent answers share
 * mutex_. It is held in short blocks and released before Apply, because Apply and Player lock it
 * themselves and a std::mutex cannot be taken twice by one thread.
 */
#include "support/RulesTestServer.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "protocol/APIMessages.h"
#include "client/DataStorage.h"

namespace {

constexpr size_t kMaxUserIdLength = 128;

ScriptedAnswer CodeOnly(int code) { return ScriptedAnswer::Code(code); }

// 32 hex digits, each drawn by modulo 16; since 16 divides the generator's range, no digit is
// favoured. The lock is needed because the generator is shared by every server in the process.
std::string NewSessionHash() {
  static std::mutex m;
  static std::mt19937_64 gen{std::random_device{}()};
  std::lock_guard lock(m);
  static const char* hex = "0123456789abcdef";
  std::string hash;
  for (int i = 0; i < 32; ++i) hash += hex[gen() % 16];
  return hash;
}

// A part with a file name is kept as bytes and any other part as text.
FormData FieldsOf(const httplib::Request& req) {
  FormData data;
  for (const auto& [name, part] : req.files) {
    if (!part.filename.empty())
      data.Set(name, std::vector<uint8_t>(part.content.begin(), part.content.end()));
    else
      data.Set(name, part.content);
  }
  return data;
}

// A missing field and an empty one look the same to the callers, and both fail the checks on
// "user_id", "id" and "userHash".
std::string Field(const httplib::Request& req, const std::string& name) {
  auto it = req.files.find(name);
  return it == req.files.end() ? std::string() : it->second.content;
}

}  // namespace

RulesTestServer::RulesTestServer(std::string xmlFolder) : xmlFolder_(std::move(xmlFolder)) {
  if (xmlFolder_.empty()) xmlFolder_ = engine::Paths::Join(engine::Paths::AppDataPath(), "korrin/XML");
  EXPECT_TRUE(store_.Open(folder_ / "players.sqlite"));
  peer_.SetDecider([this](const httplib::Request& req, const std::string& endpoint) { return Answer(req, endpoint); });
}

RulesTestServer::~RulesTestServer() = default;

// Makes the player's server on first use. All players share one store, so the user id is part of
// the key. The reference stays valid after the lock is gone, because the map holds pointers and
// entries are not erased. Callers must not hold mutex_.
LocalServerImpl& RulesTestServer::Player(const std::string& userId) {
  std::lock_guard lock(mutex_);
  auto& slot = players_[userId];
  if (!slot) slot = std::make_unique<LocalServerImpl>(store_, std::string(LocalServerImpl::kUserDataKey) + ":" + userId);
  return *slot;
}

std::optional<UserData> RulesTestServer::Profile(const std::string& userId) {
  LocalServerImpl& player = Player(userId);
  if (player.StoredText().empty()) return std::nullopt;
  return player.Load();
}

// The name is checked before it is joined to the folder, and the ending is added here: "levels"
// reads "levels.xml". A file that cannot be read gets the same code as a refused name, but only
// the refusal is logged.
ScriptedAnswer RulesTestServer::LoadXml(const std::string& fileName) const {
  if (!DataStorage::IsSafeFileName(fileName) || !engine::IsSafeRelativePath(fileName)) {
    engine::Log("load_xml refused: \"" + fileName + "\"");
    return CodeOnly(APIMessageCodes::BAD_REQUEST);
  }
  std::optional<std::string> text = engine::Paths::ReadTextFile(engine::Paths::Join(xmlFolder_, fileName + ".xml"));
  if (!text) return CodeOnly(APIMessageCodes::BAD_REQUEST);
  APIMessage answer;
  answer.Code = APIMessageCodes::OK;
  answer.Content = Json(*text);
  return ScriptedAnswer::Json(Converter::Write(answer));
}

// Failures queue up per endpoint: two calls fail the next two requests, in the order given.
void RulesTestServer::FailNext(const std::string& endpoint, ScriptedAnswer failure) {
  std::lock_guard lock(mutex_);
  failures_[endpoint].push_back(std::move(failure));
}

// The count goes down only for a request that reached Apply; "load_xml" and replayed answers
// return earlier and leave it as it is.
void RulesTestServer::LoseAnswerOfNext(const std::string& endpoint) {
  std::lock_guard lock(mutex_);
  ++losses_[endpoint];
}

ScriptedAnswer RulesTestServer::Answer(const httplib::Request& req, const std::string& endpoint) {
  if (req.method != "POST") return ScriptedAnswer::Status(404);
  {
    std::lock_guard lock(mutex_);
    auto it = failures_.find(endpoint);
    if (it != failures_.end() && !it->second.empty()) {
      ScriptedAnswer failure = std::move(it->second.front());
      it->second.erase(it->second.begin());
      return failure;
    }
  }
  if (endpoint == "load_xml") return LoadXml(Field(req, "file_name"));

  FormData fields = FieldsOf(req);
  const std::string userId = Field(req, "user_id");
  // Checked before recent_ is indexed, so a refused id leaves no entry there. 128 characters pass,
  // 129 do not.
  if (userId.empty() || userId.size() > kMaxUserIdLength) return CodeOnly(APIMessageCodes::USER_NOT_EXIST);
  // A resend gets the first answer again, before any rule (the login's new session included).
  {
    std::lock_guard lock(mutex_);
    if (std::optional<std::string> again = recent_[userId].Find(fields, endpoint)) {
      ++repeats_;
      return ScriptedAnswer::Json(std::move(*again));
    }
  }
  ScriptedAnswer answer = Apply(req, endpoint, userId, fields);
  std::lock_guard lock(mutex_);
  // Remembered before the loss below, or a resend would be applied twice. With one loss set, the
  // first send is applied and dropped, and its resend finds this body and raises repeats_ to 1.
  if (answer.kind == ScriptedAnswer::Kind::Answer && answer.status == 200)
    recent_[userId].Remember(fields, endpoint, answer.body);
  if (auto it = losses_.find(endpoint); it != losses_.end() && it->second > 0) {
    --it->second;
    return ScriptedAnswer::Drop();
  }
  return answer;
}

ScriptedAnswer RulesTestServer::Apply(const httplib::Request& req, const std::string& endpoint,
                                      const std::string& userId, const FormData& fields) {
  LocalServerImpl& player = Player(userId);
  player.allowCheats = allowCheats_.load();

  try {
    if (endpoint == "login") {
      UserData profile = player.Load();
      // Id 0 marks a player who has not logged in yet: the first gets 1, the next 2. Later logins
      // keep the id and replace only the hash.
      if (profile.Id == 0) {
        std::lock_guard lock(mutex_);
        profile.Id = nextId_++;
      }
      profile.UserId = userId;
      profile.UserHash = NewSessionHash();
      player.Save(profile);
    } else if (endpoint != "load_server_parameters") {
      if (player.StoredText().empty()) return CodeOnly(APIMessageCodes::USER_NOT_EXIST);
      UserData profile = player.Load();
      // The id is compared as text, so "07" does not match 7. A profile without a hash matches no
      // request.
      if (Field(req, "id") != std::to_string(profile.Id) || !profile.UserHash ||
          Field(req, "userHash") != *profile.UserHash) {
        ++stale_;
        return CodeOnly(APIMessageCodes::USER_HASH_MISMATCH);
      }
    }
  } catch (const ProfileStoreError& e) {
    engine::Log(std::string("Rules server: ") + e.what());
    return CodeOnly(APIMessageCodes::BAD_REQUEST);
  }

  std::optional<std::string> text = player.Handle(endpoint, fields);
  if (!text) return CodeOnly(APIMessageCodes::BAD_REQUEST);
  return ScriptedAnswer::Json(std::move(*text));
}
