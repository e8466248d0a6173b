#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QSoundEffect;

namespace platform {

// Plays wave files on the default audio output; a sound plays while the
// program goes on.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    explicit MediaPlayer(QObject* owner);
    ~MediaPlayer() override;

    // Claims the audio device; raises DeviceError when there is none.
    void openDevice();
    bool deviceOpen() const { return deviceOpen_; }

    QString fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    // Opens the named wave file; a missing file raises FileError.
    void open();
    void play();
    int playCount() const { return playCount_; }

    // Whether an audio output exists; tests may decide it.
    static bool audioDeviceAvailable();
    static void setAudioDeviceForTesting(std::optional<bool> available);

private:
    QSoundEffect* effect_ = nullptr;
    QString fileName_;
    bool deviceOpen_ = false;
    int playCount_ = 0;
};

} // namespace platform
