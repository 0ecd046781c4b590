/*
 * Sends requests strictly one after another: the head of requestsQueue is filled in and sent, its
 * answer parsed and delivered, and only then is it removed so that the next can go. A head that
 * waits for a resend or for the player's "Repeat" keeps its place, and everything behind it waits
 * too. In server mode None posts are answered by the emulator within the process, while gets still
 * use the network. Callbacks and coroutines carry a request's id, not its address, and look it up
 * again, because the request may be gone by then. Pictures loaded with LoadFile bypass the queue.
 */
#include "client/NetworkHelper.h"

#include <SDL_image.h>

#include <cstring>
#include <random>
#include <regex>

#include "client/ServerServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/render/ImageHeader.h"
#include "protocol/UserData.h"

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Where a parse error happened ("at line 1, column 30"), never what was read there: the
// reader's own text quotes the body, and answers carry the session hash.
std::string ParsePosition(const std::string& error) {
  // Only the matched position leaves this function; an error text without one yields a fixed
  // phrase.
  static const std::regex position(R"((line \d+, column \d+|byte \d+|offset \d+))");
  std::smatch m;
  if (std::regex_search(error, m, position)) return "at " + m.str(1);
  return "not of the answer's shape";
}

// Runs f; what it throws is logged with what() (called only then), never passed on.
template <class What, class F>
bool RunGuarded(const What& what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    engine::Log("Exception in " + what() + ": " + e.what());
  } catch (...) {
    engine::Log("Exception in " + what());
  }
  return false;
}

std::shared_ptr<DownloadedImage> DecodeImageBytes(const std::string& bytes) {
  if (bytes.empty() || bytes.size() > NetworkHelper::kMaxImageBytes) return nullptr;
  // The header's size first: a small file may declare a huge picture.
  if (!engine::ImageFitsWithin(bytes, NetworkHelper::kMaxImageSide)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_Load_RW(rw, 1);
  if (!surface) return nullptr;
  std::shared_ptr<DownloadedImage> image;
  // The decoded size is checked again, since the first check relied on what the header declares.
  if (surface->w > 0 && surface->h > 0 && surface->w <= NetworkHelper::kMaxImageSide &&
      surface->h <= NetworkHelper::kMaxImageSide) {
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)) {
      image = std::make_shared<DownloadedImage>();
      image->width = rgba->w;
      image->height = rgba->h;
      image->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
      SDL_LockSurface(rgba);
      // Copied row by row because a surface's pitch may be larger than width * 4, while the target
      // is packed: at a width of 3 each row takes 12 bytes there, whatever the pitch.
      for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
      SDL_UnlockSurface(rgba);
      SDL_FreeSurface(rgba);
      image->encoded = bytes;
    }
  }
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace

bool NetworkHelper::AddressAllowed(const std::string& address, ServerMode mode) {
  if (StartsWith(address, "https://")) return address.size() > 8;
  if (StartsWith(address, "http://"))
    return address.size() > 7 && (mode == ServerMode::Local || mode == ServerMode::Test);
  return false;
}

bool NetworkHelper::SetHost(const std::string& address) {
  // Trailing slashes are dropped because SendingStep puts its own "/" between the host and the API
  // path.
  std::string a = address;
  while (!a.empty() && a.back() == '/') a.pop_back();
  ServerMode mode = ServerServices::Build().GetServerMode();
  if (!AddressAllowed(a, mode)) {
    engine::Log("Server address refused: it must be https (plain http only in server modes Local and Test): " + a);
    // With an empty host the address of a post begins with "/", which Transmit refuses, so no post
    // goes out to the former server.
    host.clear();
    return false;
  }
  host = a;
  return true;
}

NetworkHelper* NetworkHelper::Instance() { return instance_; }

NetworkHelper* NetworkHelper::Create() {
  if (instance_) return instance_;
  engine::GameObject* go = engine::GameObject::Create("NetworkHelper");
  engine::SceneManager::DontDestroyOnLoad(go);
  return go->AddComponent<NetworkHelper>();
}

void NetworkHelper::Awake() {
  if (instance_ && instance_ != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
}

void NetworkHelper::OnEnable() {
  // A duplicate that Awake is getting rid of must not start a second pump.
  if (instance_ == this) StartCoroutine(Pump());
}

// Transfers still running are cancelled before the requests that own them are dropped. A duplicate
// clears instance_ only if it is the registered one, so its end leaves the real client in place.
void NetworkHelper::OnDestroy() {
  for (auto& [id, r] : requests_)
    if (r->transfer) engine::Http::Cancel(r->transfer);
  for (uint64_t t : imageTransfers_) engine::Http::Cancel(t);
  requests_.clear();
  requestsQueue.clear();
  transfersInFlight_ = 0;
  if (instance_ == this) instance_ = nullptr;
}

PlatformMode NetworkHelper::BuildPlatformMode() { return ServerServices::Build().GetPlatformMode(); }

std::string NetworkHelper::GetApiPath(PlatformMode mode) {
  switch (mode) {
    case PlatformMode::MOBILE:
    case PlatformMode::AMAZON_ANDROID: {
      PlatformIdentity id = ServerServices::Identity();
      // Facebook goes before Apple when both are logged in, and counts only with an ASID;
      // FillPostData picks the identity fields by the same test, so path and fields agree.
      if (id.facebookLoggedIn && !id.fbPlayerASID.empty()) return "FBGemvale";
      if (id.AppleLoggedIn()) return "Apple";
      return "Default";
    }
    case PlatformMode::VK: return "VK";
    case PlatformMode::FB: return "FB";
    case PlatformMode::OK: return "OK";
    case PlatformMode::YA: return "YA";
    default: return "Default";
  }
}

std::string NetworkHelper::PlatformName(PlatformMode mode) {
  // Only MOBILE is renamed; AMAZON_ANDROID is sent under its own name, and a value without a name
  // is sent as "PC".
  if (mode == PlatformMode::MOBILE) return "ANDROID";
  std::string_view name = EnumName(mode);
  return name.empty() ? std::string("PC") : std::string(name);
}

// Adds the player's identity. The device identifier is set first; VK, OK, FB and YA then set
// "user_id" from the portal's data, while the two mobile modes keep the device's and add an "asid"
// or "apple_id" to it.
void NetworkHelper::FillPostData(FormData& data) {
  IBuildConfiguration& build = ServerServices::Build();
  PlatformMode mode = build.GetPlatformMode();
  std::string device = ServerServices::Device().DeviceUniqueIdentifier();
  if (device != "n/a") data.Set("user_id", device);
  else if (build.GetBuildMode() == BuildMode::DEVELOPER && mode == PlatformMode::PC) data.Set("user_id", "123");

  PlatformIdentity id = ServerServices::Identity();
  auto setIf = [&](const char* name, const std::string& value) {
    if (!value.empty()) data.Set(name, value);
  };
  switch (mode) {
    case PlatformMode::VK:
    case PlatformMode::OK: {
      const PortalIdentity& p = mode == PlatformMode::VK ? id.vk : id.ok;
      data.Set("user_id", p.userId);
      setIf("userName", p.userName);
      setIf("avatarUrl", p.userAvatarUrl);
      break;
    }
    case PlatformMode::FB:
      data.Set("user_id", id.fbPlayerScopedID);
      data.Set("asid", id.fbPlayerASID);
      setIf("userName", id.fbPlayerName);
      setIf("avatarUrl", id.fbPhoto);
      // The group and the ad are sent only along with a campaign.
      if (!id.fbAdCampaignId.empty()) {
        data.Set("AdCampaignId", id.fbAdCampaignId);
        data.Set("AdGroupId", id.fbAdGroupId);
        data.Set("AdId", id.fbAdId);
      }
      break;
    case PlatformMode::YA:
      data.Set("user_id", id.ya.userId);
      setIf("oldYaId", id.yaOldId);
      setIf("userName", id.ya.userName);
      setIf("avatarUrl", id.ya.userAvatarUrl);
      break;
    case PlatformMode::MOBILE:
    case PlatformMode::AMAZON_ANDROID:
      if (id.facebookLoggedIn && !id.fbPlayerASID.empty()) {
        data.Set("asid", id.fbPlayerASID);
        setIf("userName", id.fbPlayerName);
        setIf("avatarUrl", id.fbPhoto);
      } else if (id.AppleLoggedIn()) {
        data.Set("apple_id", id.appleUserId);
        setIf("userName", id.appleUserName);
      }
      break;
    default: break;
  }
}

NetworkHelper::Request* NetworkHelper::Find(int id) {
  auto it = requests_.find(id);
  return it == requests_.end() ? nullptr : it->second.get();
}

void NetworkHelper::Enqueue(bool isGet, const std::string& url, const std::string& api, FormData data, Parser parse) {
  auto r = std::make_unique<Request>();
  r->id = ++lastRequestId;
  r->isGet = isGet;
  r->url = url;
  r->api = api;
  r->data = std::move(data);
  r->parse = std::move(parse);
  // Given once per post and kept through its resends, so that repeats of one request can be told
  // from a new one. Gets have none.
  if (!isGet) r->requestId = NewRequestId();
  int id = r->id;
  // Stored and queued before sending, because an in-process answer is delivered inside
  // SendingStep, which looks the request up by id and may already have removed it on return.
  requests_[id] = std::move(r);
  requestsQueue.push_back(id);
  // The head of the queue goes at once, within this call; the others wait for the end of a
  // frame in which they are first.
  if (requestsQueue.front() == id) SendingStep(*requests_[id]);
}

std::string NetworkHelper::NewRequestId() {
  // One random prefix per run (not the game's seeded source) and a count over the process, not
  // over one client: ids never repeat, across runs or clients.
  static uint64_t count = 0;
  static const std::string run = [] {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    // Sixteen hex digits and the closing zero; the first id of a run is those digits followed by
    // "-1".
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(gen()));
    return std::string(buf);
  }();
  return run + "-" + std::to_string(++count);
}

engine::Task NetworkHelper::Pump() {
  for (;;) {
    co_await engine::WaitForEndOfFrame{};
    TryStartHead();
  }
}

void NetworkHelper::TryStartHead() {
  if (requestsQueue.empty()) return;
  Request* r = Find(requestsQueue.front());
  // Only a waiting head is started. One that is being sent, waits for a resend, shows its window
  // or is blocked holds the queue.
  if (r && r->state == State::Waiting) SendingStep(*r);
}

// Runs once for a request, when it reaches the head; repeats go through Transmit or
// AnswerInProcess directly.
void NetworkHelper::SendingStep(Request& r) {
  IBuildConfiguration& build = ServerServices::Build();
  if (!r.isGet && build.GetServerMode() == ServerMode::None) {
    AnswerInProcess(r);
    return;
  }
  if (!r.isGet) {
    FillPostData(r.data);
    const UserData* profile = ServerServices::CurrentUserData();
    // Read at sending time and not when queued, so a request that waited carries the session hash
    // and id that earlier answers left in the profile.
    if (profile && profile->UserHash && !profile->UserHash->empty()) r.data.Set("userHash", *profile->UserHash);
    if (profile && profile->Id != 0) r.data.Set("id", profile->Id);
    r.data.Set("platform", PlatformName(build.GetPlatformMode()));
    r.data.Set(kRequestIdField, r.requestId);
    // The form is built once; resends carry the same parts.
    for (const auto& [name, value] : r.data.Items()) {
      if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value)) {
        // Empty files and empty texts are left out of the form.
        if (bytes->empty()) continue;
        r.form.push_back(
            engine::HttpFormField::File(name, name, "image/jpeg", std::string(bytes->begin(), bytes->end())));
        continue;
      }
      std::optional<std::string> text = FormData::TextOf(value);
      if (!text || text->empty()) continue;
      r.form.push_back(engine::HttpFormField::Text(name, *text));
    }
    r.address = host + "/" + r.api + "/" + r.url;
  } else {
    r.address = r.url;
  }
  Transmit(r, false);
}

void NetworkHelper::AnswerInProcess(Request& r) {
  r.state = State::Sending;
  static const std::string badRequest = "{\"Code\":" + std::to_string(APIMessageCodes::BAD_REQUEST) + "}";
  std::optional<EmulatorAnswer> answer;
  // A copy is filled in, so r.data stays as the caller gave it for a later "Repeat".
  FormData fields = r.data;
  fields.Set(kRequestIdField, r.requestId);
  RunGuarded([&r] { return "the in-process answer to " + r.Describe(); },
             [&] {
               if (ServerServices::emulator) answer = ServerServices::emulator->HandleWithRecord(r.url, fields);
             });
  if (!answer) {
    engine::Log("No in-process answer for \"" + r.url + "\"; answering " +
                std::to_string(APIMessageCodes::BAD_REQUEST));
    // Also reached when the emulator threw: the caller still gets an answer with a code, and the
    // queue moves on.
    answer = EmulatorAnswer(badRequest);
  }
  Parsed p = r.parse(std::string(), &*answer);
  if (!p.ok) {
    engine::Log("Unreadable in-process answer to " + r.Describe() + ": " + ParsePosition(p.error));
    p = r.parse(badRequest, nullptr);
  }
  // A write the store refused (full, read-only, busy, damaged): the request failed and nothing
  // of it is shown as done. The player sees why, and "Repeat" asks again.
  if (p.envelopeCode == APIMessageCodes::BAD_REQUEST)
    if (std::string why = ServerServices::Store().LastWriteError(); !why.empty()) {
      engine::Log("In-process " + r.Describe() + " not stored: " + why);
      ShowRepeat(r, why);
      return;
    }
  Deliver(r.id, p);
}

// Parks the request at the head of the queue until the player presses the button.
void NetworkHelper::ShowRepeat(Request& r, const std::string& message) {
  r.state = State::ErrorWindow;
  int id = r.id;
  engine::Ref<NetworkHelper> self(this);
  ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message, ServerServices::Localize("Repeat"),
                                    [self, id] {
                                      if (NetworkHelper* h = self.Get()) h->StartResend(id);
                                    });
}

// The request stays in the queue while its callback runs, so a request made inside the callback is
// queued behind it and goes out at the end of a later frame, not at once.
void NetworkHelper::Deliver(int id, Parsed& parsed) {
  Request* r = Find(id);
  if (!r) return;
  // Described before the call: the callback may destroy the request.
  if (parsed.deliver) RunGuarded([what = r->Describe()] { return "the answer callback of " + what; }, parsed.deliver);
  // The callback may have destroyed this component (its requests are gone then).
  if (Request* again = Find(id)) Finish(*again);
}

void NetworkHelper::Transmit(Request& r, bool resend) {
  ServerMode mode = ServerServices::Build().GetServerMode();
  engine::HttpRequest req;
  req.url = r.address;
  req.timeoutSeconds = transferTimeoutSeconds;
  req.connectTimeoutSeconds = std::min(10.0, transferTimeoutSeconds);
  req.maxBodyBytes = kMaxAnswerBytes;
  if (r.isGet) {
    req.method = engine::HttpMethod::Get;
    if (resend) req.headers["Content-Type"] = "application/jsonp";
  } else {
    req.method = engine::HttpMethod::Post;
    req.form = r.form;
  }
  // A refused address never reaches the wire; it fails like an unreachable server.
  if (!AddressAllowed(r.address, mode == ServerMode::None ? ServerMode::Prod : mode)) req.url = "refused:" + r.address;
  r.state = State::Sending;
  ++transfersInFlight_;
  int id = r.id;
  engine::Ref<NetworkHelper> self(this);
  r.transfer = engine::Http::Send(std::move(req), [self, id](const engine::HttpResponse& response) {
    if (NetworkHelper* h = self.Get()) h->HandleAnswer(id, response);
  });
}

void NetworkHelper::HandleAnswer(int id, const engine::HttpResponse& response) {
  Request* r = Find(id);
  // An answer counts only while its request is being sent; anything else is dropped.
  if (!r || r->state != State::Sending) return;
  // Zeroed so that OnDestroy does not cancel a transfer that has already ended.
  r->transfer = 0;
  --transfersInFlight_;
  bool transportOk = response.error.empty() && response.status >= 200 && response.status < 300;
  if (response.tooLarge) {
    engine::Log("Response: " + r->address + ": " + response.error);
    // Raising the counter to its maximum makes Failed skip the automatic resends and open the
    // window at once, since fetching the same oversized answer again would not help.
    r->resendCounter = std::max(r->resendCounter, resendCounterMax);
    Failed(*r, 0, {}, true);
    return;
  }
  if (!transportOk) {
    Failed(*r, response.status, response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error,
           false);
    return;
  }
  Parsed p = r->parse(response.body, nullptr);
  if (!p.ok) {
    engine::Log("Response: " + r->address + ": HTTP " + std::to_string(response.status) + ", unreadable answer (" +
                ParsePosition(p.error) + ")");
    Failed(*r, response.status, {}, true);
    return;
  }
  ShowNoSignal(false);
  if (p.envelopeCode == APIMessageCodes::USER_HASH_MISMATCH) {
    // Neither delivered nor finished: the blocked request stays at the head, so nothing more is
    // sent in this session, and the window offers only to quit.
    r->state = State::Blocked;
    engine::Log("Response: " + r->address + ": " + APIMessageCodes::GetCodeMessage(p.envelopeCode));
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"),
                                      ServerServices::Localize("ActiveSessionErrorDesc"),
                                      ServerServices::Localize("Quit"), [] { ServerServices::Device().Quit(); });
    return;
  }
  Deliver(id, p);
}

// Waits one second longer before each automatic resend: 1 s after the first failure, 2 s after the
// second, until resendCounterMax resends are used up. Then the player is asked. The counter is not
// reset, so a "Repeat" that fails leads straight back to the window.
void NetworkHelper::Failed(Request& r, long status, const std::string& transferError, bool brokenAnswer) {
  if (r.resendCounter < resendCounterMax) {
    ShowNoSignal(true);
    ++r.resendCounter;
    r.state = State::ResendWait;
    StartCoroutine(ResendAfter(r.id, static_cast<float>(r.resendCounter)));
    return;
  }
  ShowNoSignal(false);
  std::string message;
  // A broken answer is reported as technical work, an HTTP error with its own text, and a transfer
  // without any status by whether the device has internet.
  if (brokenAnswer) message = ServerServices::Localize("technical_work");
  else if (status != 0) message = transferError;
  else
    message =
        ServerServices::Localize(ServerServices::Device().InternetReachable() ? "technical_work" : "InternetTrouble");
  engine::Log("Response: " + r.address + ": " + (transferError.empty() ? message : transferError));
  ShowRepeat(r, message);
}

void NetworkHelper::StartResend(int id) {
  Request* r = Find(id);
  // Only a request whose window is open is resent, so a second press changes nothing.
  if (!r || r->state != State::ErrorWindow) return;
  r->state = State::ResendWait;
  // The delay is the counter in seconds, which is the maximum after failed transfers and 0 for an
  // in-process answer.
  StartCoroutine(ResendAfter(id, static_cast<float>(r->resendCounter)));
}

engine::Task NetworkHelper::ResendAfter(int id, float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  Request* r = Find(id);
  // The request may have been removed or changed state during the wait.
  if (!r || r->state != State::ResendWait) co_return;
  if (!r->isGet && ServerServices::Build().GetServerMode() == ServerMode::None) AnswerInProcess(*r);
  else Transmit(*r, true);
}

void NetworkHelper::Finish(Request& r) {
  r.state = State::Done;
  // Copied first, because erasing the map entry destroys r. The next head is left to the pump.
  int id = r.id;
  std::erase(requestsQueue, id);
  requests_.erase(id);
}

void NetworkHelper::ShowNoSignal(bool shown) {
  noSignalShown_ = shown;
  if (engine::GameObject* icon = noSignalIcon.Get()) icon->SetActive(shown);
}

std::shared_ptr<DownloadedImage> NetworkHelper::DecodeImage(const std::string& bytes) {
  return DecodeImageBytes(bytes);
}

void NetworkHelper::LoadFile(const std::string& address,
                             std::function<void(const std::string&, std::shared_ptr<DownloadedImage>)> handler) {
  engine::HttpRequest req;
  req.method = engine::HttpMethod::Get;
  req.url = address;
  req.timeoutSeconds = transferTimeoutSeconds;
  req.maxBodyBytes = kMaxImageBytes;
  engine::Ref<NetworkHelper> self(this);
  // Send returns the transfer's id only after the callback has been built, so the two share this
  // slot, through which the callback finds its entry in imageTransfers_.
  auto slot = std::make_shared<uint64_t>(0);
  *slot = engine::Http::Send(std::move(req), [self, address, handler, slot](const engine::HttpResponse& response) {
    if (NetworkHelper* h = self.Get()) std::erase(h->imageTransfers_, *slot);
    std::shared_ptr<DownloadedImage> image;
    if (response.Ok()) image = DecodeImage(response.body);
    // Called after a failure too, with a null image, and also when this component is gone.
    if (handler) handler(address, image);
  });
  imageTransfers_.push_back(*slot);
}
