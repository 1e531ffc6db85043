/*
 * Finds the file a registered module was loaded from by asking the dynamic loader which object
 * holds the module's resource record, then copies that path into the caller's buffer, cut to fit.
 */
#include "platform/module_name.h"

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/resources.h"

int16_t GetModuleFileName(HINSTANCE instance, LPSTR fileName, int16_t size) {
  if (fileName == nullptr || size < 1) return 0;
  fileName[0] = '\0';
  // The resources live in the module's own data, so their address names the module's file.
  const ModuleResources* resources = ModuleInstanceResources(instance);
  Dl_info where{};
  if (resources == nullptr || dladdr(resources, &where) == 0 || where.dli_fname == nullptr) {
    return 0;
  }
  char full[PATH_MAX];
  // When realpath cannot resolve the loader's name, the name is used as reported.
  const char* path = realpath(where.dli_fname, full) != nullptr ? full : where.dli_fname;
  size_t length = std::min<size_t>(std::strlen(path), static_cast<size_t>(size - 1));
  std::memcpy(fileName, path, length);
  fileName[length] = '\0';
  return static_cast<int16_t>(length);
}
