// A service set makes its services reachable as they are added and destroys them in the
// reverse order, each unreachable from the moment it goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Service.h"

using namespace engine;

namespace {

std::vector<std::string> g_journal;

template <int N>
class Probe final : public EngineService {
 public:
  explicit Probe(detail::ServiceSet& set) : set_(set) {
    g_journal.push_back("make " + std::to_string(N) + (Earlier() ? " sees 1" : ""));
  }
  ~Probe() override {
    g_journal.push_back("drop " + std::to_string(N) + (Self() ? " sees itself" : "") + (Earlier() ? " sees 1" : ""));
  }

 private:
  bool Earlier() const { return N > 1 && set_.At(detail::ServiceSlot<Probe<1>>()); }
  bool Self() const { return set_.At(detail::ServiceSlot<Probe<N>>()); }
  detail::ServiceSet& set_;
};

TEST(ServiceSet, MadeInOrderReachableAtOnceDestroyedInReverse) {
  g_journal.clear();
  {
    detail::ServiceSet set;
    set.Add(std::make_unique<Probe<1>>(set), detail::ServiceSet::Steps::No);
    set.Add(std::make_unique<Probe<2>>(set), detail::ServiceSet::Steps::Yes);
    set.Add(std::make_unique<Probe<3>>(set), detail::ServiceSet::Steps::No);
    EXPECT_EQ(set.Stepping().size(), 1u);
    EXPECT_THROW(set.Add(std::make_unique<Probe<1>>(set), detail::ServiceSet::Steps::No), std::logic_error);
  }
  EXPECT_EQ(g_journal, (std::vector<std::string>{"make 1", "make 2 sees 1", "make 3 sees 1",
                                                 // a second one of type 1, refused: the
                                                 // first stays in its place
                                                 "make 1", "drop 1 sees itself",
                                                 "drop 3 sees 1", "drop 2 sees 1", "drop 1"}));
}

TEST(ServiceSet, AServiceIsReachedOnlyThroughARunningEngine) {
  EXPECT_EQ(Engine::FindService<Probe<7>>(), nullptr);
  EXPECT_THROW(Engine::GetService<Probe<7>>(), std::logic_error);
  Engine e;
  EXPECT_EQ(Engine::FindService<Probe<7>>(), nullptr);  // never added
  EXPECT_THROW(Engine::GetService<Probe<7>>(), std::logic_error);
}

}  // namespace
