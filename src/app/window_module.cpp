#include "app/window_module.h"

#include <dlfcn.h>

namespace ruvo {

const WindowFunctions* load_window_module(const std::filesystem::path& file, std::string& error) {
  // Every symbol is bound now, so that a module that does not fit fails here with its reason
  // rather than later in the middle of the game. The module is never unloaded: the window's
  // code is in it until the program ends.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* reason = dlerror();
    error = "the window's module cannot be loaded: " + std::string(reason ? reason : file.string());
    return nullptr;
  }
  using Entry = const WindowFunctions* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, kWindowEntry));
  if (!entry) {
    error = file.string() + " is not ruvo's window module";
    return nullptr;
  }
  return entry();
}

}  // namespace ruvo
