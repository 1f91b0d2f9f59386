/*
 * Gives lifecycle tests a component that appends "label.Handler" to a journal they can compare or
 * count. Several recorders may share one journal, which then shows their calls in order; the
 * journal is held by plain pointer and must outlive them.
 */
#pragma once
// Test components that write each handler call into a shared journal.
#include <string>
#include <vector>

#include "platform/core/World.h"

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    bool Has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
};

class Recorder : public engine::Component {
public:
    Journal* journal = nullptr;
    std::string label = "r";

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) {
        // Without a journal the call is dropped, so a recorder can serve as a plain component in
        // lookup tests.
        if (journal) journal->Add(label + "." + what);
    }
};

inline Recorder* AddRecorder(engine::GameObject* g, Journal& j, std::string label) {
    // Set the journal before the handlers run: add on an inactive object, then activate.
    bool wasActive = g->activeSelf();
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>();
    r->journal = &j;
    r->label = std::move(label);
    // An object that was inactive stays so, and Awake is then logged at its first activation.
    g->SetActive(wasActive);
    return r;
}
