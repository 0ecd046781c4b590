// Where the web page's callbacks come in: the page calls an operation of a game object by the
// object's name and the operation's name, with one text. Only the pairs that a bridge has
// registered are delivered; anything else is refused and logged with the names only (never
// the text, which may carry identities). A text over 64 KiB is refused too. A call made while
// another is being delivered waits for it; a handler that throws is logged and the next call
// still runs. Requests go the other way through Call, to the page installed in `page`.
//
//   PageHost::Register("YAAPI", "UserSignedIn", this, [this](const std::string& json) { ... });
//   PageHost::Send("YAAPI", "UserSignedIn", R"({"id":"7","name":"Ann","playerLite":false})");
#pragma once

#include <functional>
#include <string>

// The page side: the requests the game makes of the page.
class IPortalPage {
 public:
  virtual ~IPortalPage() = default;
  virtual void Request(const std::string& object, const std::string& operation, const std::string& text) = 0;
};

class PageHost {
 public:
  static constexpr size_t kMaxPayloadBytes = size_t{64} << 10;
  using Handler = std::function<void(const std::string& payload)>;

  // A later registration of the same pair replaces the handler and its owner.
  static void Register(const std::string& object, const std::string& method, const void* owner, Handler handler);
  // Drops every pair of that object registered by that owner.
  static void Unregister(const std::string& object, const void* owner);
  static bool Registered(const std::string& object, const std::string& method);

  // The page calls back. False when refused (not registered, or too long).
  static bool Send(const std::string& object, const std::string& method, const std::string& payload = {});

  // The game asks the page; without a page (a build for another target) nothing happens.
  static void Call(const std::string& object, const std::string& operation, const std::string& text = {});
  static inline IPortalPage* page = nullptr;

  // The page's address (with its launch parameters); set by the page host. Never logged.
  static inline std::string pageAddress;

  static void Reset();
};
