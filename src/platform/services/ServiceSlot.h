#pragma once
// The one installed backend of an outside service (Service Locator): a default backend until
// another is installed, and back to a fresh default when nullptr is installed. Main thread only.
#include <memory>

namespace engine {

template <class Interface, class Default>
class ServiceSlot {
public:
    static Interface& Get() { return *Holder(); }
    static void Set(std::unique_ptr<Interface> backend) {
        Holder() = backend ? std::move(backend) : std::make_unique<Default>();
    }

private:
    static std::unique_ptr<Interface>& Holder() {
        static std::unique_ptr<Interface> backend = std::make_unique<Default>();
        return backend;
    }
};

}  // namespace engine
