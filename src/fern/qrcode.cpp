/*
 * Encodes a text with libqrencode and copies the symbol into plain rows of bools, so callers never
 * own the library's object.
 */
#include "fern/qrcode.h"

#include <qrencode.h>

#include <memory>

namespace sudlino {

Qrmatrix qrcode(const std::string& text) {
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> q(
        QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
    Qrmatrix m;
    if (!q) return m;
    const int n = q->width;
    m.assign(static_cast<size_t>(n), std::vector<bool>(static_cast<size_t>(n)));
    // Bit 0 of a module byte is its colour; the higher bits are flags.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) m[static_cast<size_t>(y)][static_cast<size_t>(x)] = q->data[y * n + x] & 1;
    return m;
}

}  // namespace sudlino
