/*
 * Simulates a store. Initialize sets the catalogue that Buy and Restore look products up in, so it
 * has to succeed first. Buy goes through the confirmer, or straight on without one, to Complete,
 * which records the receipt and reports success. Restore turns the recorded ids back into
 * catalogue entries.
 */
#include "platform/services/Purchases.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/ServiceSlot.h"

namespace engine {

namespace {
using PurchasesSlot = ServiceSlot<IPurchaseService, LocalPurchaseService>;
IPurchaseConfirmer* g_confirmer = nullptr;

// The product id of a receipt line written by Complete; empty for any other line.
std::string ReceiptProductId(const std::string& line) {
    // In a line holding "product":"gems_80", the id starts right after this 11-character marker
    // and ends at the next quote, giving gems_80.
    const std::string marker = "\"product\":\"";
    const auto at = line.find(marker);
    if (at == std::string::npos) return {};
    const auto start = at + marker.size();
    const auto end = line.find('"', start);
    return end == std::string::npos ? std::string() : line.substr(start, end - start);
}
}  // namespace

void LocalPurchaseService::Initialize(std::vector<Product> catalogue, InitDone done) {
    if (failInitialize) {
        log::Write("purchases: initialization refused (set to fail)");
        // A refused call leaves the earlier catalogue and initialized state as they were.
        if (done) done(false, "the local purchase service is set to fail", catalogue_);
        return;
    }
    catalogue_ = std::move(catalogue);
    initialized_ = true;
    log::Writef("purchases: %zu products", catalogue_.size());
    if (done) done(true, "", catalogue_);
}

const Product* LocalPurchaseService::Find(std::string_view id) const {
    for (const Product& p : catalogue_)
        if (p.id == id) return &p;
    return nullptr;
}

void LocalPurchaseService::Buy(std::string_view productId, BuyDone done) {
    PurchaseOutcome outcome;
    const Product* product = initialized_ ? Find(productId) : nullptr;
    if (!product) {
        outcome.message = initialized_ ? "unknown product " + std::string(productId) : "not initialized";
        if (done) done(outcome);
        return;
    }
    if (!g_confirmer) {
        Complete(*product, done);
        return;
    }
    // The answer may come after this call has returned, when another Initialize could have
    // replaced the catalogue. The id is therefore copied and looked up again instead of keeping
    // the product pointer.
    const std::string id = product->id;
    g_confirmer->Ask(*product, [this, id, done](bool confirmed) {
        const Product* p = Find(id);
        if (confirmed && p) {
            Complete(*p, done);
            return;
        }
        log::Writef("purchases: %s cancelled by the player", id.c_str());
        PurchaseOutcome cancelled;
        cancelled.message = "cancelled by the player";
        // Null when the product has left the catalogue since the question was asked; that case
        // ends here even if the player confirmed.
        cancelled.product = p;
        if (done) done(cancelled);
    });
}

void LocalPurchaseService::Complete(const Product& product, const BuyDone& done) {
    // The counter starts over with each service object, so the time helps tell runs apart: the
    // first purchase gives something like "local-1-2026-12-24 12:30:05".
    const std::string receipt = "local-" + std::to_string(++receiptNumber_) + "-" + LocalTimestamp();
    if (!receipts_.empty()) {
        std::ofstream out(receipts_, std::ios::app);
        out << "{\"time\":" << JsonQuoted(LocalTimestamp()) << ",\"product\":" << JsonQuoted(product.id)
            << ",\"receipt\":" << JsonQuoted(receipt) << "}\n";
    }
    boughtThisRun_.push_back(product.id);
    log::Writef("purchases: %s bought (%s)", product.id.c_str(), receipt.c_str());
    PurchaseOutcome outcome;
    outcome.success = true;
    outcome.message = receipt;
    outcome.product = &product;
    if (done) done(outcome);
}

void LocalPurchaseService::Restore(RestoreDone done) {
    // Without a receipt file, what was bought in this run is all there is to hand back.
    std::vector<std::string> ids;
    if (receipts_.empty()) {
        ids = boughtThisRun_;
    } else {
        std::ifstream in(receipts_);
        for (std::string line; std::getline(in, line);)
            if (std::string id = ReceiptProductId(line); !id.empty()) ids.push_back(std::move(id));
    }
    std::vector<const Product*> restored;
    // Ids no longer in the catalogue are dropped, and a product bought twice appears twice. Before
    // a successful Initialize the catalogue is empty, so the callback gets false and an empty
    // list.
    for (const std::string& id : ids)
        if (const Product* p = Find(id)) restored.push_back(p);
    log::Writef("purchases: restore found %zu earlier purchases", restored.size());
    if (done) done(initialized_, restored);
}

IPurchaseService& Purchases() { return PurchasesSlot::Get(); }
void SetPurchases(std::unique_ptr<IPurchaseService> purchases) { PurchasesSlot::Set(std::move(purchases)); }
IPurchaseConfirmer* PurchaseConfirmer() { return g_confirmer; }
void SetPurchaseConfirmer(IPurchaseConfirmer* confirmer) { g_confirmer = confirmer; }

}  // namespace engine
