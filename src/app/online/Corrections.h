#pragma once
// How far each snapshot moved a client's predicted character, summed up when the match ends.
#include <string>
#include <vector>

namespace online {

class Corrections {
public:
    Corrections() { distances_.reserve(4096); }
    void Add(float distance) { distances_.push_back(distance); }
    // "95th percentile 0.041 m, median 0.010 m, largest 0.512 m over 1234 snapshots".
    std::string Describe();

private:
    float At(double share) const;
    std::vector<float> distances_;
};

}  // namespace online
