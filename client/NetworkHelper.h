// The one client of the game server: a singleton component that runs exactly one request at a
// time in call order, adds the player's identity fields, sends multipart form POSTs (and
// plain GETs), resends a failed request up to 10 times with pauses of 1..10 s, then shows the
// info window whose only button resends it, and stops for good on code 405 (the account is
// active on another device). In server mode None every POST is answered in its turn by the
// in-process server, inside Post itself when nothing else is queued.
//
//   NetworkHelper::Instance()->Post<APIStartLevelMessage>(std::string(APIPaths::LEVEL_START),
//       FormData{{"startBonuses1", true}}, [](const APIStartLevelMessage& a) { ... });
//
// Callbacks run on the main thread, in the order the requests were made, exactly once per
// request (never for a request stopped by 405). A callback that throws is logged and its
// request still leaves the queue, in every server mode. A body that is not JSON of the
// answer's shape counts as a failed transfer, so it is resent and never stalls the queue; the
// log then names the address, the status and the parse error's position, never the body
// (answers carry the session hash). An answer over `kMaxAnswerBytes` is cut off on the wire
// and goes straight to the error window: fetching it again would not make it smaller.
// Transfers have a time-out (`transferTimeoutSeconds`), so a server that never answers is a
// failure too. Waits run on the engine's unscaled clock.
//
// Every POST carries "request_id": one value per request, the same on each resend, unique
// across runs, so a server that keeps its recent answers can tell a resend from a new request
// (a peer that does not know the field ignores it). In mode None the in-process server gets it
// too.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/IBuildConfiguration.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/io/Http.h"
#include "protocol/APIMessages.h"
#include "protocol/Converter.h"
#include "protocol/FormData.h"
#include "protocol/IServerEmulator.h"
#include "protocol/RecentAnswers.h"

namespace engine {
class GameObject;
}

// A decoded avatar picture: RGBA pixels, row by row.
struct DownloadedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // The file's bytes as they arrived (what a picture cache stores).
  std::string encoded;
};

class NetworkHelper : public engine::Component {
 public:
  static constexpr int resendCounterMax = 10;
  static constexpr const char* kRequestIdField = RecentAnswers::kRequestIdField;
  // Caps of what the client accepts: answers (POST and GET) and avatar pictures.
  static constexpr size_t kMaxAnswerBytes = size_t{16} << 20;
  static constexpr size_t kMaxImageBytes = size_t{8} << 20;
  static constexpr int kMaxImageSide = 4096;

  // The server's base address (scheme, host, optional port, no trailing "/"). Not read in
  // server mode None.
  static inline std::string host;
  // Content-delivery base address of the bundles; set by the launcher, read by the loaders.
  static inline std::string assetBundlesUrl;
  // Deployment settings.
  static inline std::string prodApiURL;
  static inline std::string testApiURL;

  // Sets `host` after checking it: https only, except plain http in server modes Local and
  // Test. A refused address leaves `host` empty (every request then fails and is shown).
  static bool SetHost(const std::string& address);
  // The same rule for any address the client is asked to fetch.
  static bool AddressAllowed(const std::string& address, ServerMode mode);

  // The first live instance; nullptr before one exists.
  static NetworkHelper* Instance();
  // Creates the object "NetworkHelper" with the component, kept across scene loads.
  static NetworkHelper* Create();

  int lastRequestId = 0;
  std::vector<int> requestsQueue;  // waiting or running, in creation order
  // Shown while a failed request waits to be resent.
  engine::Ref<engine::GameObject> noSignalIcon;
  // Whole-transfer time-out of every request.
  double transferTimeoutSeconds = 30;

  template <class T>
  void Post(const std::string& url, std::function<void(const T&)> response) {
    Post<T>(url, FormData{}, std::move(response));
  }
  template <class T>
  void Post(const std::string& url, FormData data, std::function<void(const T&)> response) {
    Post<T>(url, GetApiPath(BuildPlatformMode()), std::move(data), std::move(response));
  }
  // With an explicit API path (the store seam's purchase endpoints).
  template <class T>
  void Post(const std::string& url, const std::string& api, FormData data, std::function<void(const T&)> response) {
    Enqueue(false, url, api, std::move(data), MakeParser<T>(std::move(response)));
  }
  // A GET of a complete address; never answered in process, no identity fields.
  template <class T>
  void Get(const std::string& address, std::function<void(const T&)> response) {
    Enqueue(true, address, {}, FormData{}, MakeParser<T>(std::move(response), false));
  }

  static std::string GetApiPath(PlatformMode mode);
  // Adds the platform identity fields; later ones replace earlier ones of the same name.
  static void FillPostData(FormData& data);
  // "ANDROID" for MOBILE, else the platform mode's member name.
  static std::string PlatformName(PlatformMode mode);

  // Downloads an image outside the queue, without retries; the handler gets nullptr on any
  // failure (transport, not an image, larger than 4096 x 4096 by its header, or 8 MiB).
  void LoadFile(const std::string& address,
                std::function<void(const std::string&, std::shared_ptr<DownloadedImage>)> handler);
  // The picture in a file's bytes, with the same limits; nullptr when it is none.
  static std::shared_ptr<DownloadedImage> DecodeImage(const std::string& bytes);

  bool NoSignalIconShown() const { return noSignalShown_; }
  // Requests in flight on the wire (0 or 1).
  int TransfersInFlight() const { return transfersInFlight_; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The part of every answer that the queue itself reads.
  struct AnswerEnvelope {
    int Code = 0;
    template <class V>
    void Fields(V& v) {
      v("Code", Code);
    }
  };
  // What a body turned into: a delivery ready to run, or why it could not be read.
  struct Parsed {
    bool ok = false;
    std::string error;
    int envelopeCode = 0;
    std::function<void()> deliver;
  };
  // `given`: an in-process answer (in place of `body`), whose record is taken as it is when it
  // has the type read; its text is read otherwise.
  using Parser = std::function<Parsed(const std::string& body, const EmulatorAnswer* given)>;

  enum class State { Waiting, Sending, ResendWait, ErrorWindow, Blocked, Done };

  struct Request {
    int id = 0;
    bool isGet = false;
    std::string url;  // endpoint name, or the whole address of a GET
    std::string api;
    FormData data;
    Parser parse;
    std::string requestId;  // POSTs only
    int resendCounter = 0;
    State state = State::Waiting;
    std::string address;  // the full address once sent
    std::vector<engine::HttpFormField> form;
    uint64_t transfer = 0;
    std::string Describe() const { return std::to_string(id) + " (" + url + "/" + api + ")"; }
  };

  // A POST answer is an envelope with a code; a GET body is the record alone, and an empty
  // one reads as null (the record's reader decides what null means).
  template <class T>
  static Parser MakeParser(std::function<void(const T&)> response, bool envelope = true) {
    return [response = std::move(response), envelope](const std::string& body, const EmulatorAnswer* given) {
      Parsed p;
      if constexpr (requires(const T& t) { static_cast<int>(t.Code); }) {
        if (envelope && given && given->record && given->type && *given->type == typeid(T)) {
          // Its text reads back as this very record: no second reading.
          std::shared_ptr<const T> record = std::static_pointer_cast<const T>(given->record);
          p.envelopeCode = static_cast<int>(record->Code);
          p.ok = true;
          if (response) p.deliver = [response, record] { response(*record); };
          return p;
        }
      }
      const std::string& text = given ? given->Text() : body;
      auto answer = std::make_shared<T>();
      // Scanned once; the record and the envelope's code are read from the same tokens.
      JsonTokens tokens;
      bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
      if (!envelope && blank) tokens.SetNull();
      else if (!tokens.Scan(text, &p.error)) return p;
      if (!Converter::ReadTokens(tokens, *answer, &p.error)) return p;
      if (envelope) {
        AnswerEnvelope code;
        if (!Converter::ReadTokens(tokens, code, &p.error)) return p;
        p.envelopeCode = code.Code;
      }
      p.ok = true;
      if (response) p.deliver = [response, answer] { response(*answer); };
      return p;
    };
  }

  static PlatformMode BuildPlatformMode();
  void Enqueue(bool isGet, const std::string& url, const std::string& api, FormData data, Parser parse);
  void TryStartHead();
  void SendingStep(Request& r);
  void AnswerInProcess(Request& r);
  void Transmit(Request& r, bool resend);
  void HandleAnswer(int id, const engine::HttpResponse& response);
  // The info window with the reason; its "Repeat" resends the request.
  void ShowRepeat(Request& r, const std::string& message);
  void Failed(Request& r, long status, const std::string& transferError, bool brokenAnswer);
  // Runs the callback (an exception is logged) and takes the request out of the queue.
  void Deliver(int id, Parsed& parsed);
  static std::string NewRequestId();
  void StartResend(int id);
  engine::Task ResendAfter(int id, float seconds);
  engine::Task Pump();
  void Finish(Request& r);
  void ShowNoSignal(bool shown);
  Request* Find(int id);

  std::map<int, std::unique_ptr<Request>> requests_;
  bool noSignalShown_ = false;
  int transfersInFlight_ = 0;
  std::vector<uint64_t> imageTransfers_;
  static inline NetworkHelper* instance_ = nullptr;
};
