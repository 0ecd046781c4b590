// The info window and the confirm dialogues, built from their shipped templates, and the info
// window as the server client's error window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "protocol/APIMessages.h"
#include "client/NetworkHelper.h"
#include "shell/ConfirmDialogue.h"
#include "shell/ConfirmDialogueManager.h"
#include "shell/InfoWindow.h"
#include "shell/MouseDownHandler.h"
#include "shell/Screens.h"
#include "shell/ShellFixture.h"
#include "shell/UIUtils.h"
#include "support/LocalHttpServer.h"

namespace {

// Each test gets the shipped localization and a fresh window that has already run one frame. The
// helpers look up the live widgets on each call, so they reflect what the last Show, press or Hide
// left behind.
class InfoWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    localization = MakeShippedLocalization();
    window = engine::Instantiate("InfoWindow")->GetComponent<InfoWindow>();
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
    // window.
    ASSERT_TRUE(window);
    Step();
  }
  engine::Text* OkLabel() { return window->okButton->GetComponentInChildren<engine::Text>(true); }
  bool CloseShown() { return window->closeButton->gameObject()->activeSelf(); }
  // Both parts must hold, and alpha must be exactly 1, so a half-faded window counts as hidden.
  bool Visible() { return window->content->activeSelf() && window->GetComponent<engine::CanvasGroup>()->alpha == 1; }

  LocalizationService* localization = nullptr;
  InfoWindow* window = nullptr;
};

TEST_F(InfoWindowTest, StartsHiddenAndStandsBehindTheServerClient) {
  EXPECT_FALSE(Visible());
  // The test assigns nothing to infoWindow, so the window must be registered there by the end of
  // SetUp's frame.
  EXPECT_EQ(ServerServices::infoWindow, window);
  ServerServices::InfoWindow().Show("Header", "Message", "", nullptr);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(window->headerText->text, "Header");
  EXPECT_EQ(window->messageText->text, "Message");
}

TEST_F(InfoWindowTest, WindowWithAnActionHasNoCloseButtonAndHidesBeforeTheAction) {
  localization->SetCurrentLanguage("RU");
  // Starts true, so the false expected below can only come from the action having run and seen a
  // hidden window.
  bool visibleDuringAction = true;
  int actions = 0;
  window->Show(localization->Localize("Error"), "boom", localization->Localize("Repeat"), [&] {
    ++actions;
    visibleDuringAction = Visible();
  });
  EXPECT_FALSE(CloseShown());
  EXPECT_EQ(window->headerText->text, "Ошибка");
  EXPECT_EQ(OkLabel()->text, "Повторить");
  window->okButton->Press();
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(visibleDuringAction);
  EXPECT_FALSE(Visible());

  // The action may show the window again.
  window->Show("A", "again", "", [&] { window->Show("B", "shown by the action", "", nullptr); });
  // The order matters here: a hide after the action would close B, which the action has just
  // shown. B has no action, so its close button is back.
  window->OkClick();
  EXPECT_TRUE(Visible());
  EXPECT_EQ(window->headerText->text, "B");
  EXPECT_TRUE(CloseShown());
  window->closeButton->Press();
  EXPECT_FALSE(Visible());
}

TEST_F(InfoWindowTest, EmptyButtonTextShowsOkInTheDefaultFont) {
  // A different font is set first, so the check passes only if Show itself puts the default one
  // back.
  OkLabel()->font = "SomeOtherFont";
  window->Show("Header", "Message", "", nullptr);
  EXPECT_EQ(OkLabel()->text, "OK");
  EXPECT_EQ(OkLabel()->font, localization->defaultFont);
  EXPECT_TRUE(CloseShown());
}

// A window with an action can't be displaced, because losing it would lose the resend. "no
// connection" stays up while two messages queue; OkClick runs the resend once and brings up the
// first of them, leaving one waiting.
TEST_F(InfoWindowTest, MessagesWaitBehindAPendingActionInsteadOfDroppingIt) {
  int resends = 0;
  window->Show("Error", "no connection", "Repeat", [&] { ++resends; });
  window->Show("Error", "Purchase isn't exist (406)", "", nullptr);
  window->Show("Notice", "third", "", nullptr);
  EXPECT_EQ(window->messageText->text, "no connection");
  EXPECT_EQ(window->WaitingCount(), 2u);
  EXPECT_FALSE(CloseShown());
  window->OkClick();
  EXPECT_EQ(resends, 1);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(window->messageText->text, "Purchase isn't exist (406)");
  // Without an action pending, a new message takes the window's place.
  window->Show("Notice", "replaces", "", nullptr);
  EXPECT_EQ(window->messageText->text, "replaces");
  // The replaced message is dropped rather than queued, and the queue is untouched: "third" is
  // still waiting and comes up on close.
  EXPECT_EQ(window->WaitingCount(), 1u);
  window->OnClose();
  EXPECT_EQ(window->messageText->text, "third");
  window->Hide();
  EXPECT_FALSE(Visible());
  EXPECT_EQ(window->WaitingCount(), 0u);
}

TEST_F(InfoWindowTest, PaymentResultWindow) {
  localization->SetCurrentLanguage("EN");
  APIMessage ok;
  ok.Code = 200;
  int closed = 0;
  UIUtils::ShowPaymentWindow(ok, [&] { ++closed; });
  EXPECT_EQ(window->headerText->text, "Thank you!");
  EXPECT_EQ(OkLabel()->text, "OK");
  // The callback acts as the window's action, so OK must be clicked before the failed result is
  // shown; behind a pending action that message would only wait.
  window->OkClick();
  EXPECT_EQ(closed, 1);
  APIMessage failed;
  failed.Code = 406;
  UIUtils::ShowPaymentWindow(failed, nullptr);
  EXPECT_EQ(window->headerText->text, "Error");
  EXPECT_EQ(window->messageText->text, APIMessageCodes::GetCodeMessage(406));
}

TEST_F(InfoWindowTest, ServerClientErrorWindowKeepsItsRepeatWhileAnotherErrorArrives) {
  localization->SetCurrentLanguage("RU");
  LocalHttpServer server503;
  // Atomic because the handler counts on a server thread while the test thread reads.
  std::atomic<int> requests{0};
  server503.Post("/Default/login", [&](const httplib::Request&, httplib::Response& res) {
    ++requests;
    res.status = 503;
  });
  // The destructor also runs when a failed ASSERT returns early. Declared after the server, it is
  // destroyed before it, so transfers are cancelled and the host cleared while the server still
  // exists.
  struct Cleanup {
    ~Cleanup() {
      engine::Http::CancelAll();
      NetworkHelper::host.clear();
    }
  } cleanup;
  FixedBuildConfiguration build;
  build.serverMode = ServerMode::Test;
  ServerServices::build = &build;
  ServerServices::emulator = nullptr;
  ASSERT_TRUE(NetworkHelper::SetHost(server503.BaseUrl()));
  NetworkHelper* net = NetworkHelper::Create();
  net->transferTimeoutSeconds = 5;
  int answers = 0;
  net->Post<APIMessage>("login", [&](const APIMessage&) { ++answers; });
  // One frame moves pending transfers along, then steps the engine so that its timers advance too.
  auto frame = [&] {
    if (engine::Http::PendingCount() > 0) engine::Http::PumpUntilIdle(0.002);
    Step();
  };
  // The cap turns a window that never appears into a failed assertion instead of a hang.
  for (int i = 0; i < 200000 && !window->IsShown(); ++i) frame();
  ASSERT_TRUE(window->IsShown());
  // One Post reaches the server 11 times before the player is asked: the first send and ten
  // automatic resends.
  EXPECT_EQ(requests.load(), 11);
  EXPECT_EQ(window->headerText->text, "Ошибка");
  EXPECT_EQ(OkLabel()->text, "Повторить");
  EXPECT_FALSE(CloseShown());

  // Another error meanwhile waits; the Repeat still resends.
  window->Show("Ошибка", "other", "", nullptr);
  EXPECT_EQ(window->messageText->text.find("other"), std::string::npos);
  // The press does two things: it runs the Repeat, which leads to request 12, and it lets the
  // waiting "other" take the window.
  window->okButton->Press();
  EXPECT_EQ(window->messageText->text, "other");
  for (int i = 0; i < 200000 && requests.load() < 12; ++i) frame();
  EXPECT_EQ(requests.load(), 12);
}

// Screens has to exist because dialogues are parented to its instance. Russian is selected so that
// a translated key differs visibly from the key itself.
class ConfirmDialogueTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    localization = MakeShippedLocalization();
    localization->SetCurrentLanguage("RU");
    engine::GameObject::Create("Screens")->AddComponent<Screens>();
    manager = engine::GameObject::Create("Dialogues")->AddComponent<ConfirmDialogueManager>();
  }
  LocalizationService* localization = nullptr;
  ConfirmDialogueManager* manager = nullptr;
};

TEST_F(ConfirmDialogueTest, AnswerRunsItsCallbackOnceAndTheDialogueGoesASecondLater) {
  int yes = 0, no = 0;
  ConfirmDialogue* d = manager->ShowConfirmDialogue("Quit", "Yes", "No", [&] { ++yes; }, [&] { ++no; }, true);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->transform()->parent(), Screens::Instance()->transform());
  Step();
  EXPECT_EQ(d->messageText->text, "Выйти");
  EXPECT_EQ(d->confirmText->text, "Да");
  EXPECT_EQ(d->declineText->text, "Нет");
  // A button given a text shows that text in place of its image; the overload without texts does
  // the reverse.
  EXPECT_FALSE(d->confirmImage->activeSelf());
  d->confirmButton->Press();
  d->confirmButton->Press();  // a second tap before it goes
  d->declineButton->Press();
  d->Confirm();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_TRUE(d->Answered());
  // The Ref turns false once the dialogue is destroyed, which the raw pointer can't tell.
  engine::Ref<ConfirmDialogue> ref(d);
  // At 60 frames a second, 59 frames are 0.98 s and 61 are 1.02 s, so the two checks bracket the
  // one-second removal.
  Step(59);
  EXPECT_TRUE(ref);
  Step(2);
  EXPECT_FALSE(ref);
}

TEST_F(ConfirmDialogueTest, WithoutCancelTheBackgroundIgnoresPressesAndUnknownKeysShowAsTheyAre) {
  int yes = 0, no = 0;
  ConfirmDialogue* d = manager->ShowConfirmDialogue("Удалить уровень?", [&] { ++yes; }, [&] { ++no; }, false);
  ASSERT_TRUE(d);
  Step();
  EXPECT_EQ(d->messageText->text, "Удалить уровень?");
  EXPECT_FALSE(d->cancelButton->gameObject()->activeSelf());
  EXPECT_TRUE(d->confirmImage->activeSelf());
  EXPECT_FALSE(d->confirmText->gameObject()->activeSelf());
  EXPECT_TRUE(d->declineImage->activeSelf());
  engine::PointerEventData e;
  // Without cancel, a background press must leave the dialogue open for a real answer, which the
  // decline button then still gives.
  d->bgHandler->OnPointerDown(e);
  EXPECT_FALSE(d->Answered());
  d->declineButton->Press();
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
}

// Answered means that the dialogue is finished, not that a callback ran. Cancel on one dialogue
// and a background press on the other both set it, and the later Confirm and Decline attempts are
// then ignored, so the count stays 0.
TEST_F(ConfirmDialogueTest, CancelAndBackgroundCloseWithoutAnAnswer) {
  int answers = 0;
  ConfirmDialogue* a = manager->ShowConfirmDialogue("Quit", "Yes", "No", [&] { ++answers; }, [&] { ++answers; }, true);
  ConfirmDialogue* b = manager->ShowConfirmDialogue("Quit", "Yes", "No", [&] { ++answers; }, [&] { ++answers; }, true);
  Step();
  ASSERT_TRUE(a->cancelButton->gameObject()->activeSelf());
  a->cancelButton->Press();
  engine::PointerEventData e;
  b->bgHandler->OnPointerDown(e);
  EXPECT_TRUE(a->Answered());
  EXPECT_TRUE(b->Answered());
  a->confirmButton->Press();
  b->Decline();
  EXPECT_EQ(answers, 0);
}

TEST_F(ConfirmDialogueTest, MissingTemplateIsLoggedAndGivesNoDialogue) {
  manager->confirmDialogueTemplate = "NoSuchDialogue";
  engine::LogCapture log(false);
  // A template that can't be found yields null, so callers have to check the result before using
  // it.
  EXPECT_EQ(manager->ShowConfirmDialogue("Quit", nullptr, nullptr, true), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchDialogue"));
}

}  // namespace
