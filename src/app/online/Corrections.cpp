/*
 * Sums up the recorded correction distances as one line of text; Describe sorts them in place
 * first, because At picks by position.
 */
#include "app/online/Corrections.h"

#include <algorithm>
#include <cstdio>

namespace online {

std::string Corrections::Describe() {
    if (distances_.empty()) return "no snapshot corrected the prediction";
    std::sort(distances_.begin(), distances_.end());
    char text[160];
    std::snprintf(text, sizeof text, "95th percentile %.3f m, median %.3f m, largest %.3f m over %zu snapshots", At(0.95),
                  At(0.5), distances_.back(), distances_.size());
    return text;
}

float Corrections::At(double share) const {
    // Needs a sorted, non-empty list. The index is rounded down: for 10 distances, 0.95 * 9 = 8.55
    // picks index 8.
    return distances_[static_cast<std::size_t>(share * double(distances_.size() - 1))];
}

}  // namespace online
