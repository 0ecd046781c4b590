/*
 * Queues simulated mouse, key, scroll and touch events, steps the engine and checks what Input
 * reports in each frame. Queued events take effect in the Input phase of the next frame, so a
 * Simulate call changes nothing until Step runs. Down and up flags last one frame, while held
 * state stays until the release. Two opposite changes of one button or finger are spread over two
 * frames, so that short taps are not lost.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/backend/Input.h"
#include "engine/backend/Runner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// What a game component sees in its Update, frame by frame.
class Probe : public Component {
 public:
  // One entry per Update call; an empty entry is a frame in which button 0 was neither held nor
  // changed.
  std::vector<std::string> seen;
  void Update() override {
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += "down ";
    if (Input::GetMouseButton(0)) s += "held ";
    if (Input::GetMouseButtonUp(0)) s += "up ";
    seen.push_back(s);
  }
};

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runner_ = std::make_unique<Runner>(Eng(), BackendKind::Headless);
    std::string error;
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs with a runner that
    // did not open.
    ASSERT_TRUE(runner_->Open(error)) << error;
  }
  void TearDown() override {
    // The runner was built on the engine from Eng(), so it goes before the fixture tears that
    // engine down. Input is reached through static calls, so it is reset to keep held buttons and
    // queued events out of the next test.
    runner_.reset();
    Input::Reset();
    EngineTest::TearDown();
  }
  std::unique_ptr<Runner> runner_;
};

TEST_F(InputTest, MouseEdgesLastOneFrameAndLandInTheNextFrame) {
  Probe* probe = GameObject::Create("Probe")->AddComponent<Probe>();
  Step();  // Start
  Input::SimulateMouse({100, 200}, 0, true);
  EXPECT_FALSE(Input::GetMouseButton(0));  // not before the next Input phase
  Step(3);
  Input::SimulateMouse({150, 250}, 0, false);
  Step(2);
  // The first entry is the Step before the press. Three steps then give the press and two held
  // frames, and the last two give the release and a quiet frame. The release frame no longer
  // counts as held.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"", "down held ", "held ", "held ", "up ", ""}));
  EXPECT_EQ(Input::mousePosition(), Vector2(150, 250));
  EXPECT_EQ(Input::PendingEvents(), 0u);
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSplitOverTwoFrames) {
  Probe* probe = GameObject::Create("Probe")->AddComponent<Probe>();
  Step();
  Input::SimulateMouse({10, 10}, 0, true);
  Input::SimulateMouse({10, 10}, 0, false);
  Input::SimulateMouse({20, 20}, 0, true);
  // Three changes of one button take three frames: press, release, press. The fourth step shows
  // the second press still held.
  Step(4);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"", "down held ", "up ", "down held ", "held "}));
  EXPECT_EQ(Input::mousePosition(), Vector2(20, 20));
}

TEST_F(InputTest, KeysRightButtonScrollAndAnyKey) {
  Input::SimulateKey(KeyCode::Space, true);
  Input::SimulateMouse({0, 0}, 1, true);
  Input::SimulateScroll({0, 1});
  Input::SimulateScroll({0, 2});
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // Scrolls queued for the same frame add up, 1 + 2 = 3, and the sum drops to zero in the next
  // frame.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  EXPECT_TRUE(Input::anyKeyDown());
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
  // Space is still held here, but anyKeyDown reports new presses only.
  EXPECT_FALSE(Input::anyKeyDown());
  Input::SimulateKey(KeyCode::Space, false);
  Input::SimulateKey(KeyCode::F12, true);
  // Changes to different keys are not spread out: the release of Space and the press of F12 land
  // in the same frame.
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
  // Out-of-range codes and buttons read as nothing rather than crashing.
  EXPECT_FALSE(Input::GetKey(KeyCode::Count));
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesInOrder) {
  Input::SimulateTouch(0, TouchPhase::Began, {100, 100});
  Input::SimulateTouch(0, TouchPhase::Moved, {105, 100});  // same frame: still Began, at the new place
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(105, 100));

  Input::SimulateTouch(1, TouchPhase::Began, {500, 500});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  // Finger 0 sent nothing this frame, so it turns Stationary instead of staying Began.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  Input::SimulateTouch(0, TouchPhase::Moved, {110, 120});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the last reported position: (110, 120) - (105, 100) = (5, 20).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 20));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  Input::SimulateTouch(0, TouchPhase::Ended, {110, 120});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  // An ended touch stays listed for one frame. This step removes it, and finger 1 moves from index
  // 1 to index 0, so an index does not identify a finger; fingerId does.
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  // Unlike buttons and keys, a touch index past the end throws.
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);

  // A tap that begins and ends between two frames is seen as Began, then Ended.
  Input::SimulateTouch(2, TouchPhase::Began, {1, 1});
  // The end waits a frame behind the Began, so the tap takes three steps: Began, Ended, gone.
  Input::SimulateTouch(2, TouchPhase::Ended, {1, 1});
  Step();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  // Ending a finger that is not down changes nothing.
  Input::SimulateTouch(9, TouchPhase::Ended, {1, 1});
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
