#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// The sizes the application icon is drawn at, in pixels.
inline constexpr int kIconSizes[] = {48, 64, 128, 256};

// The application icon drawn at size x size pixels on a transparent ground.
QImage applicationIcon(int size);

// Saves the icon at every size as PNG into an icon theme folder laid out as
// hicolor is: <themeDir>/<n>x<n>/apps/<name>.png. On failure names the file
// in *failed and returns false.
bool writeIcons(const QDir& themeDir, const QString& name, QString* failed);
