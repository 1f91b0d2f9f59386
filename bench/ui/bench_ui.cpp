// The interface's frame: filling the draw list of a HUD-like screen of 60 elements with 20
// texts (Chinese and digits), with nothing changing and with the clock text changing every
// frame; a press and release routed to a button; and the first use of a CJK glyph. Each
// benchmark reports heap allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "common/CountingAllocator.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::World;

GameObject* Element(World& w, GameObject* parent, float x, float y, float width, float height) {
    GameObject* g = w.CreateObject("E", &parent->transform());
    ui::RectTransform& r = ui::EnsureRect(*g);
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = {width, height};
    r.anchoredPosition = {x, y};
    return g;
}

// Ten cards of six elements: a backdrop, a title, a button with its label, a clock ring and
// an icon. Returns the first card's title, the text a benchmark may change.
ui::Text* BuildScreen(World& w) {
    GameObject* root = w.CreateObject("Canvas");
    root->AddComponent<ui::Canvas>();
    root->AddComponent<ui::CanvasScaler>();
    ui::Text* first = nullptr;
    for (int i = 0; i < 10; ++i) {
        const float x = 20 + static_cast<float>(i % 5) * 250, y = 40 + static_cast<float>(i / 5) * 330;
        GameObject* card = Element(w, root, x, y, 230, 300);
        card->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.2f, 0.9f};
        auto* title = Element(w, card, 10, 10, 210, 40)->AddComponent<ui::Text>();
        title->text = "第" + std::to_string(i + 1) + "关 00:45";
        title->fontSize = 26;
        GameObject* button = Element(w, card, 15, 220, 200, 64);
        button->AddComponent<ui::Image>()->color = {0.2f, 0.7f, 0.3f, 1};
        button->AddComponent<ui::Button>();
        auto* label = Element(w, button, 0, 0, 200, 64)->AddComponent<ui::Text>();
        label->text = "开始游戏";
        label->fontSize = 28;
        label->alignment = ui::TextAnchor::MiddleCenter;
        label->raycastTarget = false;
        auto* ring = Element(w, card, 65, 70, 100, 100)->AddComponent<ui::Image>();
        ring->type = ui::ImageType::Filled;
        ring->fillAmount = 0.6f;
        Element(w, card, 180, 60, 40, 40)->AddComponent<ui::Image>();
        if (!first) first = title;
    }
    return first;
}

void Warm(ui::UiSystem& system) {
    for (int i = 0; i < 10; ++i) system.BuildDrawList();
}

void BM_BuildDrawList60Elements(benchmark::State& state) {
    World world;
    ui::UiSystem system(world);
    BuildScreen(world);
    Warm(system);
    long before = bench::heapAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(system.BuildDrawList().quads.data());
    bench::ReportAllocations(state, before);
    state.counters["quads"] = static_cast<double>(system.drawList().quads.size());
}
BENCHMARK(BM_BuildDrawList60Elements);

void BM_BuildDrawListClockTextChanging(benchmark::State& state) {
    World world;
    ui::UiSystem system(world);
    ui::Text* clock = BuildScreen(world);
    char digits[] = "第1关 00:00";
    const std::size_t at = std::string(digits).size() - 2;
    Warm(system);
    long before = bench::heapAllocations.load();
    int second = 0;
    for (auto _ : state) {
        // Two digits change in place: same length, so the string keeps its buffer.
        second = (second + 1) % 60;
        digits[at] = static_cast<char>('0' + second / 10);
        digits[at + 1] = static_cast<char>('0' + second % 10);
        clock->text.assign(digits);
        benchmark::DoNotOptimize(system.BuildDrawList().quads.data());
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_BuildDrawListClockTextChanging);

void BM_PressAndReleaseOnAButton(benchmark::State& state) {
    World world;
    ui::UiSystem system(world);
    BuildScreen(world);
    Warm(system);
    const engine::Vector2 onButton{20 + 15 + 100, 40 + 220 + 32};
    long before = bench::heapAllocations.load();
    for (auto _ : state) {
        system.Dispatch({engine::PointerPhase::Press, 0, onButton});
        system.Dispatch({engine::PointerPhase::Release, 0, onButton});
    }
    bench::ReportAllocations(state, before, "allocs_per_click");
}
BENCHMARK(BM_PressAndReleaseOnAButton);

void BM_FirstUseOfACjkGlyph(benchmark::State& state) {
    ui::Font* font = ui::Fonts::Get().Find("");
    char32_t next = 0x4E00;
    for (auto _ : state) benchmark::DoNotOptimize(font->GetGlyph(next++, 24).advance);
}
BENCHMARK(BM_FirstUseOfACjkGlyph)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
