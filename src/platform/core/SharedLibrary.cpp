#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

#include <memory>
#include <vector>

namespace engine {

SharedLibrary* SharedLibrary::Open(const char* soname, std::string& error) {
    static std::vector<std::unique_ptr<SharedLibrary>> opened;
    for (const auto& library : opened)
        if (library->soname_ == soname) return library.get();
    // Symbols resolved as they are first called, kept to this library (no clash with ours).
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : std::string("cannot load ") + soname;
        return nullptr;
    }
    opened.push_back(std::unique_ptr<SharedLibrary>(new SharedLibrary(soname, handle)));
    return opened.back().get();
}

void* SharedLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace engine
