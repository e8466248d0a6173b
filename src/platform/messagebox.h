#pragma once

#include <QString>
#include <functional>

namespace platform {

enum class MessageKind { Information, Warning, Error, Question };

struct Message {
    MessageKind kind;
    QString caption;
    QString text;
};

// Shows a box with a single OK button and returns when it is answered.
void showMessage(MessageKind kind, const QString& caption, const QString& text);

// The standard information box, captioned with the application title.
void showInformation(const QString& text);

// Asks in a box with Yes and No buttons, captioned with the application
// title; true when the answer is Yes. No is the default and the Escape key.
bool askYesNo(const QString& text);

// A script answers every box instead of the player (tests); an empty
// function puts the real boxes back. A scripted question is answered with
// the scripted answer, No until it is set.
using MessageScript = std::function<void(const Message&)>;
void setMessageScript(MessageScript script);
void setScriptedAnswer(bool yes);

} // namespace platform
