/*
 * Runs a sign-in or sign-out as a chain: the platform service answers first, then LoginRequest
 * posts the login, applies the answer and calls the completion. The busy flag covers the whole
 * chain, while the run number is raised between stages so that an answer from an earlier stage no
 * longer matches. Callbacks hold an engine::Ref and look the manager up again, since it may be
 * gone when an answer arrives.
 */
#include "platform/signin/UserSignInManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/LoginLoader.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "client/NetworkHelper.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(UserSignInManager, "UserSignInManager");

namespace {
// Clears the busy state when it goes out of scope, a throwing callback included.
struct EndGuard {
  std::function<void()> end;
  ~EndGuard() {
    if (end) end();
  }
};
}  // namespace

UserSignInManager* UserSignInManager::GetOrCreate() {
  if (UserSignInManager* m = Instance()) return m;
  return engine::GameObject::Create("UserSignInManager")->AddComponent<UserSignInManager>();
}

void UserSignInManager::SingletonAwake() {
  appleSignInService = std::make_unique<AppleSignInService>();
  facebookSignInService = std::make_unique<FacebookSignInService>();
  yandexSignInService = std::make_unique<YandexSignInService>();
}

IUserSignInService* UserSignInManager::Service(UserSignInMode mode) const {
  switch (mode) {
    case UserSignInMode::Facebook: return facebookSignInService.get();
    case UserSignInMode::Apple: return appleSignInService.get();
    case UserSignInMode::Yandex: return yandexSignInService.get();
  }
  return nullptr;
}

void UserSignInManager::End() {
  _signInProcess = false;
  // Raising the number makes a late answer of the finished run fail its comparison, even when
  // another run has set the busy flag meanwhile.
  ++run_;
}

void UserSignInManager::SignIn(UserSignInMode mode, std::function<void()> signInComplete,
                               std::function<void()> error) {
  if (_signInProcess) return;
  IUserSignInService* service = Service(mode);
  if (!service) return;
  _signInProcess = true;
  // Both answers capture this number. With run_ at 4 this run is 5; a success raises run_ to 6, so
  // a later error carrying 5 is ignored.
  const uint64_t run = ++run_;
  // Stored before the service is called, because a service can answer inside the call, as the
  // Apple one does when its component is absent.
  signInError = std::move(error);
  engine::Ref<UserSignInManager> self(this);
  service->SignIn(
      [self, run, signInComplete] {
        UserSignInManager* me = self.Get();
        if (!me || me->run_ != run || !me->_signInProcess) return;
        me->signInError = nullptr;
        ++me->run_;  // a second answer of the service is stale from here on
        me->LoginRequest(signInComplete);
      },
      [self, run] {
        UserSignInManager* me = self.Get();
        if (!me || me->run_ != run || !me->_signInProcess) return;
        // The callback is moved out and the busy state ended before it runs, so it can start
        // another sign-in without being dropped.
        std::function<void()> kept = std::move(me->signInError);
        me->signInError = nullptr;
        me->End();
        if (kept) kept();
      });
}

void UserSignInManager::SignOut(UserSignInMode mode, std::function<void()> complete) {
  if (_signInProcess) return;
  IUserSignInService* service = Service(mode);
  if (!service) return;
  if (!service->SupportsSignOut()) {
    // The service reports no completion: nothing becomes busy.
    service->SignOut(nullptr);
    return;
  }
  _signInProcess = true;
  const uint64_t run = ++run_;
  signOutComplete = std::move(complete);
  engine::Ref<UserSignInManager> self(this);
  service->SignOut([self, run] {
    UserSignInManager* me = self.Get();
    if (!me || me->run_ != run || !me->_signInProcess) return;
    ++me->run_;
    me->LoginRequest([self] {
      UserSignInManager* m = self.Get();
      if (!m) return;
      std::function<void()> kept = std::move(m->signOutComplete);
      m->signOutComplete = nullptr;
      if (kept) kept();
    });
  });
}

void UserSignInManager::SignOut(std::function<void()> complete) {
  IUserSignInService* apple = appleSignInService.get();
  IUserSignInService* facebook = facebookSignInService.get();
  if (!apple || !facebook) return;
  engine::Ref<UserSignInManager> self(this);
  // The caller's completion is handed on to the Facebook service, which runs it after its own
  // logout; Apple's completion only triggers that step.
  apple->SignOut([self, complete] {
    UserSignInManager* me = self.Get();
    if (me && me->facebookSignInService) me->facebookSignInService->SignOut(complete);
  });
}

void UserSignInManager::LoginRequest(std::function<void()> loginRequestComplete) {
  if (Screens* screens = Screens::Instance()) screens->CloseAll();
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) net = NetworkHelper::Create();
  engine::Ref<UserSignInManager> self(this);
  net->Post<APILoginMessage>(std::string(APIPaths::LOGIN), [self, loginRequestComplete](const APILoginMessage& answer) {
    EndGuard guard{[self] {
      if (UserSignInManager* me = self.Get()) me->End();
    }};
    LoginLoader::Apply(answer, false);
    // Still busy here, because the guard ends the run only when this lambda is left; a sign-in
    // requested from the completion is dropped.
    if (loginRequestComplete) loginRequestComplete();
  });
}
