#pragma once
// How match code reaches the panel stack without knowing the interface: it pushes and pops
// panel names through IPanelStack. The interface installs its panel manager with
// SetPanelStack; until then (headless runs, tests) a recording stack keeps the names, so a
// caller can read what would be on screen.
//
// Present, simplest form: the recording stack only keeps names; the screens themselves come
// with the interface.
#include <string>
#include <string_view>
#include <vector>

class IPanelStack {
public:
    virtual ~IPanelStack() = default;
    // Pauses the current top, makes `panelType` the new top and enters it.
    virtual void PushPanel(std::string_view panelType) = 0;
    // Removes the top panel (none: nothing) and resumes the one below.
    virtual void PopPanel() = 0;
};

// Keeps the stack as names, and the names pushed in order (the most recent 256 at least).
class RecordingPanelStack final : public IPanelStack {
public:
    RecordingPanelStack() {
        stack_.reserve(16);
        pushed_.reserve(64);
    }
    void PushPanel(std::string_view panelType) override;
    void PopPanel() override;

    const std::vector<std::string>& stack() const { return stack_; }
    const std::vector<std::string>& pushed() const { return pushed_; }
    bool WasPushed(std::string_view panelType) const;
    int CountPushed(std::string_view panelType) const;
    void Clear();

private:
    std::vector<std::string> stack_;
    std::vector<std::string> pushed_;
};

class PanelStack {
public:
    PanelStack() = delete;
    // The installed stack, or the recording one when none is installed.
    static IPanelStack& Get();
    // Installs a stack (not owned); null goes back to the recording one.
    static void SetPanelStack(IPanelStack* stack);
    // The built-in recording stack (always there, whether installed or not).
    static RecordingPanelStack& Recording();
};

// The panel names pushed by the match.
namespace UIPanelType {
inline constexpr const char* GamePanel = "GamePanel";
inline constexpr const char* TapToPlay = "TapToPlay";
inline constexpr const char* WinPanel = "WinPanel";
inline constexpr const char* DefeatPanel = "DefeatPanel";
inline constexpr const char* FreePropPanel = "FreePropPanel";
inline constexpr const char* UnlockPropPanel = "UnlockPropPanel";
inline constexpr const char* Setting = "SettingPanel";
inline constexpr const char* BloodEffect = "BloodEffect";
inline constexpr const char* JoyStick = "JoyStick";
}  // namespace UIPanelType
