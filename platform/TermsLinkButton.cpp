/*
 * Opens the page chosen by name, checking the name first because the bool given to PageUrl would
 * turn an unknown one into the privacy page.
 */
#include "platform/TermsLinkButton.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/TermsAccept.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(TermsLinkButton, "TermsLinkButton");

void TermsLinkButton::OpenUrlLink() {
  if (page != "Terms" && page != "Privacy") {
    engine::Log("TermsLinkButton: unknown page '" + page + "' on '" + name() + "'");
    return;
  }
  ShellServices::OpenUrl(TermsAccept::PageUrl(page == "Terms"));
}
