#pragma once

#include <QString>
#include <functional>

namespace platform {

enum class MessageKind { Information, Warning, Error };

struct Message {
    MessageKind kind;
    QString caption;
    QString text;
};

// Shows a box with a single OK button and returns when it is answered.
void showMessage(MessageKind kind, const QString& caption, const QString& text);

// The standard information box, captioned with the application title.
void showInformation(const QString& text);

// A script answers every box instead of the player (tests); an empty
// function puts the real boxes back.
using MessageScript = std::function<void(const Message&)>;
void setMessageScript(MessageScript script);

} // namespace platform
