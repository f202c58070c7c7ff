#pragma once

#include <string>

namespace travaline {

// The build settings the update installer works with. The product always uses
// ProductUpdateSettings(); tests give the digest of their own stand-in library.
struct UpdateSettings {
    std::string webOrigin;        // the service's https origin, host of the update feed
    std::string publicKey;        // the feed's Ed25519 public key, 44 characters of Base64
    std::string winSparkleSha256; // the digest WinSparkle.dll must have to be loaded
};

UpdateSettings ProductUpdateSettings();

} // namespace travaline
