/*
 * Named constant QColor values, each built from 8-bit red, green and blue components and fully
 * opaque; being inline, every file that includes this header shares one object per colour.
 */
#pragma once

#include <QColor>

// The sixteen classic window-system colours the screens are designed in.
namespace platform::colors {

inline const QColor black{0, 0, 0};
inline const QColor maroon{128, 0, 0};
inline const QColor green{0, 128, 0};
inline const QColor olive{128, 128, 0};
inline const QColor navy{0, 0, 128};
inline const QColor purple{128, 0, 128};
inline const QColor teal{0, 128, 128};
inline const QColor gray{128, 128, 128};
inline const QColor silver{192, 192, 192};
// From here on, each lit channel is 255, against 128 in the dark colours above.
inline const QColor red{255, 0, 0};
inline const QColor lime{0, 255, 0};
inline const QColor yellow{255, 255, 0};
inline const QColor blue{0, 0, 255};
inline const QColor fuchsia{255, 0, 255};
inline const QColor aqua{0, 255, 255};
inline const QColor white{255, 255, 255};

} // namespace platform::colors
