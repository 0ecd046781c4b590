/*
 * Maps the action string to a method of the TermsAccept found among its parents. The match is
 * case-sensitive: "accept" is only logged as unknown, and a missing TermsAccept is logged too.
 */
#include "platform/TermsAcceptButton.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/TermsAccept.h"

ENGINE_COMPONENT(TermsAcceptButton, "TermsAcceptButton");

void TermsAcceptButton::OnClick() {
  TermsAccept* terms = GetComponentInParent<TermsAccept>();
  if (!terms) {
    engine::Log("TermsAcceptButton: no TermsAccept above '" + name() + "'");
    return;
  }
  if (action == "Accept") terms->AcceptAction();
  else if (action == "TermsAndService") terms->TermAndServicesAction();
  else if (action == "PrivacyPolicy") terms->PrivacyPolicyAction();
  else engine::Log("TermsAcceptButton: unknown action '" + action + "'");
}
