/*
 * Gives an envelope's content as text, leaving strings free of JSON quotes.
 */
#include "protocol/APIMessages.h"

std::string APIMessage::ContentText() const {
  if (Content.is_null()) return {};
  if (Content.is_string()) return Content.get<std::string>();
  return Converter::Dump(Content);
}
