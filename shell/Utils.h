// Small shared helpers of the shell: command-line and address parameters, angles, hierarchy
// paths, layers and file names. (Utils is a namespace that the board adds its helpers to.)
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Utils {
// The argument after the first one equal to `name`; nullopt when absent or last.
std::optional<std::string> GetArg(std::string_view name);
// A flag of test and developer runs ("--accept-terms", "--press-play"): present on the
// command line and the build is not RELEASE. In a RELEASE build it is refused with a log line.
bool DeveloperFlag(std::string_view flag);
// "a=1&b=2" -> {a: 1, b: 2}; parts without "=" are skipped, pieces after a second "=" are
// dropped, and the first occurrence of a repeated key is kept.
std::map<std::string, std::string> ParseUrlParams(std::string_view paramsString);
// The smallest angle in degrees between the direction and up, down, left or right.
float GetSmallestAngle(engine::Vector2 direction);
// "Root/Panel/Button".
std::string GetHierarchyPath(const engine::GameObject* object);
// The layer of a name ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5),
// -1 for an unknown one.
int NameToLayer(std::string_view layerName);
// Sets the layer on the object and every object below it; an unknown name is logged.
void MoveToLayer(engine::GameObject* object, std::string_view layerName);
// The part after the last "/" and then after the last backslash.
std::string GetPathName(std::string_view path);
// The visual configuration's reward-arrival effect under `parent` at `localPosition`, sized
// width x height, gone after 0.8 s. nullptr (logged) when it cannot be made.
engine::GameObject* CreateRewardFlyDoneEffect(engine::Transform* parent, float width, float height);
engine::GameObject* CreateRewardFlyDoneEffect(engine::Transform* parent, engine::Vector3 localPosition, float width,
                                              float height);
}  // namespace Utils
