#pragma once
// The purchase service: products by id bought with real money, their results, and restore.
// Main thread only; completions run on the main thread, possibly inside the call.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Product {
    std::string id;      // the store's product id
    std::string title;   // "80 Gems"
    std::string price;   // as the store shows it, "$0.99"
    int gems = 0;        // what the product is worth in gems
    bool consumable = true;
    bool active = true;
};

struct PurchaseOutcome {
    bool success = false;
    std::string message;  // why it failed, or the receipt id
    const Product* product = nullptr;  // the catalogue entry; valid until the next Initialize
};

class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;
    using InitDone = std::function<void(bool success, std::string_view message, const std::vector<Product>& products)>;
    using BuyDone = std::function<void(const PurchaseOutcome& outcome)>;
    using RestoreDone = std::function<void(bool success, const std::vector<const Product*>& restored)>;

    virtual void Initialize(std::vector<Product> catalogue, InitDone done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Buy(std::string_view productId, BuyDone done) = 0;
    // Hands back what this player bought before (their receipts), for a new install.
    virtual void Restore(RestoreDone done) = 0;
};

// Where the player agrees to pay. The window installs a confirm/cancel dialog; with none
// (headless runs) every purchase is confirmed at once.
class IPurchaseConfirmer {
public:
    virtual ~IPurchaseConfirmer() = default;
    virtual void Ask(const Product& product, std::function<void(bool confirmed)> answer) = 0;
};

// The local backend: the catalogue given to Initialize, the installed confirmer, and a receipt
// file (one JSON line per completed purchase) that Restore reads back. No money moves.
class LocalPurchaseService final : public IPurchaseService {
public:
    LocalPurchaseService() = default;
    // Receipts are appended to `receiptFile` when it is not empty.
    explicit LocalPurchaseService(std::filesystem::path receiptFile) : receipts_(std::move(receiptFile)) {}

    void Initialize(std::vector<Product> catalogue, InitDone done) override;
    bool IsInitialized() const override { return initialized_; }
    void Buy(std::string_view productId, BuyDone done) override;
    void Restore(RestoreDone done) override;

    // Failure of the initialization (a developer switch of the settings file).
    bool failInitialize = false;

private:
    const Product* Find(std::string_view id) const;
    void Complete(const Product& product, const BuyDone& done);

    std::vector<Product> catalogue_;
    std::filesystem::path receipts_;
    std::vector<std::string> boughtThisRun_;
    bool initialized_ = false;
    int receiptNumber_ = 0;
};

IPurchaseService& Purchases();
// Installs the purchase service; nullptr restores a fresh LocalPurchaseService.
void SetPurchases(std::unique_ptr<IPurchaseService> purchases);
IPurchaseConfirmer* PurchaseConfirmer();
void SetPurchaseConfirmer(IPurchaseConfirmer* confirmer);  // not owned

}  // namespace engine
