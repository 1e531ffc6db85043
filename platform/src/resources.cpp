/*
 * Maps opaque instance handles to the resource records of registered modules and serves strings
 * and bitmaps from them by id. Registration issues the handle, the lookups resolve it through one
 * mutex-guarded table, and unregistering drops it. The table stores the pointer alone, so a module
 * must keep its record alive while it is registered and while a lookup is still reading it.
 */
#include "platform/resources.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

struct InstanceTable {
  std::mutex lock;
  std::map<uintptr_t, const ModuleResources*> instances;
  // Starts at 1 so that no module gets the null handle, and only counts up, so a stale handle does
  // not come to name a later module.
  uintptr_t nextKey = 1;
};

InstanceTable& table() {
  // Never destroyed: modules unloaded at process exit still unregister through it.
  static InstanceTable* instance = new InstanceTable;
  return *instance;
}

uintptr_t keyFromHandle(HINSTANCE handle) {
  return reinterpret_cast<uintptr_t>(handle);
}

}  // namespace

extern "C" {

HINSTANCE RegisterModuleInstance(const ModuleResources* resources) {
  InstanceTable& instances = table();
  std::lock_guard guard(instances.lock);
  uintptr_t key = instances.nextKey++;
  instances.instances[key] = resources;
  return reinterpret_cast<HINSTANCE>(key);
}

void UnregisterModuleInstance(HINSTANCE instance) {
  InstanceTable& instances = table();
  std::lock_guard guard(instances.lock);
  instances.instances.erase(keyFromHandle(instance));
}

const ModuleResources* ModuleInstanceResources(HINSTANCE instance) {
  InstanceTable& instances = table();
  std::lock_guard guard(instances.lock);
  auto found = instances.instances.find(keyFromHandle(instance));
  return found == instances.instances.end() ? nullptr : found->second;
}

int16_t LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int16_t bufferMax) {
  if (buffer == nullptr || bufferMax < 1) return 0;
  // Cleared first, so an unknown instance or id leaves an empty string.
  buffer[0] = '\0';
  const ModuleResources* resources = ModuleInstanceResources(instance);
  if (resources == nullptr) return 0;
  for (size_t i = 0; i < resources->stringCount; ++i) {
    if (resources->strings[i].id != id) continue;
    size_t length = std::strlen(resources->strings[i].text);
    // With bufferMax 4, "hello" keeps 3 characters and the terminator goes to buffer[3].
    size_t kept = length < static_cast<size_t>(bufferMax - 1) ? length : bufferMax - 1;
    std::memcpy(buffer, resources->strings[i].text, kept);
    buffer[kept] = '\0';
    return static_cast<int16_t>(kept);
  }
  return 0;
}

const BitmapResource* FindBitmapResource(HINSTANCE instance, UINT id) {
  const ModuleResources* resources = ModuleInstanceResources(instance);
  if (resources == nullptr) return nullptr;
  for (size_t i = 0; i < resources->bitmapCount; ++i) {
    if (resources->bitmaps[i].id == id) return &resources->bitmaps[i];
  }
  return nullptr;
}
}
