/*
 * Drives sign-in through the platform manager and keeps the resulting identity. Init has the
 * manager judge a stored user id, and SignIn turns a login answer, once ReadCredential accepts it,
 * into a stored id, a name and an in-memory token. The manager gets its turn from Update and
 * answers later, so callbacks hold an engine::Ref and look the component up again before touching
 * it. The id and the name are static state that outlives the component, while the token and
 * initComplete_ belong to it.
 */
#include "platform/apple/AppleAuthApi.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "platform/apple/IAppleSignIn.h"
#include "platform/social/FacebookSDKAdapter.h"
#include "protocol/Converter.h"
#include "client/ServerServices.h"

ENGINE_COMPONENT(AppleAuthApi, "AppleAuthApi");

namespace {
engine::Ref<AppleAuthApi> instance;
}

AppleAuthApi* AppleAuthApi::Instance() { return instance.Get(); }

std::string AppleAuthApi::UserId() { return ServerServices::Store().GetString(kUserIdKey, ""); }

void AppleAuthApi::SetUserId(const std::string& id) {
  if (!ServerServices::Store().SetString(kUserIdKey, id)) engine::Log("Apple sign-in: the user id could not be stored");
}

void AppleAuthApi::Awake() {
  // The first component to wake stays the registered one; a second leaves it in place.
  if (!instance.Get()) instance = this;
}

void AppleAuthApi::OnDestroy() {
  // Only the registered component clears the reference, so destroying a duplicate leaves the live
  // one reachable.
  if (instance.Get() == this) instance = nullptr;
}

void AppleAuthApi::Update() {
  if (appleAuthManager) appleAuthManager->Update();
}

// Out is reset first but filled step by step, so after a false return it can hold a partial
// credential, such as a user without a name. Use it only when the result is true.
bool AppleAuthApi::ReadCredential(const std::string& json, Credential& out, std::string& error) {
  out = Credential{};
  // Size and depth are checked before parsing; a text of exactly 65536 bytes still passes.
  if (json.size() > (size_t{64} << 10) || !Converter::NestingWithin(json, 16)) {
    error = "the answer is too large or too deep";
    return false;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check turns into a refusal.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the answer is not a JSON object";
    return false;
  }
  auto kind = j.find("kind");
  if (kind == j.end() || !kind->is_string()) {
    error = "the answer has no credential kind";
    return false;
  }
  out.appleId = kind->get<std::string>() == "AppleId";
  // Another kind of credential is a valid read with appleId false; SignIn then reports it through
  // signInError.
  if (!out.appleId) return true;
  auto user = j.find("user");
  if (user == j.end() || !user->is_string() || user->get<std::string>().empty()) {
    error = "the Apple-ID credential has no user";
    return false;
  }
  out.user = user->get<std::string>();
  // A missing or null name is accepted, but one of the wrong type refuses the whole answer.
  if (auto name = j.find("fullName"); name != j.end() && !name->is_null()) {
    if (!name->is_object()) {
      error = "the credential's fullName is not an object";
      return false;
    }
    auto given = name->find("givenName");
    if (given != name->end() && !given->is_null()) {
      if (!given->is_string()) {
        error = "the credential's givenName is not a text";
        return false;
      }
      out.hasGivenName = true;
      out.givenName = given->get<std::string>();
    }
  }
  // The token is optional: if absent or not a text it stays empty and the read still succeeds.
  if (auto token = j.find("identityToken"); token != j.end() && token->is_string())
    out.identityToken = token->get<std::string>();
  return true;
}

// The callback is kept in a member because Logout runs it too, so it must stay callable after
// start-up.
void AppleAuthApi::Init(std::function<void()> initComplete) {
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  initComplete_ = std::move(initComplete);
  engine::Ref<AppleAuthApi> self(this);
  auto complete = [self] {
    if (AppleAuthApi* me = self.Get())
      if (me->initComplete_) me->initComplete_();
  };
  // With no manager or no stored id there is nothing to ask, and completion runs before Init
  // returns.
  if (!appleAuthManager || !IsLoggedIn()) {
    complete();
    return;
  }
  appleAuthManager->GetCredentialState(
      UserId(),
      [self, complete](const std::string& state) {
        // Every state but "Authorized" ends in Logout, as does the error callback below; Logout
        // itself runs initComplete_, so start-up goes on either way.
        if (state == "Authorized") complete();
        else if (AppleAuthApi* me = self.Get()) me->Logout();
      },
      [self](int) {
        if (AppleAuthApi* me = self.Get()) me->Logout();
      });
}

void AppleAuthApi::SignIn(std::function<void()> signInComplete, std::function<void()> signInError) {
  if (!appleAuthManager) {
    engine::Log("Apple sign-in: not available on this platform");
    if (signInError) signInError();
    return;
  }
  engine::Ref<AppleAuthApi> self(this);
  appleAuthManager->LoginWithAppleId(
      true,
      [self, signInComplete, signInError](const std::string& json) {
        Credential c;
        std::string error;
        if (!ReadCredential(json, c, error)) {
          engine::Log("Apple sign-in answer refused: " + error);
          if (signInError) signInError();
          return;
        }
        if (!c.appleId) {
          if (signInError) signInError();
          return;
        }
        // The id is stored even if the component has gone by now; only the token needs it alive.
        SetUserId(c.user);
        // An answer without a given name leaves the earlier UserName in place.
        if (c.hasGivenName) UserName = c.givenName;
        if (AppleAuthApi* me = self.Get()) me->identityToken_ = c.identityToken;
        FacebookSDKAdapter::LogOut();
        // Runs last, so the callback already sees the new id, name and token.
        if (signInComplete) signInComplete();
      },
      [signInError](int code) {
        engine::Log("Apple sign-in error " + std::to_string(code));
        if (signInError) signInError();
      });
}

// Forgets the id and token without running initComplete_, unlike Logout; UserName is kept.
void AppleAuthApi::SignOut() {
  SetUserId("");
  identityToken_.clear();
}

void AppleAuthApi::Logout() {
  SignOut();
  if (initComplete_) initComplete_();
}
