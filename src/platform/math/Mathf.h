/*
 * Small scalar helpers for angle conversion, clamping, blending and stepping.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float Deg2Rad = 0.01745329252f;
inline constexpr float Rad2Deg = 57.29577951f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Stops at the ends: Lerp(2, 4, 1.5) is 4, where LerpUnclamped gives 5.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxStep) {
    // Landing exactly on the target prevents overshoot and jitter around it.
    if (std::fabs(target - cur) <= maxStep) return target;
    return cur + (target > cur ? maxStep : -maxStep);
}

}  // namespace engine::Mathf
