// A deliverable opened as a host opens it: dlopen with RTLD_NOW | RTLD_LOCAL, exports resolved by
// name. Closing the library runs its unload routine.
#pragma once

#include <memory>
#include <string>

class SharedLibrary {
 public:
  // Null, with the loader's message in `error`, when the file cannot be loaded.
  static std::unique_ptr<SharedLibrary> open(const std::string& path, std::string& error);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The export `name`, or null with the loader's message in `error`.
  void* symbol(const char* name, std::string& error) const;

  template <class Function>
  Function* function(const char* name, std::string& error) const {
    return reinterpret_cast<Function*>(symbol(name, error));
  }

  const std::string& path() const { return path_; }

 private:
  SharedLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  void* handle_;
  std::string path_;
};
