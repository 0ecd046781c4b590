/*
 * Hands url to ShellServices unchanged when the button is pressed.
 */
#include "shell/OpenUrlButton.h"

#include "engine/core/Template.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(OpenUrlButton, "OpenUrlButton");

void OpenUrlButton::OpenUrlLink() { ShellServices::OpenUrl(url); }
