// A visit in the shipped meta scene whose controller goes while its payment is on the way: the
// coins the server paid still reach the shown wallet.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "meta/BuildingSpawnPoint.h"
#include "meta/MetaView.h"
#include "meta/VisitController.h"
#include "rules/BuildingsUtil.h"
#include "tests/meta/MetaFixture.h"

namespace {

// Works on the scene's real controller, with the location bundles registered by hand before the
// scene loads and dropped again after each test.
class VisitSceneAttackTest : public MetaTest {
 public:
  void TearDown() override {
    AssetBundlesLoader::Reset();
    AssetBundle::UnloadAllAssetBundles();
    MetaTest::TearDown();
  }
  void LoadMetaWithLocations() {
    for (const char* name : {"location1", "location2", "location3"}) {
      std::string error;
      auto bundle = AssetBundle::LoadFromFolder(std::string(MATCH3_SOURCE_DIR) + "/content/bundles/Android/Locations/" + name,
                                                std::string("Locations/") + name, &error);
      ASSERT_TRUE(bundle) << error;
      AssetBundle::Register(bundle);
    }
    ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
    StepSeconds(0.5f);
    visit = VisitController::Instance();
    ASSERT_TRUE(visit && MetaView::Instance());
  }
  // Not owned, and null until LoadMetaWithLocations has run to its end; once the test destroys the
  // controller it must not be used again.
  VisitController* visit = nullptr;
};

TEST_F(VisitSceneAttackTest, AnAttackPaidAfterItsControllerWentStillReachesTheWallet) {
  LoadMetaWithLocations();
  visit->AttackButtonClick();
  StepSeconds(3);
  ASSERT_TRUE(visit->otherUserData);
  const UserDataPreview target = *visit->otherUserData;
  int index = -1;
  // Takes the first building with a level above zero, since a wrecked one holds its level negated:
  // levels 0, -2, 1 give index 2. With none, index stays -1 and the next check stops the test.
  for (int i = 0; i < BuildingsUtil::GetBuildingsAmount(target.MetaLevel) && index < 0; ++i)
    if (BuildingsUtil::GetBuildingLevel(*target.Buildings, i) > 0) index = i;
  ASSERT_GE(index, 0);
  const int before = server.Load().Wallet->MoneyAmount;
  bool ran = false;
  // The attack waits behind this request; the scene's controller goes before its answer.
  net->Post<APIMessage>("update_live_timer", FormData{}, [&](const APIMessage&) {
    // The attack has to be asked for before the controller is destroyed, as the call goes through
    // it.
    visit->AttackBuilding(index);
    engine::Destroy(visit);
    ran = true;
  });
  // Waiting for ran as well keeps the wait from ending before the attack was requested.
  ASSERT_TRUE(StepUntilIdle([&] { return ran && net->TransfersInFlight() == 0; }));
  StepSeconds(1);
  const int paid = server.Load().Wallet->MoneyAmount;
  // Without a payment both wallets could match at the old amount and the last check would prove
  // nothing.
  ASSERT_GT(paid, before) << "the server paid the attack";
  EXPECT_EQ(Me().Wallet->MoneyAmount, paid);
}

}  // namespace
