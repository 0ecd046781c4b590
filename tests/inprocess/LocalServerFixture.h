// The in-process server asked directly, with the shipped configuration loaded.
#pragma once

#include <functional>
#include <string>

#include "tests/inprocess/InProcessFixture.h"

namespace inprocess_test {

class LocalServerTest : public InProcessTest {
 public:
  void SetUp() override {
    InProcessTest::SetUp();
    LoadConfiguration();
  }

  // The answer's JSON text read as T, as the client reads it.
  template <class T>
  T Ask(const std::string& endpoint, const FormData& fields = {}) {
    std::optional<std::string> text = server.Handle(endpoint, fields);
    EXPECT_TRUE(text) << endpoint << " is not handled";
    T answer{};
    std::string error;
    if (text) {
      EXPECT_TRUE(Converter::Read(*text, answer, &error)) << endpoint << ": " << error;
    }
    return answer;
  }

  // Changes the stored profile.
  void Edit(const std::function<void(UserData&)>& change) {
    UserData p = server.Load();
    change(p);
    server.Save(p);
  }
};

}  // namespace inprocess_test
