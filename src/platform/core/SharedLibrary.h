#pragma once
// A system library opened at run time (dlopen) rather than linked: the sound mixer, the
// HTTP client and the window's SDL are loaded only by the runs that use them, so a headless
// match or a balance worker never maps them (nor the dozens of libraries they pull in).
//
// Bind() fills a table of function pointers by name; a library without one of them counts as
// missing. Opened libraries stay loaded until the process ends (their code may run in
// threads of their own). Main thread only.
#include <string>
#include <utility>

namespace engine {

class SharedLibrary {
public:
    // Opens `soname` ("libcurl.so.4"), once: later calls return the same library. nullptr
    // with the loader's reason in `error` when it is not installed or does not load.
    static SharedLibrary* Open(const char* soname, std::string& error);

    const std::string& soname() const { return soname_; }

    // Sets `function` to the library's symbol `name`; false (and `error` naming the library
    // and the symbol) when it has none.
    template <class Function>
    bool Bind(Function& function, const char* name, std::string& error) {
        function = reinterpret_cast<Function>(Symbol(name));
        if (!function) error = soname_ + " has no " + name;
        return function != nullptr;
    }

private:
    SharedLibrary(std::string soname, void* handle) : soname_(std::move(soname)), handle_(handle) {}
    void* Symbol(const char* name) const;

    std::string soname_;
    void* handle_;
};

}  // namespace engine
