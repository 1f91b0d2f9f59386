#pragma once
// Raised to whoever adds or removes a listener whose signature differs from the one the event
// already has: a programmer's mistake, the bus's only error.
#include <stdexcept>

class InvalidCastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
