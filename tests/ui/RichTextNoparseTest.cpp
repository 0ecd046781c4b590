// Text shown as written inside rich text: <noparse> and the escape that player names go through.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

TEST(RichTextNoparse, TagsInsideShowAsTextAndAnUnclosedOneRunsToTheEnd) {
  auto spans = engine::RichText::Parse("a<noparse><b>x</b></noparse><b>y</b>");
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].text, "a<b>x</b>");
  EXPECT_FALSE(spans[0].bold);
  EXPECT_EQ(spans[1].text, "y");
  EXPECT_TRUE(spans[1].bold);
  // Tag names match in any letter case, and without a closing tag the colour tag after it stays
  // plain text.
  EXPECT_EQ(engine::RichText::Strip("<NoParse><color=red>z"), "<color=red>z");
  EXPECT_EQ(engine::RichText::Strip("<noparse></noparse>"), "");
}

TEST(RichTextNoparse, EscapedTextReadsBackAsWritten) {
  // Includes a closing noparse tag, which must not end the protection early, as well as lone
  // brackets and the empty string.
  for (const std::string s : {"plain", "<b>bold</b>", "</noparse><i>", "<<>>", "<sprite=0>", "<", "", "<br>"}) {
    const std::string escaped = engine::RichText::Escape(s);
    EXPECT_EQ(engine::RichText::Strip(escaped), s) << s;
    // Escaped text is placed inside a colour tag to show that the surrounding markup still works
    // and none from the text takes effect.
    for (const auto& span : engine::RichText::Parse("<color=#00D0FF>" + escaped + "</color>")) {
      EXPECT_FALSE(span.isSprite || span.bold || span.italic) << s;
      EXPECT_TRUE(span.color.has_value()) << s;
    }
  }
}

}  // namespace
