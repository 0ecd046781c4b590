// What the server client reads of the build configuration: game version, build mode, server
// mode and platform mode. The shell's build configuration asset stands behind it.
#pragma once

#include <string>

#include "engine/io/Fields.h"

enum class BuildMode { DEVELOPER = 0, RELEASE = 1 };
enum class ServerMode { None = 0, Local = 1, Test = 2, Prod = 3 };
enum class PlatformMode { PC = 0, MOBILE = 1, VK = 2, FB = 3, OK = 4, AMAZON_ANDROID = 5, YA = 6 };

ENGINE_ENUM_NAMES(BuildMode, {BuildMode::DEVELOPER, "DEVELOPER"}, {BuildMode::RELEASE, "RELEASE"});
ENGINE_ENUM_NAMES(ServerMode, {ServerMode::None, "None"}, {ServerMode::Local, "Local"}, {ServerMode::Test, "Test"},
                  {ServerMode::Prod, "Prod"});
ENGINE_ENUM_NAMES(PlatformMode, {PlatformMode::PC, "PC"}, {PlatformMode::MOBILE, "MOBILE"}, {PlatformMode::VK, "VK"},
                  {PlatformMode::FB, "FB"}, {PlatformMode::OK, "OK"}, {PlatformMode::AMAZON_ANDROID, "AMAZON_ANDROID"},
                  {PlatformMode::YA, "YA"});

class IBuildConfiguration {
 public:
  virtual ~IBuildConfiguration() = default;
  virtual std::string GameVersion() const = 0;
  virtual BuildMode GetBuildMode() const = 0;
  virtual ServerMode GetServerMode() const = 0;
  virtual PlatformMode GetPlatformMode() const = 0;
};

// A fixed configuration (headless runs, tests, tools).
class FixedBuildConfiguration : public IBuildConfiguration {
 public:
  std::string gameVersion = "1.0.0";
  BuildMode buildMode = BuildMode::DEVELOPER;
  ServerMode serverMode = ServerMode::None;
  PlatformMode platformMode = PlatformMode::PC;

  std::string GameVersion() const override { return gameVersion; }
  BuildMode GetBuildMode() const override { return buildMode; }
  ServerMode GetServerMode() const override { return serverMode; }
  PlatformMode GetPlatformMode() const override { return platformMode; }
};
