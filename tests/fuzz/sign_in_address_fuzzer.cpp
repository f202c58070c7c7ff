// The check on the sign-in address the agent asks the client to open in the browser. Whatever
// the text, an address that passes must, once parsed as it is opened, lead to the service's
// authorisation page over https: the service's host, no user part, no other port, that path.

#include "shell/panels/panel_rules.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const QString kOrigin = QStringLiteral(TRAVALINE_WEB_ORIGIN);
const QString kPrefix = kOrigin + QStringLiteral("/mobile/authorize/?");

// Text near the prefix: the prefix itself or a copy with a few characters changed, put in or
// taken out, followed by anything; or anything at all.
QString addressLike(FuzzedDataProvider& data) {
    if (data.ConsumeIntegralInRange<int>(0, 4) == 0)
        return QString::fromUtf8(data.ConsumeRemainingBytesAsString());
    std::string text = kPrefix.toStdString();
    for (int edit = data.ConsumeIntegralInRange<int>(0, 3); edit > 0 && !text.empty(); --edit) {
        const std::size_t at = data.ConsumeIntegralInRange<std::size_t>(0, text.size() - 1);
        const char byte = data.PickValueInArray<char>(
            {'@', ':', '/', '\\', '.', '?', '#', '%', ' ', '\t', 'A', '0', '\0', '\x7f',
             static_cast<char>(0xC3), data.ConsumeIntegral<char>()});
        switch (data.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            text[at] = byte;
            break;
        case 1:
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), byte);
            break;
        default:
            text.erase(at, 1);
        }
    }
    return QString::fromUtf8(text + data.ConsumeRemainingBytesAsString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const QString address = addressLike(data);
    if (!travaline::isAuthorizationAddress(address, kOrigin))
        return 0;

    const QUrl opened(address, QUrl::StrictMode);
    const QUrl origin(kOrigin);
    if (!opened.isValid() || opened.scheme() != QLatin1String("https") ||
        opened.host() != origin.host() || !opened.userInfo().isEmpty() ||
        opened.port() != origin.port() || opened.path() != QLatin1String("/mobile/authorize/")) {
        std::abort();
    }
    return 0;
}
