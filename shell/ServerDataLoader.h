// Start-up step that runs one of the server client's loaders in the launcher chain: the server
// parameters ("ServerParameters") or one configuration file by its name ("eventsData",
// "movesData", ...). In server mode None both finish inside Load(), so the chain moves on in
// the next frame.
//
//   { "type": "ServerDataLoader", "dataLoader": "ServerParameters" }
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/Loader.h"

class DataLoader;

class ServerDataLoader : public Loader {
 public:
  std::string dataLoader;

  template <class V>
  void Fields(V& v) {
    v("dataLoader", dataLoader);
  }

  // The names the field accepts.
  static const std::vector<std::string>& Names();
  // The server client's loader of that name; nullptr for an unknown name.
  static std::unique_ptr<DataLoader> Make(const std::string& name);

  void Awake() override;
  void Load() override;
  void Update() override;

 private:
  void Mirror();
  std::unique_ptr<DataLoader> loader_;
};
