/*
 * Registers itself as ServerServices::device in Awake and hands out one identifier, looked up in
 * id_ first, then in the store, and generated only when both are empty.
 */
#include "platform/DeviceServices.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "client/ServerServices.h"

ENGINE_COMPONENT(DeviceServices, "DeviceServices");

void DeviceServices::Awake() {
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  ServerServices::device = this;
}

void DeviceServices::OnDestroy() {
  // Clears the pointer only while it still names this object, so an instance registered later
  // keeps its place.
  if (ServerServices::device == this) ServerServices::device = nullptr;
}

std::string DeviceServices::NewIdentifier() {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    uint32_t word = rd();
    // Each word gives eight digits, lowest four bits first: 0x0000001A appends "a1000000".
    for (int j = 0; j < 8; ++j) id += hex[(word >> (j * 4)) & 0xF];
  }
  return id;
}

std::string DeviceServices::DeviceUniqueIdentifier() {
  if (!id_.empty()) return id_;
  engine::KeyValueStore& store = ServerServices::Store();
  id_ = store.GetString(kDeviceIdKey);
  if (id_.empty()) {
    id_ = NewIdentifier();
    if (!store.SetString(kDeviceIdKey, id_)) engine::Log("DeviceServices: the device id could not be stored; it holds for this run");
  }
  return id_;
}

void DeviceServices::Quit() {
  engine::Log("Quit");
  if (engine::Engine::Exists()) engine::Engine::Get().Quit();
}
