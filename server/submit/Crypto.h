#pragma once

#include <optional>
#include <string>
#include <string_view>

// libsodium's, initialised once on first use.

// Standard base64 with padding (RFC 4648 §4), as the contract's keys and
// signatures are; nothing when the text is not that or decodes to another length.
std::optional<std::string> DecodeBase64(std::string_view text, std::size_t bytes);
std::string EncodeBase64(std::string_view bytes);

// Lowercase hex of the SHA-256 of bytes.
std::string Sha256Hex(std::string_view bytes);

// Ed25519 (RFC 8032) over message as it is; key 32 bytes, signature 64.
bool SignatureHolds(std::string_view message, std::string_view key, std::string_view signature);
