// The offers client: takes the two offer lists of an answer, starting the ready offers and
// keeping the pending ones for their triggers.
#pragma once

#include <vector>

#include "protocol/OffersData.h"

class IOffersClient {
 public:
  virtual ~IOffersClient() = default;
  virtual void UpdateReceivedOffersData(const std::vector<Offer>& readyToStart, const std::vector<Offer>& pending) = 0;
};
