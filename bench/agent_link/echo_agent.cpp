// The agent side of the link benchmark: answers every request line at once with an empty
// success, so that both the client and the floor measure only the link.
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--ui-bridge") != 0)
        return 2;
    std::string line;
    char buffer[1 << 16];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        line += buffer;
        if (line.empty() || line.back() != '\n')
            continue;
        // The id is the first member of every request line: {"id":N,...
        const auto start = line.find(':');
        const auto end = line.find(',', start);
        const std::string id = line.substr(start + 1, end - start - 1);
        std::printf("{\"id\":%s,\"ok\":true,\"data\":{}}\n", id.c_str());
        std::fflush(stdout);
        line.clear();
    }
    return 0;
}
