// The store adapter of the desktop builds: a stand-in store that sells the bank's products and
// the offer packs at their reference prices in US dollars, with scripted outcomes. A purchase
// keeps PayInProcess for `paySeconds`, then ends as the next scripted outcome says (success
// when none is scripted):
//   Success  the payment is booked with the game server ("androidpay" through the server
//            client); on code 200 the controller adopts the answer, otherwise the error window
//            shows the code's text;
//   Cancel   the player closed the payment sheet: nothing changes, no message;
//   Failure  the store refused the payment: the error window, nothing changes;
//   Pending  the store holds the payment for later approval (ApprovePending books it).
// Every purchase leaves a receipt. Receipts carry no secret: the server's purchase token is
// neither kept nor logged.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "platform/store/IStore.h"

enum class StorePurchaseOutcome { Success, Cancel, Failure, Pending };

struct StoreReceipt {
  enum class State { Paying, Booking, Completed, Cancelled, Failed, Pending };
  std::string transactionId;
  std::string productId;
  State state = State::Paying;
};

class StoreStandIn : public engine::Component, public IStore {
 public:
  // The next outcomes, in order (shared by every stand-in store of the run, so the developer
  // picker can set them before the store exists).
  static inline std::deque<StorePurchaseOutcome> nextOutcomes;
  // The next Connect fails with this text when not empty (then cleared).
  static inline std::string nextConnectionError;
  // Display prices by product id that replace the default "$x.xx" (with their currency code).
  static inline std::map<std::string, IStoreItem> priceOverrides;

  // The template this adapter stands in for (logs only).
  std::string storeName;
  // How long the payment sheet stays up, and how long connecting takes (game seconds).
  float paySeconds = 0.5f;
  float connectSeconds = 0.1f;

  void Connect() override;
  void Purchase(const std::string& itemId) override;
  // Books every pending receipt as a success.
  void ApprovePending();

  const std::vector<StoreReceipt>& receipts() const { return receipts_; }
  const IStoreItem* Find(const std::string& itemId) const;

 private:
  engine::Task ConnectAfterDelay();
  engine::Task Pay(size_t receipt, StorePurchaseOutcome outcome);
  void Book(size_t receipt);
  void EndWithError(const std::string& message);

  std::vector<StoreReceipt> receipts_;
  int nextTransaction_ = 1;
};
