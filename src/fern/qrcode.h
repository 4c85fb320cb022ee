#pragma once
// The QR code of a text (libqrencode, error correction M): rows of modules, dark true.
// Empty when the text does not fit into any QR version.
#include <string>
#include <vector>

namespace sudlino {

using Qrmatrix = std::vector<std::vector<bool>>;
Qrmatrix qrcode(const std::string& text);

}  // namespace sudlino
