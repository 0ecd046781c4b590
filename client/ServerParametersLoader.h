// The start-up step that asks for the server parameters ("load_server_parameters") and applies
// them: the highest meta level, the configuration set's version and the bundle versions; in
// server mode None it also puts the "maxMetaLevel" file into the text cache. It must run
// before the configuration file loaders, which read the version when they start. On a code
// other than 200 it shows the error and stays not done, so start-up does not go on.
#pragma once

#include "client/DataLoaders.h"
#include "client/ServerParameters.h"

struct APIMessage;

class ServerParametersLoader : public DataLoader {
 public:
  // The highest meta level (the number of locations) of the last parameters applied.
  static inline int MaxMetaLevel = 0;

  void Load() override;
  // Applies a read answer; false (nothing changed) when its code is not 200 or its content is
  // not server parameters. Shows the error window on failure.
  static bool Apply(const APIMessage& answer);
};
