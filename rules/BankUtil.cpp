/*
 * Answers two separate questions about a bank product: its record, looked up in the bank data the
 * caller passes, and its reference price, looked up in a table built into the program. Neither
 * lookup consults the other, so an id can have a price and no record, or a record and a price of
 * 0. No state is kept between calls.
 */
#include "rules/BankUtil.h"

#include <utility>

namespace {

// Scanned from the top on each lookup, so the rows need no order, but a second row with the same
// id would never be reached.
constexpr std::pair<std::string_view, float> kPrices[] = {
    {"HelpPack_1", 3.99f},       {"crystalspack1", 1.99f},
    {"crystalspack2", 5.99f},    {"crystalspack3", 11.99f},
    {"crystalspack4", 23.99f},   {"crystalspack5", 47.99f},
    {"crystalspack6", 89.99f},   {"moneyeventpack1", 2.99f},
    {"moneyeventpack2", 4.99f},  {"moneyeventpack3", 7.99f},
    {"moneyeventpack4", 14.99f}, {"moneyeventpack5", 19.99f},
    {"moneyeventpack6", 29.99f}, {"moneyeventpack7", 49.99f},
    {"moneyeventpack8", 99.99f}, {"moneypack1", 2.99f},
    {"moneypack2", 7.99f},       {"moneypack3", 18.99f},
    {"moneypack4", 37.99f},      {"moneypack5", 64.99f},
    {"moneypack6", 119.99f},     {"noads", 4.99f},
    {"offergoldpack11", 2.99f},  {"offergoldpack12", 5.99f},
    {"offergoldpack21", 5.99f},  {"offergoldpack22", 11.99f},
    {"offergoldpack31", 11.99f}, {"offergoldpack32", 23.99f},
    {"offergoldpack41", 23.99f}, {"offergoldpack42", 44.99f},
    {"offeritempack11", 1.49f},  {"offeritempack12", 3.99f},
    {"offeritempack21", 3.99f},  {"offeritempack22", 9.99f},
    {"offeritempack31", 9.49f},  {"offeritempack32", 18.99f},
    {"offeritempack41", 18.99f}, {"offeritempack42", 59.99f},
    {"offerstartpack1", 4.99f},  {"offerstartpack21", 1.99f},
    {"offerstartpack22", 3.99f}, {"offerstartpack3", 2.99f},
    {"offerstartpack41", 1.49f}, {"offerstartpack42", 2.99f},
    {"offerstartpack5", 1.99f},  {"offerstartpack61", 1.99f},
    {"offerstartpack62", 0.99f}, {"onetimeoffer", 1.99f},
    {"seasonpass1", 3.99f},      {"seasonpass2", 9.99f},
    {"specialOffer1", 9.99f},    {"starterpack", 1.99f},
};
// Adding or removing a row stops the build until this count is changed too, which catches a row
// lost by accident.
static_assert(std::size(kPrices) == 52);

}  // namespace

// The result is a copy, so changing it leaves the bank untouched.
std::optional<BankDataItem> BankUtil::GetBankItem(const BankData& bank, std::string_view itemId) {
  if (const BankDataItem* item = bank.Find(itemId)) return *item;
  return std::nullopt;
}

float BankUtil::GetItemPrice(std::string_view itemId) {
  for (const auto& [id, price] : kPrices)
    if (id == itemId) return price;
  // No row costs 0, so a result of 0 can only mean that the id is not in the table.
  return 0;
}
