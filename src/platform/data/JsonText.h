#pragma once
// The JSON reader every data file goes through (scenes, templates, animators, settings).
//
// A well-formed file is read by our own one-pass reader in half the library's instructions
// (whose lexer alone took a sixth of a level's load); it makes the very same values (the
// same integer, unsigned and floating kinds, the last of two equal keys winning). Anything
// it does not take at once (an error, a number out of range, a very deep nesting) is read
// again by nlohmann's parser, so that errors and their messages are the library's own.
#include <nlohmann/json.hpp>

#include <string_view>

namespace engine::data {

// Throws nlohmann::json::exception on bad JSON, as nlohmann::json::parse does.
nlohmann::json ParseJson(std::string_view text, bool ignoreComments = false);
// The same without exceptions: a discarded value on bad JSON.
nlohmann::json ParseJsonOrDiscard(std::string_view text);

}  // namespace engine::data
