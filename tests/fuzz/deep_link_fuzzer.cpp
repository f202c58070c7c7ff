// The start-up check for a sign-in hand-over, on any command line. The client passes its
// arguments on as UTF-8; the check must agree with a byte-wise reading of the rule: exactly
// one argument, beginning with the link prefix exactly, question mark and letter case included.

#include "main/sign_in_link.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::string_view prefix = travaline::kSignInLinkPrefix;
    std::vector<std::string> arguments;
    for (int count = data.ConsumeIntegralInRange<int>(0, 3); count > 0; --count) {
        // Often the prefix, whole or cut short, so that the interesting side is reached.
        std::string argument;
        if (data.ConsumeBool())
            argument = prefix.substr(0, data.ConsumeIntegralInRange<std::size_t>(0, prefix.size()));
        argument += data.ConsumeRandomLengthString(64);
        arguments.push_back(std::move(argument));
    }

    QStringList list;
    for (const std::string& argument : arguments)
        list.append(QString::fromUtf8(argument));
    const bool expected = arguments.size() == 1 && arguments.front().starts_with(prefix);
    if (travaline::isSignInHandOver(list) != expected)
        std::abort();
    return 0;
}
