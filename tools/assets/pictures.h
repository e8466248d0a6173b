#pragma once

#include <QDir>
#include <QString>

// Paints every bitmap and saves it as 24-bit BMP into dir. On failure names the
// file in *failed and returns false.
bool writePictures(const QDir& dir, QString* failed);
