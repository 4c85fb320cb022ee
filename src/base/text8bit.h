#pragma once
// Windows-1252 at the file boundary, UTF-8 inside the program.
#include <string>
#include <string_view>

namespace sudlino {

std::string cp1252NachUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string utf8NachCp1252(std::string_view text);

}  // namespace sudlino
