// The bank catalogue: finds a product's record in the bank file, gives each product id its
// reference price in US dollars, and tells offer products apart.
#pragma once

#include <optional>
#include <string_view>

#include "protocol/ConfigRecords.h"

class BankUtil {
 public:
  // The first item of the bank with exactly that id.
  static std::optional<BankDataItem> GetBankItem(const BankData& bank, std::string_view itemId);
  // The reference price; 0 for an unknown id (ids match exactly, case included).
  static float GetItemPrice(std::string_view itemId);
  // The id contains "offer" (lower case), as every offer pack and "onetimeoffer" do.
  static bool IsOfferPayment(std::string_view productID) { return productID.find("offer") != std::string_view::npos; }
};
