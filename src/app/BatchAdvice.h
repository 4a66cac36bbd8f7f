// Under a Czech locale the batch command's failures keep their own, English messages (the window
// shows them as they are too) and gain one Czech line below: what went wrong and what to do,
// worded for the command line (options instead of the window's buttons).
#pragma once

#include "platform/Errors.h"

#include <CLI/Error.hpp>

#include <string>

namespace korvelin {

// For a failure that wrote nothing: by its kind, its code or its message.
std::string czechFailureAdvice(const Error& error);
// For a failure to allocate memory.
std::string czechOutOfMemoryAdvice();
// For a command line CLI11 refused, by the kind of refusal.
std::string czechParseAdvice(const CLI::ParseError& error);
// For options that cannot go together, found after parsing.
std::string czechUsageAdvice();

}  // namespace korvelin
