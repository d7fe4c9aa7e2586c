#pragma once
// Passwords that guard destructive operations are kept as crypt(3) hashes,
// never in the clear.

#include <string>
#include <string_view>

namespace zarn::platform {

// True only when `typed` hashes to `hash`. Only the modern methods of
// crypt(3) count (yescrypt "$y$", SHA-512 "$6$", SHA-256 "$5$", bcrypt
// "$2b$", "$2a$", "$2y$"): a hash of any other method, an empty one, one that
// marks a locked entry ('*' or '!') or one that crypt(3) cannot read never
// matches.
bool password_matches(std::string_view typed, std::string_view hash);

// A new hash of `password` with the library's preferred method and a fresh
// salt, as mkpasswd makes one. Empty when no hash could be made.
std::string make_password_hash(std::string_view password);

}  // namespace zarn::platform
