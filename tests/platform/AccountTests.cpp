/*
 * Drives the account deletion popup through its states: opening, typing the confirmation word,
 * sending the deletion, and signing out and quitting. The fixture builds the popup by hand and
 * swaps in Russian texts, so the word to type differs from its key. The tests call the popup as
 * its button would and then step the engine until an answer shows up, either as an error window or
 * as a counted quit. One test talks to a local HTTP server, another to the in-process server.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/account/AccountDeletion.h"
#include "support/LocalHttpServer.h"
#include "tests/platform/PlatformFixture.h"

namespace platform_test {
namespace {

// Keys without a translation come back unchanged. The hint keeps its {0}, which the popup fills
// with the localized word, giving "Введите «Удалить»".
struct RussianTexts : ILocalization {
  std::string Localize(const std::string& key) override {
    if (key == "Delete") return "Удалить";
    if (key == "DeleteAccountInputHint") return "Введите «{0}»";
    return key;
  }
};

class AccountTest : public PlatformTest {
 public:
  void SetUp() override {
    PlatformTest::SetUp();
    ServerServices::localization = &texts;
    engine::GameObject* go = engine::GameObject::Create("AccountDeletionPopup");
    // The object stays inactive until its input field, hint and button group are assigned, so the
    // popup is not activated half wired.
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    popup = go->AddComponent<AccountDeletionPopup>();
    popup->screenType = ScreenType::AccountDeletionPopup;
    engine::GameObject* field = engine::GameObject::Create("Input", go->transform());
    field->AddComponent<engine::RectTransform>();
    popup->inputField = field->AddComponent<engine::InputField>();
    popup->placeholderText = engine::GameObject::Create("Hint", go->transform())->AddComponent<engine::Text>();
    engine::GameObject* button = engine::GameObject::Create("Delete", go->transform());
    popup->deleteButtonCanvasGroup = button->AddComponent<engine::CanvasGroup>();
    go->SetActive(true);
    AccountDeletionPopup::signOut = nullptr;
  }
  void TearDown() override {
    // signOut is static and a test's lambda captures locals by reference, so it must not outlive
    // that test.
    AccountDeletionPopup::signOut = nullptr;
    PlatformTest::TearDown();
  }
  void Type(const std::string& text) {
    popup->inputField.Get()->SetText(text);
    popup->inputField.Get()->onEndEdit.Invoke(text);
  }

  RussianTexts texts;
  AccountDeletionPopup* popup = nullptr;
};

TEST_F(AccountTest, TheLocalizedWordInAnyCaseActivatesDelete) {
  popup->Show();
  EXPECT_EQ(popup->placeholderText.Get()->text, "Введите «Удалить»");
  EXPECT_FALSE(popup->DeleteButtonActive());
  EXPECT_FLOAT_EQ(popup->deleteButtonCanvasGroup.Get()->alpha, 0.5f);
  struct Case {
    std::string typed;
    bool active;
  };
  // The refused inputs each pin one rule: a trailing space is not trimmed, a hard sign does not
  // pass for the soft sign, the untranslated key does not count, and bytes that are not valid
  // UTF-8 are a plain mismatch.
  for (const Case& c : {Case{"УДАЛИТЬ", true}, Case{"удалить", true}, Case{"Удалить", true}, Case{"удалить ", false},
                        Case{"удалитъ", false}, Case{"Delete", false}, Case{"", false}, Case{"\xFF\xFE", false}}) {
    Type(c.typed);
    EXPECT_EQ(popup->DeleteButtonActive(), c.active) << c.typed;
  }
  Type("УДАЛИТЬ");
  EXPECT_FLOAT_EQ(popup->deleteButtonCanvasGroup.Get()->alpha, 1.0f);
  popup->Hide();
  popup->Show();
  EXPECT_EQ(popup->inputField.Get()->text(), "");
  EXPECT_FALSE(popup->DeleteButtonActive()) << "reopening starts over";

  EXPECT_EQ(Utf8ToLowerInvariant("ÀÉÎ ĞŞİ ΆΣΩ ЁЖЯ Straße"), "àéî ğşi άσω ёжя straße");
}

TEST_F(AccountTest, DeletingPostsOneRequestThenSignsOutAndQuits) {
  // Against a real peer, so the request itself is seen.
  LocalHttpServer peer;
  // The server's handler reads this from its own thread while the test changes it, hence the
  // atomic. The refusal travels in the body's Code field, since the handler sets no HTTP status.
  std::atomic<int> code{500};
  peer.Post("/Default/delete_player_account", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"Code\":" + std::to_string(code.load()) + "}", "application/json");
  });
  build.serverMode = ServerMode::Local;
  ASSERT_TRUE(NetworkHelper::SetHost(peer.BaseUrl()));
  std::vector<std::string> order;
  AccountDeletionPopup::signOut = [&](std::function<void()> done) {
    order.push_back("signOut");
    done();
    // The quit count is read right after done() returns, so "quit 1" shows that the quit happens
    // inside that callback, after signing out.
    order.push_back("quit " + std::to_string(device.quits));
  };
  popup->Show();
  Type("удалить");
  popup->DeletePlayer();
  popup->DeletePlayer();  // a second press while it runs
  popup->Close();         // and a close: both ignored
  EXPECT_FALSE(popup->interactable);
  EXPECT_TRUE(popup->IsShow());
  ASSERT_TRUE(StepUntilIdle([&] { return !window.shown.empty(); }, 2000));
  ASSERT_EQ(peer.RequestCount(), 1u);
  EXPECT_EQ(peer.Journal()[0].FieldValue("user_id"), device.id) << "the client adds the identity fields";
  EXPECT_EQ(window.shown[0].header, "Error");
  EXPECT_EQ(device.quits, 0);
  EXPECT_TRUE(popup->interactable) << "a refused deletion can be tried again";

  code = 200;
  popup->DeletePlayer();
  ASSERT_TRUE(StepUntilIdle([&] { return device.quits > 0; }, 2000));
  EXPECT_EQ(peer.RequestCount(), 2u);
  EXPECT_EQ(order, (std::vector<std::string>{"signOut", "quit 1"}));
  NetworkHelper::host.clear();
}

TEST_F(AccountTest, TheInProcessServerAnswersTheDeletion) {
  popup->Show();
  // No word is typed and signOut is null here, yet the deletion still runs through to the quit.
  popup->DeletePlayer();
  ASSERT_TRUE(StepUntilIdle([&] { return device.quits == 1; }, 100));
  EXPECT_TRUE(window.shown.empty());
}

}  // namespace
}  // namespace platform_test
