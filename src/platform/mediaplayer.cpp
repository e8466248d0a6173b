/*
 * Plays wave files through one QSoundEffect, which openDevice creates once an audio output exists;
 * open points it at the file's absolute path, and play starts it and counts the play. A
 * process-wide test override decides whether an output exists. While the override is set, no
 * effect is ever created, so open and play only check the device flag and the file, and count
 * plays.
 */
#include "platform/mediaplayer.h"

#include "platform/errors.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

namespace {
// Empty until a test sets it; setAudioDeviceForTesting with std::nullopt goes back to asking
// QMediaDevices.
std::optional<bool>& testDevice() {
    static std::optional<bool> available;
    return available;
}
} // namespace

MediaPlayer::MediaPlayer(QObject* owner) : QObject(owner) {}

MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::audioDeviceAvailable() {
    if (testDevice().has_value())
        return *testDevice();
    return !QMediaDevices::audioOutputs().isEmpty();
}

void MediaPlayer::setAudioDeviceForTesting(std::optional<bool> available) {
    testDevice() = available;
}

void MediaPlayer::openDevice() {
    if (!audioDeviceAvailable())
        throw DeviceError(QStringLiteral("No wave-audio device could be opened"));
    deviceOpen_ = true;
    // The effect is created at most once, however often the device is opened.
    if (effect_ == nullptr && !testDevice().has_value())
        effect_ = new QSoundEffect(this);
}

void MediaPlayer::open() {
    if (!deviceOpen_)
        throw DeviceError(QStringLiteral("The wave-audio device is not open"));
    if (!QFileInfo::exists(fileName_))
        throw FileError(QStringLiteral("Cannot open sound \"%1\"").arg(fileName_));
    if (effect_ != nullptr)
        effect_->setSource(QUrl::fromLocalFile(QFileInfo(fileName_).absoluteFilePath()));
}

void MediaPlayer::play() {
    if (!deviceOpen_)
        throw DeviceError(QStringLiteral("The wave-audio device is not open"));
    ++playCount_;
    if (effect_ != nullptr)
        effect_->play();
}

} // namespace platform
