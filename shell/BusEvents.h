// Messages of the static event bus (engine::EventBus<T>). UserDataReadyEvent, posted when a new
// profile is set, is declared with the profile manager (client/UserDataManager.h).
#pragma once

enum class ChangeScreenDirection { FromMeta = 0, FromM3 = 1 };

// The scene curtain opened after a scene change; FromM3 when the scene left was the game scene.
struct ChangeScreenEvent {
  ::ChangeScreenDirection ChangeScreenDirection = ::ChangeScreenDirection::FromMeta;
};
// The bank popup was hidden.
struct CloseBankEvent {};
// The store bought an offer.
struct OfferBoughtEvent {};
// The offers manager recomputed the active offers and their actions.
struct OffersActionsUpdateEvent {};
// The game-over window was shown because the moves ran out.
struct SpentAllMovesEvent {};
// The social login or logout flow reloaded the location.
struct StateUpdatedEvent {};
