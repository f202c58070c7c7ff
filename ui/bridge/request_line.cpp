#include "bridge/request_line.h"

namespace travaline {

std::string encodeRequestLine(std::int64_t id, std::string_view command, const Json& data) {
    Json request = Json::object();
    request["id"] = id;
    request["command"] = command;
    request["data"] = data.is_null() ? Json::object() : data;
    std::string line = request.dump();
    line.push_back('\n');
    return line;
}

} // namespace travaline
