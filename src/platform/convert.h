#pragma once

#include <QString>

namespace platform {

// Reads a caption as a 32-bit integer: optional leading blanks, an optional
// sign and decimal digits. Anything else raises ConvertError
// "'<text>' is not a valid integer value".
int strToInt(const QString& text);

QString intToStr(long long value);

} // namespace platform
