/*
 * Gives callers one panel stack to talk to: the installed one, or a built-in recorder that only
 * notes panel names. The recorder keeps the open panels apart from the push history, so popping
 * does not change what WasPushed reports.
 */
#include "foundation/panels/PanelStack.h"

#include <algorithm>

namespace {
// The history is for reading the last matches; a long run keeps only the recent part.
constexpr std::size_t kHistoryKept = 256;
}  // namespace

void RecordingPanelStack::PushPanel(std::string_view panelType) {
    stack_.emplace_back(panelType);
    // At 256 entries the oldest 128 go before the new one is added, so counts cover recent pushes
    // only.
    if (pushed_.size() >= kHistoryKept) pushed_.erase(pushed_.begin(), pushed_.begin() + kHistoryKept / 2);
    pushed_.emplace_back(panelType);
}

void RecordingPanelStack::PopPanel() {
    if (!stack_.empty()) stack_.pop_back();
}

bool RecordingPanelStack::WasPushed(std::string_view panelType) const {
    return CountPushed(panelType) > 0;
}

int RecordingPanelStack::CountPushed(std::string_view panelType) const {
    return static_cast<int>(std::count(pushed_.begin(), pushed_.end(), panelType));
}

void RecordingPanelStack::Clear() {
    stack_.clear();
    pushed_.clear();
}

namespace {
IPanelStack* installed = nullptr;
}

IPanelStack& PanelStack::Get() { return installed ? *installed : Recording(); }

void PanelStack::SetPanelStack(IPanelStack* stack) { installed = stack; }

RecordingPanelStack& PanelStack::Recording() {
    static RecordingPanelStack recording;
    return recording;
}
