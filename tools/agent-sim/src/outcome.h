#pragma once

#include "json_util.h"

#include <string>
#include <utility>

namespace agentsim {

// What a command produced: reply data, or an error code.
struct Outcome {
    bool ok = true;
    Json data = Json::object();
    Json error;

    static Outcome success(Json data) { return {true, std::move(data), Json()}; }
    static Outcome failure(Json code) { return {false, Json(), std::move(code)}; }
};

} // namespace agentsim
