/*
 * Drives an input field with simulated clicks, typed text and keys, then checks its text, its
 * focus and the events it raises. The fixture gives the field a label and a placeholder, and its
 * listeners append to vectors, so a test can read both the last value and the number of calls.
 * Typed text and keys reach the field in the Step that follows them.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonHotKey.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
class UiTyping : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    Image* box = MakeImage(canvas, "Input", {0, 0}, {400, 80});
    Text* label = MakeRect(box, "Text", {0, 0}, {400, 80})->gameObject()->AddComponent<Text>();
    hint = MakeRect(box, "Hint", {0, 0}, {400, 80})->gameObject()->AddComponent<Text>();
    hint->text = "Type «Удалить»";
    field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    Step();
  }
  void Type(const std::string& s) {
    ui::QueueTypedText(s);
    Step();
  }
  // The release gets a frame of its own, so pressing the same key again later counts as a new
  // press.
  void Key(KeyCode k) {
    Input::SimulateKey(k, true);
    Step();
    Input::SimulateKey(k, false);
    Step();
  }
  Canvas* canvas = nullptr;
  Text* hint = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> ended, changes;
};
}  // namespace

TEST_F(UiTyping, ClickFocusesTypingEditsAndReturnEnds) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->enabled());
  Click(Screen({0, 0}));
  ASSERT_TRUE(field->isFocused());
  EXPECT_FALSE(hint->enabled());
  // Ends in ъ, which is two bytes in UTF-8: removing one byte would leave a broken letter before
  // the ь.
  Type("Удалитъ");
  Key(KeyCode::Backspace);  // one character, not one byte
  Type("ь");
  EXPECT_EQ(field->text(), "Удалить");
  EXPECT_EQ(changes.back(), "Удалить");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Удалить"}));
  EXPECT_EQ(field->textComponent->text, "Удалить");  // shown without the caret once done
}

TEST_F(UiTyping, ContentTypeLimitEscapeAndPressingElsewhere) {
  field->contentType = InputContentType::IntegerNumber;
  field->characterLimit = 4;
  Click(Screen({0, 0}));
  // The letter and the second minus are dropped; the leading minus counts towards the limit of 4,
  // so 456 no longer fits.
  Type("-1a2-3456");
  EXPECT_EQ(field->text(), "-123");
  Key(KeyCode::Escape);  // back to what it was
  EXPECT_EQ(field->text(), "");
  // Escape ends the edit too, so the end event still comes, once.
  EXPECT_EQ(ended.size(), 1u);

  field->contentType = InputContentType::DecimalNumber;
  field->characterLimit = 0;
  Click(Screen({0, 0}));
  // The comma becomes the decimal point, and the later point is dropped as a second one.
  Type("3,5.7");
  EXPECT_EQ(field->text(), "3.57");
  Click(Screen({0, 400}));  // somewhere else
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.back(), "3.57");

  field->interactable = false;
  Click(Screen({0, 0}));
  EXPECT_FALSE(field->isFocused());
}

TEST_F(UiTyping, HotKeysWaitWhileAFieldHasTheKeyboard) {
  int clicks = 0;
  auto* b = MakeImage(canvas, "Save", {0, 300}, {100, 100})->gameObject()->AddComponent<Button>();
  b->onClick.AddListener([&] { ++clicks; });
  b->gameObject()->AddComponent<ButtonHotKey>()->key = "S";
  Click(Screen({0, 0}));
  Key(KeyCode::S);
  EXPECT_EQ(clicks, 0);
  Key(KeyCode::Return);
  Key(KeyCode::S);
  EXPECT_EQ(clicks, 1);
}
