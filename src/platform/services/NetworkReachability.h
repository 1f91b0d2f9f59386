#pragma once
// Whether the device can reach the network. Main thread only.
#include <memory>

namespace engine {

class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual bool Reachable() const = 0;
};

// The local backend: a desktop game does not stop for a lost connection unless told to, so
// it reports what it was set to (the settings file's "simulateOffline" sets it to false).
class FixedReachability final : public INetworkReachability {
public:
    FixedReachability() = default;
    explicit FixedReachability(bool isReachable) : reachable(isReachable) {}
    bool Reachable() const override { return reachable; }
    bool reachable = true;
};

INetworkReachability& NetworkReachability();
// Installs the reachability check; nullptr restores a FixedReachability that is reachable.
void SetNetworkReachability(std::unique_ptr<INetworkReachability> reachability);

}  // namespace engine
