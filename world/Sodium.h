#pragma once

#include <string>

// libsodium made ready once, before the first key or signature.
void EnsureSodium();
// Standard base64 with padding, as the world table's keys and signatures are.
std::string Base64(const std::string& bytes);
