#include "bridge/request_line.h"

namespace travaline {

std::string encodeRequestLine(std::int64_t id, std::string_view command, const Json& data) {
    // Written out directly, members in this order, rather than built as an object first: a
    // request is sent every poll.
    std::string line = "{\"id\":";
    line += std::to_string(id);
    line += ",\"command\":";
    line += Json(std::string(command)).dump();
    line += ",\"data\":";
    line += data.is_null() ? std::string("{}") : data.dump();
    line += "}\n";
    return line;
}

} // namespace travaline
