// The seam every platform store adapter serves. Screens never talk to a store directly: they
// go through StoreController, which holds one adapter for the build's platform mode.
//
// Contract of an adapter: `items` holds every product id the configuration names once
// connected; StoreConnected is set before StoreConnectionComplete is called; PayInProcess is
// true from Purchase until the payment ends, successfully or not.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Signal.h"

// One product as the store lists it.
struct IStoreItem {
  std::string Id;                 // the product id of the game's configuration
  std::string Price;              // display price with the currency sign, as the store formats it
  std::string PriceCurrencyCode;  // ISO 4217
};

class IStore {
 public:
  virtual ~IStore() = default;
  bool StoreConnected = false;
  bool PayInProcess = false;
  std::string ConnectionError;
  // Screens add a handler when they start and remove it when destroyed.
  engine::Signal<> StoreConnectionComplete;
  std::vector<IStoreItem> items;
  virtual void Connect() = 0;
  virtual void Purchase(const std::string& itemId) = 0;
};
