#pragma once

#include <QDir>
#include <QString>

// Synthesises every punch sound and saves it as 16-bit mono 22050 Hz PCM WAV
// into dir. On failure names the file in *failed and returns false.
bool writeSounds(const QDir& dir, QString* failed);
